/*
 * Runs posted functions on a lazily started set of threads sharing one queue, one mutex and one
 * condition variable. WorkerPool::Post() hands work to the single Pool, and each thread loops in
 * Run(), taking the oldest item and running it unlocked. Coroutines enter through
 * SwitchToThreadPoolAwaiter, which posts their resumption unless they are on a worker already or
 * their token is cancelled.
 */
#include "platform/tasks/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/tasks/Awaitables.h"
#include "platform/tasks/Task.h"

namespace orvik {
namespace {

thread_local bool t_isWorker = false;

class Pool {
public:
    ~Pool() {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a worker that has just found nothing to do cannot miss the
            // notification that follows.
            stopping_ = true;
            dropped.swap(items_);
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
        // Destroyed after the join and outside the lock: captured objects may post from their destructors.
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            // Also reached by destructors of the items dropped at shutdown; what they post is
            // discarded.
            if (stopping_) return;
            if (threads_.empty())
                for (std::size_t i = 0; i < Count(); ++i) threads_.emplace_back([this] { Run(); });
            items_.push_back(std::move(work));
        }
        wake_.notify_one();
    }

    static std::size_t Count() {
        const unsigned hw = std::thread::hardware_concurrency();
        // hardware_concurrency() may return 0 when the count is unknown: 0 gives 1 thread, 2 gives
        // 2, 16 gives 4.
        return std::clamp<std::size_t>(hw, 1, 4);
    }

private:
    void Run() {
        t_isWorker = true;
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
                // Tested before the queue is touched, so stopping wins over queued work.
                if (stopping_) return;
                work = std::move(items_.front());
                items_.pop_front();
            }
            try {
                work();
            } catch (...) {
                ReportUnobservedException(std::current_exception());
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> items_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Post(std::function<void()> work) {
    if (!work) throw std::invalid_argument("WorkerPool::Post: empty function");
    ThePool().Post(std::move(work));
}

bool WorkerPool::IsWorkerThread() { return t_isWorker; }

std::size_t WorkerPool::ThreadCount() { return Pool::Count(); }

namespace detail {

bool SwitchToThreadPoolAwaiter::await_ready() const {
    return WorkerPool::IsWorkerThread() || token_.IsCancellationRequested();
}

void SwitchToThreadPoolAwaiter::await_suspend(std::coroutine_handle<> h) const {
    WorkerPool::Post([h] { ResumeNow(h); });
}

}  // namespace detail

}  // namespace orvik
