/*
 * Turns each unobserved failure into its message and keeps it under a mutex until Take hands the
 * list over.
 */
#include "support/UnobservedExceptions.h"

#include <utility>

namespace orvik::testing_support {

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "<non-standard exception>";
    }
}

UnobservedExceptionRecorder::UnobservedExceptionRecorder() {
    // The handler captures this, so it must not stay installed once the recorder is gone; nested
    // recorders must end in reverse order.
    previous_ = SetUnobservedExceptionHandler([this](std::exception_ptr error) {
        std::string message = MessageOf(error);
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    });
}

UnobservedExceptionRecorder::~UnobservedExceptionRecorder() { SetUnobservedExceptionHandler(previous_); }

std::vector<std::string> UnobservedExceptionRecorder::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

}  // namespace orvik::testing_support
