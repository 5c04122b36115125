#pragma once
// ZR_CharacterFontAsset: a TrueType glyph font whose glyphs are rendered on demand as distance
// fields into 1024 x 1024 atlas pages.
#include <cstddef>

#include "text/ZR_FontAssetBase.h"

namespace ZR_Text {

class ZR_CharacterFontAsset : public ZR_FontAssetBase {
public:
    ZR_CharacterFontAsset(const std::string& path, int pointSize);

    orvik::fonts::GlyphRenderMode m_defaultGlyphRenderMode = orvik::fonts::GlyphRenderMode::SDFAA;
    std::vector<orvik::fonts::GlyphRect> m_freeGlyphRects;
    std::vector<orvik::fonts::GlyphRect> m_usedGlyphRects;
    std::shared_ptr<orvik::gpu::Texture2D> m_CurAtlasTex;
    std::shared_ptr<ZR_PageUnicodes> m_CacheUnicode;  // the current page's list
    int m_MinAtlasCellCount = 0;
    // The most pages one font opens (16 MiB of 8-bit pages). Distance fields cost time by their
    // area, so this also bounds the rendering one font does: a glyph that does not fit once the
    // font holds this many pages is missing, and so is every glyph with pixels not yet on a page.
    static constexpr std::size_t kMaxAtlasPages = 16;
    bool m_AtlasFull = false;

    std::vector<ZR_Glyph> GetCharacterGlyphs(const std::vector<uint32_t>& unicodes) override;
    void LoadFont() override;
    // The font's face must be the loaded face. `unicodeHex` is ignored.
    std::pair<bool, ZR_Glyph> GetCharacter(uint32_t unicode, const std::u16string& unicodeHex = {}) override;
    void Clear() override;
    bool IsEmoji() const override { return false; }

private:
    void OpenPage(const std::string& name);
    bool AddGlyph(uint32_t glyphIndex, ZR_Glyph& glyph);
    void ResetRects();
};

}  // namespace ZR_Text
