/*
 * Serves one shared Mersenne Twister, masked to 31 bits so rolls are never negative.
 */
#include "engine/random.h"
#include <random>

namespace eng {

namespace {
std::mt19937& gen() { static std::mt19937 g(12345u); return g; }
}

void sysSrand(uint32_t seed) { gen().seed(seed); }
int sysRand() { return int(gen()() & uint32_t(kSysRandMax)); }

} // namespace eng
