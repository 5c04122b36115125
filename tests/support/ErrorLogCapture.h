#pragma once
// Collects the texts the engine logs as errors (ZRLogger::LogError) while it lives.
#include <string>
#include <vector>

#include "common/ZRLogger.h"

namespace orvik::testing_support {

class ErrorLogCapture {
public:
    ErrorLogCapture()
        : id_(ZRLogger::OnErrorAction.Add([this](const std::string& text) { lines.push_back(text); })) {}
    ~ErrorLogCapture() { ZRLogger::OnErrorAction.Remove(id_); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::vector<std::string> lines;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

}  // namespace orvik::testing_support
