#pragma once
// COMDebug: the log facade of the effects' common helpers.
//
// Messages go to an installable sink (COMDebug::instance). This engine installs none, so the
// facade is silent; a message is handed over as a producer function that is only called by a
// sink, so without one no message text is ever built. Tests and tools may install a sink.
//
// Main thread only; the instance is a plain static field.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class COMDebug {
public:
    COMDebug() = delete;

    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 4, Exception = 8 };

    using MessageProducer = std::function<std::string()>;

    // An installable log sink.
    class IDebug {
    public:
        virtual ~IDebug() = default;
        // message builds the text when called; context is the object the message is about
        // (may be null). The producer is valid only during the call.
        virtual void Log(LogType logType, const MessageProducer& message, const void* context) = 0;
    };

    // The installed sink, or null (the default: nothing is logged).
    static inline std::shared_ptr<IDebug> instance;

    // Passes the three values to the installed sink; without one does nothing and never calls
    // the producer. A producer is any callable returning something convertible to std::string;
    // a text is accepted as well.
    template <class Producer>
        requires std::invocable<Producer&>
    static void Log(LogType logType, Producer&& message, const void* context = nullptr) {
        const std::shared_ptr<IDebug> sink = instance;
        if (!sink) return;
        sink->Log(logType, MessageProducer([&message]() { return std::string(message()); }), context);
    }
    static void Log(LogType logType, std::string_view message, const void* context = nullptr) {
        const std::shared_ptr<IDebug> sink = instance;
        if (!sink) return;
        sink->Log(logType, MessageProducer([message]() { return std::string(message); }), context);
    }

    template <class Producer>
        requires(!std::same_as<std::decay_t<Producer>, LogType>)
    static void Log(Producer&& message, const void* context = nullptr) {
        Log(LogType::Log, std::forward<Producer>(message), context);
    }
    template <class Producer>
    static void LogWarning(Producer&& message, const void* context = nullptr) {
        Log(LogType::Warning, std::forward<Producer>(message), context);
    }
    template <class Producer>
    static void LogError(Producer&& message, const void* context = nullptr) {
        Log(LogType::Error, std::forward<Producer>(message), context);
    }
};
