// A stage with the local hero standing on the floor at x = 600, settled for a few steps.
#pragma once
#include "../play/stage_fixture.h"
#include "behaviours/behaviours.h"
#include "behaviours/object_kinds.h"

class HeroStageTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        player->x = 600;
        player->y = 200;
        steps(3);
    }
};
