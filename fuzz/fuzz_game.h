// A booted game for the targets that feed it outside input: the host's part, the renderer
// at the default window, and the title's first frames.
#pragma once
#include "fuzz_common.h"
#include "desktop/host/host.h"
#include <cstdlib>

inline void fuzzBootGame() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    fuzzUseScratchStore();
    host::load();
    host::initRenderer(1100, 740);
    // Removed objects are held until the next stage build or the end: end as the host does.
    atexit([] { host::shutdown(); });
    for (int i = 0; i < 3; ++i) host::frame();
}
