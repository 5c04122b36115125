/*
 * Writes debug textures as numbered PNG files and texts as UTF-8 files, below a document root or
 * the desktop. Texture calls funnel into SaveTexture, which gets a CPU texture, names the file
 * from the running counter and encodes it; when the encoder returns no bytes, the texture is drawn
 * into a temporary target and sent through SaveTexture once more. Text calls share one writer, and
 * only SaveToDocument makes them depend on EnableSave. A capture must set BasePath before calling
 * Reset, since Reset empties whatever folder BasePath names at that moment.
 */
#include "common/debug/IOExtension.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/ZRLogger.h"
#include "common/debug/TextureEncoding.h"
#include "common/effects/COMFile.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

std::string IOExtension::BasePath = orvik::Resources::StreamingAssetsPath().string();

namespace {

std::string Join(const std::string& folder, std::string_view path) { return (fs::path(folder) / fs::path(path)).string(); }

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteUtf8WithBom(const std::string& fullPath, std::string_view content) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(content.size() + 3);
    bytes.insert(bytes.end(), {0xEF, 0xBB, 0xBF});
    bytes.insert(bytes.end(), content.begin(), content.end());
    orvik::Resources::WriteFileBytes(fullPath, bytes);
}

// fs::equivalent compares the real file-system entries, so a link to a folder counts as that
// folder, but it needs both paths to exist. Otherwise the normalised paths are compared.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

void IOExtension::Reset() {
    // The counter goes back to 1 before the checks, so numbering restarts even when there is no
    // folder to empty or the call throws.
    saveIndex = START_INDEX;
    std::error_code ec;
    if (BasePath.empty() || !fs::exists(BasePath, ec)) return;
    const fs::path base(BasePath);
    // BasePath starts as the streaming-assets folder, so a Reset before a capture has named its
    // own folder ends here with an exception instead of deleting assets. These tests must stay
    // ahead of remove_all.
    if (base.relative_path().empty() || base == base.root_path() || fs::weakly_canonical(base, ec) == base.root_path() ||
        SameFolder(base, orvik::Resources::Root()) || SameFolder(base, orvik::Resources::StreamingAssetsPath()))
        throw std::logic_error("IOExtension Reset: refusing to empty " + BasePath +
                               ", which is not a capture folder named by the host");
    fs::remove_all(base);
    fs::create_directories(base);
}

void IOExtension::SaveToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& relativePath) {
    if (EnableSave) SaveTextureToDocument(texture, relativePath);
}

void IOExtension::SaveToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& relativePath,
                                 bool force) {
    if (!force) {
        SaveToDocument(texture, relativePath);
        return;
    }
    // The switch itself is turned on because SaveTexture tests it again further down. Both the
    // normal and the exception path put the earlier value back, so a failed forced dump does not
    // leave dumping on.
    const bool earlier = EnableSave;
    EnableSave = true;
    try {
        SaveToDocument(texture, relativePath);
    } catch (...) {
        EnableSave = earlier;
        throw;
    }
    EnableSave = earlier;
}

void IOExtension::SaveToDocument(std::string_view text, const std::string& relativePath) {
    if (EnableSave) SaveString(text, relativePath);
}

std::optional<std::string> IOExtension::SaveTextureToDocument(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                                              const std::string& path) {
    return SaveTexture(texture, Join(GetDocumentRoot(), path), true, saveIndex);
}

std::optional<std::string> IOExtension::SaveTextureToDesktop(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                                             const std::string& path) {
    return SaveTexture(texture, Join(GetDesktopDir(), path), true, saveIndex);
}

std::optional<std::string> IOExtension::SaveTexture(const std::shared_ptr<orvik::gpu::Texture>& tex,
                                                    const std::string& path, bool retriable, std::int32_t sindex) {
    using namespace orvik::gpu;
    if (!EnableSave) {
        ZRLogger::Log("IOExtension EnableSave=false, " + path + " does not save");
        return std::nullopt;
    }
    if (!tex) {
        ZRLogger::Log("IOExtension tex is null; " + path + " does not save");
        return std::nullopt;
    }
    // A number is used up only past the two checks above, so skipped dumps leave no gap. A retry
    // keeps the number passed in and does not advance the counter.
    const std::int32_t index = retriable ? saveIndex++ : sindex;

    std::shared_ptr<Texture2D> cpu;
    // The copy made from a render texture is RGBA32, which the encoder accepts, so the retry below
    // serves CPU textures in formats such as half or float.
    if (std::dynamic_pointer_cast<RenderTexture>(tex)) {
        cpu = TextureEncoding::ToRGBA32Texture2D(tex);
    } else if (auto direct = std::dynamic_pointer_cast<Texture2D>(tex)) {
        cpu = std::move(direct);
    } else {
        throw std::invalid_argument("IOExtension SaveTexture: " + tex->Describe() +
                                    " is neither a render texture nor a CPU texture; " + path + " is not saved");
    }

    const std::string folder = CheckAndCreateDir(path);
    const std::string fileName = std::to_string(index) + (retriable ? "" : "r") + "-[" + std::to_string(cpu->width()) +
                                 "*" + std::to_string(cpu->height()) + "]-" + FileNamePart(path);
    const std::string fullPath = Join(folder, fileName);

    const std::vector<std::uint8_t> bytes = TextureEncoding::EncodeToPNG(*cpu);
    if (bytes.empty()) {
        if (!retriable) {
            ZRLogger::Log("IOExtension save texture to " + path + ", can not read bytes");
            return std::nullopt;
        }
        std::shared_ptr<RenderTexture> target = TextureEncoding::DrawIntoTemporary(tex, tex->width(), tex->height());
        std::optional<std::string> result;
        try {
            // By now saveIndex has moved on: if the first attempt took 7, the retry is written as
            // 8r and the next dump also takes 8, with the r keeping the two names apart. Passing
            // false stops a second retry.
            result = SaveTexture(target, path, false, saveIndex);
        } catch (...) {
            RenderTexture::ReleaseTemporary(target);
            throw;
        }
        RenderTexture::ReleaseTemporary(target);
        return result;
    }
    orvik::Resources::WriteFileBytes(fullPath, bytes);
    ZRLogger::Log("IOExtension save texture to " + fullPath);
    return fullPath;
}

std::string IOExtension::SaveString(std::string_view content, const std::string& path) {
    // An absolute path replaces the root in Join, which is how SaveStringToDesktop gets its file
    // onto the desktop; GetDocumentRoot still runs and creates BasePath.
    const std::string fullPath = Join(GetDocumentRoot(), path);
    CheckAndCreateDir(fullPath);
    WriteUtf8WithBom(fullPath, content);
    return fullPath;
}

std::string IOExtension::SaveStringToDocument(std::string_view content, const std::string& path) {
    // This engine never runs inside the platform's editor, so the desktop branch is never taken.
    return SaveString(content, path);
}

std::string IOExtension::SaveStringToDesktop(std::string_view content, const std::string& relPath) {
    return SaveString(content, Join(GetDesktopDir(), relPath));
}

std::string IOExtension::SaveToPath(std::string_view text, const std::string& fullPath) {
    CheckAndCreateDir(fullPath);
    WriteUtf8WithBom(fullPath, text);
    return fullPath;
}

void IOExtension::SaveBlit(const std::shared_ptr<orvik::gpu::Texture>& texture, const std::string& fileName) {
    using namespace orvik::gpu;
    if (!EnableSave || !texture) return;
    const std::int64_t width = texture->width();
    const std::int64_t height = texture->height();
    if (width <= 3000) {
        SaveTextureToDocument(texture, "blit/" + fileName);
        return;
    }
    // A 4000x3000 texture becomes 2560x1920 and fits the 3000 limit on the next call. An 8000x2000
    // one becomes 7680x1920, still too wide, so the recursion shrinks it again to 1920x480 and the
    // name gains a second prefix: a turns into mini-mini-a-8000-7680.
    const int w = static_cast<int>(height > 1920 ? width * 1920 / height : 1920);
    const int h = static_cast<int>(height > 1920 ? 1920 : height * 1920 / width);
    std::shared_ptr<RenderTexture> target = TextureEncoding::DrawIntoTemporary(texture, w, h);
    try {
        SaveBlit(target, "mini-" + fileName + "-" + std::to_string(width));
    } catch (...) {
        RenderTexture::ReleaseTemporary(target);
        throw;
    }
    RenderTexture::ReleaseTemporary(target);
}

std::string IOExtension::GetDocumentRoot() {
    const std::string root = Join(BasePath, IO_ROOT);
    CheckAndCreateDir(root);
    return root;
}

std::string IOExtension::GetDesktopDir() {
    const char* home = std::getenv("HOME");
    const fs::path desktop = (home && *home) ? fs::path(home) / "Desktop" : fs::temp_directory_path() / "Desktop";
    const std::string dir = Join(desktop.string(), IO_ROOT);
    CheckAndCreateDir(dir);
    return dir;
}

std::string IOExtension::CheckAndCreateDir(const std::string& path) {
    const std::optional<std::string> dir = COMDirectory::GetDirectoryName(path);
    if (!dir || dir->empty()) throw InvalidDataError("IOExtension " + path + "不是一个目录");
    std::error_code ec;
    // An error in the check counts as "not a directory", so create_directories, which throws,
    // reports the real problem.
    if (!fs::is_directory(*dir, ec)) fs::create_directories(*dir);
    return *dir;
}
