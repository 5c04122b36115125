#pragma once
// A COMDebug sink that records every message it is handed, and its installer for one scope.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMDebug.h"

namespace orvik::testing_support {

class RecordingDebugSink : public COMDebug::IDebug {
public:
    struct Entry {
        COMDebug::LogType type;
        std::string text;
    };
    void Log(COMDebug::LogType logType, const COMDebug::MessageProducer& message, const void*) override {
        entries.push_back({logType, message()});
    }
    std::size_t Count(COMDebug::LogType type) const {
        std::size_t n = 0;
        for (const auto& e : entries) n += e.type == type ? 1 : 0;
        return n;
    }
    bool Contains(const std::string& fragment) const {
        for (const auto& e : entries)
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The texts of the errors, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.type == COMDebug::LogType::Error) out.push_back(e.text);
        return out;
    }
    std::vector<Entry> entries;
};

// Installs a fresh sink as COMDebug::instance and removes it again.
class ScopedDebugSink {
public:
    ScopedDebugSink() : sink_(std::make_shared<RecordingDebugSink>()) { COMDebug::instance = sink_; }
    ~ScopedDebugSink() { COMDebug::instance = nullptr; }
    ScopedDebugSink(const ScopedDebugSink&) = delete;
    ScopedDebugSink& operator=(const ScopedDebugSink&) = delete;
    RecordingDebugSink& operator*() { return *sink_; }
    RecordingDebugSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<RecordingDebugSink> sink_;
};

}  // namespace orvik::testing_support
