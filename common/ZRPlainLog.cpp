#include "common/ZRPlainLog.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "common/ZRLogger.h"

namespace {

std::atomic<bool> g_hasObserver{false};
std::mutex g_observerMutex;
ZRPlainLog::Observer g_observer;

}  // namespace

void ZRPlainLog::SetObserver(Observer observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
    g_hasObserver.store(static_cast<bool>(g_observer), std::memory_order_release);
}

void ZRPlainLog::Log(const std::string& text) {
    ZRLogger::Log(text);
    if (!g_hasObserver.load(std::memory_order_acquire)) return;
    std::lock_guard lock(g_observerMutex);
    if (g_observer) g_observer(text);
}
