#include "common/assets/AssetBundleManager.h"

#include <exception>
#include <vector>

#include "common/debug/RuntimeLog.h"
#include "platform/tasks/Awaitables.h"

AssetBundleContent::AssetBundleContent(std::string assetBundleName, std::string luaFileName, std::string luaContent,
                                       std::shared_ptr<AssetBundle> assetBundle, std::string path)
    : AssetBundleName(std::move(assetBundleName)),
      LuaContent(std::move(luaContent)),
      Bundle(std::move(assetBundle)),
      Path(std::move(path)),
      LuaFileName(std::move(luaFileName)) {}

void AssetBundleContent::Dispose() {
    if (Bundle) {
        RuntimeLog::Log("AssetBundleContent Dispose: unload bundle " + Bundle->name());
        Bundle->Unload(true);
        Bundle.reset();
    }
    Path.reset();
    LuaContent.reset();
    AssetBundleName.reset();
}

orvik::Task<void> AssetBundleManager::LoadAssetBundleAsync(std::string path, std::string luaFileName,
                                                           CompletedCallBack completedCallBack, bool cache) {
    const auto answer = [&completedCallBack](std::shared_ptr<AssetBundleContent> content) {
        if (completedCallBack) completedCallBack(std::move(content));
    };
    RuntimeLog::Log("AssetBundleManager LoadAssetBundleAsync: " + path);
    if (const auto cached = bundleContentCache.find(path); cached != bundleContentCache.end()) {
        const std::shared_ptr<AssetBundleContent> content = cached->second;
        answer(content);
        RuntimeLog::Log("AssetBundleManager answered from the cache: " + content->AssetBundleName.value_or(""));
        co_await orvik::NextFrame();
        co_return;
    }

    // The manager may be destroyed while the bundle loads; hold it only weakly across the wait.
    const std::weak_ptr<orvik::Component> self = weak_from_this();
    std::shared_ptr<AssetBundle> bundle = co_await AssetBundle::LoadFromFileAsync(path);
    const std::shared_ptr<orvik::Component> alive = self.lock();
    if (!alive || alive->IsDestroyed()) {
        if (bundle) bundle->Unload(true);
        RuntimeLog::Log("AssetBundleManager was destroyed while " + path + " loaded");
        answer(nullptr);
        co_return;
    }

    RuntimeLog::Log("AssetBundleManager loaded: " + path);
    try {
        std::shared_ptr<AssetBundleContent> content;
        if (bundle) {
            std::string text = bundle->LoadTextAsset(luaFileName);
            content = std::make_shared<AssetBundleContent>(bundle->name(), luaFileName, std::move(text), bundle, path);
            if (cache) {
                if (!bundleContentCache.emplace(path, content).second)
                    throw std::logic_error("AssetBundleManager: the path " + path + " is already in the cache");
            }
        } else {
            RuntimeLog::Log("AssetBundleManager: " + path + " gave no valid bundle");
        }
        answer(content);
    } catch (const std::exception& e) {
        UnloadAssetBundleWithPath(path);
        if (bundle && bundle->IsLoaded()) bundle->Unload(true);
        try {
            answer(nullptr);
        } catch (const std::exception& again) {
            RuntimeLog::Log(std::string("AssetBundleManager: the callback failed again: ") + again.what());
        }
        RuntimeLog::Log(std::string("AssetBundleManager LoadAssetBundleAsync failed: ") + e.what());
    }
}

bool AssetBundleManager::UnloadAssetBundleWithPath(const std::string& path) {
    std::vector<std::string> selected;
    for (const auto& entry : bundleContentCache)
        if (path.empty() || path.find(entry.first) != std::string::npos) selected.push_back(entry.first);
    for (const std::string& key : selected) {
        const auto it = bundleContentCache.find(key);
        if (it != bundleContentCache.end()) DestoryCachedBundleContent(it->second);
    }
    return !selected.empty();
}

void AssetBundleManager::DestoryCachedBundleContent(const std::shared_ptr<AssetBundleContent>& content) {
    if (!content || !content->Path) return;
    const auto it = bundleContentCache.find(*content->Path);
    if (it == bundleContentCache.end()) return;
    const std::shared_ptr<AssetBundleContent> cached = it->second;  // keeps it alive past the erase
    bundleContentCache.erase(it);
    RuntimeLog::Log("AssetBundleManager removed from the cache: " + cached->Path.value_or(""));
    cached->Dispose();
}

void AssetBundleManager::DestoryAllCachedBundleContent() {
    std::vector<std::string> keys;
    keys.reserve(bundleContentCache.size());
    for (const auto& entry : bundleContentCache) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const auto it = bundleContentCache.find(key);
        if (it != bundleContentCache.end()) DestoryCachedBundleContent(it->second);
    }
}

void AssetBundleManager::OnDestroy() {
    if (!bundleContentCache.empty())
        for (auto& entry : bundleContentCache) entry.second->Dispose();
    bundleContentCache.clear();
}
