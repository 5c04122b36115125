#pragma once
// AutoCachedAsyncLoader<T, T1>: AutoCachedLoader whose load function is asynchronous
// (orvik::Task<T1>). Concurrent loads of one key each run the load function; nothing shares a
// pending load. When another load of the key was stored while a load waited, that one stays stored
// and the later result is answered without being stored or destroyed.
//
// A load still waiting when the loader is cleaned up with onlyCachedObject false (or destroyed)
// answers its result to its caller and leaves the loader alone: the result is neither stored nor
// destroyed (the loader no longer has a destroy function), so the caller owns it. A load waiting
// through Cleanup(true) stores its result in the emptied cache as any load does.
//
// Main thread only; no lock.
#include <functional>
#include <memory>
#include <utility>

#include "native/loaders/AutoCachedStore.h"
#include "platform/tasks/Task.h"

namespace ZRCoreRender::Common {

template <class T, class T1>
class AutoCachedAsyncLoader : public detail::AutoCachedStore<T, T1, std::function<orvik::Task<T1>(const T&)>> {
    using Base = detail::AutoCachedStore<T, T1, std::function<orvik::Task<T1>(const T&)>>;
    using State = typename Base::State;

public:
    using typename Base::DestroyFunction;
    using typename Base::LoadFunction;

    AutoCachedAsyncLoader(LoadFunction loadMethold, DestroyFunction destoryMethold)
        : Base(std::move(loadMethold), std::move(destoryMethold)) {}

    // As AutoCachedLoader::LoadResource, awaiting the load function. A failure of the load
    // function (thrown or as a faulted task) fails the answered task and stores nothing.
    orvik::Task<T1> LoadResource(const T& v) {
        auto& s = *this->state_;
        if (!s.cacheDict || !s.LoadFunc || Base::IsNoneKey(v)) return orvik::Task<T1>::FromResult(T1{});
        if (const auto it = s.cacheDict->find(v); it != s.cacheDict->end())
            return orvik::Task<T1>::FromResult(it->second);
        return Load(this->state_, s.LoadFunc, v);
    }

private:
    // The load function is kept in the frame: its captures must outlive the task it started, even
    // when the loader forgets the function meanwhile. The state is only watched.
    static orvik::Task<T1> Load(std::weak_ptr<State> state, LoadFunction load, T v) {
        T1 result = co_await load(v);
        if (const std::shared_ptr<State> s = state.lock()) s->Remember(v, result);
        co_return result;
    }
};

}  // namespace ZRCoreRender::Common
