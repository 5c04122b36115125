/*
 * Turns a polyline into a flat triangle strip and records it for drawing. The point setters only
 * change the stored positions; no geometry is kept in step with them. Draw() bakes the points as
 * they stand at that moment into a new mesh, so later edits show up only in a later Draw().
 * BakeMesh() makes one pass for length fractions, which drive both width and u, and a second pass
 * for the vertices.
 */
#include "platform/runtime/LineRenderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace orvik {
namespace {

Vector3 UnitOrZero(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vector3(v.x / length, v.y / length, v.z / length) : Vector3(0, 0, 0);
}

void RequireIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count)
        throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " outside [0, " +
                                std::to_string(count) + ")");
}

}  // namespace

// The sign is tested before the cast because a negative int converted to size_t would become a
// huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0u); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    RequireIndex(index, positionCount(), "LineRenderer::SetPosition");
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    RequireIndex(index, positionCount(), "LineRenderer::GetPosition");
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::BakeMesh(gpu::Mesh& mesh) const {
    // Clearing comes before the point count check so that a reused mesh does not keep its old
    // strip when there is nothing to draw.
    mesh.Clear();
    const size_t n = positions_.size();
    if (n < 2) return;

    // Length fractions of the points.
    std::vector<float> fraction(n, 0.0f);
    float total = 0.0f;
    for (size_t k = 1; k < n; ++k) {
        const Vector3 d = positions_[k] - positions_[k - 1];
        total += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        fraction[k] = total;
    }
    // Points (0,0,0), (3,0,0), (3,1,0) have a total of 4 and fractions 0, 0.75, 1. When all points
    // coincide the total is 0, so the index is used instead of dividing by zero: three points get
    // 0, 0.5, 1.
    for (size_t k = 0; k < n; ++k)
        fraction[k] = total > 0.0f ? fraction[k] / total : static_cast<float>(k) / static_cast<float>(n - 1);

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve(2 * n);
    uvs.reserve(2 * n);
    Vector3 normal(0, 1, 0);
    for (size_t k = 0; k < n; ++k) {
        Vector3 direction;
        // Unit vectors are summed at an inner point so that a long segment does not outweigh a
        // short one: a turn from +x to +y gives (1, 1, 0) whatever the lengths.
        if (k == 0) direction = positions_[1] - positions_[0];
        else if (k == n - 1) direction = positions_[k] - positions_[k - 1];
        else direction = UnitOrZero(positions_[k] - positions_[k - 1]) + UnitOrZero(positions_[k + 1] - positions_[k]);
        const Vector3 inPlane = UnitOrZero(Vector3(-direction.y, direction.x, 0.0f));
        // A direction along z only, or an exact reversal whose unit vectors cancel, has no
        // in-plane normal, so the last usable one carries over and the strip keeps its width
        // there.
        if (inPlane.x != 0.0f || inPlane.y != 0.0f) normal = inPlane;
        const float width = startWidth + (endWidth - startWidth) * fraction[k];
        const Vector3 half = normal * (width * 0.5f);
        vertices.push_back(positions_[k] + half);
        vertices.push_back(positions_[k] - half);
        uvs.emplace_back(fraction[k], 1.0f);
        uvs.emplace_back(fraction[k], 0.0f);
    }
    std::vector<uint32_t> triangles;
    triangles.reserve(6 * (n - 1));
    for (uint32_t k = 0; k + 1 < n; ++k) {
        const uint32_t a = 2 * k;
        triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
}

void LineRenderer::Draw(gpu::CommandBuffer& commands, const Matrix4x4& matrix) {
    if (!material || positions_.size() < 2) return;
    // A fresh mesh per draw: the list holds it until it runs, so a later draw cannot change it.
    drawMesh_ = gpu::Mesh::Create("LineRenderer");
    BakeMesh(*drawMesh_);
    commands.DrawMesh(drawMesh_, matrix, material);
}

}  // namespace orvik
