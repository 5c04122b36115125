#pragma once
// The main-thread scheduler. One thread of the process is the main thread (MainThread::Bind()); scene
// work, message handling and every coroutine continuation run there. Any thread may Post() work; the
// frame loop drains the queue once per frame, or a caller on the main thread drains it with RunPending().
#include <cstddef>
#include <functional>
#include <thread>

namespace orvik {

class MainThread {
public:
    // Makes the calling thread the main thread (rebinding replaces the previous one).
    static void Bind();
    // Forgets the main thread; afterwards IsBound() is false.
    static void Unbind();
    static bool IsBound();
    static bool IsMainThread();
    static std::thread::id Id();

    // Thread-safe from any thread. Throws std::invalid_argument for an empty function.
    static void Post(std::function<void()> work);

    // Runs the work posted before this call, in posting order; work posted meanwhile waits for the next
    // call. Returns how many items ran. A throwing item is reported to the unobserved-exception handler
    // and the others still run. Throws std::logic_error when not called on the main thread.
    static std::size_t RunPending();

    static std::size_t PendingCount();
    // Drops queued work without running it.
    static void DiscardPending();
};

namespace detail {
// Throws std::logic_error naming `what` when a main thread is bound and the caller is another thread.
void RequireMainThread(const char* what);
}  // namespace detail

}  // namespace orvik
