#pragma once
// CompletionSource<T>: a task completed by hand, typically from a callback of native code. Every member
// may be called from any thread; copies share one task. Awaiters of the task resume on the main thread:
// a resolution on another thread posts their resumption to the main-thread queue.
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/tasks/Task.h"

namespace orvik {

template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return detail::TaskAccess::Make<T>(state_); }
    bool IsCompleted() const noexcept { return state_->IsDone(); }

    // Completes the task with a value. Throws std::logic_error when it is already completed.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(std::type_identity_t<U> value) {
        if (!TrySetResult<U>(std::move(value)))
            throw std::logic_error("CompletionSource::SetResult: the task is already completed");
    }
    template <class U = T>
        requires std::is_void_v<U>
    void SetResult() {
        if (!TrySetResult<U>()) throw std::logic_error("CompletionSource::SetResult: the task is already completed");
    }
    // Fails the task (an OperationCanceledException cancels it). Throws std::logic_error when it is
    // already completed, std::invalid_argument for a null exception.
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error)))
            throw std::logic_error("CompletionSource::SetException: the task is already completed");
    }

    // The Try forms return false, and change nothing, when the task is already completed.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(std::type_identity_t<U> value) {
        if (!state_->TryClaim()) return false;
        state_->SetValueUnpublished(std::move(value));
        state_->Publish();
        return true;
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (!state_->TryClaim()) return false;
        state_->Publish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("CompletionSource::TrySetException: null exception");
        if (!state_->TryClaim()) return false;
        state_->SetErrorUnpublished(std::move(error));
        state_->Publish();
        return true;
    }
    // Cancels the task: awaiters get OperationCanceledException.
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace orvik
