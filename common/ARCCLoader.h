#pragma once
// ARCCLoader: the reference-counted asynchronous cache through which the engine loads everything
// that is expensive to create and shared (render layers per entity, resolved frames, images,
// shaders, videos).
//
// The cache knows nothing of its keys and values: a load policy (ARCCLoaderPolicy) turns a key
// into a value, says whether a value may be cached and releases it. On top of the policy the
// cache keeps one value per key shared by every caller, a reference count per value, and merges
// concurrent loads of one key into a single policy load.
//
//  * Load: a cached key returns its value at once and takes one more reference; a key being loaded
//    joins that load (and counts one more reference); otherwise the policy loads it. A valid value
//    is cached with one reference per caller of the load; an invalid one is dropped (neither cached
//    nor unloaded) and every waiter gets the empty value TValue{}.
//  * A failing policy load caches nothing and fails the starter and every caller that joined it
//    with the same exception; the key is free again, and the next Load asks the policy anew.
//  * Unload gives back one reference (releasing the value through the policy at count 0), or
//    releases it at once with forceUnload. An Unload issued while the key's load is pending waits
//    for that load first.
//  * Cleanup waits for the pending loads, then unloads every cached value once, whatever its count.
//
// Main thread only; operations interleave only at their waits, no lock is taken. The cache's state
// is shared with its running loads, so destroying the loader while a load is pending is safe (the
// load finishes into the orphaned state).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"

// The load policy of an ARCCLoader. Operations in slot order: Load, LoadedValueIsValid, Unload.
template <class TKey, class TValue>
class ARCCLoaderPolicy {
public:
    virtual ~ARCCLoaderPolicy() = default;
    // Makes the value of a key; isAsync is passed through from the caller of ARCCLoader::Load.
    virtual orvik::Task<TValue> Load(const TKey& key, bool isAsync) = 0;
    // Whether the value may be cached and handed out.
    virtual bool LoadedValueIsValid(const TValue& value) = 0;
    // Releases the value's resources.
    virtual orvik::Task<void> Unload(TValue value) = 0;
};

// A cache cell: a value and its reference count (a new cell counts 0).
template <class T>
struct RCCValue {
    T Value{};
    std::int32_t RefCount = 0;
};

namespace arcc_detail {

// A short text of a key or value for the cache's log lines.
template <class T>
std::string LogText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
        return value.ToString();
    } else if constexpr (requires { { value->ToString() } -> std::convertible_to<std::string>; }) {
        return value ? value->ToString() : std::string();
    } else {
        return {};
    }
}

}  // namespace arcc_detail

template <class TKey, class TValue, class KeyHash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>,
          class ValueHash = std::hash<TValue>>
class ARCCLoader {
    static_assert(std::is_default_constructible_v<TValue>, "the empty value TValue{} marks an unusable load");

public:
    using Policy = ARCCLoaderPolicy<TKey, TValue>;

    // Throws std::invalid_argument "<typeName>初始化失败！生成规则实体为空！" for a null policy.
    explicit ARCCLoader(std::shared_ptr<Policy> loaderPolicy, std::string typeName = "ARCCLoader")
        : state_(std::make_shared<State>()) {
        if (!loaderPolicy) throw std::invalid_argument(typeName + "初始化失败！生成规则实体为空！");
        state_->policy = std::move(loaderPolicy);
        state_->typeName = std::move(typeName);
    }
    virtual ~ARCCLoader() = default;
    ARCCLoader(const ARCCLoader&) = delete;
    ARCCLoader& operator=(const ARCCLoader&) = delete;

    // The shared value of the key with one more reference; TValue{} when the policy produced an
    // unusable value. Runs synchronously up to the policy's first real wait.
    orvik::Task<TValue> Load(const TKey& key, bool isAsync) {
        State& s = *state_;
        if (auto it = s.loaded.find(key); it != s.loaded.end()) {
            ++it->second.RefCount;
            if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
                ZRLogger::Log("冲突 加载资源：" + arcc_detail::LogText(it->second.Value) + " ref=" +
                              std::to_string(it->second.RefCount) + " para=" + arcc_detail::LogText(key));
            }
            return orvik::Task<TValue>::FromResult(it->second.Value);
        }
        if (auto it = s.pending.find(key); it != s.pending.end()) {
            ++it->second.RefCount;
            return it->second.Value.GetTask();
        }
        orvik::CompletionSource<TValue> source;
        s.pending.emplace(key, RCCValue<orvik::CompletionSource<TValue>>{source, 0});
        return LoadBody(state_, key, isAsync, std::move(source));
    }

    // True only for a finished, cached load (a pending load does not count).
    bool IsLoaded(const TKey& key) const { return state_->loaded.contains(key); }
    bool IsLoading(const TKey& key) const { return state_->pending.contains(key); }
    // The cached reference count of the key, or none when it is not loaded.
    std::optional<std::int32_t> RefCount(const TKey& key) const {
        auto it = state_->loaded.find(key);
        if (it == state_->loaded.end()) return std::nullopt;
        return it->second.RefCount;
    }
    std::size_t LoadedCount() const noexcept { return state_->loaded.size(); }
    std::size_t PendingCount() const noexcept { return state_->pending.size(); }
    const std::string& TypeName() const noexcept { return state_->typeName; }

    // Gives back one reference of the key; at count 0, or with forceUnload, the value leaves the
    // cache and the policy's Unload is awaited. A key that is not loaded gives a warning only.
    orvik::Task<void> Unload(const TKey& key, bool forceUnload) { return UnloadKey(state_, key, forceUnload); }

    // The same by value (Unload(value, forceUnload)). A null (empty) value, or one the cache does
    // not hold, does nothing.
    orvik::Task<void> UnloadValue(const TValue& value, bool forceUnload) {
        if (value == TValue{}) return orvik::Task<void>::CompletedTask();
        auto it = state_->reverse.find(value);
        if (it == state_->reverse.end()) return orvik::Task<void>::CompletedTask();
        return UnloadKey(state_, it->second, forceUnload);
    }

    // Waits for the pending loads, then unloads every cached value once through the policy,
    // whatever its count, and empties the cache. Every value is unloaded even when one policy
    // Unload fails; the first failure is rethrown afterwards. The loader stays usable.
    virtual orvik::Task<void> Cleanup() { return CleanupBody(state_); }

private:
    struct State {
        std::shared_ptr<Policy> policy;
        std::string typeName;
        std::unordered_map<TKey, RCCValue<orvik::CompletionSource<TValue>>, KeyHash, KeyEqual> pending;
        std::unordered_map<TKey, RCCValue<TValue>, KeyHash, KeyEqual> loaded;
        std::unordered_map<TValue, TKey, ValueHash> reverse;
    };

    static orvik::Task<TValue> LoadBody(std::shared_ptr<State> state, TKey key, bool isAsync,
                                        orvik::CompletionSource<TValue> source) {
        TValue value{};
        std::exception_ptr failure;
        try {
            value = co_await state->policy->Load(key, isAsync);
        } catch (...) {
            failure = std::current_exception();
        }
        std::int32_t joined = 0;
        if (auto it = state->pending.find(key); it != state->pending.end()) {
            joined = it->second.RefCount;
            state->pending.erase(it);
        }
        if (failure) {
            source.SetException(failure);
            // The starter rethrows below; the source's copy of the failure counts as observed so a
            // load nobody joined does not report it a second time.
            try {
                source.GetTask().GetResult();
            } catch (...) {
            }
            std::rethrow_exception(failure);
        }
        TValue result{};
        if (state->policy->LoadedValueIsValid(value)) {
            state->loaded.insert_or_assign(key, RCCValue<TValue>{value, joined + 1});
            state->reverse.insert_or_assign(value, key);
            result = std::move(value);
        }
        source.SetResult(result);
        co_return result;
    }

    static orvik::Task<void> UnloadKey(std::shared_ptr<State> state, TKey key, bool forceUnload) {
        if (auto it = state->pending.find(key); it != state->pending.end()) {
            auto task = it->second.Value.GetTask();
            try {
                (void)co_await task;
            } catch (...) {
                // The load's own callers receive its failure; nothing is cached then.
            }
        }
        auto it = state->loaded.find(key);
        if (it == state->loaded.end()) {
            ZRLogger::LogWarning("冲突 卸载资源 " + arcc_detail::LogText(key) + " 失败，未在缓存中找到。");
            co_return;
        }
        --it->second.RefCount;
        if (it->second.RefCount >= 1 && !forceUnload) {
            ZRLogger::Log("冲突 移除资源 应用减一：" + arcc_detail::LogText(it->second.Value) +
                          " ref=" + std::to_string(it->second.RefCount));
            co_return;
        }
        ZRLogger::Log("冲突 移除资源：" + arcc_detail::LogText(it->second.Value) +
                      " ref=" + std::to_string(it->second.RefCount));
        TValue value = std::move(it->second.Value);
        state->reverse.erase(value);
        state->loaded.erase(it);
        co_await state->policy->Unload(std::move(value));
    }

    static orvik::Task<void> CleanupBody(std::shared_ptr<State> state) {
        std::vector<orvik::Task<TValue>> pendingLoads;
        pendingLoads.reserve(state->pending.size());
        for (auto& [key, cell] : state->pending) pendingLoads.push_back(cell.Value.GetTask());
        for (auto& task : pendingLoads) {
            try {
                (void)co_await task;
            } catch (...) {
                // A failed load cached nothing; its callers receive the failure.
            }
        }
        std::vector<std::pair<TKey, TValue>> snapshot;
        snapshot.reserve(state->loaded.size());
        for (auto& [key, cell] : state->loaded) snapshot.emplace_back(key, cell.Value);
        ZRLogger::Log("资源缓存器[" + state->typeName + ":" +
                      std::to_string(reinterpret_cast<std::uintptr_t>(state.get())) + " -> " +
                      std::to_string(snapshot.size()) + "] 缓存清理");
        for (auto& [key, value] : snapshot) {
            state->reverse.erase(value);
            state->loaded.erase(key);
        }
        std::exception_ptr firstFailure;
        for (auto& entry : snapshot) {
            try {
                co_await state->policy->Unload(std::move(entry.second));
            } catch (...) {
                if (!firstFailure) firstFailure = std::current_exception();
            }
        }
        if (firstFailure) std::rethrow_exception(firstFailure);
    }

    std::shared_ptr<State> state_;
};
