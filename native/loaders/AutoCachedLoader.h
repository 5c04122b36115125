#pragma once
// AutoCachedLoader<T, T1>: loads a resource of type T1 by key T once, keeps it, and destroys it when
// it is unloaded or the loader is cleaned up. The load and destroy functions are given at
// construction. See AutoCachedStore.h for what counts as none and for the shared operations.
//
// Main thread only; no lock.
#include <functional>
#include <utility>

#include "native/loaders/AutoCachedStore.h"

namespace ZRCoreRender::Common {

template <class T, class T1>
class AutoCachedLoader : public detail::AutoCachedStore<T, T1, std::function<T1(const T&)>> {
    using Base = detail::AutoCachedStore<T, T1, std::function<T1(const T&)>>;

public:
    using typename Base::DestroyFunction;
    using typename Base::LoadFunction;

    AutoCachedLoader(LoadFunction loadMethold, DestroyFunction destoryMethold)
        : Base(std::move(loadMethold), std::move(destoryMethold)) {}

    // None without a cache or load function, or for a key that is none. The stored resource of v
    // when there is one. Otherwise the load function's result, stored under v and listed when it
    // is present (a none result is not remembered: the next call loads again). A failure of the
    // load function reaches the caller and stores nothing.
    T1 LoadResource(const T& v) {
        auto& s = *this->state_;
        if (!s.cacheDict || !s.LoadFunc || Base::IsNoneKey(v)) return T1{};
        if (const auto it = s.cacheDict->find(v); it != s.cacheDict->end()) return it->second;
        // A copy: the load function may clean the loader up (which forgets the function) while it runs.
        const LoadFunction load = s.LoadFunc;
        T1 result = load(v);
        s.Remember(v, result);
        return result;
    }
};

}  // namespace ZRCoreRender::Common
