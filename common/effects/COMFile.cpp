/*
 * Moves texts, raw bytes and encoded textures between memory and files, and manages the folders
 * they need. Both loaders test for a regular file first and then read it whole. Both savers take
 * the folder part from GetDirectoryName and create that folder before writing, and SaveTexture
 * encodes its image and hands the bytes to SaveData.
 */
#include "common/effects/COMFile.h"

#include <filesystem>
#include <span>
#include <stdexcept>

#include "common/debug/TextureEncoding.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMString.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

std::optional<std::string> COMFile::LoadText(const std::string& filePath) {
    std::error_code ec;
    // The error-code overload answers false instead of throwing, so a folder or a path that cannot
    // be queried also counts as absent. Failures during the read itself still throw.
    if (filePath.empty() || !fs::is_regular_file(filePath, ec)) return std::nullopt;
    const std::vector<std::uint8_t> bytes = orvik::Resources::ReadFileBytes(filePath);
    // A byte-order mark is honoured whatever the length of the text behind it.
    std::span<const std::uint8_t> view(bytes);
    // The size test comes first so that files shorter than three bytes are never indexed past
    // their end.
    if (view.size() >= 3 && view[0] == 0xEF && view[1] == 0xBB && view[2] == 0xBF) view = view.subspan(3);
    return com_detail::DecodeUtf8(view);
}

std::optional<std::vector<std::uint8_t>> COMFile::LoadData(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    return orvik::Resources::ReadFileBytes(path);
}

void COMFile::SaveText(const std::string& path, std::string_view text) {
    const std::optional<std::string> dir = COMDirectory::GetDirectoryName(path);
    // Covers both answers without a usable folder: absent for an empty path or a root, and empty
    // for a bare file name.
    if (!dir || dir->empty()) {
        COMDebug::LogError([&path] { return "dir=null 不正常 path:" + path; });
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) fs::create_directories(*dir);
    // Logged before the write, so this message does not prove success; SaveData logs only after
    // its write has returned.
    COMDebug::Log([&path] { return "Save text to file " + path; });
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() + 3);
    // An empty text therefore still produces a three-byte file.
    bytes.insert(bytes.end(), {0xEF, 0xBB, 0xBF});
    bytes.insert(bytes.end(), text.begin(), text.end());
    orvik::Resources::WriteFileBytes(path, bytes);
}

void COMFile::SaveData(const std::string& path, const std::vector<std::uint8_t>& data) {
    const std::optional<std::string> dir = COMDirectory::GetDirectoryName(path);
    if (!dir || dir->empty())
        throw std::invalid_argument("COMFile::SaveData: the path \"" + path + "\" has no folder part");
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) fs::create_directories(*dir);
    orvik::Resources::WriteFileBytes(path, data);
    COMDebug::Log([&path] { return "SaveData : " + path; });
}

void COMFile::SaveTexture(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                          bool isCopyToRenderTexture) {
    using namespace orvik::gpu;
    std::shared_ptr<Texture2D> cpu = std::dynamic_pointer_cast<Texture2D>(tex);
    const bool isRenderTexture = std::dynamic_pointer_cast<RenderTexture>(tex) != nullptr;
    if (!cpu && !isRenderTexture) {
        COMDebug::LogError([&tex] {
            return "COMFile.SaveTexture : tex 只支持 Texture2D 和 RenderTexture, tex = " +
                   (tex ? tex->Describe() : std::string("null"));
        });
        return;
    }
    // A render texture is converted whatever the flag says, because the cast above may have left
    // cpu null and the encoders dereference it.
    if (isRenderTexture || isCopyToRenderTexture) cpu = TextureEncoding::ToRGBA32Texture2D(tex);
    const std::vector<std::uint8_t> bytes = isPng ? TextureEncoding::EncodeToPNG(*cpu) : TextureEncoding::EncodeToJPG(*cpu);
    // Leaving here keeps an existing file and the folder untouched.
    if (bytes.empty()) {
        COMDebug::LogError([&path] { return "bytes = null, path = " + path; });
        return;
    }
    SaveData(path, bytes);
}

void COMDirectory::CreateDirectory(const std::string& dirPath, bool clean) {
    if (dirPath.empty()) throw std::invalid_argument("COMDirectory::CreateDirectory: the folder path is empty");
    // Exists also matches a plain file, so with clean a file of that name is removed and a folder
    // takes its place.
    if (clean && fs::exists(dirPath)) fs::remove_all(dirPath);
    if (!fs::is_directory(dirPath)) fs::create_directories(dirPath);
}

void COMDirectory::DeleteDirectory(const std::string& dirPath, bool recursive) {
    if (dirPath.empty() || !fs::is_directory(dirPath)) return;
    if (recursive)
        fs::remove_all(dirPath);
    else
        fs::remove(dirPath);  // throws for a folder that is not empty
}

std::optional<std::string> COMDirectory::GetDirectoryName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return std::string();
    // A root, or a path made only of separators.
    if (path.find_first_not_of('/') == std::string_view::npos) return std::nullopt;
    // Cuts at the last separator, then drops repeated ones: "a//b" gives "a/" and then "a". For
    // "/a" nothing is left, which the next test turns into "/".
    std::string_view dir = path.substr(0, slash);
    while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
    if (dir.empty()) return std::string("/");
    return std::string(dir);
}
