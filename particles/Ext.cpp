/*
 * Fits one size inside another with its aspect kept, and draws a unit quad whose mesh is built
 * once and then shared by every DrawQuad call.
 */
#include "particles/Ext.h"

using orvik::Vector2;
using orvik::Vector3;

Vector2 Ext::CalculateMinSizeWithTargetSize(const Vector2& currentSize, const Vector2& targetSize, bool normalize) {
    float w = targetSize.x;
    float h = currentSize.y * targetSize.x / currentSize.x;
    // A 100 x 200 picture in a 100 x 100 target starts as w 100, h 200, which is too tall, so it
    // becomes 50 x 100, or (0.5, 1) normalised.
    if (h > targetSize.y) {
        h = targetSize.y;
        w = currentSize.x * targetSize.y / currentSize.y;
    }
    if (normalize) return Vector2(w / targetSize.x, h / targetSize.y);
    return Vector2(w, h);
}

void Ext::DrawQuad(orvik::gpu::CommandBuffer& commandBuffer, const orvik::Matrix4x4& matrix,
                   std::shared_ptr<orvik::gpu::Material> material, const orvik::gpu::MaterialPropertyBlock* propertyBlock) {
    if (!mQuadMesh) mQuadMesh = CreateQuadMesh();
    commandBuffer.DrawMesh(mQuadMesh, matrix, std::move(material), 0, 0, propertyBlock);
}

std::shared_ptr<orvik::gpu::Mesh> Ext::CreateQuadMesh() {
    auto mesh = orvik::gpu::Mesh::Create("quad");
    mesh->SetVertices({Vector3(-0.5f, -0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f),
                       Vector3(0.5f, -0.5f, 0.0f)});
    mesh->SetUVs({Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 0.0f)});
    // Both triangles wind the same way, so the normals computed from them agree.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
