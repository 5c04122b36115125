#pragma once
// A COMDebug sink that records every message it is handed, installed for one test's scope.
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMDebug.h"

namespace orvik::test {

class RecordingDebugSink : public COMDebug::IDebug {
public:
    struct Entry {
        COMDebug::LogType type;
        std::string text;
    };
    void Log(COMDebug::LogType logType, const COMDebug::MessageProducer& message, const void*) override {
        entries.push_back({logType, message()});
    }
    size_t Count(COMDebug::LogType type) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.type == type ? 1 : 0;
        return n;
    }
    bool Contains(const std::string& fragment) const {
        for (const auto& e : entries)
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<Entry> entries;
};

// Installs a fresh sink and removes it again.
class ScopedDebugSink {
public:
    ScopedDebugSink() : sink_(std::make_shared<RecordingDebugSink>()) { COMDebug::instance = sink_; }
    ~ScopedDebugSink() { COMDebug::instance = nullptr; }
    RecordingDebugSink& operator*() { return *sink_; }
    RecordingDebugSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<RecordingDebugSink> sink_;
};

}  // namespace orvik::test
