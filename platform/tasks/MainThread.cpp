/*
 * Keeps the identity of one bound thread in an atomic, next to a mutex-guarded queue of functions
 * that other threads fill and that thread drains. Post() appends under the lock; RunPending()
 * takes the whole queue in one swap and runs it with the lock released, so running work may itself
 * post. Tasks completed on other threads reach the main thread through this queue.
 */
#include "platform/tasks/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/tasks/Task.h"

namespace orvik {
namespace {

// A default-constructed id equals no running thread's id, so it doubles as the "unbound" value.
std::atomic<std::thread::id> g_mainThread{std::thread::id()};

struct PostedQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

PostedQueue& Queue() {
    static PostedQueue queue;
    return queue;
}

}  // namespace

void MainThread::Bind() { g_mainThread.store(std::this_thread::get_id(), std::memory_order_release); }

void MainThread::Unbind() { g_mainThread.store(std::thread::id(), std::memory_order_release); }

bool MainThread::IsBound() { return g_mainThread.load(std::memory_order_acquire) != std::thread::id(); }

bool MainThread::IsMainThread() {
    const auto id = g_mainThread.load(std::memory_order_acquire);
    return id != std::thread::id() && id == std::this_thread::get_id();
}

std::thread::id MainThread::Id() { return g_mainThread.load(std::memory_order_acquire); }

void MainThread::Post(std::function<void()> work) {
    if (!work) throw std::invalid_argument("MainThread::Post: empty function");
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.items.push_back(std::move(work));
}

std::size_t MainThread::RunPending() {
    if (!IsMainThread()) {
        throw std::logic_error(IsBound() ? "MainThread::RunPending: called off the main thread"
                                         : "MainThread::RunPending: no main thread is bound");
    }
    // Taking the queue whole bounds the call: with A and B queued and A posting C, this call runs
    // A and B, returns 2 and leaves C queued.
    std::deque<std::function<void()>> batch;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.items);
    }
    std::size_t ran = 0;
    while (!batch.empty()) {
        auto work = std::move(batch.front());
        batch.pop_front();
        // Counted before the call, so an item that throws is included in the result.
        ++ran;
        try {
            work();
        } catch (...) {
            ReportUnobservedException(std::current_exception());
        }
    }
    return ran;
}

std::size_t MainThread::PendingCount() {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    return queue.items.size();
}

void MainThread::DiscardPending() {
    std::deque<std::function<void()>> dropped;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.items);
    }
    // Destroyed outside the lock: captured objects may post again from their destructors.
}

namespace detail {
void RequireMainThread(const char* what) {
    // While no thread is bound, every caller passes this check.
    if (MainThread::IsBound() && !MainThread::IsMainThread())
        throw std::logic_error(std::string(what) + ": must be called on the main thread");
}
}  // namespace detail

}  // namespace orvik
