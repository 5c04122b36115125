/*
 * Parks coroutines that wait on a frame and resumes them later. await_suspend puts a shared waiter
 * into one of two mutex-guarded lists; the release and cancel-all methods take entries out under
 * the lock and resume them after dropping it. Whoever moves a waiter's atomic state from Waiting
 * to Resumed alone resumes it, so a frame release and a token cancellation cannot both do so.
 * BeginFrame must raise the count before ReleaseNextFrameWaiters can find waits from the previous
 * frame due.
 */
#include "platform/tasks/FrameScheduler.h"

#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/tasks/Awaitables.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace orvik {
namespace {

using WaiterPtr = std::shared_ptr<detail::FrameWaiter>;

struct FrameWaitLists {
    std::mutex mutex;
    std::uint64_t frameCount = 0;
    std::vector<WaiterPtr> nextFrame;
    std::vector<WaiterPtr> endOfFrame;
};

FrameWaitLists& Lists() {
    static FrameWaitLists lists;
    return lists;
}

// Claims a waiting entry for the caller; false when it was already resumed (e.g. by cancellation).
bool Claim(detail::FrameWaiter& waiter) {
    int expected = detail::FrameWaiter::Waiting;
    return waiter.state.compare_exchange_strong(expected, detail::FrameWaiter::Resumed, std::memory_order_acq_rel);
}

std::size_t ResumeAll(std::vector<WaiterPtr>& batch, bool canceled) {
    std::size_t resumed = 0;
    for (const auto& waiter : batch) {
        // Claimed one by one, since a coroutine resumed earlier in this batch may have canceled a
        // later one.
        if (!Claim(*waiter)) continue;
        waiter->canceled = canceled;
        ++resumed;
        detail::ResumeNow(waiter->handle);
    }
    return resumed;
}

void OnWaitCanceled(const WaiterPtr& waiter) {
    // A failed exchange reloads state, so a move from Arming to Waiting by await_suspend is
    // handled on the next pass.
    int state = waiter->state.load(std::memory_order_acquire);
    for (;;) {
        if (state == detail::FrameWaiter::Waiting) {
            if (waiter->state.compare_exchange_weak(state, detail::FrameWaiter::Resumed, std::memory_order_acq_rel)) {
                waiter->canceled = true;
                detail::DispatchContinuation(waiter->handle);
                return;
            }
        } else if (state == detail::FrameWaiter::Arming) {
            // Still inside await_suspend (the token fired during Register): it will not suspend.
            if (waiter->state.compare_exchange_weak(state, detail::FrameWaiter::CanceledWhileArming,
                                                    std::memory_order_acq_rel))
                return;
        } else {
            return;
        }
    }
}

}  // namespace

std::uint64_t FrameScheduler::FrameCount() {
    auto& lists = Lists();
    std::lock_guard lock(lists.mutex);
    return lists.frameCount;
}

void FrameScheduler::BeginFrame() {
    auto& lists = Lists();
    std::lock_guard lock(lists.mutex);
    ++lists.frameCount;
}

std::size_t FrameScheduler::ReleaseNextFrameWaiters() {
    detail::RequireMainThread("FrameScheduler::ReleaseNextFrameWaiters");
    std::vector<WaiterPtr> due;
    {
        auto& lists = Lists();
        std::lock_guard lock(lists.mutex);
        std::vector<WaiterPtr> keep;
        // A waiter is due once the count exceeds the one it recorded: a wait begun at count 7 is
        // released at 8, while one begun during frame 8 is kept.
        for (auto& waiter : lists.nextFrame) {
            if (waiter->state.load(std::memory_order_acquire) != detail::FrameWaiter::Waiting) continue;  // canceled
            (waiter->frame < lists.frameCount ? due : keep).push_back(std::move(waiter));
        }
        lists.nextFrame.swap(keep);
    }
    // Resumed outside the lock, because a coroutine that awaits a frame again takes the same
    // non-recursive mutex.
    return ResumeAll(due, false);
}

std::size_t FrameScheduler::ReleaseEndOfFrameWaiters() {
    detail::RequireMainThread("FrameScheduler::ReleaseEndOfFrameWaiters");
    std::vector<WaiterPtr> due;
    {
        auto& lists = Lists();
        std::lock_guard lock(lists.mutex);
        // Emptying the list first means a coroutine that awaits the end of frame again while being
        // resumed waits for the next call.
        due.swap(lists.endOfFrame);
    }
    return ResumeAll(due, false);
}

std::size_t FrameScheduler::CancelAllWaiters() {
    detail::RequireMainThread("FrameScheduler::CancelAllWaiters");
    std::vector<WaiterPtr> due;
    {
        auto& lists = Lists();
        std::lock_guard lock(lists.mutex);
        due.swap(lists.nextFrame);
        due.insert(due.end(), lists.endOfFrame.begin(), lists.endOfFrame.end());
        lists.endOfFrame.clear();
    }
    return ResumeAll(due, true);
}

std::size_t FrameScheduler::NextFrameWaiterCount() {
    auto& lists = Lists();
    std::lock_guard lock(lists.mutex);
    std::size_t n = 0;
    // Canceled entries stay listed until a later release or cancel-all, so only those still
    // Waiting count.
    for (const auto& w : lists.nextFrame) n += w->state.load(std::memory_order_acquire) == detail::FrameWaiter::Waiting;
    return n;
}

std::size_t FrameScheduler::EndOfFrameWaiterCount() {
    auto& lists = Lists();
    std::lock_guard lock(lists.mutex);
    std::size_t n = 0;
    for (const auto& w : lists.endOfFrame) n += w->state.load(std::memory_order_acquire) == detail::FrameWaiter::Waiting;
    return n;
}

// A next-frame waiter that recorded a higher count would stay parked until the count passed it
// again.
void FrameScheduler::ResetFrameCount() {
    auto& lists = Lists();
    std::lock_guard lock(lists.mutex);
    lists.frameCount = 0;
}

namespace detail {

bool SwitchToMainThreadAwaiter::await_ready() const {
    if (!MainThread::IsBound()) throw std::logic_error("SwitchToMainThread: no main thread is bound");
    return MainThread::IsMainThread() || token_.IsCancellationRequested();
}

void SwitchToMainThreadAwaiter::await_suspend(std::coroutine_handle<> h) const {
    MainThread::Post([h] { ResumeNow(h); });
}

bool FrameWaitAwaiter::await_ready() noexcept {
    canceledBeforeWait_ = token_.IsCancellationRequested();
    return canceledBeforeWait_;
}

bool FrameWaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto waiter = std::make_shared<FrameWaiter>();
    waiter->handle = h;
    waiter->frame = FrameScheduler::FrameCount();
    waiter_ = waiter;
    // Copied now, because the awaiter may be destroyed once the state becomes Waiting.
    const FrameWaitKind kind = kind_;
    // If the token fired after await_ready, the callback runs inside Register and finds the state
    // Arming, so it only marks the waiter.
    if (token_.CanBeCanceled()) registration_ = token_.Register([waiter] { OnWaitCanceled(waiter); });
    int expected = FrameWaiter::Arming;
    if (!waiter->state.compare_exchange_strong(expected, FrameWaiter::Waiting, std::memory_order_acq_rel)) {
        waiter->canceled = true;
        // Returning false continues the coroutine at once, and await_resume then throws; the
        // waiter never enters a list.
        return false;
    }
    // From here on the coroutine may be resumed (by a cancel on another thread): touch only locals.
    auto& lists = Lists();
    // A cancel may win before the push; the entry then goes in already Resumed and is skipped
    // without its handle being used.
    std::lock_guard lock(lists.mutex);
    (kind == FrameWaitKind::NextFrame ? lists.nextFrame : lists.endOfFrame).push_back(std::move(waiter));
    return true;
}

void FrameWaitAwaiter::await_resume() const {
    if (canceledBeforeWait_ || (waiter_ && waiter_->canceled)) throw OperationCanceledException();
}

}  // namespace detail
}  // namespace orvik
