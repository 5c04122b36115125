#pragma once
// ETIOPlus: the effect framework's debug folders and file savers.
//
// The folders are derived from the persistent-data folder (Resources::PersistentDataPath) the
// first time they are asked for. TempDirRoot can be set from outside (the effect capture points
// it at the host's folder).
//
// Safety: deleting a folder (CreateDir with clean, CleanTempDirectory, CleanDirectory) only
// ever deletes a folder that ETIOPlus created itself in this process (or a folder below one);
// any other existing folder is left with its contents and a fresh folder is not forced. Relative
// paths must stay below their root: absolute paths and ".." segments are rejected with
// std::invalid_argument.
//
// Save failures are logged through COMDebug and never raised; file-system errors propagate.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Texture.h"

namespace ET {

class ETIOPlus {
public:
    ETIOPlus() = delete;

    // The name of the debug temporary folder under the persistent-data folder.
    static constexpr const char* kTempDirName = "ETDebugTemp";

    static std::string TempDirRoot();
    static void TempDirRoot(const std::string& folder);
    static std::string TestResourcesDirRoot();
    static std::string EffectPackagesDirRoot();
    static std::string CIDirRoot();
    static std::string SettingDirRoot();
    static std::string CopyMaterialsPath();
    static std::string TestMaterialsPath();

    // relPath (leading "/" ignored) is split into a folder part and a file name when its last
    // segment has an extension; dir/folder part is created (with clean an existing folder that
    // ETIOPlus created is first deleted with its contents); returns folder/file name, or the
    // folder itself when there is no file name. Other existing folders are never deleted.
    static std::string CreateDir(const std::string& dir, const std::string& relPath, bool clean);
    static std::string CreateTempDir(const std::string& relPath, bool clean);
    static std::string CleanTempDirectory(const std::string& relDir);
    static std::string CleanDirectory(const std::string& dir);
    static std::string CreateUnitTestDir(const std::string& relPath, bool clean);

    // Whether the folder (normalised) was created by ETIOPlus in this process, or lies below one.
    static bool IsOwnedFolder(const std::string& folder);

    // SaveToPath(CreateTempDir(path, false), ...).
    static void SaveToTemp(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                           bool isCopyToRenderTexture);
    // Saves a CPU texture directly; reads a render texture back first (one 8-bit channel for R8
    // textures, else RGBA8). PNG when isPng, else JPEG.
    static void SaveToPath(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                           bool isCopyToRenderTexture);

    // Text savers; each returns the full path of the file.
    static std::string SaveEffectPackage(const std::string& path, const std::string& text);
    static std::string SaveTextToResource(const std::string& path, const std::string& text);
    static std::string SaveTextToTemp(const std::string& path, const std::string& text);
    static std::string SaveTextToPath(const std::string& path, const std::string& text);

    // url when the file exists, else below TestResourcesDirRoot, else below TestMaterialsPath.
    static std::optional<std::string> SearchFilePath(const std::string& url);

    // Folder roots back to their defaults and the ownership record emptied (tests, shutdown).
    static void ResetForTests();
};

}  // namespace ET
