/*
 * Awaits the tasks in turn without throwing, then rethrows the first failure in input order; an
 * empty vector completes at once.
 */
#include "platform/tasks/WhenAll.h"

namespace orvik {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::vector<detail::TaskStateBase*> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) states.push_back(&detail::WhenAllState(task));
    for (auto* state : states) co_await detail::TaskCompletionAwaiter(*state);
    if (auto failure = detail::WhenAllFirstFailure(states)) std::rethrow_exception(failure);
}

}  // namespace orvik
