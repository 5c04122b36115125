#pragma once
// ZR_TextFactory: the static entry of the text engine. It makes a renderer with its own core for
// a text and its fonts, keeps every pair, and releases one pair or all of them. The factory owns
// the cores; callers hold the renderers. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextRenderer.h"

namespace ZR_Text {

class ZR_TextFactory {
public:
    ZR_TextFactory() = delete;

    static inline std::map<std::shared_ptr<ZR_TextRenderer>, std::shared_ptr<ZR_TextCore>> m_CacheText;

    // A new renderer whose core has loaded the fonts and translated and laid out the text
    // (centre aligned); its errors name the text layer `layerGuid`. `fallbackFontPaths` joins the fallback files with "|". A failure raised
    // while the core takes its values caches nothing and releases what the core took.
    static std::shared_ptr<ZR_TextRenderer> Get(const std::string& textContent, const std::string& fontPath,
                                                const std::string& fallbackFontPaths, const std::string& emojiFilePath,
                                                int renderFontSize, int loadFontSize, std::string_view layerGuid = {});
    // The same, fitted into a default box size with a padding (left, right, top, bottom).
    static std::shared_ptr<ZR_TextRenderer> Get(const std::string& textContent, const std::string& fontPath,
                                                const std::string& fallbackFontPaths, const std::string& emojiFilePath,
                                                int renderFontSize, int loadFontSize, orvik::Vector2 defaultSize,
                                                orvik::Vector4 defaultPadding, std::string_view layerGuid = {});
    // Clears a cached renderer with its core and forgets the pair; anything else is ignored.
    static void Delete(const std::shared_ptr<ZR_TextRenderer>& renderer);
    // Clears every cached pair, empties the cache, the text mesh pool and the shader cache.
    static void Clear();

private:
    static std::shared_ptr<ZR_TextRenderer> Make(const std::string& textContent, const std::string& fontPath,
                                                 const std::string& fallbackFontPaths,
                                                 const std::string& emojiFilePath, int renderFontSize,
                                                 int loadFontSize, const orvik::Vector2* defaultSize,
                                                 const orvik::Vector4* defaultPadding, std::string_view layerGuid);
};

}  // namespace ZR_Text
