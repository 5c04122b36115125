/*
 * Renders glyphs into atlas pages when they are first asked for and remembers those with pixels by
 * code point. GetCharacter answers from m_GlyphLookUp or adds the glyph to the current page, and
 * may open another page when the add fails. The free and used rectangles describe the current page
 * alone, so OpenPage, the texture reset and ResetRects go together. Glyph queries go to the shared
 * FontEngine, so this font's face must be the loaded one.
 */
#include "text/ZR_CharacterFontAsset.h"

#include <cmath>

#include "common/ZRLogger.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace fe = orvik::fonts::FontEngine;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;

namespace {

constexpr int kAtlas = 1024;

// Whether the glyph's cell (its whole-pixel box and the padding on every side) fits the free area
// of an empty page.
bool FitsAnEmptyPage(const ZR_Glyph& glyph) {
    // The extra 1 matches the page rectangle of ResetRects, which is kAtlas - 1 wide. A padding of
    // 4, say, would leave 1024 - 1 - 8 = 1015 pixels, and a width of 1015.6 would still fit once
    // floored.
    const float free = static_cast<float>(kAtlas - 1 - 2 * ZR_TextUtilities::characterPadding);
    return std::floor(glyph.metrics.width) <= free && std::floor(glyph.metrics.height) <= free;
}

std::string Number(float v) { return ZRLogger::Format(v); }

}  // namespace

ZR_CharacterFontAsset::ZR_CharacterFontAsset(const std::string& path, int pointSize) {
    fontPath = path;
    fontPointSize = pointSize;
    atlasSize = {kAtlas, kAtlas};
    // The page must exist before LoadFont, which resizes its texture; if the face fails to load,
    // the texture stays 1 x 1.
    OpenPage(ZR_TextUtilities::GetFontName(path, false) + "-0");
    // A cell is taken as the point size plus 36 pixels: size 92 gives 1024 / 128 = 8 per side, so
    // 64 cells. From size 989 up the result is 0.
    const int cells = pointSize + 36 > 0 ? kAtlas / (pointSize + 36) : 0;
    m_MinAtlasCellCount = cells * cells;
    ResetRects();
    LoadFont();
}

void ZR_CharacterFontAsset::OpenPage(const std::string& name) {
    m_CurAtlasTex = Texture2D::Create(1, 1, TextureFormat::R8, name);
    m_CacheUnicode = std::make_shared<ZR_PageUnicodes>();
    // The entry shares its list with m_CacheUnicode, so code points added later show up here too.
    unicodeAtlasLookup.emplace_back(m_CacheUnicode, m_CurAtlasTex);
}

void ZR_CharacterFontAsset::ResetRects() {
    m_freeGlyphRects = {orvik::fonts::GlyphRect{0, 0, kAtlas - 1, kAtlas - 1}};
    m_usedGlyphRects.clear();
}

void ZR_CharacterFontAsset::LoadFont() {
    if (LoadFontFace()) fe::ResetAtlasTexture(*m_CurAtlasTex, kAtlas, kAtlas);
}

bool ZR_CharacterFontAsset::AddGlyph(uint32_t glyphIndex, ZR_Glyph& glyph) {
    return fe::TryAddGlyphToTexture(glyphIndex, ZR_TextUtilities::characterPadding,
                                    orvik::fonts::GlyphPackingMode::BestShortSideFit, m_freeGlyphRects,
                                    m_usedGlyphRects, m_defaultGlyphRenderMode, *m_CurAtlasTex, glyph);
}

std::pair<bool, ZR_Glyph> ZR_CharacterFontAsset::GetCharacter(uint32_t unicode, const std::u16string&) {
    const uint32_t index = fe::GetGlyphIndex(unicode);
    // Index 0 means the face has no such glyph. This runs before the cache lookup, so even a
    // cached code point depends on the loaded face.
    if (index == 0) return {false, ZR_Glyph{}};
    if (auto it = m_GlyphLookUp.find(unicode); it != m_GlyphLookUp.end()) return {true, it->second};

    auto zeroSized = [&](const ZR_Glyph& g) {
        ZR_TextUtilities::TextLog("从字体包" + fontName + ",加载" + ZR_TextUtilities::CodePointText(unicode) + "字符的宽/高有误,w:" +
                                  Number(g.metrics.width) + " h:" + Number(g.metrics.height));
    };
    // A glyph that no page could hold is missing without rendering it and without opening pages
    // for it (at the largest sizes the minimum cell count is 0, so each lookup would open one).
    // Once the atlas is full, so is every glyph with pixels; one without (a space) keeps its advance.
    if (ZR_Glyph probe; fe::TryGetGlyphWithIndexValue(index, probe)) {
        if (!FitsAnEmptyPage(probe)) return {false, ZR_Glyph{}};
        if (m_AtlasFull && probe.metrics.width != 0 && probe.metrics.height != 0) return {false, ZR_Glyph{}};
    }

    ZR_Glyph glyph;
    if (AddGlyph(index, glyph)) {
        if (glyph.metrics.width != 0 && glyph.metrics.height != 0) {
            m_CacheUnicode->push_back(unicode);
            m_GlyphLookUp[unicode] = glyph;
            return {true, glyph};
        }
        // Reported as not found, yet with its metrics, so the caller can still read the advance.
        // It is not cached.
        zeroSized(glyph);
        return {false, glyph};
    }
    // With fewer glyphs than the minimum the page does not count as full, so the failure is put
    // down to the glyph and no page is opened.
    if (static_cast<int>(m_CacheUnicode->size()) < m_MinAtlasCellCount) return {false, ZR_Glyph{}};
    if (unicodeAtlasLookup.size() >= kMaxAtlasPages) {
        m_AtlasFull = true;
        ZR_TextUtilities::TextLogError("the glyph atlas of the font '" +
                                       (fontName.empty() ? ZR_TextUtilities::GetFontName(fontPath, false) : fontName) +
                                       "' is full: " + std::to_string(kMaxAtlasPages) + " pages of " +
                                       std::to_string(kAtlas) + " x " + std::to_string(kAtlas) +
                                       " are the most one font holds; '" + ZR_TextUtilities::CodePointText(unicode) +
                                       "' and the other glyphs not yet on a page are not drawn");
        return {false, ZR_Glyph{}};
    }

    OpenPage(ZR_TextUtilities::GetFontName(fontPath, false) + "-" + std::to_string(unicodeAtlasLookup.size() + 1));
    fe::ResetAtlasTexture(*m_CurAtlasTex, kAtlas, kAtlas);
    // Earlier pages keep their textures and lists but take no more glyphs, as the rectangles now
    // describe the new page.
    ResetRects();
    if (!AddGlyph(index, glyph)) return {false, ZR_Glyph{}};
    if (glyph.metrics.width != 0 && glyph.metrics.height != 0) {
        m_CacheUnicode->push_back(unicode);
        m_GlyphLookUp[unicode] = glyph;
        return {true, glyph};
    }
    zeroSized(glyph);
    return {false, ZR_Glyph{}};
}

std::vector<ZR_Glyph> ZR_CharacterFontAsset::GetCharacterGlyphs(const std::vector<uint32_t>& unicodes) {
    // Results line up with the input; a code point without a glyph leaves a default entry. Only
    // metrics are read and no atlas page is touched.
    std::vector<ZR_Glyph> out(unicodes.size());
    for (size_t i = 0; i < unicodes.size(); ++i) {
        const uint32_t index = fe::GetGlyphIndex(unicodes[i]);
        if (index == 0) continue;
        ZR_Glyph g;
        if (fe::TryGetGlyphWithIndexValue(index, g)) out[i] = g;
    }
    return out;
}

void ZR_CharacterFontAsset::Clear() {
    unicodeAtlasLookup.clear();  // the page textures go with their last reference
    m_GlyphLookUp.clear();
    m_CurAtlasTex.reset();
    m_CacheUnicode.reset();
    // Left true, it would go on refusing glyphs with pixels after the pages are gone.
    m_AtlasFull = false;
}

}  // namespace ZR_Text
