/*
 * Exercises tasks and posted work that cross between other threads and the main one. The fixture
 * binds the test thread as the main thread, so work posted from a host thread stays queued until
 * the test drains it with MainThread::RunPending or the frame loop. Host threads are joined before
 * their effects are checked, which keeps the pending counts exact and makes plain locals readable
 * without locks. The coroutines report their thread through pointers to test locals, so those
 * locals must live until the coroutine ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::threading_test {
namespace {

using ThreadingTest = testing::MainThreadTest;

// The id is stored after the co_await, so it names the thread that resumed the coroutine, not the
// one that called it.
Task<int> AwaitAndRecordThread(Task<int> task, std::thread::id* resumedOn) {
    const int value = co_await task;
    *resumedOn = std::this_thread::get_id();
    co_return value;
}

TEST_F(ThreadingTest, CompletionSourceResolvedOnAnotherThreadResumesAwaiterOnMainThread) {
    CompletionSource<int> source;
    std::thread::id resumedOn;
    Task<int> awaiter = AwaitAndRecordThread(source.GetTask(), &resumedOn);

    // The thread resolves its own copy of the source. Copies share one state, so the awaiter of
    // the original's task still receives the 5.
    std::thread host([source]() mutable { source.SetResult(5); });
    host.join();
    // The resolution posted the resumption; nothing ran on the host thread.
    EXPECT_FALSE(awaiter.IsCompleted());
    EXPECT_EQ(MainThread::PendingCount(), 1u);

    // ASSERT stops the test here if the awaiter never finishes, so GetResult is not asked of a
    // pending task.
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return awaiter.IsCompleted(); }, 5.0));
    EXPECT_EQ(awaiter.GetResult(), 5);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(resumedOn, MainThread::Id());
}

TEST_F(ThreadingTest, CompletionSourceResolvesOnceAcrossRacingThreads) {
    CompletionSource<int> source;
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([source, i, &winners]() mutable {
            // Even threads offer their index as a value and odd ones an exception. Either kind may
            // win the race, so the checks after the join accept both outcomes.
            if (i % 2 == 0 ? source.TrySetResult(i) : source.TrySetException(std::make_exception_ptr(std::runtime_error("x"))))
                ++winners;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(winners.load(), 1);
    Task<int> task = source.GetTask();
    ASSERT_TRUE(task.IsCompleted());
    if (task.IsFaulted())
        EXPECT_THROW(task.GetResult(), std::runtime_error);
    else
        EXPECT_EQ(task.GetResult() % 2, 0);  // a value only the even threads set
    EXPECT_THROW(source.SetResult(1), std::logic_error);
    EXPECT_FALSE(source.TrySetCanceled());
}

TEST_F(ThreadingTest, ResolvingTwiceThrowsAndTrySetReturnsFalse) {
    CompletionSource<void> source;
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_THROW(source.SetResult(), std::logic_error);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    // The refused late exceptions must not have replaced the first, successful resolution.
    EXPECT_NO_THROW(source.GetTask().GetResult());
}

// Turns the cancellation into an ordinary string result, so the awaiter itself completes normally
// and its message can be read.
Task<std::string> AwaitCanceled(Task<int> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException& e) {
        co_return e.what();
    }
    co_return "not canceled";
}

TEST_F(ThreadingTest, TrySetCanceledCancelsTheAwaiters) {
    CompletionSource<int> source;
    Task<std::string> awaiter = AwaitCanceled(source.GetTask());
    EXPECT_TRUE(source.TrySetCanceled());
    // No frame has run: resolving on the main thread resumes the awaiter before TrySetCanceled
    // returns.
    ASSERT_TRUE(awaiter.IsCompleted());
    EXPECT_EQ(awaiter.GetResult(), "The operation was canceled.");
    EXPECT_TRUE(source.GetTask().IsCanceled());
}

Task<std::thread::id> HopToMainThread(std::thread::id* startedOn) {
    *startedOn = std::this_thread::get_id();
    co_await SwitchToMainThread();
    co_return std::this_thread::get_id();
}

TEST_F(ThreadingTest, SwitchToMainThreadFromHostThreadResumesThroughThePostedQueue) {
    std::thread::id startedOn;
    Task<std::thread::id> task;
    // The body starts on the calling thread and runs up to its first suspension, so startedOn
    // holds the host thread's id. The join orders the writes to task and startedOn before the
    // reads below.
    std::thread host([&] { task = HopToMainThread(&startedOn); });
    host.join();
    EXPECT_NE(startedOn, MainThread::Id());
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(MainThread::RunPending(), 1u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), MainThread::Id());

    // Already on the main thread: continues at once.
    std::thread::id mainStart;
    Task<std::thread::id> local = HopToMainThread(&mainStart);
    ASSERT_TRUE(local.IsCompleted());
    EXPECT_EQ(local.GetResult(), MainThread::Id());
}

TEST_F(ThreadingTest, PostedWorkRunsInOrderAndWorkPostedWhileDrainingWaits) {
    std::vector<int> ran;
    constexpr int kThreads = 4, kPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &ran] {
            // Each value encodes thread and position: item 37 of thread 2 is 2037, so v / 1000
            // gives 2 and v % 1000 gives 37. This needs kPerThread to stay at or below 1000. The
            // vector takes no lock because the posted work runs only inside RunPending.
            for (int i = 0; i < kPerThread; ++i) MainThread::Post([t, i, &ran] { ran.push_back(t * 1000 + i); });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(MainThread::RunPending(), static_cast<std::size_t>(kThreads * kPerThread));
    // Each thread's items keep their posting order.
    std::vector<int> last(kThreads, -1);
    // The last positions start at -1 so that item 0 of each thread passes the strict comparison.
    for (int v : ran) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }

    bool inner = false;
    // The inner item is queued during the first drain and left for the second, so work that posts
    // again cannot keep one drain going.
    MainThread::Post([&] { MainThread::Post([&] { inner = true; }); });
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_FALSE(inner);
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_TRUE(inner);
}

TEST_F(ThreadingTest, RunPendingOffTheMainThreadAndEmptyPostAreRejected) {
    EXPECT_THROW(MainThread::Post({}), std::invalid_argument);
    bool threw = false;
    std::thread other([&] {
        // Caught inside the thread, because an exception leaving a std::thread function ends the
        // process.
        try {
            MainThread::RunPending();
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_TRUE(threw);
}

TEST_F(ThreadingTest, ThrowingPostedWorkIsReportedAndTheRestStillRuns) {
    bool second = false;
    MainThread::Post([] { throw std::runtime_error("posted failure"); });
    MainThread::Post([&] { second = true; });
    // The throwing item still counts as run, hence 2.
    EXPECT_EQ(MainThread::RunPending(), 2u);
    EXPECT_TRUE(second);
    // Taking the message also empties the recorder; otherwise TearDown would fail the test for it.
    EXPECT_EQ(TakeUnobserved(), std::vector<std::string>{"posted failure"});
}

}  // namespace
}  // namespace orvik::threading_test
