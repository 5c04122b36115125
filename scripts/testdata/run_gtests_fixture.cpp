// The test binary of run_gtests.py --self-test: tests that pass, fail, crash and hang, in one
// binary, so the runner's report of each can be checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

TEST(Passing, First) { EXPECT_EQ(2 + 2, 4); }
TEST(Passing, Second) { EXPECT_TRUE(true); }
namespace other {
TEST(Passing, Second) { EXPECT_TRUE(true); }
}  // namespace other
TEST(Failing, PrintsItsExpectation) { EXPECT_EQ(6 * 7, 41) << "the answer is off by one"; }
TEST(Crashing, Aborts) {
    std::printf("about to abort\n");
    std::fflush(stdout);
    std::abort();
}
TEST(AfterTheCrash, StillRuns) { EXPECT_EQ(1, 1); }
TEST(Hanging, SleepsPastTheTimeout) { std::this_thread::sleep_for(std::chrono::seconds(60)); }
TEST(AfterTheHang, StillRuns) { SUCCEED(); }
TEST(Skipping, SaysSo) { GTEST_SKIP() << "not here"; }

class Params : public ::testing::TestWithParam<int> {};
TEST_P(Params, AreEven) { EXPECT_EQ(GetParam() % 2, 0); }
INSTANTIATE_TEST_SUITE_P(Numbers, Params, ::testing::Values(2, 3, 4));
