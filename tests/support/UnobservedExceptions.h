#pragma once
// Failures of tasks that nobody awaited, recorded instead of reported while a recorder lives.
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"

namespace orvik::testing_support {

// The message of an exception ("<non-standard exception>" for one not derived from std::exception).
std::string MessageOf(std::exception_ptr error);

// Installs itself as the unobserved-exception handler and puts the previous handler back when
// destroyed. Thread-safe: the handler may run on any thread.
class UnobservedExceptionRecorder {
public:
    UnobservedExceptionRecorder();
    ~UnobservedExceptionRecorder();
    UnobservedExceptionRecorder(const UnobservedExceptionRecorder&) = delete;
    UnobservedExceptionRecorder& operator=(const UnobservedExceptionRecorder&) = delete;

    // The messages recorded so far, which are then forgotten.
    std::vector<std::string> Take();

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
    UnobservedExceptionHandler previous_;
};

}  // namespace orvik::testing_support
