#pragma once
// WhenAll: one task that finishes when all of the given tasks have finished.
//
//  * WhenAll(std::vector<Task<T>>) -> Task<std::vector<T>>, the values in the order of the input.
//  * WhenAll(std::vector<Task<void>>) -> Task<void>.
//  * WhenAll(Task<A>, Task<B>, ...) -> Task<std::tuple<A, B, ...>>, where a Task<void> argument is
//    represented by std::monostate in its tuple slot.
// When some fail, the combined task still waits for every one, then rethrows the failure of the first
// failing task in argument order; every failure counts as observed. An empty handle fails the combined
// task with std::invalid_argument.
#include <array>
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/tasks/Task.h"

namespace orvik {
namespace detail {

// Waits for a task to finish without taking its outcome.
class TaskCompletionAwaiter {
public:
    explicit TaskCompletionAwaiter(TaskStateBase& state) : state_(state) {}
    bool await_ready() const noexcept { return state_.IsDone(); }
    bool await_suspend(std::coroutine_handle<> h) { return state_.AddContinuation(h); }
    void await_resume() const noexcept {}

private:
    TaskStateBase& state_;
};

template <class T>
using WhenAllSlot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
WhenAllSlot<T> WhenAllValue(const Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return TaskAccess::State(task)->Value();
    }
}

template <class T>
TaskStateBase& WhenAllState(const Task<T>& task) {
    if (!task.IsValid()) throw std::invalid_argument("WhenAll: empty task handle");
    return *TaskAccess::State(task);
}

// Marks every state observed and returns the first failure in order, or null.
template <class Range>
std::exception_ptr WhenAllFirstFailure(const Range& states) {
    std::exception_ptr first;
    for (TaskStateBase* state : states) {
        state->MarkObserved();
        if (!first && state->Status() != TaskStatus::Succeeded) first = state->Error();
    }
    return first;
}

}  // namespace detail

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<detail::TaskStateBase*> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) states.push_back(&detail::WhenAllState(task));
    for (auto* state : states) co_await detail::TaskCompletionAwaiter(*state);
    if (auto failure = detail::WhenAllFirstFailure(states)) std::rethrow_exception(failure);
    std::vector<T> values;
    values.reserve(tasks.size());
    for (const auto& task : tasks) values.push_back(detail::WhenAllValue(task));
    co_return values;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class... Ts>
Task<std::tuple<detail::WhenAllSlot<Ts>...>> WhenAll(Task<Ts>... tasks) {
    const std::array<detail::TaskStateBase*, sizeof...(Ts)> states{&detail::WhenAllState(tasks)...};
    for (auto* state : states) co_await detail::TaskCompletionAwaiter(*state);
    if (auto failure = detail::WhenAllFirstFailure(states)) std::rethrow_exception(failure);
    co_return std::tuple<detail::WhenAllSlot<Ts>...>(detail::WhenAllValue(tasks)...);
}

}  // namespace orvik
