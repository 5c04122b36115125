#pragma once
// Awaitables over the main thread, the worker pool and the frame loop. Each takes an optional
// cancellation token; a canceled wait throws OperationCanceledException from the co_await.
//
//   co_await SwitchToMainThread();  continues at once on the main thread, else resumes through Post().
//   co_await SwitchToThreadPool();  continues at once on a worker of the process-wide WorkerPool
//                                   (platform/tasks/WorkerPool.h), else resumes through
//                                   WorkerPool::Post() on one. CPU work only: GL calls and scene
//                                   objects stay on the main thread, so such a coroutine comes back
//                                   with co_await SwitchToMainThread() before touching them. The
//                                   token is checked before and after the hop.
//   co_await NextFrame();           resumes during the next frame, before the component updates
//                                   (Time::frameCount is exactly one higher than before the wait).
//   co_await EndOfFrame();          resumes at the end of the current frame, after every component
//                                   update; awaited between frames, at the end of the next frame.
// Canceling a NextFrame/EndOfFrame wait resumes it promptly on the main thread (at once when Cancel()
// is called there, else through Post()), without waiting for the frame.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <memory>

#include "platform/tasks/Cancellation.h"

namespace orvik {
namespace detail {

class SwitchToMainThreadAwaiter {
public:
    explicit SwitchToMainThreadAwaiter(CancellationToken token) : token_(std::move(token)) {}
    // Throws std::logic_error when no main thread is bound.
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const { token_.ThrowIfCancellationRequested(); }

private:
    CancellationToken token_;
};

class SwitchToThreadPoolAwaiter {
public:
    explicit SwitchToThreadPoolAwaiter(CancellationToken token) : token_(std::move(token)) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const { token_.ThrowIfCancellationRequested(); }

private:
    CancellationToken token_;
};

enum class FrameWaitKind { NextFrame, EndOfFrame };

struct FrameWaiter {
    enum State : int { Arming, Waiting, Resumed, CanceledWhileArming };
    std::coroutine_handle<> handle;
    std::uint64_t frame = 0;
    std::atomic<int> state{Arming};
    bool canceled = false;
};

class FrameWaitAwaiter {
public:
    FrameWaitAwaiter(FrameWaitKind kind, CancellationToken token) : kind_(kind), token_(std::move(token)) {}
    FrameWaitAwaiter(const FrameWaitAwaiter&) = delete;
    FrameWaitAwaiter& operator=(const FrameWaitAwaiter&) = delete;

    bool await_ready() noexcept;
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const;

private:
    FrameWaitKind kind_;
    CancellationToken token_;
    bool canceledBeforeWait_ = false;
    std::shared_ptr<FrameWaiter> waiter_;
    CancellationRegistration registration_;
};

}  // namespace detail

inline detail::SwitchToMainThreadAwaiter SwitchToMainThread(CancellationToken token = CancellationToken::None()) {
    return detail::SwitchToMainThreadAwaiter(std::move(token));
}
inline detail::SwitchToThreadPoolAwaiter SwitchToThreadPool(CancellationToken token = CancellationToken::None()) {
    return detail::SwitchToThreadPoolAwaiter(std::move(token));
}
inline detail::FrameWaitAwaiter NextFrame(CancellationToken token = CancellationToken::None()) {
    return {detail::FrameWaitKind::NextFrame, std::move(token)};
}
inline detail::FrameWaitAwaiter EndOfFrame(CancellationToken token = CancellationToken::None()) {
    return {detail::FrameWaitKind::EndOfFrame, std::move(token)};
}

}  // namespace orvik
