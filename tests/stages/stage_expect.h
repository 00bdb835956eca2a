// Rectangle checks shared by the stage tests.
#pragma once
#include "core/grid.h"
#include "stages/stage_state.h"
#include <gtest/gtest.h>

inline void expectZoom(const ZoomRegion& z, int x, int y, int w, int h, float factor) {
    EXPECT_EQ(z.x, x);
    EXPECT_EQ(z.y, y);
    EXPECT_EQ(z.width, w);
    EXPECT_EQ(z.height, h);
    EXPECT_EQ(z.factor, factor);
}

inline void expectArena(const BossArena& a, int x, int y, int w, int h) {
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
    EXPECT_EQ(a.width, w);
    EXPECT_EQ(a.height, h);
}
