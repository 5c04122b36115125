#pragma once
// COMFile and COMDirectory: text, bytes and textures to and from files, and folders.
//
// Paths are plain file-system paths with "/" separators. Writes go through
// orvik::Resources::WriteFileBytes: the data lands in a temporary file that then replaces the
// target, so a failed write leaves the earlier file intact instead of a truncated or deleted one.
// File-system failures throw (orvik::ResourceError or std::filesystem::filesystem_error, both
// naming the path); the COMDebug messages are silent unless a sink is installed.
//
// Main thread only (SaveTexture touches GPU objects); the rest works on any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/Texture.h"

class COMFile {
public:
    COMFile() = delete;

    // Absent when the file does not exist; otherwise its whole text decoded as UTF-8 (a leading
    // byte-order mark is dropped; invalid sequences become U+FFFD).
    static std::optional<std::string> LoadText(const std::string& filePath);
    // Absent when the file does not exist; otherwise all its bytes.
    static std::optional<std::vector<std::uint8_t>> LoadData(const std::string& path);

    // Writes text as UTF-8 behind a byte-order mark (EF BB BF), replacing the file, after
    // creating its folder. A path without a folder part writes nothing and reports
    // "dir=null 不正常 path:<path>"; otherwise "Save text to file <path>" is logged.
    static void SaveText(const std::string& path, std::string_view text);
    // Creates the folder of path when missing, writes the bytes (replacing the file) and logs
    // "SaveData : <path>". A path without a folder part throws std::invalid_argument.
    static void SaveData(const std::string& path, const std::vector<std::uint8_t>& data);
    // Writes a CPU texture or a render texture as PNG (isPng) or JPEG (the encoder's default
    // quality). A render texture is read back through a full-size 8-bit RGBA copy first; with
    // isCopyToRenderTexture a CPU texture is first drawn into an 8-bit RGBA copy of its size.
    // Reports "bytes = null, path = <path>" when the encoder gives nothing, and an error naming
    // the accepted kinds for a null texture or any other kind; then nothing is written.
    static void SaveTexture(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                            bool isCopyToRenderTexture);
};

class COMDirectory {
public:
    COMDirectory() = delete;

    // With clean, an existing folder is first deleted with all its contents; then the folder is
    // created when it does not exist (with its missing parents).
    static void CreateDirectory(const std::string& dirPath, bool clean);
    // Deletes an existing folder: with its contents when recursive; a non-empty folder without
    // recursive throws. A missing folder is left alone.
    static void DeleteDirectory(const std::string& dirPath, bool recursive);
    // The folder part of path: "/a/b.txt" -> "/a", "/a" -> "/", "b.txt" -> "" (no folder part);
    // absent for the empty path and for a root ("/").
    static std::optional<std::string> GetDirectoryName(std::string_view path);
};
