#pragma once
// Fixture shared by the tasks and runtime tests: this thread is the main thread, the runtime starts
// fresh, and unobserved exceptions are recorded instead of printed. A test that expects some takes them
// with TakeUnobserved(); any left over fail the test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"
#include "support/UnobservedExceptions.h"

namespace orvik::testing {

using orvik::testing_support::MessageOf;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Bind();
        Runtime::ResetForTests();
        unobserved_.emplace();
    }

    void TearDown() override {
        Runtime::ResetForTests();
        const std::vector<std::string> left = unobserved_->Take();
        unobserved_.reset();
        for (const auto& message : left) ADD_FAILURE() << "unexpected unobserved exception: " << message;
    }

    std::vector<std::string> TakeUnobserved() { return unobserved_->Take(); }

private:
    std::optional<orvik::testing_support::UnobservedExceptionRecorder> unobserved_;
};

}  // namespace orvik::testing
