/*
 * Checks how a cancel request travels from a CancellationTokenSource through its tokens to
 * registered callbacks and to coroutines that wait for a frame. A helper coroutine turns the
 * outcome of a wait into a string with the frame count, so a test can see both how and when it
 * ended. Frames advance only when a test calls RunOneFrame(). Canceling on the main thread resumes
 * the waiter inside Cancel(), while canceling on another thread queues it until RunPending().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::cancellation_test {
namespace {

using CancellationTest = testing::MainThreadTest;

TEST_F(CancellationTest, TokenReflectsTheSourceAndThrowsTheCanceledMessage) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    source.Cancel();
    source.Cancel();  // a second request changes nothing
    EXPECT_TRUE(token.IsCancellationRequested());
    try {
        token.ThrowIfCancellationRequested();
        FAIL() << "expected OperationCanceledException";
    } catch (const std::runtime_error& e) {  // OperationCanceledException is a runtime_error
        EXPECT_NE(dynamic_cast<const OperationCanceledException*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "The operation was canceled.");
    }

    // A token without a source: nothing can cancel it, so it reports false for both questions.
    CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
}

TEST_F(CancellationTest, RegistrationsRunOnCancelUnlessUnregistered) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // The returned handle owns the registration, so it has to be kept in a variable until Cancel()
    // runs.
    auto a = source.Token().Register([&] { calls.push_back("a"); });
    {
        // The handle is destroyed at the end of this block, which unregisters the callback before
        // the cancel.
        auto dropped = source.Token().Register([&] { calls.push_back("dropped"); });
    }
    auto b = source.Token().Register([&] { calls.push_back("b"); });
    source.Cancel();
    // Callbacks run in the order of registration, and the second request does not exist here, so
    // each name appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // Registering after cancellation runs the callback at once.
    auto late = source.Token().Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    // None() never runs the callback.
    auto never = CancellationToken::None().Register([&] { calls.push_back("never"); });
    // "a", "b" and "late" make three.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CancellationTest, EveryCallbackRunsAndTheFirstFailureIsRethrown) {
    CancellationTokenSource source;
    int ran = 0;
    // Registered first so that its exception comes before the second callback; Cancel() must still
    // run that one and rethrow only afterwards.
    auto a = source.Token().Register([&] {
        ++ran;
        throw std::runtime_error("first callback failed");
    });
    auto b = source.Token().Register([&] { ++ran; });
    EXPECT_THROW(source.Cancel(), std::runtime_error);
    EXPECT_EQ(ran, 2);
}

// Runs up to its first suspension within the call. The token is taken by value, so the copy in the
// coroutine frame stays valid while the wait is pending.
Task<std::string> WaitFrameOrCancel(bool endOfFrame, CancellationToken token) {
    try {
        if (endOfFrame)
            co_await EndOfFrame(token);
        else
            co_await NextFrame(token);
    } catch (const OperationCanceledException& e) {
        co_return std::string("canceled at frame ") + std::to_string(Time::frameCount());
    }
    co_return "resumed at frame " + std::to_string(Time::frameCount());
}

TEST_F(CancellationTest, CancelingAFrameWaitResumesAtOnceWithOperationCanceled) {
    for (bool endOfFrame : {false, true}) {
        SCOPED_TRACE(endOfFrame ? "EndOfFrame" : "NextFrame");
        // Puts the frame count back to 0, so both rounds of the loop can expect the same numbers.
        Runtime::ResetForTests();
        CancellationTokenSource source;
        Task<std::string> task = WaitFrameOrCancel(endOfFrame, source.Token());
        EXPECT_FALSE(task.IsCompleted());
        source.Cancel();
        ASSERT_TRUE(task.IsCompleted()) << "cancellation on the main thread resumes without a frame";
        EXPECT_EQ(task.GetResult(), "canceled at frame 0");
        FrameLoop::RunOneFrame();  // the withdrawn wait is not resumed a second time
        // A canceled wait must also leave its queue, whichever of the two kinds it was.
        EXPECT_EQ(FrameScheduler::NextFrameWaiterCount() + FrameScheduler::EndOfFrameWaiterCount(), 0u);

        // A token canceled before the wait throws at once; an untouched token lets the wait finish.
        CancellationTokenSource early;
        early.Cancel();
        // One frame has run by now, hence frame 1; the result is there without running another.
        EXPECT_EQ(WaitFrameOrCancel(endOfFrame, early.Token()).GetResult(), "canceled at frame 1");
        CancellationTokenSource idle;
        Task<std::string> normal = WaitFrameOrCancel(endOfFrame, idle.Token());
        FrameLoop::RunOneFrame();
        ASSERT_TRUE(normal.IsCompleted());
        // The second RunOneFrame() raises the count to 2, and both kinds of wait resume within
        // that frame.
        EXPECT_EQ(normal.GetResult(), "resumed at frame 2");
    }
}

TEST_F(CancellationTest, CancelFromAnotherThreadResumesTheWaiterOnTheMainThread) {
    CancellationTokenSource source;
    std::thread::id resumedOn;
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine frame; captures would stay in the lambda object. The thread id behind the pointer
    // must outlive the task.
    auto wait = [](CancellationToken token, std::thread::id* on) -> Task<void> {
        try {
            co_await NextFrame(token);
        } catch (const OperationCanceledException&) {
            *on = std::this_thread::get_id();
        }
    };
    Task<void> task = wait(source.Token(), &resumedOn);
    std::thread canceler([&] { source.Cancel(); });
    canceler.join();
    // Cancel() has returned once the thread is joined, so the task is pending only because its
    // resumption is queued for the main thread.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(MainThread::RunPending(), 1u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, MainThread::Id());
}

TEST_F(CancellationTest, SwitchToMainThreadHonoursTheToken) {
    CancellationTokenSource source;
    source.Cancel();
    auto hop = [](CancellationToken token) -> Task<void> { co_await SwitchToMainThread(token); };
    Task<void> task = hop(source.Token());
    // An OperationCanceledException that leaves a coroutine makes the task canceled. The token was
    // canceled beforehand, so this happens within the call to hop().
    ASSERT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.GetResult(), OperationCanceledException);
}

TEST_F(CancellationTest, ResetForTestsCancelsPendingFrameWaits) {
    CancellationTokenSource unused;
    Task<std::string> task = WaitFrameOrCancel(false, unused.Token());
    // The source is never canceled here; the reset itself ends the wait with the same exception.
    Runtime::ResetForTests();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), "canceled at frame 0");
}

}  // namespace
}  // namespace orvik::cancellation_test
