#pragma once
// ZR_TextFontFactory: the process-wide cache of font assets with reference counts.
//
// Assets are cached by kind and full path (the absolute, normalised path of the file or folder,
// without a trailing "/"), so two fonts of the same file name in different folders, or an emoji
// folder and a font file of one name, each get their own asset. The asset's `fontName` stays the
// display name (the file name, or the emoji folder's own name) used in log lines and page names.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "text/ZR_FontAssetBase.h"

namespace ZR_Text {

class ZR_TextFontFactory {
public:
    ZR_TextFontFactory() = delete;

    static inline std::map<std::string, std::shared_ptr<ZR_FontAssetBase>> m_CacheFonts;
    static inline std::map<std::string, int> m_ReferenceCount;

    // The cached or a new asset, or nullptr after logging why. `title` prefixes the messages; the
    // errors of a new emoji folder name the text layer `layerGuid` that asked for it first.
    static std::shared_ptr<ZR_FontAssetBase> Get(const std::string& fontPath, int fontSize, bool isEmoji,
                                                 const std::string& title, std::string_view layerGuid = {});
    // Releases one reference; the last one clears the asset and drops it from the cache.
    static void Delete(const std::shared_ptr<ZR_FontAssetBase>& asset);
    // Clears every cached asset, empties the cache and releases the rasteriser's face.
    static void Clear();
    static bool CheckFontPathValid(const std::string& path, bool isDirectory);

    // The cache key of a path of the given kind.
    static std::string CacheKey(const std::string& fontPath, bool isEmoji);
};

}  // namespace ZR_Text
