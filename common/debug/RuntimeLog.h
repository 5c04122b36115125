#pragma once
// RuntimeLog: the runtime's own debug log, as opposed to the engine logger (ZRLogger).
//
// The runtime writes its debug and error lines to the standard error stream while its debug
// logger is switched on (orvik::Runtime::SetDebugLogEnabled; the engine switches it off at
// start-up). A sink may be installed instead (tests record the lines through it); an installed
// sink receives every line, whatever the switch says.
//
// Main thread only (like every user of it); no lock.
#include <functional>
#include <string>
#include <string_view>

class RuntimeLog {
public:
    RuntimeLog() = delete;

    enum class Level { Log, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Log(std::string_view text) { Write(Level::Log, text); }
    static void LogWarning(std::string_view text) { Write(Level::Warning, text); }
    static void LogError(std::string_view text) { Write(Level::Error, text); }

    // Replaces the sink (an empty function restores the standard-error default) and returns
    // the earlier one.
    static Sink SetSink(Sink sink);

private:
    static void Write(Level level, std::string_view text) noexcept;
};
