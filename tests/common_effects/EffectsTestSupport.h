#pragma once
// Shared helpers of the effects' common-helper tests: a recording COMDebug sink and a scratch
// folder removed after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/effects/COMDebug.h"

namespace effects_test {

struct LoggedMessage {
    COMDebug::LogType type;
    std::string text;
};

class RecordingDebug final : public COMDebug::IDebug {
public:
    void Log(COMDebug::LogType logType, const COMDebug::MessageProducer& message, const void*) override {
        messages.push_back({logType, message()});
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            if (m.type == COMDebug::LogType::Error) out.push_back(m.text);
        return out;
    }
    std::vector<LoggedMessage> messages;
};

// Installs a recording sink for the test's lifetime.
class DebugSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = std::make_shared<RecordingDebug>();
        COMDebug::instance = sink;
    }
    void TearDown() override { COMDebug::instance.reset(); }
    std::shared_ptr<RecordingDebug> sink;
};

// A fresh folder under the system's temporary folder, deleted afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("orvik-" + tag + "-" + std::to_string(::getpid()) + "-" + Sanitized(info ? info->name() : "x"));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& child) const { return (path_ / child).string(); }

private:
    static std::string Sanitized(std::string name) {
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }
    std::filesystem::path path_;
};

}  // namespace effects_test
