/*
 * Turns a glyph or an emoji picture into a four-corner quad and hands it out as a mesh. Calculate
 * writes positions and atlas coordinates into the character's vertices info, and mesh() later
 * copies that info into the one-quad mesh, so placement has to come first. Glyphs depend on the
 * font, the bold padding and the italic flag, while emoji use only their metrics, the advance, the
 * padding and the scale. After Clear the vertices info remains but there is no mesh to fill.
 */
#include "text/ZR_CharacterBase.h"

#include "platform/gpu/Mesh.h"

namespace ZR_Text {

// charCode cannot hold a code above U+FFFF: U+1F600 is kept as 0xF600, and only charCodeDecimal
// has the full value. The white-space test reads the short form.
ZR_CharacterBase::ZR_CharacterBase(uint32_t code, const ZR_Glyph& g)
    : charCodeDecimal(code),
      charCode(static_cast<char16_t>(code & 0xFFFFu)),
      glyph(g),
      verticesInfo(std::make_shared<CharacterVerticesInfo>()),
      m_TextMesh(std::make_unique<ZR_TextMesh>(1, "characterBase")) {}

// Refills the mesh on every call, so changes made to the vertices info since the last call show
// up. Index 0 is the only quad, as the mesh was created for one.
std::shared_ptr<orvik::gpu::Mesh> ZR_CharacterBase::mesh() {
    if (!m_TextMesh) return nullptr;
    const CharacterVerticesInfo& info = *verticesInfo;
    m_TextMesh->SetVertices(0, info.runtimeVertices());
    m_TextMesh->SetUVs(0, info.uvs0());
    m_TextMesh->SetUV2s(0, info.uvs2());
    m_TextMesh->SetColors(0, info.colors());
    return m_TextMesh->mesh();
}

// Empties the mesh before dropping it. A second call does nothing, and mesh() returns null from
// then on.
void ZR_CharacterBase::Clear() {
    if (m_TextMesh) m_TextMesh->Clear();
    m_TextMesh.reset();
}

namespace {

CharacterVerticesInfo::GlyphMetrics MetricsOf(const ZR_Glyph& g) {
    CharacterVerticesInfo::GlyphMetrics m;
    m.width = g.metrics.width;
    m.height = g.metrics.height;
    m.horizontalBearingX = g.metrics.horizontalBearingX;
    m.horizontalBearingY = g.metrics.horizontalBearingY;
    m.horizontalAdvance = g.metrics.horizontalAdvance;
    return m;
}

CharacterVerticesInfo::GlyphRect RectOf(const ZR_Glyph& g) {
    return {static_cast<float>(g.glyphRect.x), static_cast<float>(g.glyphRect.y),
            static_cast<float>(g.glyphRect.width), static_cast<float>(g.glyphRect.height)};
}

// The bold dilation widens the glyph by a style padding; padding and style padding together
// stay within the distance field's reach of 10 texels.
struct GlyphPadding {
    float padding;
    float stylePadding;
};

// Only bold text is capped, and the plain padding gives way, not the style padding: padding 9 with
// a dilate scale of 1 gives a style padding of 1.875, and the sum of 10.875 cuts the padding to
// 8.125.
GlyphPadding PaddingFor(float padding, float faceDilateScale, bool isBold) {
    if (!isBold) return {padding, 0.0f};
    const float stylePadding = faceDilateScale * 1.875f;
    if (stylePadding + padding > 10.0f) padding = 10.0f - stylePadding;
    return {padding, stylePadding};
}

}  // namespace

// ---- glyph characters ----------------------------------------------------------------------

ZR_NormalCharacter::ZR_NormalCharacter(uint32_t code, const ZR_Glyph& g) : ZR_CharacterBase(code, g) {}

namespace {

// The atlas coordinates and the scale channel of a glyph quad; without a font (or with an atlas
// of no size) the atlas coordinates stay as they are.
void GlyphChannels(CharacterVerticesInfo& info, const ZR_Glyph& glyph, const GlyphPadding& pad,
                   const ZR_FontAssetBase* font, float boldScale) {
    if (font && font->atlasSize.x > 0 && font->atlasSize.y > 0)
        info.CalculateUV0s(RectOf(glyph), pad.padding, pad.stylePadding, static_cast<float>(font->atlasSize.x),
                           static_cast<float>(font->atlasSize.y));
    // Written even without a font, since the scale channel needs no atlas.
    info.CalculateUV2s(boldScale);
}

}  // namespace

void ZR_NormalCharacter::Calculate(float xAdvance, float yAdvance, float padding, const ZR_FontAssetBase* font,
                                   float faceDilateScale, bool isBold, bool isItalic) {
    const float pointSize = font ? static_cast<float>(font->faceInfo.pointSize) : 0.0f;
    const float baseline = font ? font->faceInfo.baseline : 0.0f;
    const GlyphPadding pad = PaddingFor(padding, faceDilateScale, isBold);
    // The sign carries the weight: a point size of 90 gives 9 for regular and -9 for bold. Without
    // a font the magnitude is zero.
    const float boldScale = isBold ? -(pointSize * 0.1f) : pointSize * 0.1f;
    // The atlas coordinates and the corners must use the same padding pair; otherwise the quad and
    // the atlas area it shows would grow by different amounts.
    GlyphChannels(*verticesInfo, glyph, pad, font, boldScale);
    verticesInfo->CalculateVertexs(xAdvance, yAdvance, pad.padding, pad.stylePadding, MetricsOf(glyph), baseline,
                                   isItalic, isWhiteSpace());
}

void ZR_NormalCharacter::Calculate(float xAdvance, float yAdvance, float scale, float padding,
                                   const ZR_FontAssetBase* font, float faceDilateScale, bool isBold, bool isItalic) {
    const float baseline = font ? font->faceInfo.baseline : 0.0f;
    const GlyphPadding pad = PaddingFor(padding, faceDilateScale, isBold);
    // Here the scale channel is a fixed 0.1 or -0.1, without the point size, and the white-space
    // flag is not passed on.
    GlyphChannels(*verticesInfo, glyph, pad, font, isBold ? -0.1f : 0.1f);
    verticesInfo->CalculateVertexs(xAdvance, yAdvance, scale, pad.padding, pad.stylePadding, MetricsOf(glyph),
                                   baseline, isItalic);
}

// Top and bottom share one height, so the quad has no area but still spans the advance: starting
// at 5 with an advance of 12 it ends at 17.
void ZR_NormalCharacter::CalculateWhiteSpace(float xAdvance, float yAdvance) {
    const float right = xAdvance + glyph.metrics.horizontalAdvance;
    verticesInfo->SetVertices({xAdvance, yAdvance, 0}, {xAdvance, yAdvance, 0}, {right, yAdvance, 0},
                              {right, yAdvance, 0});
}

// ---- emoji characters ----------------------------------------------------------------------

ZR_EmojiCharacter::ZR_EmojiCharacter(uint32_t code, const std::u16string& emoji, const ZR_Glyph& g)
    : ZR_CharacterBase(code, g) {
    // Assigned in the body because a base-class member cannot appear in this constructor's
    // initialiser list.
    emojiChar = emoji;
}

namespace {

// The picture's quad: the glyph box widened by the padding on every side, the whole picture
// mapped onto it.
void EmojiQuad(CharacterVerticesInfo& info, const ZR_Glyph& glyph, float xAdvance, float yAdvance, float scale,
               float padding) {
    const auto& m = glyph.metrics;
    // With bearing 2, advance 10, padding 1 and width 20, left is 11 and right is 33. The advance
    // is already included, so the scale applied below moves the quad as well as resizing it.
    const float left = m.horizontalBearingX + xAdvance - padding;
    const float right = left + m.width + 2.0f * padding;
    const float top = m.horizontalBearingY + yAdvance + padding;
    const float bottom = top - (2.0f * padding + m.height);
    info.SetVertices({left * scale, bottom * scale, 0}, {left * scale, top * scale, 0},
                     {right * scale, top * scale, 0}, {right * scale, bottom * scale, 0});
    // The order must match the corners above: bottom left, top left, top right, bottom right.
    auto& uv = info.m_VertexData.uvs0;
    uv[0] = {0, 0};
    uv[1] = {0, 1};
    uv[2] = {1, 1};
    uv[3] = {1, 0};
}

}  // namespace

// The unnamed parameters are the font, dilate scale, bold and italic, none of which change a
// picture.
void ZR_EmojiCharacter::Calculate(float xAdvance, float yAdvance, float padding, const ZR_FontAssetBase*, float,
                                  bool, bool) {
    EmojiQuad(*verticesInfo, glyph, xAdvance, yAdvance, 1.0f, padding);
}

void ZR_EmojiCharacter::Calculate(float xAdvance, float yAdvance, float scale, float padding,
                                  const ZR_FontAssetBase*, float, bool, bool) {
    EmojiQuad(*verticesInfo, glyph, xAdvance, yAdvance, scale, padding);
}

}  // namespace ZR_Text
