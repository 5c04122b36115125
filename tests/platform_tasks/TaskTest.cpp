/*
 * Checks the life of a Task: a coroutine runs at once up to its first suspension, then resumes
 * when a frame runs or when the awaited task finishes. Results and exceptions pass through each
 * co_await to the outermost handle. A failure nobody has looked at is reported when the last
 * handle goes, or at the end of the task if it was detached. The tests run frames by hand and
 * collect such reports with TakeUnobserved().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::task_test {
namespace {

using TaskTest = testing::MainThreadTest;

// A type of its own, so the tests can tell that an exception arrives with its exact type and not
// just as a runtime_error.
class DeepError : public std::runtime_error {
public:
    explicit DeepError(const std::string& message) : std::runtime_error(message) {}
};

Task<int> MarkThenReturn(bool* started, int value) {
    *started = true;
    co_return value;
}

// Finishes within the call if inner is finished already, otherwise suspends until it is.
Task<int> AwaitValue(Task<int> inner) { co_return co_await inner; }

Task<std::int64_t> FrameAfterNextFrame(std::int64_t* before) {
    *before = Time::frameCount();
    co_await NextFrame();
    co_return Time::frameCount();
}

TEST_F(TaskTest, CoroutineStartsEagerlyAndFinishesSynchronouslyWithoutSuspension) {
    bool started = false;
    Task<int> task = MarkThenReturn(&started, 42);
    EXPECT_TRUE(started);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.GetResult(), 42);

    // Awaiting a finished task continues at once: no frame is needed.
    Task<int> outer = AwaitValue(Task<int>::FromResult(7));
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.GetResult(), 7);
}

TEST_F(TaskTest, NextFrameResumesExactlyOneFrameLater) {
    FrameLoop::RunOneFrame();  // start from a frame count other than 0
    std::int64_t before = -1;
    Task<std::int64_t> task = FrameAfterNextFrame(&before);
    // The body has already run up to its co_await, since it stored the count of 1 during the call.
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(task.IsCompleted());
    FrameLoop::RunOneFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), before + 1);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TaskTest, GetResultOnPendingOrEmptyTaskThrowsLogicError) {
    CompletionSource<int> source;
    Task<int> pending = source.GetTask();
    EXPECT_THROW(pending.GetResult(), std::logic_error);
    // A default-constructed task refers to no coroutine or source, so even asking whether it is
    // completed throws.
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.IsCompleted(), std::logic_error);
    EXPECT_THROW(empty.GetResult(), std::logic_error);
    source.SetResult(1);
    // The GetResult() that threw while the task was pending did no harm to it: the value is still
    // delivered.
    EXPECT_EQ(pending.GetResult(), 1);
}

TEST_F(TaskTest, FactoryTasksCarryTheirOutcome) {
    EXPECT_EQ(Task<std::string>::FromResult("abc").GetResult(), "abc");
    Task<void> done = Task<void>::CompletedTask();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_NO_THROW(done.GetResult());

    Task<int> failed = Task<int>::FromException(std::make_exception_ptr(DeepError("bad input")));
    EXPECT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(failed.IsCanceled());
    try {
        failed.GetResult();
        FAIL() << "GetResult of a faulted task must throw";
    } catch (const DeepError& e) {
        EXPECT_STREQ(e.what(), "bad input");
    }
    // A null exception_ptr holds nothing to rethrow, so it is refused when the task is made and
    // not later in GetResult().
    EXPECT_THROW(Task<int>::FromException(nullptr), std::invalid_argument);
}

// ---- exceptions through several awaits ----

Task<int> Level3() {
    // The wait makes the throw happen in a resumed coroutine, when the callers are suspended and
    // no longer on the stack.
    co_await NextFrame();
    throw DeepError("level three failed for guid 7f3a");
}
// co_await binds tighter than +, so 1 is added to the awaited value; when the inner task throws,
// the addition is skipped.
Task<int> Level2() { co_return co_await Level3() + 1; }
Task<int> Level1() { co_return co_await Level2() + 1; }

Task<std::string> TopLevel() {
    try {
        co_await Level1();
    } catch (const DeepError& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "not caught";
}

TEST_F(TaskTest, ExceptionThreeAwaitsDeepReachesTopLevelWithTypeAndMessage) {
    Task<std::string> top = TopLevel();
    // A second, separate chain that nobody catches. One frame finishes both: top turns the
    // exception into a string, and direct stores it as its own failure.
    Task<int> direct = Level1();
    FrameLoop::RunOneFrame();
    ASSERT_TRUE(top.IsCompleted());
    EXPECT_EQ(top.GetResult(), "caught: level three failed for guid 7f3a");
    ASSERT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.GetResult(), DeepError);
}

// ---- sharing ----

Task<int> AddOneAfterAwait(Task<int> shared, std::vector<int>* order, int id) {
    // Passing the task by value gives each awaiter its own handle to the same result.
    const int value = co_await shared;
    order->push_back(id);
    co_return value + 1;
}

Task<int> SlowValue(int value) {
    co_await NextFrame();
    co_return value;
}

TEST_F(TaskTest, SeveralAwaitersOfOnePendingTaskAllResume) {
    struct Case {
        const char* name;
        bool completionSource;
    };
    // The same check runs for a task finished by hand and for one finished by a frame, as the two
    // complete in different ways.
    for (const Case& c : {Case{"completion source", true}, Case{"pending coroutine", false}}) {
        SCOPED_TRACE(c.name);
        CompletionSource<int> source;
        Task<int> shared = c.completionSource ? source.GetTask() : SlowValue(10);
        std::vector<int> order;
        std::vector<Task<int>> awaiters;
        for (int id = 0; id < 3; ++id) awaiters.push_back(AddOneAfterAwait(shared, &order, id));
        for (const auto& a : awaiters) EXPECT_FALSE(a.IsCompleted());

        if (c.completionSource)
            source.SetResult(10);
        else
            FrameLoop::RunOneFrame();

        // Awaiters resume in the order in which they began to wait.
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
        for (const auto& a : awaiters) {
            ASSERT_TRUE(a.IsCompleted());
            EXPECT_EQ(a.GetResult(), 11);
        }
        // A late awaiter of the finished task continues at once.
        Task<int> late = AddOneAfterAwait(shared, &order, 3);
        EXPECT_TRUE(late.IsCompleted());
    }
}

// ---- detached frames and unobserved failures ----

Task<void> SetAfterFrame(bool* done) {
    // The flag behind the pointer must live until the frame has run, because the coroutine writes
    // to it after the caller has gone on.
    co_await NextFrame();
    *done = true;
}

// The message pointer is used only after the wait, so it must outlive the call; the string
// literals passed here do.
Task<void> FailAfterFrame(const char* message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<void> CancelAfterFrame() {
    co_await NextFrame();
    throw OperationCanceledException();
}

TEST_F(TaskTest, DroppingEveryHandleDoesNotCancelTheCoroutine) {
    bool done = false;
    (void)SetAfterFrame(&done);
    FrameLoop::RunOneFrame();
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, UnobservedFailureIsReportedOnceWhenTheLastHandleGoes) {
    (void)FailAfterFrame("dropped failure");
    // The three named handles keep their tasks alive past the frame, so only the dropped one can
    // be reported at that point.
    Task<void> kept = FailAfterFrame("kept failure");
    Task<void> awaited = FailAfterFrame("awaited failure");
    Task<void> canceled = CancelAfterFrame();
    FrameLoop::RunOneFrame();
    // Taking the reports also empties the list, as the second call below returns only the newer
    // one.
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"dropped failure"});

    // Reading the result counts as observing the failure, so releasing this handle later reports
    // nothing.
    EXPECT_THROW(awaited.GetResult(), std::runtime_error);
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(canceled.IsFaulted());
    EXPECT_THROW(canceled.GetResult(), OperationCanceledException);
    // The last handle of a failure that nobody has read, so it is reported here. The canceled task
    // is released below without a report, as cancellation is not a failure.
    kept = {};
    awaited = {};
    canceled = {};
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"kept failure"});
}

TEST_F(TaskTest, StartDetachedReportsFailureWhenTheTaskEndsEvenIfAHandleIsKept) {
    Task<void> failing = FailAfterFrame("detached failure");
    // Forget() leaves the handle usable but adds an observer, so the report comes when the task
    // ends and does not wait for the handle to go.
    failing.Forget();
    StartDetached(CancelAfterFrame());  // cancellation is not a failure to report
    FrameLoop::RunOneFrame();
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"detached failure"});
    failing = {};  // observed by the detached observer: not reported a second time
    EXPECT_TRUE(TakeUnobserved().empty());
}

// ---- long chains stay flat on the stack ----

Task<int> Relay(Task<int> previous) { co_return co_await previous + 1; }

TEST_F(TaskTest, LongContinuationChainDoesNotGrowTheStack) {
    // Each relay awaits the previous one; finishing the source completes all of them in one cascade,
    // which would overflow the stack if each completion resumed its awaiter recursively.
    constexpr int kLength = 200000;
    CompletionSource<int> source;
    Task<int> last = source.GetTask();
    // Each relay starts at once and suspends on the one before it, and its parameter keeps that
    // task alive after last is overwritten.
    for (int i = 0; i < kLength; ++i) last = Relay(last);
    EXPECT_FALSE(last.IsCompleted());
    source.SetResult(0);
    ASSERT_TRUE(last.IsCompleted());
    // The source gives 0 and each of the 200000 relays adds 1, so the sum also shows that none was
    // skipped.
    EXPECT_EQ(last.GetResult(), kLength);
}

}  // namespace
}  // namespace orvik::task_test
