#pragma once
// Font assets of the distance-field text engine: a glyph font (a TrueType file rendered glyph by
// glyph into 8-bit atlas pages of 1024 x 1024) and an emoji font (a folder of pictures named by
// their emoji text). The factory (ZR_TextFontFactory) creates and shares them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonts/FontEngine.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ZR_Text {

using ZR_Glyph = orvik::fonts::Glyph;
using ZR_FaceInfo = orvik::fonts::FaceInfo;

// The code points of one atlas page. The asset keeps each list at a fixed address (the current
// page's list is `m_CacheUnicode`), so a page's list stays live while glyphs are added to it.
using ZR_PageUnicodes = std::vector<uint32_t>;

class ZR_FontAssetBase {
public:
    virtual ~ZR_FontAssetBase() = default;

    orvik::Vector2Int atlasSize{0, 0};
    std::string fontName;  // the display name: file name, or an emoji folder's own name
    ZR_FaceInfo faceInfo;
    std::string fontPath;
    int fontPointSize = 0;
    std::map<uint32_t, ZR_Glyph> m_GlyphLookUp;
    // Pages in creation order: each page's code-point list and its texture.
    std::vector<std::pair<std::shared_ptr<ZR_PageUnicodes>, std::shared_ptr<orvik::gpu::Texture2D>>>
        unicodeAtlasLookup;

    virtual std::vector<ZR_Glyph> GetCharacterGlyphs(const std::vector<uint32_t>& unicodes) { return {}; }
    virtual void LoadFont() = 0;
    virtual std::pair<bool, ZR_Glyph> GetCharacter(uint32_t unicode, const std::u16string& unicodeHex) = 0;
    virtual void Clear() = 0;

    // Makes this font's face the rasteriser's loaded face; false (and an error line) on failure.
    bool LoadFontFace();

    // Whether this is an emoji font.
    virtual bool IsEmoji() const = 0;

    // The factory's cache key of this asset (kind and full path).
    std::string m_CacheKey;
};

}  // namespace ZR_Text
