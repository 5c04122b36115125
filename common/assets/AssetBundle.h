#pragma once
// AssetBundle: a resource bundle loaded by path, the engine's stand-in for the runtime's asset
// bundles.
//
// Bundle format: a folder holding named resources and an index file "bundle.json":
//
//   my-bundle/
//     bundle.json          {"name": "effects", "resources": {"main.lua": "scripts/main.lua",
//                                                            "lut": "textures/lut.png"}}
//     scripts/main.lua
//     textures/lut.png
//
//   "name"       the bundle's name, a non-empty text;
//   "resources"  an object from resource name to the file that holds it, a relative path with
//                "/" separators that stays inside the folder (no absolute paths, no "..", no
//                "\" or NUL characters); every listed file must exist.
// Other members of the index are ignored. The index is untrusted: a missing or malformed index,
// a bad entry or a missing file makes the folder "no valid bundle". The index is limited to
// 1 MiB and resource files are read when asked for.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"

class AssetBundle {
public:
    static constexpr const char* IndexFileName = "bundle.json";
    static constexpr std::uintmax_t MaxIndexBytes = 1u << 20;

    // The bundle in the folder at path, or null when the path holds no valid bundle (the reason
    // goes to the runtime's own debug log). Completes in the next frame at the earliest, like
    // the runtime's asynchronous bundle load.
    static orvik::Task<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::string path);
    // The same at once; throws std::invalid_argument naming the path and the reason instead.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool IsLoaded() const { return loaded_; }
    // The resource names, in name order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& resourceName) const { return loaded_ && resources_.count(resourceName) != 0; }

    // The text of a resource (UTF-8, a leading byte-order mark dropped). Throws
    // std::out_of_range when the bundle has no such resource and std::logic_error once unloaded.
    std::string LoadTextAsset(const std::string& resourceName) const;
    // The bytes of a resource; the same failures.
    std::vector<std::uint8_t> LoadBytesAsset(const std::string& resourceName) const;

    // Forgets the bundle's resources; with unloadAllLoadedObjects the objects loaded from it are
    // released as well (texts and bytes are plain copies, so nothing else holds on to them).
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    std::string FileOf(const std::string& resourceName) const;

    std::string name_;
    std::string path_;
    std::map<std::string, std::string> resources_;  // resource name -> full file path
    bool loaded_ = true;
};
