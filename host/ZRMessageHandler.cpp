#include "host/ZRMessageHandler.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/CallNative.h"
#include "common/ZRLogger.h"
#include "common/ZRPlainLog.h"
#include "host/HostJson.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Awaitables.h"

namespace {

std::atomic<std::shared_ptr<ZRMessageHandler>> g_sharedMessageHandler;

// The entry's state. The lock makes "find the handler, then enqueue" one step against the
// registration and the shutdown, so no text lands in a queue nobody drains any more.
std::mutex g_entryMutex;
bool g_entryWaiting = false;                 // booted, the handler not registered yet
std::vector<std::string> g_waitingMessages;  // texts entered meanwhile, in entry order

constexpr std::string_view kNotRunning = "the engine is not running";
constexpr std::string_view kShutDown = "the engine shut down before the message was processed";

// Reads the three envelope fields without building a document: values of other keys are skipped,
// nesting is limited, and a field holding an object or an array is refused.
class EnvelopeReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit EnvelopeReader(ZRMessage& out) : out_(out) {}

    bool null() override { return Value(std::nullopt, "null"); }
    bool boolean(bool v) override { return Value(std::string(v ? "True" : "False"), "boolean"); }
    bool number_integer(number_integer_t v) override { return Value(std::to_string(v), "number"); }
    bool number_unsigned(number_unsigned_t v) override { return Value(std::to_string(v), "number"); }
    bool number_float(number_float_t v, const string_t&) override { return Value(nlohmann::json(v).dump(), "number"); }
    bool string(string_t& v) override { return Value(std::move(v), "string"); }
    bool binary(binary_t&) override { return Structured("binary"); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            root_ = true;
        } else if (!Structured("object")) {
            return false;
        }
        return Enter();
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) throw std::invalid_argument("ZRMessage: the message is a JSON array, not an object");
        if (!Structured("array")) return false;
        return Enter();
    }
    bool end_array() override { return Leave(); }
    bool key(string_t& k) override {
        if (depth_ == 1) field_ = k == "method" ? &out_.method : k == "args" ? &out_.args : k == "completed" ? &out_.completed : nullptr;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::invalid_argument("ZRMessage is not valid JSON: " + ZRHostJson::SanitizeUtf8(e.what()));
    }

    bool IsObject() const { return root_; }

private:
    bool Value(std::optional<std::string> v, const char* type) {
        if (depth_ == 0) throw std::invalid_argument(std::string("ZRMessage: the message is a JSON ") + type + ", not an object");
        if (depth_ == 1 && field_) {
            *field_ = std::move(v);
            field_ = nullptr;
        }
        return true;
    }
    bool Structured(const char* type) {
        if (depth_ == 1 && field_) {
            const char* name = field_ == &out_.method ? "method" : field_ == &out_.args ? "args" : "completed";
            throw std::invalid_argument(std::string("ZRMessage: \"") + name + "\" must be a text, not " + type);
        }
        return true;
    }
    bool Enter() {
        if (++depth_ > ZRHostJson::kMaxDepth)
            throw std::invalid_argument("ZRMessage is not valid JSON: nesting deeper than " +
                                        std::to_string(ZRHostJson::kMaxDepth) + " levels");
        if (depth_ > 1) field_ = nullptr;
        return true;
    }
    bool Leave() {
        --depth_;
        if (depth_ == 1) field_ = nullptr;
        return true;
    }

    ZRMessage& out_;
    std::optional<std::string>* field_ = nullptr;
    int depth_ = 0;
    bool root_ = false;
};

// The failure's message and the stack text (without its first line break) of an exception.
std::pair<std::string, std::string> DescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The logger's form is "<type>: <message>" followed by one "\n   at ..." line per frame.
        const std::string full = ZRLogger::Format(e);
        std::string stack;
        const auto pos = full.find(": " + what);
        if (pos != std::string::npos) stack = full.substr(pos + 2 + what.size());
        if (!stack.empty() && stack.front() == '\n') stack.erase(0, 1);
        return {ZRHostJson::SanitizeUtf8(what), stack};
    } catch (...) {
        std::string full = ZRLogger::Format(error);
        const auto pos = full.find('\n');
        return {"unknown exception", pos == std::string::npos ? std::string() : full.substr(pos + 1)};
    }
}

}  // namespace

// ---- ZRMessage ---------------------------------------------------------------------------------------

ZRMessage ZRMessage::Parse(std::string_view text) {
    ZRMessage message;
    EnvelopeReader reader(message);
    nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (!reader.IsObject()) throw std::invalid_argument("ZRMessage: the message is not a JSON object");
    return message;
}

// ---- Plain logs --------------------------------------------------------------------------------------

void ZRMessageHandler::SetPlainLogObserver(PlainLogObserver observer) { ZRPlainLog::SetObserver(std::move(observer)); }

void ZRMessageHandler::PlainLog(const std::string& text) { ZRPlainLog::Log(text); }

// ---- Entry -------------------------------------------------------------------------------------------

ZRMessageHandler::ZRMessageHandler() = default;
ZRMessageHandler::~ZRMessageHandler() = default;

std::shared_ptr<ZRMessageHandler> ZRMessageHandler::sharedMessageHandler() {
    return g_sharedMessageHandler.load(std::memory_order_acquire);
}

void ZRMessageHandler::SetSharedMessageHandler(std::shared_ptr<ZRMessageHandler> handler) {
    g_sharedMessageHandler.store(std::move(handler), std::memory_order_release);
}

void ZRMessageHandler::OnOrvikEngineMessageReceived(const char* message) {
    if (message == nullptr || *message == '\0') return;
    std::shared_ptr<ZRMessageHandler> handler;
    {
        std::lock_guard lock(g_entryMutex);
        handler = sharedMessageHandler();
        if (handler) {
            handler->Enqueue(message);
        } else if (g_entryWaiting) {
            PlainLog(message);
            g_waitingMessages.emplace_back(message);
            return;
        }
    }
    // Scheduling happens outside the lock: on the main thread it may run the drain loop at once,
    // whose completions may enter further messages.
    if (handler) {
        handler->ScheduleDrain();
        return;
    }
    AnswerUnprocessed(message, kNotRunning);
}

void ZRMessageHandler::OpenEntry() {
    std::lock_guard lock(g_entryMutex);
    g_entryWaiting = true;
}

void ZRMessageHandler::CloseEntry() {
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(g_entryMutex);
        SetSharedMessageHandler(nullptr);
        g_entryWaiting = false;
        waiting.swap(g_waitingMessages);
    }
    for (const auto& text : waiting) AnswerUnprocessed(text, kShutDown);
}

void ZRMessageHandler::FailQueuedMessages() {
    std::string text;
    while (msgQueue_.try_pop(text)) {
        if (!text.empty()) AnswerUnprocessed(text, kShutDown);
    }
}

void ZRMessageHandler::AnswerUnprocessed(const std::string& text, std::string_view reason) {
    ZRMessage message;
    try {
        message = ZRMessage::Parse(text);
    } catch (...) {
        // Not an envelope: answered with a null token, as the drain loop answers it.
    }
    const std::string error = "OnOrvikEngineMessageReceived: " + std::string(reason) + "; the message [" +
                              message.method.value_or("") + ":" + message.completed.value_or("") +
                              "] is answered as failed";
    const bool routed = ZR_OrvikAE_Engine::IsHostErrorReportConnected();
    ZRLogger::LogError(error);
    if (!routed) {
        try {
            CallNative::OnEngineError(error);
        } catch (...) {
            // No host callbacks installed: nobody to tell.
        }
    }
    try {
        CallNative::OnMethodCompleted(message.completed, std::string(), true);
    } catch (...) {
        // No host callbacks installed: nobody to answer.
    }
}

void ZRMessageHandler::InitNativeMessageEntry() { CallNative::OnZRMessageHandlerInitialized(&::OnOrvikEngineMessageReceived); }

bool ZRMessageHandler::Enqueue(const char* message) {
    if (message == nullptr || *message == '\0') return false;
    std::string text(message);
    PlainLog(text);
    msgQueue_.push(std::move(text));
    return true;
}

void ZRMessageHandler::ZRSendMessageNative(const char* message) {
    if (!Enqueue(message)) return;
    ScheduleDrain();
}

void ZRMessageHandler::ScheduleDrain() {
    auto self = std::static_pointer_cast<ZRMessageHandler>(shared_from_this());
    if (orvik::MainThread::IsBound() && !orvik::MainThread::IsMainThread()) {
        // The hop to the main thread as one posted item: the host's thread only enqueues.
        orvik::MainThread::Post([self = std::move(self)] { orvik::StartDetached(self->ProcessMessage()); });
        return;
    }
    orvik::StartDetached(ScheduleOnMainThread(std::move(self)));
}

void ZRMessageHandler::ZRSendMessage(const char* message) {
    if (!Enqueue(message)) return;
    orvik::StartDetached(ProcessMessage());
}

orvik::Task<void> ZRMessageHandler::ScheduleOnMainThread(std::shared_ptr<ZRMessageHandler> self) {
    co_await orvik::SwitchToMainThread();
    co_await self->ProcessMessage();
}

void ZRMessageHandler::OnMethodCompleted(const orvik::host::HostString& completed,
                                         const orvik::host::HostString& result, bool hasException) {
    CallNative::OnMethodCompleted(completed, result, hasException);
}

// ---- Drain loop --------------------------------------------------------------------------------------

orvik::Task<void> ZRMessageHandler::ProcessMessage() {
    if (currentIsProcessingMsg_) co_return;
    currentIsProcessingMsg_ = true;
    // The loop may outlive a frame; keep the component alive until it returns.
    const auto self = std::static_pointer_cast<ZRMessageHandler>(shared_from_this());

    while (!IsDestroyed()) {
        std::string text;
        bool taken = false;
        while (!taken && !msgQueue_.empty()) taken = msgQueue_.try_pop(text) && !text.empty();
        if (!taken) break;

        ZRMessage message;
        std::string result;
        std::int64_t decodeTime = 0;
        std::int64_t executeTime = 0;
        bool hasException = false;
        std::exception_ptr failure;
        ZRStopwatch* watch = ZRLogger::LogEnabled() ? &msgPerformanceWatch_ : nullptr;

        try {
            if (watch) watch->Restart();
            message = ZRMessage::Parse(text);
            if (watch) watch->Stop();
            PlainLog(std::string(kLogTag) + "处理消息->[" + message.method.value_or("") + ":" +
                     message.completed.value_or("") + "]");
            decodeTime = watch ? watch->ElapsedMilliseconds() : 0;
            if (watch) watch->Restart();
            result = co_await OnMessageReceived(message.method, message.args);
            if (watch) watch->Stop();
            executeTime = watch ? watch->ElapsedMilliseconds() : 0;
            hasException = false;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const auto [what, stack] = DescribeFailure(failure);
            ZRLogger::LogError(std::string(kLogTag) + "处理消息异常->[" + message.method.value_or("") + ":" +
                               message.completed.value_or("") + "],错误信息:" + what + "\n" + stack);
            hasException = true;
        }

        PlainLog(std::string(kLogTag) + "处理消息完成->[" + message.method.value_or("") + ":" +
                 message.completed.value_or("") + "],耗时 " + ZRLogger::Format(decodeTime + executeTime) +
                 "  ms. [" + ZRLogger::Format(decodeTime) + "," + ZRLogger::Format(executeTime) + "]");

        // A failing completion callback must not stall the queue: report it and go on.
        try {
            OnMethodCompleted(message.completed, result, hasException);
        } catch (...) {
            const auto [what, stack] = DescribeFailure(std::current_exception());
            ZRLogger::LogError(std::string(kLogTag) + "消息完成回调异常->[" + message.method.value_or("") + ":" +
                               message.completed.value_or("") + "],错误信息:" + what + "\n" + stack);
        }
    }
    currentIsProcessingMsg_ = false;
}

// ---- Start-up ----------------------------------------------------------------------------------------

void ZRMessageHandler::Awake() { orvik::StartDetached(StartUpSequence()); }

orvik::Task<void> ZRMessageHandler::StartUpSequence() {
    orvik::Runtime::SetDebugLogEnabled(false);
    const auto self = std::static_pointer_cast<ZRMessageHandler>(shared_from_this());
    co_await orvik::NextFrame();
    if (IsDestroyed()) co_return;
    {
        // The texts that arrived since boot go first, in entry order.
        std::lock_guard lock(g_entryMutex);
        for (auto& text : g_waitingMessages) msgQueue_.push(std::move(text));
        g_waitingMessages.clear();
        g_entryWaiting = false;
        SetSharedMessageHandler(self);
    }
    InitNativeMessageEntry();
    OnEngineInitialized();
    if (!msgQueue_.empty()) orvik::StartDetached(ProcessMessage());
}

void ZRMessageHandler::OnEngineInitialized() { PlainLog(std::string(kLogTag) + "OnEngineInitialized"); }
