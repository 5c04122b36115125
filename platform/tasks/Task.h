#pragma once
// Task<T>: the engine's awaitable coroutine type (see platform/tasks/README.md).
//
//  * Hot: calling a coroutine that returns Task<T> runs it at once, up to its first real suspension.
//  * Shared: a Task is a cheap copyable handle to a reference-counted state; any number of coroutines may
//    await the same task, and each resumes when it finishes. Awaiting a finished task continues at once.
//  * Detached frames: dropping every handle does not cancel the coroutine; its frame lives until it
//    finishes. A failure that nobody observed (by co_await or GetResult) is handed to the
//    unobserved-exception handler when the last handle goes away.
//  * Continuations run on the main thread once one is bound (MainThread::Bind): a task finished on
//    another thread posts its awaiters' resumptions to the main-thread queue. Continuations of a task
//    finished on the main thread run on the same thread before control returns to the frame loop (they
//    are trampolined, so long chains do not grow the stack), and never while an internal lock is held.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/Cancellation.h"

namespace orvik {

template <class T = void>
class Task;

// Receives failures that nobody observed: faulted tasks dropped without being awaited, failing
// detached tasks, throwing posted work and throwing component callbacks. Called on whichever thread
// releases the failure; must not throw (anything it throws is swallowed).
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs a handler and returns the previous one; an empty handler restores the default, which
// prints "orvik: unobserved exception: <message>" to stderr.
UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
void ReportUnobservedException(std::exception_ptr error) noexcept;

namespace detail {

// Resumes `h` on this thread and, before returning, every continuation that becomes ready meanwhile.
void ResumeNow(std::coroutine_handle<> h) noexcept;
// Resumes `h` on this thread: queued behind the current resumption when one is running here, else at once.
void ScheduleResume(std::coroutine_handle<> h) noexcept;
// Where a finished task's awaiter resumes: posted to the main thread when called on another thread
// while a main thread is bound, otherwise ScheduleResume.
void DispatchContinuation(std::coroutine_handle<> h);

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
    bool IsDone() const noexcept { return Status() != TaskStatus::Pending; }

    // Registers an awaiter. Returns false when the task finished meanwhile (the awaiter continues at once).
    bool AddContinuation(std::coroutine_handle<> h);

    // Completion by a single writer (the coroutine's promise): store, then Publish().
    void SetErrorUnpublished(std::exception_ptr error) noexcept;
    // Completion by racing writers (completion sources): only the caller that wins the claim may store.
    bool TryClaim() noexcept { return !claimed_.exchange(true, std::memory_order_acq_rel); }
    // Makes the stored outcome visible and dispatches every awaiter (outside the lock).
    void Publish() noexcept;

    void MarkObserved() noexcept { observed_.store(true, std::memory_order_relaxed); }
    // The stored failure, null on success; only meaningful once IsDone().
    std::exception_ptr Error() const noexcept { return error_; }
    // Throws std::logic_error naming `what` while pending; rethrows the failure of a failed task.
    void RethrowIfFailed(const char* what) const;

protected:
    ~TaskStateBase();

private:
    std::atomic<TaskStatus> status_{TaskStatus::Pending};
    std::atomic<bool> claimed_{false};
    std::atomic<bool> observed_{false};
    TaskStatus outcome_ = TaskStatus::Succeeded;
    std::exception_ptr error_;
    std::mutex mutex_;
    std::coroutine_handle<> first_;
    std::vector<std::coroutine_handle<>> more_;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    void SetValueUnpublished(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    const T& Value() const noexcept { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {};

struct TaskAccess {
    template <class T>
    static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
        return Task<T>(std::move(state));
    }
    template <class T>
    static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
        return task.state_;
    }
};

struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        // The frame goes first, so locals are destroyed before any awaiter runs; the state outlives it.
        auto state = std::move(h.promise().state_);
        h.destroy();
        state->Publish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) {}

    Task<T> get_return_object() { return TaskAccess::Make<T>(state_); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state_->SetErrorUnpublished(std::current_exception()); }

protected:
    friend struct TaskFinalAwaiter;
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    void return_value(const T& value) { this->state_->SetValueUnpublished(value); }
    void return_value(T&& value) { this->state_->SetValueUnpublished(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() const noexcept {}
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

    bool await_ready() const noexcept { return state_->IsDone(); }
    bool await_suspend(std::coroutine_handle<> h) { return state_->AddContinuation(h); }
    T await_resume() const {
        state_->MarkObserved();
        state_->RethrowIfFailed("co_await Task");
        if constexpr (!std::is_void_v<T>) return state_->Value();
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
Task<void> ObserveDetached(Task<T> task);

}  // namespace detail

template <class T>
class Task {
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; use a pointer or std::reference_wrapper");

public:
    using value_type = T;
    using promise_type = detail::TaskPromise<T>;

    // An empty handle; every operation on it throws std::logic_error.
    Task() = default;

    bool IsValid() const noexcept { return state_ != nullptr; }
    // True once the task finished: succeeded, faulted or canceled.
    bool IsCompleted() const { return Require("Task::IsCompleted").IsDone(); }
    // True when the task ended with an exception other than OperationCanceledException.
    bool IsFaulted() const { return Require("Task::IsFaulted").Status() == detail::TaskStatus::Faulted; }
    // True when the task ended with OperationCanceledException.
    bool IsCanceled() const { return Require("Task::IsCanceled").Status() == detail::TaskStatus::Canceled; }

    // The result of a finished task (a reference into the shared state). Rethrows the task's exception
    // when it failed; throws std::logic_error while it is still pending.
    decltype(auto) GetResult() const {
        auto& state = Require("Task::GetResult");
        state.MarkObserved();
        state.RethrowIfFailed("Task::GetResult");
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return static_cast<const T&>(state.Value());
        }
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(std::type_identity_t<U> value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->SetValueUnpublished(std::move(value));
        state->Publish();
        return Task(std::move(state));
    }

    static Task FromException(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("Task::FromException: null exception");
        auto state = std::make_shared<detail::TaskState<T>>();
        state->SetErrorUnpublished(std::move(error));
        state->Publish();
        return Task(std::move(state));
    }

    template <class U = T>
        requires std::is_void_v<U>
    static Task CompletedTask() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->Publish();
        return Task(std::move(state));
    }

    // Lets the task run on without an awaiter; a failure goes to the unobserved-exception handler as
    // soon as the task ends (cancellation is not reported).
    void Forget() const;

    detail::TaskAwaiter<T> operator co_await() const {
        Require("co_await Task");
        return detail::TaskAwaiter<T>(state_);
    }

private:
    friend struct detail::TaskAccess;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    detail::TaskState<T>& Require(const char* what) const {
        if (!state_) throw std::logic_error(std::string(what) + ": empty task handle");
        return *state_;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

// Starts observing a task nobody awaits: a failure is reported to the unobserved-exception handler
// when the task ends (cancellation is not reported). Tasks are hot, so this never delays the work.
template <class T>
void StartDetached(Task<T> task) {
    if (!task.IsValid()) throw std::logic_error("StartDetached: empty task handle");
    (void)detail::ObserveDetached(std::move(task));
}

template <class T>
void Task<T>::Forget() const {
    StartDetached(*this);
}

namespace detail {
template <class T>
Task<void> ObserveDetached(Task<T> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
    } catch (...) {
        ReportUnobservedException(std::current_exception());
    }
}
}  // namespace detail

}  // namespace orvik
