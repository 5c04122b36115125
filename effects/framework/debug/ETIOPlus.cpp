#include "effects/framework/debug/ETIOPlus.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/debug/TextureEncoding.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMFile.h"
#include "common/effects/COMTextureHelper.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Resources.h"

namespace ET {
namespace etioplus_detail {

namespace fs = std::filesystem;

struct Folders {
    std::optional<std::string> tempDirRoot;
    // Normalised folders this process created; they and everything below may be cleaned.
    std::set<std::string> owned;
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::string Normalise(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path), ec);
    if (ec) full = fs::absolute(path).lexically_normal();
    std::string text = full.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string Persistent(const char* sub) {
    return (orvik::Resources::PersistentDataPath() / sub).lexically_normal().generic_string();
}

// Rejects a relative path that could leave its root.
void CheckRelative(const std::string& relPath) {
    if (relPath.find(':') != std::string::npos && relPath.find_first_of("/\\") > relPath.find(':'))
        throw std::invalid_argument("ETIOPlus: the relative path \"" + relPath + "\" names a drive or scheme");
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relPath.find_first_of("/\\", start);
        if (relPath.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            throw std::invalid_argument("ETIOPlus: the relative path \"" + relPath + "\" contains a \"..\" segment");
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Creates the folder and every missing folder above it, recording the ones created.
void CreateOwned(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path p = fs::absolute(folder).lexically_normal(); !p.empty() && !fs::exists(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder);
    for (const auto& p : missing) State().owned.insert(Normalise(p));
}

void WriteText(const fs::path& file, std::string_view text, bool bom) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("ETIOPlus: cannot open " + file.string() + " for writing");
    if (bom) out << "\xEF\xBB\xBF";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("ETIOPlus: cannot write " + file.string());
}

void SaveTexture2D(const std::string& path, const std::shared_ptr<orvik::gpu::Texture2D>& tex2D, bool isPng,
                   bool isCopyToRenderTexture) {
    if (!tex2D) {
        COMDebug::Log(COMDebug::LogType::Error, [] { return std::string("tex2D = null"); });
        return;
    }
    std::shared_ptr<orvik::gpu::Texture2D> picture = tex2D;
    if (isCopyToRenderTexture) {
        picture = COMTextureHelper::CreateTexture2D(tex2D->width(), tex2D->height(), orvik::gpu::TextureFormat::RGBA32,
                                                    false);
        COMTextureHelper::Blit(tex2D, picture);
    }
    const std::vector<std::uint8_t> bytes =
        isPng ? TextureEncoding::EncodeToPNG(*picture) : TextureEncoding::EncodeToJPG(*picture);
    if (isCopyToRenderTexture) COMTextureHelper::ReleaseTexture2D(picture);
    if (bytes.empty()) {
        COMDebug::Log(COMDebug::LogType::Error, [&] { return "bytes = null, path = " + path; });
        return;
    }
    const fs::path file(path);
    if (file.has_parent_path() && !fs::exists(file.parent_path())) CreateOwned(file.parent_path());
    orvik::Resources::WriteFileBytes(file, bytes);
    COMDebug::Log(COMDebug::LogType::Log, [&] { return "SaveToPath : " + path; });
}

}  // namespace etioplus_detail

using namespace etioplus_detail;

std::string ETIOPlus::TempDirRoot() {
    auto& state = State();
    if (!state.tempDirRoot) {
        const std::string root = Persistent(kTempDirName);
        CreateOwned(root);
        state.owned.insert(Normalise(root));  // the framework's own folder, also from earlier runs
        state.tempDirRoot = root;
    }
    return *state.tempDirRoot;
}

void ETIOPlus::TempDirRoot(const std::string& folder) {
    if (folder.empty()) throw std::invalid_argument("ETIOPlus::TempDirRoot: the folder must not be empty");
    State().tempDirRoot = folder;
}

std::string ETIOPlus::TestResourcesDirRoot() { return Persistent("TestResources"); }
std::string ETIOPlus::EffectPackagesDirRoot() { return Persistent("EffectPackages"); }
std::string ETIOPlus::CIDirRoot() { return Persistent("CI"); }
std::string ETIOPlus::SettingDirRoot() { return Persistent("Settings"); }
std::string ETIOPlus::CopyMaterialsPath() { return Persistent("CopyMaterials"); }
std::string ETIOPlus::TestMaterialsPath() { return Persistent("Test/Materials"); }

bool ETIOPlus::IsOwnedFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string path = Normalise(folder);
    for (const auto& owned : State().owned) {
        if (path == owned) return true;
        if (path.size() > owned.size() && path.compare(0, owned.size(), owned) == 0 &&
            (owned.back() == '/' || path[owned.size()] == '/'))
            return true;
    }
    return false;
}

std::string ETIOPlus::CreateDir(const std::string& dir, const std::string& relPath, bool clean) {
    std::string rel = relPath;
    while (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) rel.erase(rel.begin());
    CheckRelative(rel);
    std::string folderPart = rel;
    std::string fileName;
    const auto slash = rel.find_last_of('/');
    const std::string last = slash == std::string::npos ? rel : rel.substr(slash + 1);
    if (fs::path(last).has_extension()) {
        fileName = last;
        folderPart = slash == std::string::npos ? std::string() : rel.substr(0, slash);
    }
    const fs::path folder = folderPart.empty() ? fs::path(dir) : fs::path(dir) / folderPart;
    if (clean && fs::exists(folder) && IsOwnedFolder(folder.string())) {
        fs::remove_all(folder);
        CreateOwned(folder);
    } else if (!fs::exists(folder)) {
        CreateOwned(folder);
    }
    return fileName.empty() ? folder.generic_string() : (folder / fileName).generic_string();
}

std::string ETIOPlus::CreateTempDir(const std::string& relPath, bool clean) { return CreateDir(TempDirRoot(), relPath, clean); }
std::string ETIOPlus::CleanTempDirectory(const std::string& relDir) { return CreateTempDir(relDir, true); }
std::string ETIOPlus::CleanDirectory(const std::string& dir) { return CreateDir(dir, "", true); }
std::string ETIOPlus::CreateUnitTestDir(const std::string& relPath, bool clean) { return CreateDir(CIDirRoot(), relPath, clean); }

void ETIOPlus::SaveToTemp(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                          bool isCopyToRenderTexture) {
    SaveToPath(CreateTempDir(path, false), tex, isPng, isCopyToRenderTexture);
}

void ETIOPlus::SaveToPath(const std::string& path, const std::shared_ptr<orvik::gpu::Texture>& tex, bool isPng,
                          bool isCopyToRenderTexture) {
    if (auto tex2D = std::dynamic_pointer_cast<orvik::gpu::Texture2D>(tex)) {
        SaveTexture2D(path, tex2D, isPng, isCopyToRenderTexture);
        return;
    }
    if (auto rt = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(tex)) {
        std::shared_ptr<orvik::gpu::Texture2D> picture;
        if (rt->format() == orvik::gpu::RenderTextureFormat::R8) {
            picture = COMTextureHelper::CreateTexture2D(rt->width(), rt->height(), orvik::gpu::TextureFormat::R8, false);
            picture->LoadRawTextureData(orvik::gpu::ReadPixelsBlocking(*rt));
        } else {
            picture = TextureEncoding::ToRGBA32Texture2D(rt);
        }
        SaveTexture2D(path, picture, isPng, isCopyToRenderTexture);
        COMTextureHelper::ReleaseTexture2D(picture);
        return;
    }
    COMDebug::Log(COMDebug::LogType::Error, [&] {
        return "tex is not Texture2D and is not RenderTexture; tex = " + (tex ? tex->Describe() : std::string("null"));
    });
}

std::string ETIOPlus::SaveEffectPackage(const std::string& path, const std::string& text) {
    const std::string full = CreateDir(EffectPackagesDirRoot(), path, false);
    WriteText(full, text, true);
    return full;
}

std::string ETIOPlus::SaveTextToResource(const std::string& path, const std::string& text) {
    const std::string full = CreateDir(TestResourcesDirRoot(), path, false);
    WriteText(full, text, true);
    COMDebug::Log(COMDebug::LogType::Log, [&] { return "SaveTextToResource :" + full; });
    return full;
}

std::string ETIOPlus::SaveTextToTemp(const std::string& path, const std::string& text) {
    const std::string full = CreateDir(TempDirRoot(), path, false);
    std::error_code ec;
    fs::remove(full, ec);
    COMFile::SaveText(full, text);
    return full;
}

std::string ETIOPlus::SaveTextToPath(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::remove(path, ec);
    COMFile::SaveText(path, text);
    return path;
}

std::optional<std::string> ETIOPlus::SearchFilePath(const std::string& url) {
    std::error_code ec;
    if (fs::is_regular_file(url, ec)) return url;
    for (const std::string& root : {TestResourcesDirRoot(), TestMaterialsPath()}) {
        const std::string candidate = root + "/" + url;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void ETIOPlus::ResetForTests() {
    State().tempDirRoot.reset();
    State().owned.clear();
}

}  // namespace ET
