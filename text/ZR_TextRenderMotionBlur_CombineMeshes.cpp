// Motion blur by one merged mesh: every page mesh is copied once per blur matrix, each copy
// transformed by its matrix, all copies in one sub-mesh, drawn once with the weight 1 / n.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/TextShaderFactory.h"
#include "text/ZR_TextRenderPasses.h"

namespace ZR_Text {

namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

// n copies of the channel one after another (empty stays empty).
template <class T>
std::vector<T> Repeated(const std::vector<T>& channel, std::size_t n) {
    std::vector<T> out;
    out.reserve(channel.size() * n);
    for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), channel.begin(), channel.end());
    return out;
}

// One mesh holding a copy of sub-mesh 0 of `mesh` per matrix, copy i moved by matrix i.
std::shared_ptr<orvik::gpu::Mesh> CombinedCopies(const orvik::gpu::Mesh& mesh, const std::vector<Matrix4x4>& matrices) {
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<uint32_t>& triangles = mesh.GetTriangles(0);
    const std::size_t n = matrices.size();

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;
    positions.reserve(vertices.size() * n);
    normals.reserve(mesh.normals().size() * n);
    indices.reserve(triangles.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Matrix4x4& m = matrices[i];
        for (const Vector3& v : vertices) positions.push_back(m.MultiplyPoint3x4(v));
        for (const Vector3& normal : mesh.normals()) normals.push_back(m.MultiplyVector(normal));
        const uint32_t base = static_cast<uint32_t>(i * vertices.size());
        for (uint32_t index : triangles) indices.push_back(base + index);
    }

    std::shared_ptr<orvik::gpu::Mesh> combined = orvik::gpu::Mesh::Create(mesh.name() + "_motionBlur");
    combined->MarkDynamic();
    combined->SetVertices(std::move(positions));
    combined->SetUVs(Repeated(mesh.uv(), n));
    combined->SetUV1s(Repeated(mesh.uv1(), n));
    combined->SetUV2s(Repeated(mesh.uv2(), n));
    combined->SetUV3s(Repeated(mesh.uv3(), n));
    combined->SetColors(Repeated(mesh.colors(), n));
    if (!normals.empty()) combined->SetNormals(std::move(normals));
    combined->SetTriangles(std::move(indices), 0);
    return combined;
}

}  // namespace

ZR_TextRenderMotionBlur_CombineMeshes::ZR_TextRenderMotionBlur_CombineMeshes() {
    // The base constructor ran its own material choice; this class draws with the iteration
    // programs.
    ZR_TextRenderMotionBlur_CombineMeshes::InitializeRenderMaterials();
}

void ZR_TextRenderMotionBlur_CombineMeshes::InitializeRenderMaterials() {
    characterMotionBlurRenderMaterial = TextShaderFactory::CreatMaterial("Text_Standard_MotionBlur_Iteration");
    emojiMotionBlurRenderMaterial = TextShaderFactory::CreatMaterial("Text_Emoji_MotionBlur_Iteration");
    renderTextMaterials = {characterMotionBlurRenderMaterial, emojiMotionBlurRenderMaterial};
}

void ZR_TextRenderMotionBlur_CombineMeshes::SetMotionBlurRenderContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                                                       const std::vector<Matrix4x4>& matrices,
                                                                       const MaterialPtr& material,
                                                                       orvik::gpu::MaterialPropertyBlock& block) {
    if (!mesh || matrices.empty()) return;
    // The command list holds the only reference to the merged mesh: it goes when the pass has
    // submitted the list (Submit empties it).
    std::shared_ptr<orvik::gpu::Mesh> combined = CombinedCopies(*mesh, matrices);
    block.SetFloat(TextShaderProperty::s_MotionBlurIntensity, 1.0f / static_cast<float>(matrices.size()));
    textCB->SetupDrawMeshContent(combined, Matrix4x4::identity, material, block, 0);
}

}  // namespace ZR_Text
