#pragma once
// What the auto-cached loaders share: the cache (key -> resource), the list of every resource a
// load cached since the last clean-up, the load and destroy functions, and the operations that do
// not load (add, unload, clean-up). AutoCachedLoader and AutoCachedAsyncLoader add LoadResource.
//
// Resources are nullable values (std::shared_ptr, a raw pointer, std::optional): a
// value-initialised resource is "none", and a resource is present when it converts to true. Keys
// are ordered (std::map); a pointer, shared_ptr or optional key may be none, other keys never are.
//
// The state lives behind a shared_ptr so that an asynchronous load still waiting when its loader is
// cleaned up or destroyed can tell, and leaves the cache alone. A loader is neither copied nor
// moved: it is made where it is kept.
//
// Main thread only; no lock.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZRCoreRender::Common {

template <class R>
concept NullableResource = std::is_default_constructible_v<R> && std::is_copy_constructible_v<R> &&
                           requires(const R& r) { static_cast<bool>(r); };

namespace detail {

template <class K>
struct KeyNone {
    static bool IsNone(const K&) { return false; }
};
template <class K>
struct KeyNone<K*> {
    static bool IsNone(K* k) { return k == nullptr; }
};
template <class K>
struct KeyNone<std::shared_ptr<K>> {
    static bool IsNone(const std::shared_ptr<K>& k) { return k == nullptr; }
};
template <class K>
struct KeyNone<std::optional<K>> {
    static bool IsNone(const std::optional<K>& k) { return !k.has_value(); }
};

template <class T, class T1, class LoadFn>
    requires NullableResource<T1>
class AutoCachedStore {
public:
    using Key = T;
    using Resource = T1;
    using LoadFunction = LoadFn;
    using DestroyFunction = std::function<void(const T1&)>;

    // Keeps both functions; the destroy function may be empty.
    AutoCachedStore(LoadFunction loadMethold, DestroyFunction destoryMethold)
        : state_(std::make_shared<State>()) {
        state_->cacheDict.emplace();
        state_->cachedObj.emplace();
        state_->LoadFunc = std::move(loadMethold);
        state_->DestoryFunc = std::move(destoryMethold);
    }
    AutoCachedStore(const AutoCachedStore&) = delete;
    AutoCachedStore& operator=(const AutoCachedStore&) = delete;

    // Every resource a load cached since the last clean-up, in load order (unloaded ones
    // included); null after a full clean-up.
    const std::vector<T1>* AllCachedResource() const { return state_->cachedObj ? &*state_->cachedObj : nullptr; }

    // Stores v1 under v unless the cache is gone or already holds v (then v1 is neither stored
    // nor destroyed). The list of loaded resources is not touched.
    void AddResourceDirectly(const T& v, const T1& v1) {
        if (!state_->cacheDict) return;
        state_->cacheDict->try_emplace(v, v1);
    }

    // false when the cache is gone or does not hold v; otherwise removes the entry, destroys the
    // removed resource (when it is present and there is a destroy function) and answers true. The
    // list keeps listing the resource until the next clean-up.
    bool UnLoadResource(const T& v) {
        if (!state_->cacheDict) return false;
        const auto it = state_->cacheDict->find(v);
        if (it == state_->cacheDict->end()) return false;
        T1 removed = std::move(it->second);
        state_->cacheDict->erase(it);
        const DestroyFunction destroy = state_->DestoryFunc;
        if (removed && destroy) destroy(removed);
        return true;
    }

    // Without a cache nothing happens. Otherwise the list is emptied and every stored resource is
    // destroyed (when there is a destroy function), in key order, and the cache emptied: the loader
    // keeps working. onlyCachedObject false then forgets the cache, both functions and the list:
    // from then on loads yield none, adds and unloads do nothing, and clean-ups do nothing.
    void Cleanup(bool onlyCachedObject) {
        State& s = *state_;
        if (!s.cacheDict) return;
        s.cachedObj->clear();
        if (!s.cacheDict->empty()) {
            std::vector<T1> snapshot;
            snapshot.reserve(s.cacheDict->size());
            for (const auto& entry : *s.cacheDict) snapshot.push_back(entry.second);
            const DestroyFunction destroy = s.DestoryFunc;
            if (destroy) {
                for (const T1& resource : snapshot) destroy(resource);
            }
            if (s.cacheDict) s.cacheDict->clear();
        }
        if (!onlyCachedObject) {
            s.cacheDict.reset();
            s.LoadFunc = nullptr;
            s.DestoryFunc = nullptr;
            s.cachedObj.reset();
        }
    }

    // The cached resources by key; null after a full clean-up.
    const std::map<T, T1>* cacheDict() const { return state_->cacheDict ? &*state_->cacheDict : nullptr; }

protected:
    struct State {
        std::optional<std::map<T, T1>> cacheDict;
        LoadFunction LoadFunc;
        DestroyFunction DestoryFunc;
        std::optional<std::vector<T1>> cachedObj;

        // Step 3 of a load once its result is known: a present result is stored and listed when
        // the cache still exists and does not hold the key by now.
        void Remember(const T& v, const T1& result) {
            if (!result || !cacheDict) return;
            if (cacheDict->try_emplace(v, result).second) cachedObj->push_back(result);
        }
    };

    static bool IsNoneKey(const T& v) { return KeyNone<T>::IsNone(v); }

    std::shared_ptr<State> state_;
};

}  // namespace detail
}  // namespace ZRCoreRender::Common
