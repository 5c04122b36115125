/*
 * Computes the corner positions, atlas coordinates and colours of one character's quad. Every
 * position calculation ends in SetBaseAndRuntime, which fills the base and the runtime corners
 * alike. Rotation then reads the base and writes the runtime corners, so turning a quad again
 * replaces the earlier turn instead of adding to it. The offset stays outside both sets and is
 * added to a copy when runtimeVertices is called, so bounds and centre do not include it.
 */
#include "text/CharacterVerticesInfo.h"

#include <cmath>

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;

namespace ZR_Text {

namespace {
// Horizontal shift per unit of height above the baseline: 20 units up gives a shift of 7.
constexpr float kItalicShear = 0.35f;

Vector3 RotateAbout(const Vector3& p, float cx, float cy, float cosA, float sinA) {
    const float dx = p.x - cx, dy = p.y - cy;
    return {cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA, p.z};
}
}  // namespace

ZR_TextMeshVertexData::ZR_TextMeshVertexData(int count)
    : vertices(static_cast<size_t>(count), Vector3(0, 0, 0)),
      uvs0(static_cast<size_t>(count), Vector2(0, 0)),
      uvs2(static_cast<size_t>(count), Vector2(0, 0)),
      colors(static_cast<size_t>(count), Color(0, 0, 0, 1)) {}

CharacterVerticesInfo::CharacterVerticesInfo() { m_RuntimeVertices.fill(Vector3(0, 0, 0)); }

void CharacterVerticesInfo::CalculateUV0s(const GlyphRect& glyph, float padding, float stylePadding, float atlasWidth,
                                          float atlasHeight) {
    // Padding widens the rectangle on all four sides. With x 100, width 30, padding 5, style
    // padding 1 and an atlas 1024 wide, u runs from 94/1024 to 136/1024. Both atlas sizes must be
    // non-zero, since they are divisors.
    const float grow = padding + stylePadding;
    const float uLeft = (glyph.x - grow) / atlasWidth;
    const float uRight = (glyph.x + grow + glyph.width) / atlasWidth;
    const float vBottom = (glyph.y - grow) / atlasHeight;
    const float vTop = (glyph.y + grow + glyph.height) / atlasHeight;
    auto& uv = m_VertexData.uvs0;
    uv[0] = {uLeft, vBottom};
    uv[1] = {uLeft, vTop};
    uv[2] = {uRight, vTop};
    uv[3] = {uRight, vBottom};
}

void CharacterVerticesInfo::CalculateUV2s(float boldScale) {
    auto& uv = m_VertexData.uvs2;
    uv[0] = {0, boldScale};
    uv[1] = {0, boldScale};
    uv[2] = {1, boldScale};
    uv[3] = {1, boldScale};
}

namespace {

// The quad of a glyph whose horizontal span is [left, right], before any scaling.
CharacterVerticesInfo::Quad GlyphQuad(float left, float right, float yAdvance, float padding, float stylePadding,
                                      const CharacterVerticesInfo::GlyphMetrics& m, float faceBaseline, bool isItalic) {
    // With baseline and advance 0, bearing 20, height 24 and padding 5, top is 25 and bottom is 25
    // - 10 - 24 = -9.
    const float top = faceBaseline + yAdvance + m.horizontalBearingY + padding;
    // The style padding widens the quad, not its height.
    const float bottom = top - 2.0f * padding - m.height;
    float x0 = left, x1 = left, x2 = right, x3 = right;
    if (isItalic) {
        // The shear is measured from the glyph's own baseline, without yAdvance or faceBaseline,
        // so a glyph slants equally on every line. For bearing 20, height 24, padding 5 and no
        // style padding, shearTop is 8.75, shearBottom -3.15 and adjust 5.95: the top corners move
        // by 2.8 and the bottom ones by -9.1. Left and right shift alike, which keeps the width.
        const float shearTop = (m.horizontalBearingY + padding + stylePadding) * kItalicShear;
        const float shearBottom = (m.horizontalBearingY - m.height - padding - stylePadding) * kItalicShear;
        const float adjust = (shearTop - shearBottom) * 0.5f;
        x0 = left + shearBottom - adjust;
        x1 = left + shearTop - adjust;
        x2 = right + shearTop - adjust;
        x3 = right + shearBottom - adjust;
    }
    return {Vector3(x0, bottom, 0), Vector3(x1, top, 0), Vector3(x2, top, 0), Vector3(x3, bottom, 0)};
}

}  // namespace

void CharacterVerticesInfo::CalculateVertexs(float xAdvance, float yAdvance, float scale, float padding,
                                             float stylePadding, const GlyphMetrics& metrics, float faceBaseline,
                                             bool isItalic) {
    const float left = metrics.horizontalBearingX + xAdvance - padding - stylePadding;
    const float right = left + metrics.width + 2.0f * (padding + stylePadding);
    Quad quad = GlyphQuad(left, right, yAdvance, padding, stylePadding, metrics, faceBaseline, isItalic);
    // Scaling comes last and covers the advances and the baseline too, so the caller passes those
    // unscaled.
    for (Vector3& v : quad) v = v * scale;
    SetBaseAndRuntime(quad);
}

void CharacterVerticesInfo::CalculateVertexs(float xAdvance, float yAdvance, float padding, float stylePadding,
                                             const GlyphMetrics& metrics, float faceBaseline, bool isItalic,
                                             bool isWhiteSpace) {
    float left, right;
    // Bearing, width and padding are left out here, so a space whose glyph has no width still gets
    // a quad as wide as its advance. Height and slant are computed as for other characters.
    if (isWhiteSpace) {
        left = xAdvance;
        right = xAdvance + metrics.horizontalAdvance;
    } else {
        left = metrics.horizontalBearingX + xAdvance - padding - stylePadding;
        right = left + metrics.width + 2.0f * (padding + stylePadding);
    }
    SetBaseAndRuntime(GlyphQuad(left, right, yAdvance, padding, stylePadding, metrics, faceBaseline, isItalic));
}

void CharacterVerticesInfo::SetBaseAndRuntime(const Quad& quad) {
    for (size_t i = 0; i < 4; ++i) {
        m_VertexData.vertices[i] = quad[i];
        m_RuntimeVertices[i] = quad[i];
    }
}

void CharacterVerticesInfo::SetVertices(const Vector3& bl, const Vector3& tl, const Vector3& tr, const Vector3& br) {
    SetBaseAndRuntime({bl, tl, tr, br});
}

void CharacterVerticesInfo::SetColors(const Color& bl, const Color& tl, const Color& tr, const Color& br) {
    auto& c = m_VertexData.colors;
    c[0] = bl;
    c[1] = tl;
    c[2] = tr;
    c[3] = br;
}

CharacterVerticesInfo::Quad CharacterVerticesInfo::runtimeVertices() const {
    if (vertexOffset.x == 0 && vertexOffset.y == 0) return m_RuntimeVertices;
    Quad moved = m_RuntimeVertices;
    for (Vector3& v : moved) v = v + vertexOffset;
    return moved;
}

std::pair<Vector3, Vector3> CharacterVerticesInfo::GetMinMaxVertices() const {
    // Starting from a real corner needs no sentinel values. All corners are compared because after
    // a rotation any of them can be the extreme one.
    Vector3 lo = m_RuntimeVertices[0], hi = m_RuntimeVertices[0];
    for (const Vector3& v : m_RuntimeVertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return {lo, hi};
}

// Corners 0 and 2 are opposite, so for an upright, slanted or rotated glyph quad their midpoint is
// the centre.
Vector3 CharacterVerticesInfo::vertexCenter() const { return (m_RuntimeVertices[0] + m_RuntimeVertices[2]) * 0.5f; }

void CharacterVerticesInfo::Rotate(float centerX, float centerY, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Reading the base corners means that two calls with 0.1 leave the quad turned by 0.1, not
    // 0.2.
    for (size_t i = 0; i < 4; ++i) m_RuntimeVertices[i] = RotateAbout(m_VertexData.vertices[i], centerX, centerY, c, s);
}

void CharacterVerticesInfo::OffsetToTargetCenterAndRotate(float targetX, float targetY, float angle) {
    auto& base = m_VertexData.vertices;
    const float dx = targetX - (base[0].x + base[2].x) * 0.5f;
    const float dy = targetY - (base[0].y + base[2].y) * 0.5f;
    // The base itself is moved, so a later Rotate starts from the new place. z is left alone.
    for (Vector3& v : base) {
        v.x += dx;
        v.y += dy;
    }
    Rotate(targetX, targetY, angle);
}

}  // namespace ZR_Text
