#pragma once
// ZRLogger: the engine's single logging facility.
//
// Every subsystem hands its diagnostic texts to one of three levels. Only the error level has an
// effect: the error text is passed to the handlers of OnErrorAction (the engine core connects the
// host's "onEngineError" there). Plain and warning logs, console clearing and the log switch are
// accepted and change nothing, so callers may build log texts freely.
//
// Besides logging, the class keeps one process-wide stopwatch (StartPerformance / EndPerformance,
// main thread only) and offers a timestamp text.
//
// Threads: LogError may be called from any thread (the host's native callbacks log on their own
// threads). Handlers run on the logging thread, in the order they were added, before LogError
// returns. Invoking takes no lock: handlers live in an append-only list whose links are published
// atomically, so a handler added concurrently from another thread is either seen completely or
// not at all.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <locale>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/NumberText.h"

class ZRLogger {
public:
    ZRLogger() = delete;

    using ErrorHandler = std::function<void(const std::string&)>;

    // A multicast callback taking one text. Handlers are combined with += (or Add) and invoked
    // in the order in which they were added. Remove exists for owners with a shorter lifetime
    // than the process (tests); the engine never removes its host handler.
    class ErrorAction {
    public:
        using HandlerId = std::uint64_t;

        constexpr ErrorAction() noexcept = default;
        ErrorAction(const ErrorAction&) = delete;
        ErrorAction& operator=(const ErrorAction&) = delete;
        ~ErrorAction();

        // Adds a handler at the end of the invocation list and returns its id. An empty
        // std::function is ignored and gets id 0.
        HandlerId Add(ErrorHandler handler);
        ErrorAction& operator+=(ErrorHandler handler) {
            Add(std::move(handler));
            return *this;
        }

        // Takes the handler out of the invocation list; false when the id is unknown or already
        // removed. A LogError running concurrently on another thread may still call it once.
        bool Remove(HandlerId id);

        // Calls every connected handler with the text, in order, on the calling thread. A handler
        // that throws does not stop the others: its failure is swallowed, since the error path
        // itself must never fail.
        void Invoke(const std::string& text) const;

        // Number of connected handlers.
        std::size_t Count() const noexcept;
        bool HasHandlers() const noexcept { return Count() != 0; }

    private:
        struct Node {
            HandlerId id = 0;
            ErrorHandler handler;
            std::atomic<bool> removed{false};
            std::atomic<Node*> next{nullptr};
        };
        std::atomic<Node*> head_{nullptr};
        Node* tail_ = nullptr;                 // guarded by writeMutex_
        std::atomic<std::size_t> count_{0};
        HandlerId nextId_ = 1;                 // guarded by writeMutex_
        std::mutex writeMutex_;                // serialises Add and Remove only
    };

    // The error action; empty at start.
    static ErrorAction OnErrorAction;

    // The timestamp format of `timestamp()`.
    static constexpr std::string_view format = "yyyy-MM-dd HH:mm:ss.fff";

    // Plain and warning logs: accepted and discarded (the value is not even formatted).
    template <class T>
    static void Log(const T&) noexcept {}
    template <class T>
    static void LogWarning(const T&) noexcept {}

    // Error log: the value is turned into text (Format) and handed to OnErrorAction when a
    // handler is connected; with none, nothing happens. Never throws.
    template <class T>
    static void LogError(const T& value) noexcept {
        if (!OnErrorAction.HasHandlers()) return;
        try {
            OnErrorAction.Invoke(Format(value));
        } catch (...) {
            // Formatting ran out of memory: the error path must not fail in turn.
        }
    }
    static void LogError(const char* text) noexcept { LogError(std::string_view(text ? text : "")); }

    // Accepted; does nothing.
    static void ClearConsole() noexcept {}

    // The log switch: reads true; a write is accepted and leaves it unchanged.
    static bool LogEnabled() noexcept { return _logEnable; }
    static void LogEnabled(bool /*value*/) noexcept {}

    // The current local date and time as "yyyy-MM-dd HH:mm:ss.fff", e.g. 2024-01-31 13:05:09.042.
    static std::string timestamp();

    // Starts a new timing, replacing (and losing) any earlier one. Main thread only.
    static void StartPerformance();
    // Stops the stopwatch and returns the milliseconds since the last StartPerformance; 0 when
    // none was ever started. A second call without a new start returns the same length again.
    static float EndPerformance();

    // The text form "{0}" of a value, as LogError passes it on:
    //   absent values (nullptr, a null pointer or smart pointer, an empty optional) -> ""
    //   texts unchanged; booleans "True" / "False"; integers in plain decimal; singles and
    //   doubles in their general text form (7 and 15 significant digits, "en-US");
    //   exceptions: "<type>: <message>" followed by a stack text, one "   at " line per frame
    //   (the stack where the error is reported);
    //   other values: their ToString() member, an ADL ToString(value), or operator<< written to
    //   a stream with the classic locale.
    static std::string Format(std::nullptr_t) { return {}; }
    static std::string Format(const char* text) { return text ? std::string(text) : std::string(); }
    static std::string Format(std::string_view text) { return std::string(text); }
    static std::string Format(const std::string& text) { return text; }
    static std::string Format(const std::exception& e);
    static std::string Format(const std::exception_ptr& e);
    static std::string Format(bool value) { return value ? "True" : "False"; }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    static std::string Format(T value) {
        if constexpr (std::is_same_v<T, float>) {
            return orvik::NumberText::FormatSingleGeneral(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return orvik::NumberText::FormatDoubleGeneral(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_unsigned_v<T>) {
            if (value > static_cast<T>(INT64_MAX)) return std::to_string(value);
            return orvik::NumberText::FormatInteger(static_cast<std::int64_t>(value));
        } else {
            return orvik::NumberText::FormatInteger(static_cast<std::int64_t>(value));
        }
    }
    template <class T>
    static std::string Format(const std::optional<T>& value) {
        return value ? Format(*value) : std::string();
    }
    template <class T>
    static std::string Format(const std::shared_ptr<T>& value) {
        return value ? Format(*value) : std::string();
    }
    template <class T, class D>
    static std::string Format(const std::unique_ptr<T, D>& value) {
        return value ? Format(*value) : std::string();
    }
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    static std::string Format(T* value) {
        return value ? Format(*value) : std::string();
    }
    template <class T>
        requires(std::is_class_v<T> && !std::is_base_of_v<std::exception, T> &&
                 !std::is_convertible_v<const T&, std::string_view>)
    static std::string Format(const T& value) {
        if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
            return value.ToString();
        } else if constexpr (requires { { ToString(value) } -> std::convertible_to<std::string>; }) {
            return ToString(value);
        } else {
            static_assert(requires(std::ostream& os) { os << value; },
                          "ZRLogger::Format: the value has no text form (ToString or operator<<)");
            std::ostringstream os;
            os.imbue(std::locale::classic());
            os << value;
            return os.str();
        }
    }
    template <class T>
        requires(std::is_class_v<T> && !std::is_base_of_v<std::exception, T> &&
                 std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>)
    static std::string Format(const T& value) {
        return std::string(static_cast<std::string_view>(value));
    }

private:
    static constexpr bool _logEnable = true;
};
