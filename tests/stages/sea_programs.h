// The sea's path programs, in eighth turns per 20-step entry, as its spawners carry them.
#pragma once

namespace sea {
const short LOOP[20] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
const short WEAVE[20] = {1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1};
const short RWEAVE[20] = {-1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1};
const short JOG[20] = {0, 1, 1, 0, -1, -1};
const short CORNER[20] = {0, 0, 0, 0, -1, -1};
const short NONE[20] = {};
} // namespace sea
