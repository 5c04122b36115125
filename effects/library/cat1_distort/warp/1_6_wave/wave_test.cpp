#include <gtest/gtest.h>
TEST(WaveWarp, Placeholder) { EXPECT_TRUE(true); }
