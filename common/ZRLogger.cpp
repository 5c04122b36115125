#include "common/ZRLogger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <typeinfo>

constinit ZRLogger::ErrorAction ZRLogger::OnErrorAction;

// ---- ErrorAction ---------------------------------------------------------------------------------

ZRLogger::ErrorAction::~ErrorAction() {
    Node* node = head_.exchange(nullptr, std::memory_order_acq_rel);
    count_.store(0, std::memory_order_release);
    while (node) {
        Node* next = node->next.load(std::memory_order_relaxed);
        delete node;
        node = next;
    }
}

ZRLogger::ErrorAction::HandlerId ZRLogger::ErrorAction::Add(ErrorHandler handler) {
    if (!handler) return 0;
    auto node = std::make_unique<Node>();
    node->handler = std::move(handler);
    std::lock_guard lock(writeMutex_);
    node->id = nextId_++;
    const HandlerId id = node->id;
    Node* raw = node.release();
    // Publishing the link with release order makes the node's handler visible to any reader that
    // reaches it through an acquire load.
    if (tail_)
        tail_->next.store(raw, std::memory_order_release);
    else
        head_.store(raw, std::memory_order_release);
    tail_ = raw;
    count_.fetch_add(1, std::memory_order_release);
    return id;
}

bool ZRLogger::ErrorAction::Remove(HandlerId id) {
    if (id == 0) return false;
    std::lock_guard lock(writeMutex_);
    // Nodes stay linked (readers may be walking them); a removed node is only skipped.
    for (Node* node = head_.load(std::memory_order_acquire); node; node = node->next.load(std::memory_order_acquire)) {
        if (node->id == id) {
            if (node->removed.exchange(true, std::memory_order_acq_rel)) return false;
            count_.fetch_sub(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void ZRLogger::ErrorAction::Invoke(const std::string& text) const {
    for (const Node* node = head_.load(std::memory_order_acquire); node; node = node->next.load(std::memory_order_acquire)) {
        if (node->removed.load(std::memory_order_acquire)) continue;
        try {
            node->handler(text);
        } catch (...) {
            // A failing handler must not break the error path or starve the handlers after it.
        }
    }
}

std::size_t ZRLogger::ErrorAction::Count() const noexcept { return count_.load(std::memory_order_acquire); }

// ---- Text forms ----------------------------------------------------------------------------------

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// One "   at <function>" line per frame of the current stack, innermost first, without the
// logger's own frames.
std::string StackText(int skipFrames) {
    std::array<void*, 48> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames.data(), count), std::free);
    std::string out;
    for (int i = skipFrames; i < count; ++i) {
        std::string line = symbols ? std::string(symbols.get()[i]) : std::string("?");
        // "binary(mangled+0x12) [0xaddr]": demangle the function part when there is one.
        const auto open = line.find('(');
        const auto plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            const std::string mangled = line.substr(open + 1, plus - open - 1);
            line = Demangle(mangled.c_str()) + " in " + line.substr(0, open);
        }
        out += "\n   at ";
        out += line;
    }
    return out;
}

}  // namespace

std::string ZRLogger::Format(const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what() + StackText(2);
}

std::string ZRLogger::Format(const std::exception_ptr& e) {
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return Format(ex);
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return (type ? Demangle(type->name()) : std::string("unknown exception")) + ": (not a std::exception)" + StackText(2);
    }
}

// ---- Timestamp and stopwatch ---------------------------------------------------------------------

std::string ZRLogger::timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 96> buf{};  // room for any int the fields could hold
    // Only digits and fixed separators: no locale-dependent conversion is involved.
    std::snprintf(buf.data(), buf.size(), "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return std::string(buf.data());
}

namespace {

// The process-wide stopwatch of StartPerformance / EndPerformance.
struct Stopwatch {
    bool exists = false;
    bool running = false;
    std::chrono::steady_clock::time_point startedAt{};
    std::chrono::steady_clock::duration elapsed{};
    float milliseconds = 0.0f;  // what the stopwatch showed when it was started
};

Stopwatch& PerformanceStopwatch() {
    static Stopwatch stopwatch;
    return stopwatch;
}

std::mutex& PerformanceMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void ZRLogger::StartPerformance() {
    std::lock_guard lock(PerformanceMutex());
    Stopwatch& sw = PerformanceStopwatch();
    sw = Stopwatch{};  // a new stopwatch: any unfinished timing is lost
    sw.exists = true;
    sw.milliseconds = 0.0f;  // a new stopwatch shows 0
    sw.running = true;
    sw.startedAt = std::chrono::steady_clock::now();
}

float ZRLogger::EndPerformance() {
    float result = 0.0f;
    {
        std::lock_guard lock(PerformanceMutex());
        Stopwatch& sw = PerformanceStopwatch();
        if (!sw.exists) return 0.0f;
        if (sw.running) {
            sw.elapsed += std::chrono::steady_clock::now() - sw.startedAt;
            sw.running = false;
        }
        const double total = std::chrono::duration<double, std::milli>(sw.elapsed).count();
        result = static_cast<float>(total) - sw.milliseconds;
    }
    Log("代码监测时间" + orvik::NumberText::FormatSingleGeneral(result) + "ms");
    return result;
}
