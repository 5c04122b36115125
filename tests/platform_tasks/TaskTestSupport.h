#pragma once
// Fixture shared by the tasks and runtime tests: this thread is the main thread, the runtime starts
// fresh, and unobserved exceptions are recorded instead of printed. A test that expects some takes them
// with TakeUnobserved(); any left over fail the test.
#include <gtest/gtest.h>

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace orvik::testing {

inline std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "<non-standard exception>";
    }
}

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Bind();
        Runtime::ResetForTests();
        previous_ = SetUnobservedExceptionHandler([this](std::exception_ptr error) {
            std::lock_guard lock(mutex_);
            unobserved_.push_back(MessageOf(error));
        });
    }

    void TearDown() override {
        Runtime::ResetForTests();
        SetUnobservedExceptionHandler(previous_);
        for (const auto& message : unobserved_) ADD_FAILURE() << "unexpected unobserved exception: " << message;
    }

    std::vector<std::string> TakeUnobserved() {
        std::lock_guard lock(mutex_);
        return std::exchange(unobserved_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> unobserved_;
    UnobservedExceptionHandler previous_;
};

}  // namespace orvik::testing
