/*
 * Hands out shared font assets, one per kind and normalised path, and counts how many users each
 * has. Get checks the path, loads the face for a font file, then either raises the count of a
 * cached asset or makes a new one with a count of 1. Each successful Get needs one matching
 * Delete, and the last Delete clears the asset. The asset map and the count map share their keys
 * and must change together.
 */
#include "text/ZR_TextFontFactory.h"

#include <filesystem>
#include <system_error>

#include "platform/fonts/FontEngine.h"
#include "text/ZR_CharacterFontAsset.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path) {
    // The error_code overload does not throw on a failed lookup; the result is then false, the
    // same as for a missing file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string ZR_TextFontFactory::CacheKey(const std::string& fontPath, bool isEmoji) {
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(fontPath), ec);
    if (ec) full = fs::path(fontPath);
    // Normalising works on the text alone and does not follow symbolic links. For an emoji folder,
    // "/a/b/../faces/" becomes "/a/faces/", then loses its final slash and gives "emoji:/a/faces".
    // The size test in the loop keeps a bare "/" intact.
    std::string text = full.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return (isEmoji ? "emoji:" : "font:") + text;
}

std::shared_ptr<ZR_FontAssetBase> ZR_TextFontFactory::Get(const std::string& fontPath, int fontSize, bool isEmoji,
                                                          const std::string& title, std::string_view layerGuid) {
    if (fontPath.empty()) {
        ZR_TextUtilities::TextLogError(title + "加载字体包失败，资源路径为空");
        return nullptr;
    }
    if (!isEmoji) {
        if (!IsFile(fontPath)) {
            ZR_TextUtilities::TextLogError(title + "加载字体包失败，请检查资源路径:" + fontPath);
            return nullptr;
        }
        // Runs before the cache lookup, so the face is loaded for a cached font too, and a failure
        // here returns null without changing its count.
        const int error = orvik::fonts::FontEngine::LoadFontFace(fontPath, fontSize);
        if (error != orvik::fonts::FontEngine::kSuccess) {
            ZR_TextUtilities::TextLogError(title + "加载字体包失败，错误代码:" + std::to_string(error));
            return nullptr;
        }
    } else if (!IsFolder(fontPath)) {
        ZR_TextUtilities::TextLogError(title + "加载表情资源失败，请检查表情文件根目录:" + fontPath);
        return nullptr;
    }

    const std::string key = CacheKey(fontPath, isEmoji);
    // The size is not part of the key: a hit returns the existing asset whatever fontSize is asked
    // for.
    if (auto it = m_CacheFonts.find(key); it != m_CacheFonts.end() && it->second) {
        ++m_ReferenceCount[key];
        return it->second;
    }
    // Removes an entry whose pointer is null, together with its count; for a new key both erases
    // do nothing.
    m_CacheFonts.erase(key);
    m_ReferenceCount.erase(key);
    std::shared_ptr<ZR_FontAssetBase> asset;
    if (isEmoji)
        asset = std::make_shared<ZR_SpriteFontAsset>(fontPath, fontSize, layerGuid);
    else
        asset = std::make_shared<ZR_CharacterFontAsset>(fontPath, fontSize);
    asset->fontName = ZR_TextUtilities::GetFontName(fontPath, isEmoji);
    // Delete finds the entry through this key, so it must equal the map key.
    asset->m_CacheKey = key;
    m_CacheFonts[key] = asset;
    m_ReferenceCount[key] = 1;
    return asset;
}

void ZR_TextFontFactory::Delete(const std::shared_ptr<ZR_FontAssetBase>& asset) {
    if (!asset) return;
    auto it = m_CacheFonts.find(asset->m_CacheKey);
    // Comparing the pointers matters after Clear: an old asset may carry the key of a newer one,
    // whose count must not drop.
    if (it == m_CacheFonts.end() || it->second != asset) return;
    const int count = --m_ReferenceCount[asset->m_CacheKey];
    if (count <= 0) {
        // Copied because the asset may not outlive the first erase, while the second still needs
        // the key.
        const std::string key = asset->m_CacheKey;
        asset->Clear();
        m_CacheFonts.erase(key);
        m_ReferenceCount.erase(key);
    }
}

// Ignores the counts. A Delete that arrives afterwards finds no entry and does nothing.
void ZR_TextFontFactory::Clear() {
    for (auto& [key, asset] : m_CacheFonts)
        if (asset) asset->Clear();
    m_CacheFonts.clear();
    m_ReferenceCount.clear();
    orvik::fonts::FontEngine::DestroyFontEngine();
}

bool ZR_TextFontFactory::CheckFontPathValid(const std::string& path, bool isDirectory) {
    if (path.empty()) return false;
    return isDirectory ? IsFolder(path) : IsFile(path);
}

}  // namespace ZR_Text
