#pragma once
// ZRMessageHandler: the engine's message entry, its queue and the main-thread drain loop.
//
// The host enters one envelope text at a time, on any thread, through the native entry
// OnOrvikEngineMessageReceived. The entry only appends the text to a concurrent queue and
// schedules a main-thread task; decoding, dispatch (OnMessageReceived of the subclass) and the
// completion callback run on the main thread, strictly one message after the other, in arrival
// order. Every processed message is answered exactly once with (completed, result, hasException).
//
// The envelope (ZRMessage) is a JSON object with the text fields "method", "args" and
// "completed"; a text that is not such an object completes with a null token, "" and true.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tbb/concurrent_queue.h>

#include "platform/host/HostInterfaces.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

// The decoded message envelope. Absent or JSON null fields are std::nullopt.
struct ZRMessage {
    std::optional<std::string> method;
    std::optional<std::string> args;
    std::optional<std::string> completed;

    // Reads an envelope. Throws std::invalid_argument when the text is not JSON, not an object,
    // or a field holds an object or an array. A string field is taken as it stands; a number or
    // a boolean field is taken as its text ("12", "0.5", "True").
    static ZRMessage Parse(std::string_view text);
};

// A stopwatch of whole milliseconds (one serves every message).
class ZRStopwatch {
public:
    void Restart() noexcept {
        start_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    void Stop() noexcept {
        if (!running_) return;
        elapsed_ = std::chrono::steady_clock::now() - start_;
        running_ = false;
    }
    std::int64_t ElapsedMilliseconds() const noexcept {
        const auto span = running_ ? std::chrono::steady_clock::now() - start_ : elapsed_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
    }

private:
    std::chrono::steady_clock::time_point start_{};
    std::chrono::steady_clock::duration elapsed_{};
    bool running_ = false;
};

class ZRMessageHandler : public orvik::Component {
public:
    ZRMessageHandler();
    ~ZRMessageHandler() override;

    // ---- Native entry ----------------------------------------------------------------------

    // Native-callable, any thread: hands the text to the shared handler. A null or empty text is
    // dropped (no completion). Between boot (OpenEntry) and the start-up step that registers the
    // handler, texts wait and are processed, in entry order, once the handler is registered.
    // When no engine is running (before boot, during and after shutdown) the text is answered at
    // once, on the calling thread, with a failure completion (its token, "", true), and the error
    // "... the engine is not running ..." goes to the host's error callback.
    static void OnOrvikEngineMessageReceived(const char* message);
    // Boot: from now on texts wait for the handler instead of being refused.
    static void OpenEntry();
    // Shutdown: no handler, nothing waits any longer; answers the texts that were waiting with
    // failure completions.
    static void CloseEntry();
    // Answers every text still queued with a failure completion (shutdown, once the drain loop
    // has ended).
    void FailQueuedMessages();
    // One failure completion for a text that will not be processed, with an error log naming
    // the reason (and the host's error callback called directly when the engine does not route
    // its errors to the host).
    static void AnswerUnprocessed(const std::string& text, std::string_view reason);
    // Hands OnOrvikEngineMessageReceived to the host (engine-interface OnZRMessageHandlerInitialized).
    static void InitNativeMessageEntry();

    // The handler the native entry forwards to (null before start-up and after shutdown).
    static std::shared_ptr<ZRMessageHandler> sharedMessageHandler();
    static void SetSharedMessageHandler(std::shared_ptr<ZRMessageHandler> handler);

    // Any thread: null or empty text returns at once; otherwise the text is queued and a detached
    // task switches to the main thread and runs the drain loop.
    void ZRSendMessageNative(const char* message);
    // Main thread: queues the text and starts the drain loop on the calling thread.
    void ZRSendMessage(const char* message);

    // The drain loop (main thread). Ends at once while another drain loop runs.
    orvik::Task<void> ProcessMessage();

    // Delivers the completion to the host (CallNative::OnMethodCompleted).
    virtual void OnMethodCompleted(const orvik::host::HostString& completed, const orvik::host::HostString& result,
                                   bool hasException);

    bool currentIsProcessingMsg() const noexcept { return currentIsProcessingMsg_; }
    std::size_t QueuedMessageCount() const { return msgQueue_.unsafe_size(); }

    // Plain logs are formed and discarded (the engine logger prints nothing but errors). A test
    // or diagnostics tool may observe them here; the observer runs on the logging thread.
    using PlainLogObserver = std::function<void(const std::string&)>;
    static void SetPlainLogObserver(PlainLogObserver observer);
    static void PlainLog(const std::string& text);

    // The fixed tag that begins the drain loop's log texts.
    static constexpr std::string_view kLogTag = "[ZRMessageHandler] ";

protected:
    // The start-up step on the runtime's awake step: switches the runtime's debug logger off and
    // starts the asynchronous registration (one frame later: shared handler, native entry,
    // OnEngineInitialized). A failure of that sequence goes to the unobserved-exception handler.
    void Awake() override;
    // Called once after the entry is registered with the host.
    virtual void OnEngineInitialized();
    // The per-message handler: the result text of a message.
    virtual orvik::Task<std::string> OnMessageReceived(std::optional<std::string> method,
                                                       std::optional<std::string> args) = 0;

private:
    orvik::Task<void> StartUpSequence();
    static orvik::Task<void> ScheduleOnMainThread(std::shared_ptr<ZRMessageHandler> self);
    bool Enqueue(const char* message);
    void ScheduleDrain();

    tbb::concurrent_queue<std::string> msgQueue_;
    bool currentIsProcessingMsg_ = false;
    ZRStopwatch msgPerformanceWatch_;
};
