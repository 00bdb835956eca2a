// The system random generator behind every roll that peers do not share.
// Seeded from the clock in the game and from a fixed seed in tests.
#pragma once
#include <cstdint>

namespace eng {

constexpr int kSysRandMax = 0x7fffffff;
void sysSrand(uint32_t seed);
int sysRand(); // 0..kSysRandMax

} // namespace eng
