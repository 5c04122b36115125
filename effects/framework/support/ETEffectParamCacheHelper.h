#pragma once
// ETEffectParamCacheHelper: values computed once per key and kept until the effect clears them
// (meshes per layer size, for example).
#include <functional>
#include <map>
#include <utility>

namespace ET {

template <class K, class V>
class ETEffectParamCacheHelper {
public:
    // The cached value of key; on a miss block(key) computes it and it is stored.
    template <class Block>
    V& GetParam(const K& key, Block&& block) {
        auto it = frameCache.find(key);
        if (it == frameCache.end()) it = frameCache.emplace(key, std::forward<Block>(block)(key)).first;
        return it->second;
    }
    // block(entry) for every cached entry (key order), then the cache is emptied.
    template <class Block>
    void Clear(Block&& block) {
        auto entries = std::move(frameCache);
        frameCache.clear();
        for (auto& entry : entries) block(entry);
    }
    void Clear() { frameCache.clear(); }
    std::size_t Count() const { return frameCache.size(); }

    std::map<K, V> frameCache;
};

}  // namespace ET
