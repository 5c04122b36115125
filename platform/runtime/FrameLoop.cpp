/*
 * Runs a frame as a fixed sequence of steps on the main thread, with one loop around it that has a
 * time limit and another that is paced. A single static state holds the hooks, the in-frame flag
 * and the last start time. The flag refuses nested frames and also tells GameObject::Destroy to
 * defer its work.
 */
#include "platform/runtime/FrameLoop.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HookList.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/FrameScheduler.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace orvik {
namespace {

using Clock = std::chrono::steady_clock;

struct LoopState {
    detail::HookList frameStartHooks;
    bool inFrame = false;  // main thread only
    std::optional<Clock::time_point> lastFrameStart;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

void RequireLoopThread(const char* what) {
    if (!MainThread::IsMainThread())
        throw std::logic_error(std::string(what) + (MainThread::IsBound()
                                                        ? ": must be called on the main thread"
                                                        : ": no main thread is bound (call MainThread::Bind first)"));
    if (Loop().inFrame) throw std::logic_error(std::string(what) + ": a frame is already running");
}

// Clears the flag in the destructor, so an exception that leaves the frame does not make each
// later frame look nested.
class InFrameScope {
public:
    InFrameScope() { Loop().inFrame = true; }
    ~InFrameScope() { Loop().inFrame = false; }
    InFrameScope(const InFrameScope&) = delete;
    InFrameScope& operator=(const InFrameScope&) = delete;
};

}  // namespace

FrameLoop::HookId FrameLoop::AddFrameStartHook(std::function<void()> hook) {
    return Loop().frameStartHooks.Add(std::move(hook), "FrameLoop::AddFrameStartHook");
}

bool FrameLoop::RemoveFrameStartHook(HookId id) { return Loop().frameStartHooks.Remove(id); }

bool FrameLoop::IsInFrame() { return Loop().inFrame; }

void FrameLoop::RunOneFrame() {
    RequireLoopThread("FrameLoop::RunOneFrame");
    auto& loop = Loop();
    const InFrameScope scope;

    const auto now = Clock::now();
    // Measured from frame start to frame start, so time slept for pacing counts: starts at 2.000 s
    // and 2.016 s give 0.016.
    detail::SetFrameDeltaTime(loop.lastFrameStart ? std::chrono::duration<double>(now - *loop.lastFrameStart).count()
                                                  : 0.0);
    loop.lastFrameStart = now;
    FrameScheduler::BeginFrame();

    if (auto error = loop.frameStartHooks.Run()) ReportUnobservedException(error);
    MainThread::RunPending();
    FrameScheduler::ReleaseNextFrameWaiters();
    detail::SceneAccess::RunComponentUpdates();
    FrameScheduler::ReleaseEndOfFrameWaiters();
    // Last, so objects destroyed during the frame still exist for the end-of-frame waiters. The
    // in-frame flag is still set here, so a Destroy() made by an OnDestroy() is queued and handled
    // by the same flush.
    detail::SceneAccess::FlushDeferredDestroys();
}

bool FrameLoop::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    if (!predicate) throw std::invalid_argument("FrameLoop::RunUntil: empty predicate");
    RequireLoopThread("FrameLoop::RunUntil");
    // A limit that is zero, negative or NaN becomes 0: the predicate is checked once and no frame
    // runs. A frame begun before the deadline runs to its end, so the call can take longer than
    // the limit.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(maxSeconds > 0 ? maxSeconds : 0.0));
    while (!predicate()) {
        if (Clock::now() >= deadline) return false;
        RunOneFrame();
    }
    return true;
}

void FrameLoop::RunInteractive(const std::function<bool()>& stop) {
    if (!stop) throw std::invalid_argument("FrameLoop::RunInteractive: empty stop predicate");
    RequireLoopThread("FrameLoop::RunInteractive");
    // The start of the next frame while the loop keeps a cadence (paced).
    Clock::time_point nextFrame{};
    bool paced = false;
    while (!stop()) {
        const int rate = Runtime::targetFrameRate();
        if (rate > 0) {
            // At 60 frames per second the period is about 16.7 ms. With the next start due at
            // 116.7 ms, a frame that ends at 110 sleeps until then, one that ends at 130 starts
            // the next at once and keeps the cadence, and one that ends at 140 is over a period
            // late and restarts the cadence from 140.
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const auto now = Clock::now();
            // Keep a steady cadence; after a long frame, start counting again instead of rushing to catch up.
            if (!paced || nextFrame + period < now) nextFrame = now;
            paced = true;
            std::this_thread::sleep_until(nextFrame);
            nextFrame += period;
        } else {
            // Drops the old cadence, so a rate set again later counts from that moment and not
            // from a stale start time.
            paced = false;
        }
        RunOneFrame();
    }
}

namespace detail {
void ResetFrameClock() { Loop().lastFrameStart.reset(); }
}  // namespace detail

}  // namespace orvik
