/*
 * Completes tasks and resumes the coroutines waiting on them. A task's outcome is stored first;
 * Publish() then makes it visible and passes each registered awaiter to DispatchContinuation(),
 * which posts it to the main thread or queues it in the resumption scope open on this thread.
 * ResumeNow() opens such a scope and drains it in a loop. Failures that nobody observed go through
 * one process-wide handler.
 */
#include "platform/tasks/Task.h"

#include <cstdio>
#include <deque>

#include "platform/tasks/MainThread.h"

namespace orvik {
namespace {

void DefaultUnobservedHandler(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvik: unobserved exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "orvik: unobserved exception of a non-standard type\n");
    }
}

struct HandlerSlot {
    std::mutex mutex;
    UnobservedExceptionHandler handler;
};

HandlerSlot& Slot() {
    static HandlerSlot slot;
    return slot;
}

// One resumption scope per ResumeNow() call on a thread: continuations that become ready while it runs
// are queued here and resumed in order by the loop that opened the scope, so chains of completions stay
// flat on the stack.
struct ResumeScope {
    std::deque<std::coroutine_handle<>> ready;
    ResumeScope* outer = nullptr;
};

// The innermost scope on this thread, null while no ResumeNow() is active here.
thread_local ResumeScope* t_scope = nullptr;

}  // namespace

UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return std::exchange(slot.handler, std::move(handler));
}

void ReportUnobservedException(std::exception_ptr error) noexcept {
    if (!error) return;
    try {
        UnobservedExceptionHandler handler;
        {
            auto& slot = Slot();
            std::lock_guard lock(slot.mutex);
            // Copied so that the call below runs unlocked: a handler may then install another
            // handler without deadlocking.
            handler = slot.handler;
        }
        if (handler)
            handler(error);
        else
            DefaultUnobservedHandler(error);
    } catch (...) {
        // A reporting path must never throw into a destructor or the frame loop.
    }
}

namespace detail {

void ResumeNow(std::coroutine_handle<> h) noexcept {
    ResumeScope scope;
    scope.outer = t_scope;
    t_scope = &scope;
    h.resume();
    // If h completes a task awaited by A and B, both are queued here; whatever A makes ready runs
    // after B.
    while (!scope.ready.empty()) {
        const auto next = scope.ready.front();
        scope.ready.pop_front();
        next.resume();
    }
    t_scope = scope.outer;
}

void ScheduleResume(std::coroutine_handle<> h) noexcept {
    if (t_scope)
        t_scope->ready.push_back(h);
    else
        ResumeNow(h);
}

void DispatchContinuation(std::coroutine_handle<> h) {
    if (MainThread::IsBound() && !MainThread::IsMainThread())
        MainThread::Post([h] { ResumeNow(h); });
    else
        ScheduleResume(h);
}

TaskStateBase::~TaskStateBase() {
    // Only Faulted is reported; a canceled task is dropped silently.
    if (status_.load(std::memory_order_acquire) == TaskStatus::Faulted && !observed_.load(std::memory_order_relaxed))
        ReportUnobservedException(error_);
}

bool TaskStateBase::AddContinuation(std::coroutine_handle<> h) {
    std::lock_guard lock(mutex_);
    // Publish() changes the status under this same mutex, so an awaiter is either listed before
    // the lists are taken or told false here; none is lost.
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
    // The first awaiter has its own field, so a task awaited once never allocates the vector.
    if (!first_)
        first_ = h;
    else
        more_.push_back(h);
    return true;
}

void TaskStateBase::SetErrorUnpublished(std::exception_ptr error) noexcept {
    outcome_ = TaskStatus::Faulted;
    try {
        // Rethrown only to learn the type, which decides between Canceled and Faulted; `error`
        // must not be null.
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        outcome_ = TaskStatus::Canceled;
    } catch (...) {
    }
    error_ = std::move(error);
}

void TaskStateBase::Publish() noexcept {
    std::coroutine_handle<> first;
    std::vector<std::coroutine_handle<>> more;
    {
        std::lock_guard lock(mutex_);
        status_.store(outcome_, std::memory_order_release);
        first = std::exchange(first_, {});
        more.swap(more_);
    }
    // Awaiters go out in registration order. The lock is already released, because a resumed
    // awaiter may call into this state and take the mutex again.
    if (first) DispatchContinuation(first);
    for (const auto h : more) DispatchContinuation(h);
}

void TaskStateBase::RethrowIfFailed(const char* what) const {
    switch (Status()) {
        case TaskStatus::Pending:
            throw std::logic_error(std::string(what) + ": the task has not completed");
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
        case TaskStatus::Canceled:
            std::rethrow_exception(error_);
    }
}

}  // namespace detail
}  // namespace orvik
