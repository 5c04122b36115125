/*
 * Checks how WhenAll joins tasks given as a vector or as separate arguments. The helper coroutines
 * end after a chosen number of NextFrame awaits, so stepping FrameLoop::RunOneFrame decides
 * exactly which inputs are done at each check. Finishing order is recorded in a vector of its own,
 * apart from the joined result, so that the two orders can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::when_all_test {
namespace {

using WhenAllTest = testing::MainThreadTest;

// Finishes after `frames` frames with `value`.
Task<int> ValueAfterFrames(int frames, int value, std::vector<int>* finished) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    finished->push_back(value);
    co_return value;
}

// The wait comes before the throw, so with one or more frames the task is still pending when
// WhenAll receives it and fails later.
Task<void> FailAfterFrames(int frames, const char* message) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(message);
}

Task<std::string> TextAfterFrame(std::string text) {
    co_await NextFrame();
    co_return text;
}

TEST_F(WhenAllTest, VectorOfThreeKeepsInputOrderWhateverTheFinishingOrder) {
    std::vector<int> finished;
    // The inputs end at frames 3, 1 and 2, so they finish as 200, 300, 100 while the result must
    // read 100, 200, 300.
    std::vector<Task<int>> tasks{ValueAfterFrames(3, 100, &finished), ValueAfterFrames(1, 200, &finished),
                                 ValueAfterFrames(2, 300, &finished)};
    Task<std::vector<int>> all = WhenAll(tasks);
    FrameLoop::RunOneFrame();
    FrameLoop::RunOneFrame();
    EXPECT_FALSE(all.IsCompleted());  // the slowest one is still running
    FrameLoop::RunOneFrame();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(finished, (std::vector<int>{200, 300, 100}));
    EXPECT_EQ(all.GetResult(), (std::vector<int>{100, 200, 300}));
}

TEST_F(WhenAllTest, EmptyInputsCompleteAtOnce) {
    // With nothing to wait for, the joined task is complete on return, without running a frame.
    Task<std::vector<int>> values = WhenAll(std::vector<Task<int>>{});
    ASSERT_TRUE(values.IsCompleted());
    EXPECT_TRUE(values.GetResult().empty());
    Task<void> voids = WhenAll(std::vector<Task<void>>{});
    EXPECT_TRUE(voids.IsCompleted());
}

TEST_F(WhenAllTest, VariadicMixesTypesAndRepresentsVoidAsMonostate) {
    std::vector<int> finished;
    // The text is ready at frame 1 and the number at frame 2, so the tuple is still pending after
    // one frame. The already completed void task adds no wait but keeps its place as the third
    // element.
    auto all = WhenAll(ValueAfterFrames(2, 7, &finished), TextAfterFrame("seven"), Task<void>::CompletedTask());
    static_assert(std::is_same_v<decltype(all), Task<std::tuple<int, std::string, std::monostate>>>);
    FrameLoop::RunOneFrame();
    EXPECT_FALSE(all.IsCompleted());
    FrameLoop::RunOneFrame();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(std::get<0>(all.GetResult()), 7);
    EXPECT_EQ(std::get<1>(all.GetResult()), "seven");
}

TEST_F(WhenAllTest, FailureWaitsForAllThenRethrowsTheFirstFailingInArgumentOrder) {
    std::vector<int> finished;
    // The second argument fails first (frame 1), the fourth later (frame 2); the third ends at frame 3.
    std::vector<Task<void>> tasks{Task<void>::CompletedTask(), FailAfterFrames(1, "second failed"),
                                  [](std::vector<int>* f) -> Task<void> { co_await ValueAfterFrames(3, 1, f); }(&finished),
                                  FailAfterFrames(2, "fourth failed")};
    Task<void> all = WhenAll(tasks);
    FrameLoop::RunOneFrame();
    FrameLoop::RunOneFrame();
    EXPECT_FALSE(all.IsCompleted()) << "must wait for every task, not only until the first failure";
    FrameLoop::RunOneFrame();
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.GetResult();
        FAIL() << "expected the first failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second failed");
    }
    // The third task ran to its end although the second had failed two frames earlier: a failure
    // does not stop the others.
    EXPECT_EQ(finished, std::vector<int>{1});
    // Dropping these handles before TearDown gives the unreported "fourth failed" its chance to
    // surface as unobserved, which would fail the test.
    tasks.clear();  // every failure counts as observed: nothing reaches the unobserved handler
}

TEST_F(WhenAllTest, VariadicFailureAndEmptyHandle) {
    // Both inputs are already finished, so the failure is there at once, without a frame.
    auto all = WhenAll(Task<int>::FromResult(1), Task<void>::FromException(std::make_exception_ptr(std::runtime_error("no"))));
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.GetResult(), std::runtime_error);

    // A default-constructed Task is an empty handle. WhenAll reports it through a faulted task
    // instead of throwing at the call.
    Task<std::vector<int>> withEmpty = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), Task<int>{}});
    ASSERT_TRUE(withEmpty.IsFaulted());
    EXPECT_THROW(withEmpty.GetResult(), std::invalid_argument);
}

}  // namespace
}  // namespace orvik::when_all_test
