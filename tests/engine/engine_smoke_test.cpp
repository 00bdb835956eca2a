/*
 * Passes once the test program builds and starts, calling no engine code.
 */
#include <gtest/gtest.h>
TEST(Engine, Builds) { SUCCEED(); }
