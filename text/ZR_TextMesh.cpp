#include "text/ZR_TextMesh.h"

#include <algorithm>
#include <cstdint>

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;

namespace ZR_Text {

ZR_TextMesh::ZR_TextMesh(int quadCount, const std::string& name) : m_Mesh(orvik::gpu::Mesh::Create(name)) {
    GeneratedData(quadCount);
}

void ZR_TextMesh::GeneratedData(int quadCount) {
    const size_t quads = static_cast<size_t>(std::clamp(quadCount, 0, kMaxQuads));
    const size_t n = quads * 4;
    m_Vertices.assign(n, Vector3(0, 0, 0));
    m_UVs0.assign(n, Vector2(0, 0));
    m_UVs2.assign(n, Vector2(0, 0));
    m_UVs3.assign(n, Vector2(0, 0));
    m_UVs4.assign(n, Vector2(0, 0));
    m_Colors.assign(n, m_DefaultColor);
    std::vector<uint32_t> indices(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const auto v = static_cast<uint32_t>(q * 4);
        uint32_t* t = &indices[q * 6];
        t[0] = v; t[1] = v + 1; t[2] = v + 2;
        t[3] = v + 2; t[4] = v + 3; t[5] = v;
    }
    if (!m_Mesh) return;
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetUVs(m_UVs0);
    m_Mesh->SetTriangles(std::move(indices));
}

void ZR_TextMesh::Resize(int quadCount) {
    if (m_Mesh) m_Mesh->Clear();
    GeneratedData(quadCount);
}

void ZR_TextMesh::SetVertices(int quad, const std::array<Vector3, 4>& vertices) {
    std::copy(vertices.begin(), vertices.end(), m_Vertices.begin() + quad * 4);
}

void ZR_TextMesh::SetVertices(int quad, const std::vector<Vector3>& vertices) {
    std::copy_n(vertices.begin(), 4, m_Vertices.begin() + quad * 4);
}

void ZR_TextMesh::SetUVs(int quad, const std::vector<Vector2>& uvs) {
    float uMin = uvs[0].x, uMax = uvs[0].x, vMin = uvs[0].y, vMax = uvs[0].y;
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, uvs[i].x);
        uMax = std::max(uMax, uvs[i].x);
        vMin = std::min(vMin, uvs[i].y);
        vMax = std::max(vMax, uvs[i].y);
    }
    for (int i = 0; i < 4; ++i) {
        m_UVs0[quad * 4 + i] = uvs[i];
        m_UVs3[quad * 4 + i] = {uMin, uMax};
        m_UVs4[quad * 4 + i] = {vMin, vMax};
    }
}

void ZR_TextMesh::SetUV2s(int quad, const std::vector<Vector2>& uvs) {
    std::copy_n(uvs.begin(), 4, m_UVs2.begin() + quad * 4);
}

void ZR_TextMesh::SetColors(int quad, const std::vector<Color>& colors) {
    std::copy_n(colors.begin(), 4, m_Colors.begin() + quad * 4);
}

void ZR_TextMesh::SetColors(int quad, const Color& color) {
    std::fill_n(m_Colors.begin() + quad * 4, 4, color);
}

std::shared_ptr<orvik::gpu::Mesh> ZR_TextMesh::mesh() {
    if (!m_Mesh) return nullptr;
    m_Mesh->MarkDynamic();
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetUVs(m_UVs0);
    m_Mesh->SetUV1s(m_UVs2);
    m_Mesh->SetUV2s(m_UVs3);
    m_Mesh->SetUV3s(m_UVs4);
    m_Mesh->SetColors(m_Colors);
    m_Mesh->RecalculateBounds();
    return m_Mesh;
}

void ZR_TextMesh::Clear() { m_Mesh.reset(); }

}  // namespace ZR_Text
