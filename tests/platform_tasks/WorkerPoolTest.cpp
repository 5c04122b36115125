/*
 * Checks the hops between the main thread and the worker pool. Coroutines leave with
 * SwitchToThreadPool, note where they run or compute there, and return with SwitchToMainThread,
 * while the test keeps running frames through FrameLoop::RunUntil so that the hop home can resume.
 * Results are read only once the task has completed, so the data passed between threads needs no
 * lock in the tests.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"

namespace orvik::worker_pool_test {
namespace {

using WorkerPoolTest = testing::MainThreadTest;

// Written by the coroutine on both threads in turn and read by the test after completion; it must
// outlive the task, which holds only a pointer to it.
struct Hops {
    std::thread::id afterPool;
    bool onWorker = false;
    std::thread::id afterSecondPool;
    std::thread::id afterMain;
};

// The values are taken by copy so that the coroutine frame owns them. A reference to the caller's
// braced list would dangle after the first suspension, when the call returns.
Task<int> HopThere(Hops* hops, std::vector<int> values) {
    co_await SwitchToThreadPool();
    hops->afterPool = std::this_thread::get_id();
    hops->onWorker = WorkerPool::IsWorkerThread();
    const int sum = std::accumulate(values.begin(), values.end(), 0);
    // Already on a worker: continues on the same thread.
    co_await SwitchToThreadPool();
    hops->afterSecondPool = std::this_thread::get_id();
    co_await SwitchToMainThread();
    hops->afterMain = std::this_thread::get_id();
    co_return sum;
}

TEST_F(WorkerPoolTest, CodeAfterTheHopRunsOnAWorkerAndSwitchToMainThreadBringsItBack) {
    Hops hops;
    Task<int> task = HopThere(&hops, {1, 2, 3, 4});
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 10.0));
    // 1 + 2 + 3 + 4, summed on the worker.
    EXPECT_EQ(task.GetResult(), 10);
    EXPECT_NE(hops.afterPool, MainThread::Id());
    EXPECT_TRUE(hops.onWorker);
    EXPECT_FALSE(WorkerPool::IsWorkerThread());
    EXPECT_EQ(hops.afterSecondPool, hops.afterPool);
    EXPECT_EQ(hops.afterMain, MainThread::Id());
}

// Many renders hopping at once: each works on its own data off the main thread and hands it back;
// the main thread reads every result after the hop home (the TSan tree checks the hand-over).
Task<std::vector<long>> SquaresOffTheMainThread(int n) {
    // Allocated before the hop and kept in the coroutine frame, so the same buffer is there on
    // either thread.
    std::vector<long> out(static_cast<size_t>(n));
    co_await SwitchToThreadPool();
    // A throw here faults this task, and WhenAll passes the failure on to GetResult in the test.
    if (!WorkerPool::IsWorkerThread()) throw std::logic_error("not on a worker");
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = static_cast<long>(i) * i;
    co_await SwitchToMainThread();
    if (!MainThread::IsMainThread()) throw std::logic_error("not back on the main thread");
    co_return out;
}

TEST_F(WorkerPoolTest, ConcurrentHopsEachReturnTheirOwnWork) {
    std::vector<Task<std::vector<long>>> tasks;
    // The sizes run from 100 to 1600 and all differ, so a result handed to the wrong task shows up
    // as a wrong length.
    for (int k = 1; k <= 16; ++k) tasks.push_back(SquaresOffTheMainThread(k * 100));
    Task<std::vector<std::vector<long>>> all = WhenAll(tasks);
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return all.IsCompleted(); }, 20.0));
    const auto& results = all.GetResult();
    ASSERT_EQ(results.size(), 16u);
    for (size_t k = 0; k < results.size(); ++k) {
        // Result k came from the task with n = (k + 1) * 100. For k = 0, n is 100 and the expected
        // sum is 99 * 100 * 199 / 6 = 328350.
        const long n = static_cast<long>(k + 1) * 100;
        ASSERT_EQ(results[k].size(), static_cast<size_t>(n));
        // sum of i^2 for i < n is (n - 1) n (2n - 1) / 6.
        EXPECT_EQ(std::accumulate(results[k].begin(), results[k].end(), 0L), (n - 1) * n * (2 * n - 1) / 6);
    }
}

// Both paths store the thread id, so the caller can tell where the coroutine went on after a hop
// and where the cancellation was thrown.
Task<std::string> HopWithToken(CancellationToken token, std::thread::id* ranOn) {
    try {
        co_await SwitchToThreadPool(token);
        *ranOn = std::this_thread::get_id();
    } catch (const OperationCanceledException& e) {
        *ranOn = std::this_thread::get_id();
        co_return e.what();
    }
    co_await SwitchToMainThread();
    co_return "hopped";
}

TEST_F(WorkerPoolTest, ACanceledTokenThrowsBeforeTheHopOnTheCallingThread) {
    CancellationTokenSource source;
    source.Cancel();
    std::thread::id ranOn;
    Task<std::string> task = HopWithToken(source.Token(), &ranOn);
    ASSERT_TRUE(task.IsCompleted());  // nothing was posted anywhere
    EXPECT_EQ(task.GetResult(), "The operation was canceled.");
    EXPECT_EQ(ranOn, MainThread::Id());

    // The counterpart with a token that is not canceled: the same coroutine really leaves the main
    // thread.
    CancellationTokenSource live;
    std::thread::id hoppedOn;
    Task<std::string> hop = HopWithToken(live.Token(), &hoppedOn);
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return hop.IsCompleted(); }, 10.0));
    EXPECT_EQ(hop.GetResult(), "hopped");
    EXPECT_NE(hoppedOn, MainThread::Id());
}

TEST_F(WorkerPoolTest, PostedWorkRunsOnAWorkerAndEmptyWorkIsRejected) {
    EXPECT_THROW(WorkerPool::Post({}), std::invalid_argument);
    EXPECT_GE(WorkerPool::ThreadCount(), 1u);
    EXPECT_LE(WorkerPool::ThreadCount(), 4u);
    CompletionSource<bool> ran;
    // The completion source carries the worker's answer back to the main thread. The lambda holds
    // its own copy, which resolves the same task.
    WorkerPool::Post([ran]() mutable { ran.SetResult(WorkerPool::IsWorkerThread()); });
    Task<bool> task = ran.GetTask();
    ASSERT_TRUE(FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 10.0));
    EXPECT_TRUE(task.GetResult());
}

}  // namespace
}  // namespace orvik::worker_pool_test
