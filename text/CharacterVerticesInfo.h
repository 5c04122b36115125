#pragma once
// CharacterVerticesInfo: the quad of one character of the text engine.
//
// Corner order everywhere: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. The base
// quad is computed from the glyph; the runtime positions are what gets drawn: equal to the base
// after a calculation or SetVertices, rotated after Rotate or OffsetToTargetCenterAndRotate.
// The line alignment moves a quad through vertexOffset, applied when the runtime positions are
// read.
#include <array>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZR_Text {

// The arrays of `count` vertices of a text mesh.
struct ZR_TextMeshVertexData {
    explicit ZR_TextMeshVertexData(int count);
    std::vector<orvik::Vector3> vertices;  // (0, 0, 0)
    std::vector<orvik::Vector2> uvs0;      // (0, 0)
    std::vector<orvik::Vector2> uvs2;      // (0, 0)
    std::vector<orvik::Color> colors;      // (0, 0, 0, 1)
};

class CharacterVerticesInfo {
public:
    using Quad = std::array<orvik::Vector3, 4>;
    using QuadUVs = std::array<orvik::Vector2, 4>;
    using QuadColors = std::array<orvik::Color, 4>;

    // What the quad needs of a glyph record: its metrics in pixels at the face's point size.
    struct GlyphMetrics {
        float width = 0, height = 0;
        float horizontalBearingX = 0, horizontalBearingY = 0;
        float horizontalAdvance = 0;
    };
    // A glyph's rectangle in atlas texels.
    struct GlyphRect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    CharacterVerticesInfo();

    orvik::Vector3 vertexOffset{0, 0, 0};
    ZR_TextMeshVertexData m_VertexData{4};
    Quad m_RuntimeVertices{};

    void Reset() { vertexOffset = {0, 0, 0}; }

    // Atlas coordinates of the glyph rectangle widened by padding and style padding.
    void CalculateUV0s(const GlyphRect& glyph, float padding, float stylePadding, float atlasWidth, float atlasHeight);
    // The scale channel: x 0 on the left corners and 1 on the right ones, y the signed scale.
    void CalculateUV2s(float boldScale);
    // The quad of a glyph at an advance, every coordinate multiplied by `scale`. `faceBaseline`
    // is the baseline of the font's face.
    void CalculateVertexs(float xAdvance, float yAdvance, float scale, float padding, float stylePadding,
                          const GlyphMetrics& metrics, float faceBaseline, bool isItalic);
    // The quad of a glyph at an advance, unscaled; a white-space character spans its advance.
    void CalculateVertexs(float xAdvance, float yAdvance, float padding, float stylePadding, const GlyphMetrics& metrics,
                          float faceBaseline, bool isItalic, bool isWhiteSpace);

    // Writes the four positions to both the base and the runtime positions.
    void SetVertices(const orvik::Vector3& bl, const orvik::Vector3& tl, const orvik::Vector3& tr,
                     const orvik::Vector3& br);
    void SetColors(const orvik::Color& bl, const orvik::Color& tl, const orvik::Color& tr, const orvik::Color& br);

    // The runtime positions, moved by the whole offset when its x or y is non-zero.
    Quad runtimeVertices() const;
    const std::vector<orvik::Vector3>& originalVertices() const { return m_VertexData.vertices; }
    const std::vector<orvik::Vector2>& uvs0() const { return m_VertexData.uvs0; }
    const std::vector<orvik::Vector2>& uvs2() const { return m_VertexData.uvs2; }
    const std::vector<orvik::Color>& colors() const { return m_VertexData.colors; }

    // Component-wise minimum and maximum of the runtime positions, without the offset.
    std::pair<orvik::Vector3, orvik::Vector3> GetMinMaxVertices() const;
    // Midpoint of runtime corners 0 and 2.
    orvik::Vector3 vertexCenter() const;

    // Runtime positions = base positions rotated by `angle` radians (counter-clockwise) about
    // the centre in the x-y plane; z unchanged.
    void Rotate(float centerX, float centerY, float angle);
    // Moves the base quad so that the midpoint of its corners 0 and 2 lies on the target, then
    // writes it rotated about the target into the runtime positions.
    void OffsetToTargetCenterAndRotate(float targetX, float targetY, float angle);

private:
    void SetBaseAndRuntime(const Quad& quad);
};

}  // namespace ZR_Text
