/*
 * Sends each runtime log line to the installed sink or, without one and with debug logging on, to
 * standard error.
 */
#include "common/debug/RuntimeLog.h"

#include <cstdio>
#include <utility>

#include "platform/runtime/Runtime.h"

namespace {
RuntimeLog::Sink& InstalledSink() {
    // Built on first use, so logging during static start-up already finds a valid empty sink.
    static RuntimeLog::Sink sink;
    return sink;
}
}  // namespace

RuntimeLog::Sink RuntimeLog::SetSink(Sink sink) {
    Sink previous = std::move(InstalledSink());
    InstalledSink() = std::move(sink);
    return previous;
}

void RuntimeLog::Write(Level level, std::string_view text) noexcept {
    try {
        if (const Sink& sink = InstalledSink()) {
            sink(level, std::string(text));
            return;
        }
        if (!orvik::Runtime::IsDebugLogEnabled()) return;
        const char* tag = level == Level::Error ? "error" : (level == Level::Warning ? "warning" : "log");
        // The precision bounds the print, as a string_view need not end in a null.
        std::fprintf(stderr, "[runtime %s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    } catch (...) {
        // A log line must never make its caller fail.
    }
}
