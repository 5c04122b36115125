#pragma once
// AssetBundleManager: loads resource bundles (common/assets/AssetBundle.h) from paths, takes one
// text resource (a script text) out of each, caches the result per path and unloads bundles by
// path. A scene singleton: AssetBundleManager::Instance().
//
// Debug lines go to the runtime's own debug log (RuntimeLog), which the engine switches off at
// start-up.
//
// Main thread only; the loading routine advances between frames.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/SceneSingleton.h"
#include "common/assets/AssetBundle.h"
#include "platform/tasks/Task.h"

// One loaded bundle with the text taken from it.
class AssetBundleContent {
public:
    AssetBundleContent(std::string assetBundleName, std::string luaFileName, std::string luaContent,
                       std::shared_ptr<AssetBundle> assetBundle, std::string path);

    std::optional<std::string> AssetBundleName;
    std::optional<std::string> LuaContent;
    std::shared_ptr<AssetBundle> Bundle;  // the loaded bundle; null after Dispose
    std::optional<std::string> Path;      // where the bundle was loaded from; its cache key
    std::string LuaFileName;

    // Unloads a held bundle with every object loaded from it and forgets it; then Path,
    // LuaContent and AssetBundleName become absent. Safe to call twice.
    void Dispose();
};

class AssetBundleManager : public SceneSingleton<AssetBundleManager> {
public:
    using CompletedCallBack = std::function<void(std::shared_ptr<AssetBundleContent>)>;

    AssetBundleManager() = default;

    // The loading routine:
    //  1. a path already in the cache answers with the cached content at once (before the first
    //     frame wait, without touching the file) and the routine ends after one frame;
    //  2. otherwise the bundle is loaded (completing a frame later at the earliest);
    //  3. a loaded bundle gives a content of its name, the text resource, its text, the bundle
    //     and the path, cached under the path when cache is set; a path that holds no valid
    //     bundle gives null;
    //  4. completedCallBack receives the content.
    // When step 3 or 4 fails (a missing text resource, a path already cached meanwhile, a
    // callback that throws), the cached bundles matching the path are unloaded
    // (UnloadAssetBundleWithPath), a bundle loaded by this call is unloaded too,
    // completedCallBack receives null and the failure goes to the debug log. A manager destroyed
    // while the load runs unloads the new bundle and answers null. An empty callback is allowed.
    orvik::Task<void> LoadAssetBundleAsync(std::string path, std::string luaFileName, CompletedCallBack completedCallBack,
                                           bool cache);

    // Disposes the cached bundles whose key occurs inside path (every key for an empty path);
    // whether any key was selected.
    bool UnloadAssetBundleWithPath(const std::string& path);
    // When content's Path is a key of the cache: removes that entry and disposes the content
    // that was cached under it.
    void DestoryCachedBundleContent(const std::shared_ptr<AssetBundleContent>& content);
    void DestoryAllCachedBundleContent();

    static std::string ConvertToValidPath(const std::string& path) { return path; }

    // The cache, for inspection.
    const std::unordered_map<std::string, std::shared_ptr<AssetBundleContent>>& cache() const { return bundleContentCache; }

protected:
    void OnDestroy() override;

private:
    std::unordered_map<std::string, std::shared_ptr<AssetBundleContent>> bundleContentCache;
};
