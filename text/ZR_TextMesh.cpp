/*
 * Collects the vertex data of many quads in plain arrays and passes them to one runtime mesh on
 * request. GeneratedData sizes the arrays and writes the triangles, the setters overwrite the four
 * entries of one quad, and mesh() uploads the arrays if they differ from the snapshot of the last
 * upload. The setters do not check their arguments: the quad must lie in 0 to quadCount() - 1, and
 * a vector must hold at least four entries.
 */
#include "text/ZR_TextMesh.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;

namespace ZR_Text {

ZR_TextMesh::ZR_TextMesh(int quadCount, const std::string& name) : m_Mesh(orvik::gpu::Mesh::Create(name)) {
    GeneratedData(quadCount);
}

namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Compares bytes, not values: 0.0 and -0.0 count as different, which costs one more upload.
    // The test for empty arrays keeps null pointers away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void ZR_TextMesh::GeneratedData(int quadCount) {
    // Only positions, atlas coordinates and triangles are set below, so the next mesh() call has
    // to upload all the channels.
    m_Uploaded.valid = false;
    // A negative count becomes 0. The largest count, 16383 quads, has 65532 vertices and a highest
    // index of 65531.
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
        // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6, 6, 7, 4.
        const auto v = static_cast<uint32_t>(q * 4);
        uint32_t* t = &indices[q * 6];
        t[0] = v; t[1] = v + 1; t[2] = v + 2;
        t[3] = v + 2; t[4] = v + 3; t[5] = v;
    }
    if (!m_Mesh) return;
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetUVs(m_UVs0);
    // The triangles depend only on the quad count, so mesh() does not send them again.
    m_Mesh->SetTriangles(std::move(indices));
}

// A zero quad has no area and so draws nothing. The upload snapshot stays valid: refilling the
// arrays with the same data leads to no new upload.
void ZR_TextMesh::ResetQuads() {
    std::fill(m_Vertices.begin(), m_Vertices.end(), Vector3(0, 0, 0));
    std::fill(m_UVs0.begin(), m_UVs0.end(), Vector2(0, 0));
    std::fill(m_UVs2.begin(), m_UVs2.end(), Vector2(0, 0));
    std::fill(m_UVs3.begin(), m_UVs3.end(), Vector2(0, 0));
    std::fill(m_UVs4.begin(), m_UVs4.end(), Vector2(0, 0));
    std::fill(m_Colors.begin(), m_Colors.end(), m_DefaultColor);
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
        // All four corners get the same ranges, so interpolation across the quad leaves them
        // constant. Corners with u values 0.1, 0.1, 0.3, 0.3 each store (0.1, 0.3).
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

bool ZR_TextMesh::SameAsUploaded() const {
    const Uploaded& u = m_Uploaded;
    return u.valid && SameBytes(u.vertices, m_Vertices) && SameBytes(u.uvs0, m_UVs0) && SameBytes(u.uvs2, m_UVs2) &&
           SameBytes(u.uvs3, m_UVs3) && SameBytes(u.uvs4, m_UVs4) && SameBytes(u.colors, m_Colors);
}

std::shared_ptr<orvik::gpu::Mesh> ZR_TextMesh::mesh() {
    if (!m_Mesh) return nullptr;
    // An unchanged page keeps its buffers: nothing is uploaded again.
    if (SameAsUploaded()) return m_Mesh;
    m_Mesh->MarkDynamic();
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetUVs(m_UVs0);
    // The mesh's channel numbers are one lower than those in the array names: m_UVs2 goes to UV1,
    // m_UVs3 to UV2 and m_UVs4 to UV3.
    m_Mesh->SetUV1s(m_UVs2);
    m_Mesh->SetUV2s(m_UVs3);
    m_Mesh->SetUV3s(m_UVs4);
    m_Mesh->SetColors(m_Colors);
    m_Mesh->RecalculateBounds();
    // Taken after the upload as full copies, so later setter calls change only the working arrays
    // and the difference can be seen.
    m_Uploaded = {true, m_Vertices, m_UVs0, m_UVs2, m_UVs3, m_UVs4, m_Colors};
    return m_Mesh;
}

// The working arrays keep their size, so quadCount() is unchanged, but mesh() returns null from
// now on.
void ZR_TextMesh::Clear() {
    m_Mesh.reset();
    m_Uploaded = {};
}

}  // namespace ZR_Text
