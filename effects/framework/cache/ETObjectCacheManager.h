#pragma once
// IETObjectCacheManager / ETObjectCacheManager: a keyed cache that owns its objects.
//
// An object leaves the cache only through the release callback (when it is replaced, removed
// or cleared) or through ChangeKey, which keeps it under the new key. A miss is not a failure:
// Get answers what the missing-object callback supplies, which is not stored.
//
// Failures (ChangeKey of an absent or onto a used key, GetOrCreate of this base class) throw
// std::logic_error and leave the cache unchanged. Main thread only.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMObject.h"
#include "platform/gpu/Texture.h"
#include "common/effects/COMTextureHelper.h"

namespace Modrel {

template <class T>
class IETObjectCacheManager {
public:
    virtual ~IETObjectCacheManager() = default;
    virtual void Add(const std::string& key, T obj) = 0;
    virtual T Get(const std::string& key) = 0;
    virtual T GetOrCreate(const std::string& key, int w, int h, int depth, orvik::gpu::RenderTextureFormat format,
                          RenderTextureReadWrite readWrite, int antiAliasing, bool enableRandomWrite) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual std::vector<std::string> GetAllKeys() const = 0;
    virtual void ChangeKey(const std::string& oldKey, const std::string& newKey) = 0;
};

template <class T>
class ETObjectCacheManager : public COMObject, public IETObjectCacheManager<T> {
public:
    using ReleaseCallBack = std::function<void(T&)>;
    using NullObjectReturnCallBack = std::function<T()>;

    ETObjectCacheManager(ReleaseCallBack releaseCallBack, NullObjectReturnCallBack nullObjectReturnCallBack)
        : _releaseCallBack(std::move(releaseCallBack)), _nullObjectReturnCallBack(std::move(nullObjectReturnCallBack)) {}
    // The cache releases what it still holds when it goes.
    ~ETObjectCacheManager() override {
        try {
            Clear();
        } catch (...) {
        }
    }
    ETObjectCacheManager(const ETObjectCacheManager&) = delete;
    ETObjectCacheManager& operator=(const ETObjectCacheManager&) = delete;

    // Remove(key), then obj is stored under key.
    void Add(const std::string& key, T obj) override {
        Remove(key);
        cacheObjs.emplace(key, std::move(obj));
    }
    // The stored object; on a miss the missing-object callback's answer (not stored).
    T Get(const std::string& key) override {
        if (const auto it = cacheObjs.find(key); it != cacheObjs.end()) return it->second;
        return _nullObjectReturnCallBack ? _nullObjectReturnCallBack() : T{};
    }
    // Throws std::logic_error("必须实现") here; the render-texture caches override it.
    T GetOrCreate(const std::string& key, int w, int h, int depth, orvik::gpu::RenderTextureFormat format,
                  RenderTextureReadWrite readWrite, int antiAliasing, bool enableRandomWrite) override {
        return GetOrCreateImpl(key, w, h, depth, format, readWrite, antiAliasing, enableRandomWrite);
    }
    // The release callback receives the object of key, then the key is removed; an absent key
    // does nothing.
    void Remove(const std::string& key) override {
        const auto it = cacheObjs.find(key);
        if (it == cacheObjs.end()) return;
        T obj = std::move(it->second);
        cacheObjs.erase(it);
        if (_releaseCallBack) _releaseCallBack(obj);
    }
    // The release callback receives every object in key order, then the map is empty.
    void Clear() override {
        auto objs = std::move(cacheObjs);
        cacheObjs.clear();
        for (auto& [key, obj] : objs)
            if (_releaseCallBack) _releaseCallBack(obj);
    }
    int Count() const override { return static_cast<int>(cacheObjs.size()); }
    std::vector<std::string> GetAllKeys() const override {
        std::vector<std::string> keys;
        keys.reserve(cacheObjs.size());
        for (const auto& entry : cacheObjs) keys.push_back(entry.first);
        return keys;
    }
    // Moves the object of oldKey to newKey without releasing it. Throws "这个oldKey不存在" when
    // Get(oldKey) yields none and "这个newKey存在" when Get(newKey) yields an object.
    void ChangeKey(const std::string& oldKey, const std::string& newKey) override {
        T obj = Get(oldKey);
        if (!obj) throw std::logic_error("这个oldKey不存在");
        if (Get(newKey)) throw std::logic_error("这个newKey存在");
        // With a missing-object callback that answers an object, oldKey may be absent here:
        // the callback's object is then stored under newKey.
        if (const auto it = cacheObjs.find(oldKey); it != cacheObjs.end()) {
            obj = std::move(it->second);
            cacheObjs.erase(it);
        }
        cacheObjs.emplace(newKey, std::move(obj));
    }

protected:
    virtual T GetOrCreateImpl(const std::string& /*key*/, int /*w*/, int /*h*/, int /*depth*/,
                              orvik::gpu::RenderTextureFormat /*format*/, RenderTextureReadWrite /*readWrite*/,
                              int /*antiAliasing*/, bool /*enableRandomWrite*/) {
        throw std::logic_error("必须实现");
    }

    ReleaseCallBack _releaseCallBack;
    NullObjectReturnCallBack _nullObjectReturnCallBack;
    std::map<std::string, T> cacheObjs;
};

}  // namespace Modrel
