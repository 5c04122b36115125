#pragma once
// FontEngine: the font rasteriser over FreeType.
//
// The library is started on first use and holds exactly one loaded face: every glyph-index
// lookup, metrics query and rasterisation uses the face loaded last. Sizes are set so that one
// point is one pixel; every metric is in pixels at the loaded point size (FreeType's 26.6 values
// divided by 64).
//
// Glyphs are rendered as signed distance fields (FreeType's SDF renderer, outlines loaded without
// hinting). The distance spread equals the padding asked for, so a glyph's bitmap fills its
// padded cell exactly: 128 lies on the outline, 255 is `padding` pixels inside and 0 `padding`
// pixels outside (the text shaders' gradient scale is padding + 1). Atlas rows are stored
// bottom-up like every texture of the GPU layer, so a glyph rectangle's y counts from the page's
// bottom edge.
//
// Main thread only: the loaded face is process-wide state without locks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts/GlyphPacker.h"
#include "platform/gpu/Texture.h"

namespace orvik::fonts {

// The metrics of the loaded face.
struct FaceInfo {
    std::string familyName;
    std::string styleName;
    int pointSize = 0;
    float lineHeight = 0;
    float ascentLine = 0;
    float descentLine = 0;
    float baseline = 0;
    float underlineOffset = 0;
    float underlineThickness = 0;
    float strikethroughOffset = 0;
    float strikethroughThickness = 0;
};

struct GlyphMetrics {
    float width = 0;
    float height = 0;
    float horizontalBearingX = 0;
    float horizontalBearingY = 0;
    float horizontalAdvance = 0;
    bool operator==(const GlyphMetrics&) const = default;
};

// A glyph: its index in the face, metrics and its rectangle in an atlas page (the glyph's own
// area, without the padding around it).
struct Glyph {
    uint32_t index = 0;
    GlyphMetrics metrics;
    GlyphRect glyphRect;
};

// Render modes by their codes; the text engine uses the anti-aliased distance field without
// hinting.
enum class GlyphRenderMode : int { SDFAA = 4165 };

namespace FontEngine {

// Error codes of LoadFontFace besides FreeType's own (positive) codes.
constexpr int kSuccess = 0;
constexpr int kNoFaceLoaded = -1;
constexpr int kInvalidPointSize = -2;

// Loads the face of a font file at a point size, replacing the loaded face; 0 on success, else
// FreeType's error code (a failure leaves no face loaded).
int LoadFontFace(const std::string& path, int pointSize);
// Whether a face is loaded.
bool HasLoadedFace();
// The metrics of the loaded face; all zero when none is loaded.
FaceInfo GetFaceInfo();
// The glyph index of a code point in the loaded face; 0 when it has none (or no face is loaded).
uint32_t GetGlyphIndex(uint32_t unicode);
// The glyph record of a glyph index with metrics only (nothing is rendered); false when there is
// no face or the index cannot be loaded.
bool TryGetGlyphWithIndexValue(uint32_t glyphIndex, Glyph& glyph);
// Renders a glyph into an 8-bit atlas page: its cell (bitmap plus padding on every side) is
// placed with the packer, the distance field is written and the page uploaded. A glyph without
// pixels (a space) succeeds with its metrics and an empty rectangle, packing nothing. False when
// there is no face, the index cannot be rendered, or the cell fits nowhere (lists unchanged).
bool TryAddGlyphToTexture(uint32_t glyphIndex, int padding, GlyphPackingMode packingMode,
                          std::vector<GlyphRect>& freeGlyphRects, std::vector<GlyphRect>& usedGlyphRects,
                          GlyphRenderMode renderMode, gpu::Texture2D& texture, Glyph& glyph);
// Gives an atlas page a new size with every pixel zero.
void ResetAtlasTexture(gpu::Texture2D& texture, int width, int height);
// Releases the loaded face and the library; the next call starts it again.
void DestroyFontEngine();

}  // namespace FontEngine

}  // namespace orvik::fonts
