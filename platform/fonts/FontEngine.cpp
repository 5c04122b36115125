#include "platform/fonts/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

namespace orvik::fonts::FontEngine {

namespace {

struct State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;  // the file of the loaded face
    int pointSize = 0;
    int spread = 0;  // the SDF spread last set on the library
};

State& S() {
    static State s;
    return s;
}

float F26(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

bool Start() {
    State& s = S();
    if (s.library) return true;
    if (FT_Init_FreeType(&s.library) != 0) {
        s.library = nullptr;
        return false;
    }
    s.spread = 0;
    return true;
}

void DropFace() {
    State& s = S();
    if (s.face) FT_Done_Face(s.face);
    s.face = nullptr;
    s.path.clear();
    s.pointSize = 0;
}

GlyphMetrics MetricsOf(const FT_Glyph_Metrics& m) {
    return {F26(m.width), F26(m.height), F26(m.horiBearingX), F26(m.horiBearingY), F26(m.horiAdvance)};
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

}  // namespace

int LoadFontFace(const std::string& path, int pointSize) {
    if (!Start()) return static_cast<int>(FT_Err_Cannot_Open_Resource);
    // The text engine loads a font's face before every character it looks up; asking again for
    // the face already loaded keeps it instead of opening and parsing the file once per character.
    if (S().face && pointSize > 0 && S().path == path && S().pointSize == pointSize) return kSuccess;
    DropFace();
    if (pointSize <= 0) return kInvalidPointSize;
    State& s = S();
    FT_Face face = nullptr;
    FT_Error err = FT_New_Face(s.library, path.c_str(), 0, &face);
    if (err != 0) return static_cast<int>(err);
    err = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 72, 72);
    if (err != 0) {
        FT_Done_Face(face);
        return static_cast<int>(err);
    }
    s.face = face;
    s.path = path;
    s.pointSize = pointSize;
    return kSuccess;
}

bool HasLoadedFace() { return S().face != nullptr; }

FaceInfo GetFaceInfo() {
    FaceInfo info;
    const State& s = S();
    if (!s.face) return info;
    FT_Face f = s.face;
    info.familyName = f->family_name ? f->family_name : "";
    info.styleName = f->style_name ? f->style_name : "";
    info.pointSize = s.pointSize;
    const FT_Size_Metrics& m = f->size->metrics;
    info.lineHeight = F26(m.height);
    info.ascentLine = F26(m.ascender);
    info.descentLine = F26(m.descender);
    info.baseline = 0;
    if (FT_IS_SCALABLE(f)) {
        const float unitsToPixels = static_cast<float>(s.pointSize) / static_cast<float>(f->units_per_EM);
        info.underlineOffset = static_cast<float>(f->underline_position) * unitsToPixels;
        info.underlineThickness = static_cast<float>(f->underline_thickness) * unitsToPixels;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFFu) {
            info.strikethroughOffset = static_cast<float>(os2->yStrikeoutPosition) * unitsToPixels;
            info.strikethroughThickness = static_cast<float>(os2->yStrikeoutSize) * unitsToPixels;
        } else {
            info.strikethroughOffset = info.ascentLine / 4.0f;
            info.strikethroughThickness = info.underlineThickness;
        }
    }
    return info;
}

uint32_t GetGlyphIndex(uint32_t unicode) {
    const State& s = S();
    if (!s.face) return 0;
    return static_cast<uint32_t>(FT_Get_Char_Index(s.face, unicode));
}

bool TryGetGlyphWithIndexValue(uint32_t glyphIndex, Glyph& glyph) {
    glyph = {};
    const State& s = S();
    if (!s.face) return false;
    if (FT_Load_Glyph(s.face, glyphIndex, kLoadFlags) != 0) return false;
    glyph.index = glyphIndex;
    glyph.metrics = MetricsOf(s.face->glyph->metrics);
    return true;
}

bool TryAddGlyphToTexture(uint32_t glyphIndex, int padding, GlyphPackingMode packingMode,
                          std::vector<GlyphRect>& freeGlyphRects, std::vector<GlyphRect>& usedGlyphRects,
                          GlyphRenderMode renderMode, gpu::Texture2D& texture, Glyph& glyph) {
    glyph = {};
    State& s = S();
    if (!s.face) return false;
    if (FT_Load_Glyph(s.face, glyphIndex, kLoadFlags) != 0) return false;
    FT_GlyphSlot slot = s.face->glyph;
    glyph.index = glyphIndex;
    glyph.metrics = MetricsOf(slot->metrics);
    const bool hasPixels = slot->format == FT_GLYPH_FORMAT_OUTLINE ? slot->outline.n_points > 0
                                                                   : slot->metrics.width > 0 && slot->metrics.height > 0;
    if (!hasPixels || slot->metrics.width == 0 || slot->metrics.height == 0) return true;

    // A glyph whose box and padding are larger than the page can never be placed: refuse it
    // before the distance field is rendered (at thousands of points that alone takes seconds and
    // gigabytes). The rendered box is at least the metrics' whole pixels, so nothing that fits
    // is refused here.
    const long long minCellW = static_cast<long long>(slot->metrics.width >> 6) + 2LL * padding;
    const long long minCellH = static_cast<long long>(slot->metrics.height >> 6) + 2LL * padding;
    if (minCellW > texture.width() || minCellH > texture.height()) return false;

    (void)renderMode;  // the one mode: distance field, anti-aliased, no hinting
    // FreeType's SDF spread (2..32) follows the padding, so the field reaches the cell's edge.
    const int spread = std::clamp(padding, 2, 32);
    if (spread != s.spread) {
        FT_Int value = spread;
        FT_Property_Set(s.library, "sdf", "spread", &value);
        FT_Property_Set(s.library, "bsdf", "spread", &value);
        s.spread = spread;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    // The bitmap holds the glyph's pixel box grown by the spread on every side; the cell is the
    // box grown by the padding.
    const int boxW = std::max(0, bw - 2 * spread), boxH = std::max(0, bh - 2 * spread);
    const int cellW = boxW + 2 * padding, cellH = boxH + 2 * padding;
    std::vector<GlyphRect> freeCopy = freeGlyphRects;
    std::vector<GlyphRect> usedCopy = usedGlyphRects;
    GlyphRect cell;
    if (!PackRectangle(cellW, cellH, packingMode, freeCopy, usedCopy, cell)) return false;
    if (cell.x + cellW > texture.width() || cell.y + cellH > texture.height()) return false;
    freeGlyphRects = std::move(freeCopy);
    usedGlyphRects = std::move(usedCopy);

    std::vector<uint8_t> pixels = texture.GetRawTextureData();
    const int texW = texture.width();
    const int offset = padding - spread;  // 0 unless the padding was outside FreeType's range
    for (int r = 0; r < bh; ++r) {
        const int ty = cell.y + offset + (bh - 1 - r);  // bitmap rows are top-down
        if (ty < 0 || ty >= texture.height()) continue;
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int c = 0; c < bw; ++c) {
            const int tx = cell.x + offset + c;
            if (tx < 0 || tx >= texW) continue;
            pixels[static_cast<size_t>(ty) * static_cast<size_t>(texW) + static_cast<size_t>(tx)] = src[c];
        }
    }
    texture.LoadRawTextureData(pixels);
    texture.Apply();
    glyph.glyphRect = {cell.x + padding, cell.y + padding, boxW, boxH};
    return true;
}

void ResetAtlasTexture(gpu::Texture2D& texture, int width, int height) { texture.Reinitialize(width, height); }

void DestroyFontEngine() {
    State& s = S();
    DropFace();
    if (s.library) FT_Done_FreeType(s.library);
    s.library = nullptr;
    s.spread = 0;
}

}  // namespace orvik::fonts::FontEngine
