#pragma once
// ZR_TextMesh: the quads of many characters packed into one runtime mesh.
//
// Quad q uses vertices 4q .. 4q+3 (corner order bottom-left, top-left, top-right, bottom-right)
// and the triangles (4q, 4q+1, 4q+2), (4q+2, 4q+3, 4q). Beside positions and colours a vertex
// carries four coordinate channels: the atlas coordinates, the scale channel (x 0 left / 1
// right, y the signed glyph scale), and the quad's (smallest, largest) u and v. A mesh holds at
// most kMaxQuads quads, so that its vertex indices stay below 65536.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZR_Text {

class ZR_TextMesh {
public:
    static constexpr int kMaxQuads = 0x3FFF;

    ZR_TextMesh(int quadCount, const std::string& name);
    ZR_TextMesh(const ZR_TextMesh&) = delete;
    ZR_TextMesh& operator=(const ZR_TextMesh&) = delete;

    // Arrays of min(quadCount, kMaxQuads) zero quads in the default colour; positions, atlas
    // coordinates and indices are set on the runtime mesh.
    void GeneratedData(int quadCount);
    // Clears the runtime mesh, then generates the arrays anew.
    void Resize(int quadCount);
    int quadCount() const { return static_cast<int>(m_Vertices.size() / 4); }

    void SetVertices(int quad, const std::array<orvik::Vector3, 4>& vertices);
    void SetVertices(int quad, const std::vector<orvik::Vector3>& vertices);
    // Also writes the quad's u and v ranges into the third and fourth channels.
    void SetUVs(int quad, const std::vector<orvik::Vector2>& uvs);
    void SetUV2s(int quad, const std::vector<orvik::Vector2>& uvs);
    void SetColors(int quad, const std::vector<orvik::Color>& colors);
    void SetColors(int quad, const orvik::Color& color);

    // Uploads every array to the runtime mesh (dynamic) and returns it; none after Clear. The
    // arrays go to the runtime mesh only when they differ from the last ones it was given.
    std::shared_ptr<orvik::gpu::Mesh> mesh();
    // Puts every quad back to the zero quad in the default colour, keeping the quad count and
    // the runtime mesh as they are.
    void ResetQuads();
    // Destroys the runtime mesh at once (as far as this mesh holds it) and forgets it.
    void Clear();

    std::shared_ptr<orvik::gpu::Mesh> m_Mesh;
    std::vector<orvik::Vector3> m_Vertices;
    std::vector<orvik::Vector2> m_UVs0, m_UVs2, m_UVs3, m_UVs4;
    std::vector<orvik::Color> m_Colors;
    orvik::Color m_DefaultColor{1, 1, 1, 1};

private:
    // The arrays as last given to the runtime mesh; invalid after it was cleared or regenerated.
    struct Uploaded {
        bool valid = false;
        std::vector<orvik::Vector3> vertices;
        std::vector<orvik::Vector2> uvs0, uvs2, uvs3, uvs4;
        std::vector<orvik::Color> colors;
    };
    bool SameAsUploaded() const;
    Uploaded m_Uploaded;
};

}  // namespace ZR_Text
