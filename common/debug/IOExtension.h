#pragma once
// IOExtension: debug dumps of intermediate textures as numbered PNG files and of texts as
// UTF-8 files.
//
// Dumps are off (EnableSave false) unless the host's effect capture runs: the capture turns
// EnableSave on, points BasePath at a folder of the host's choice, calls Reset (which empties
// that folder), renders one frame and turns EnableSave off again. Texture dumps are written
// under the document root <BasePath>/【框架】全流程 as
//   <folder of path>/<index><"" or "r">-[<width>*<height>]-<file name of path>
// e.g. 7-[1080*1920]-in.png; the index is the running dump counter (saveIndex, from 1), "r"
// marks a retry through a temporary render target for textures the PNG encoder cannot take.
// Text dumps are UTF-8 with a byte-order mark. Joining a folder with an absolute path gives the
// absolute path.
//
// Files are replaced atomically (temporary file and rename), so a failed write never leaves a
// truncated dump or destroys an earlier one.
//
// Main thread only: the switch, base folder and counter are plain static fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/gpu/Texture.h"

// A path that names no folder; the message is "IOExtension <path>不是一个目录".
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IOExtension {
public:
    IOExtension() = delete;

    static constexpr std::int32_t START_INDEX = 1;
    static constexpr std::string_view IO_ROOT = "【框架】全流程";

    // The dump switch; false at start.
    static inline bool EnableSave = false;
    // The base folder: the streaming-assets folder until the host names one for a capture.
    static std::string BasePath;
    // The dump counter; 1 at start.
    static inline std::int32_t saveIndex = START_INDEX;

    // saveIndex back to 1; an existing BasePath is deleted with everything in it and created
    // again empty. Refuses (std::logic_error) to empty a file-system root, the resource root or
    // the streaming-assets folder: only a folder the host named for a capture is ever emptied.
    static void Reset();

    // SaveTextureToDocument when EnableSave is on; otherwise nothing. With force, EnableSave
    // is on for this one call and back to its earlier value afterwards.
    static void SaveToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& relativePath);
    static void SaveToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& relativePath,
                               bool force);
    // SaveString when EnableSave is on; otherwise nothing.
    static void SaveToDocument(std::string_view text, const std::string& relativePath);

    // SaveTexture to the document root joined with path, as a first attempt; the full path of
    // the file or absent.
    static std::optional<std::string> SaveTextureToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                                            const std::string& path);
    // The same under the desktop folder.
    static std::optional<std::string> SaveTextureToDesktop(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                                           const std::string& path);
    // Writes one numbered PNG file (header comment). Absent when EnableSave is off, the texture
    // is null or a retry could not be encoded. A render target is read back through a full-size
    // 8-bit RGBA copy, a CPU texture is encoded directly; any other kind of texture throws
    // std::invalid_argument.
    static std::optional<std::string> SaveTexture(const std::shared_ptr<orvik::gpu::Texture>& tex, const std::string& path,
                                                  bool retriable, std::int32_t sindex);

    // Writes content as a UTF-8 file at the document root joined with path (whatever
    // EnableSave says) and returns the full path.
    static std::string SaveString(std::string_view content, const std::string& path);
    static std::string SaveStringToDocument(std::string_view content, const std::string& path);
    static std::string SaveStringToDesktop(std::string_view content, const std::string& relPath);
    // Like SaveString for a full path.
    static std::string SaveToPath(std::string_view text, const std::string& fullPath);

    // A dump under "blit/" with a size limit: textures wider than 3000 pixels are reduced
    // (integer arithmetic, truncating) to a height of 1920 when taller than 1920, else to a
    // width of 1920, drawn into a temporary target and dumped as "mini-<fileName>-<width>".
    static void SaveBlit(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& fileName);

    // <BasePath>/【框架】全流程 and <desktop>/【框架】全流程; each first creates the folder above it.
    static std::string GetDocumentRoot();
    static std::string GetDesktopDir();

    // The folder part of path, created when missing. A path without one (empty, a bare file
    // name or a root) throws InvalidDataError "IOExtension <path>不是一个目录".
    static std::string CheckAndCreateDir(const std::string& path);
};
