/*
 * Draws a layer's picture as a flat quad turned in space, and keeps the quad's mesh between frames
 * so that later draws can reuse it. A draw starts in DoBlit, which takes the layer and canvas
 * sizes from CardSizes, asks the cache for a mesh of those sizes and hands it to DrawCard with the
 * three matrices. On a miss the cache goes from the corner points to vertices, texture coordinates
 * and triangle indices, then to a GPU mesh. The enlargement factor fangda ties the steps together:
 * it sets the canvas size the host is asked for and how far the texture coordinates are pulled in.
 */
#include "effects/library/cat8_mesh/ETRayMeshCache.h"

#include <stdexcept>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include <utility>

namespace ET {

std::string ETRayMeshCache::Key(const orvik::Vector2Int& orgSize, const orvik::Vector2Int& expandSize,
                                std::int32_t scaleX, std::int32_t scaleY) {
    return std::to_string(orgSize.x) + std::to_string(orgSize.y) + std::to_string(expandSize.x) +
           std::to_string(expandSize.y) + std::to_string(scaleX) + std::to_string(scaleY);
}

// The order matters: Build reads the points row by row, so the two at -h/2 form row 0 and the two
// at h/2 row 1. Four points are enough for a 2 x 2 grid and no larger one.
std::vector<orvik::Vector2> ETRayMeshCache::alynsis(const orvik::Vector2Int& orgSize,
                                                    const orvik::Vector2Int& /*expandSize*/) {
    // Converting before halving keeps half pixels: a width of 1081 gives -540.5 and 540.5.
    const float w = static_cast<float>(orgSize.x), h = static_cast<float>(orgSize.y);
    return {{-w / 2.0f, -h / 2.0f}, {w / 2.0f, -h / 2.0f}, {-w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}};
}

std::shared_ptr<orvik::gpu::Mesh> ETRayMeshCache::Build(const std::vector<orvik::Vector2>& innX, std::int32_t mesh_X,
                                                        std::int32_t mesh_Y, Layout layout, float pull) {
    // With a single row or column, X - 1 or Y - 1 would be 0, and the texture coordinates below
    // divide by both.
    if (mesh_X < 2 || mesh_Y < 2)
        throw std::invalid_argument("ETRayMeshCache::Build: a grid needs at least 2 x 2 vertices, got " +
                                    std::to_string(mesh_X) + " x " + std::to_string(mesh_Y));
    const std::size_t X = static_cast<std::size_t>(mesh_X), Y = static_cast<std::size_t>(mesh_Y);
    // Extra points are allowed and ignored; too few would make the vertex loop read past the end.
    if (innX.size() < X * Y)
        throw std::invalid_argument("ETRayMeshCache::Build: " + std::to_string(innX.size()) + " points for a " +
                                    std::to_string(mesh_X) + " x " + std::to_string(mesh_Y) + " grid");
    const bool card = layout == Layout::Card;

    std::vector<orvik::Vector3> vertices;
    vertices.reserve(X * Y);
    // Card negates y here and flips v below, so the two cancel out. For 1080 x 1920 the first
    // corner becomes (-540, 960) with v = 1 in Card and stays (-540, -960) with v = 0 in Grid: in
    // both, the edge at y = 960 has v = 1.
    for (std::size_t index = 0; index < X * Y; ++index)
        vertices.emplace_back(innX[index].x, card ? -innX[index].y : innX[index].y, 0.0f);

    std::vector<orvik::Vector2> uvs;
    uvs.reserve(X * Y);
    for (std::size_t i = 0; i < Y; ++i)
        for (std::size_t j = 0; j < X; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(X - 1);
            const float t = static_cast<float>(i) / static_cast<float>(Y - 1);
            const float v = card ? 1.0f - t : t;
            // With pull = 1.5, u = 0 becomes 1/6 and u = 1 becomes 5/6, a span of 1 / 1.5 around
            // the centre. pull must not be 0.
            uvs.emplace_back((u - 0.5f) / pull + 0.5f, (v - 0.5f) / pull + 0.5f);
        }

    return MakeMesh("ETRayMeshCache", std::move(vertices), std::move(uvs), GridTriangles(X, Y, layout));
}

// Needs X and Y of at least 1, since the unsigned X - 1 and Y - 1 would wrap around at 0; Build
// has already checked for 2.
std::vector<std::uint32_t> ETRayMeshCache::GridTriangles(std::size_t X, std::size_t Y, Layout layout) {
    const bool card = layout == Layout::Card;
    std::vector<std::uint32_t> triangles;
    triangles.reserve((X - 1) * (Y - 1) * 6);
    const auto x = static_cast<std::uint32_t>(X);
    for (std::size_t i = 0; i + 1 < Y; ++i)
        for (std::size_t j = 0; j + 1 < X; ++j) {
            // v is the cell's corner in row i, column j; v + x lies one row further on. Card's
            // negated y mirrors the grid, so its index order is reversed to keep the same facing.
            // A 2 x 2 grid gives 1, 2, 0, 1, 3, 2 in Card and 1, 0, 2, 1, 2, 3 in Grid.
            const auto v = static_cast<std::uint32_t>(i * X + j);
            if (card)
                for (const std::uint32_t k : {v + 1, v + x, v, v + 1, v + x + 1, v + x}) triangles.push_back(k);
            else
                for (const std::uint32_t k : {v + 1, v, v + x, v + 1, v + x, v + x + 1}) triangles.push_back(k);
        }
    return triangles;
}

std::shared_ptr<orvik::gpu::Mesh> ETRayMeshCache::MakeMesh(const std::string& name, std::vector<orvik::Vector3> vertices,
                                                           std::vector<orvik::Vector2> uvs,
                                                           std::vector<std::uint32_t> triangles) {
    auto mesh = orvik::gpu::Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles), 0);
    // Normals are worked out from the triangles, so this has to follow SetVertices and
    // SetTriangles.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

const ETRayMeshCache::MeshKeyValue& ETRayMeshCache::GetMesh(const orvik::Vector2Int& orgSize,
                                                            const orvik::Vector2Int& expandSize, std::int32_t scaleX,
                                                            std::int32_t scaleY, Layout layout, float pull) {
    // Shared by the cache miss and the rebuild below. It records the sizes and grid beside the
    // mesh, because the key text alone cannot tell them apart.
    const auto build = [&](const std::string&) {
        MeshKeyValue entry;
        entry.mesh = Build(alynsis(orgSize, expandSize), scaleX, scaleY, layout, pull);
        entry.orgSize = orgSize;
        entry.expandSize = expandSize;
        entry.scaleX = scaleX;
        entry.scaleY = scaleY;
        return entry;
    };
    const std::string key = Key(orgSize, expandSize, scaleX, scaleY);
    MeshKeyValue& entry = cacheKeyValue.GetParam(key, build);
    const bool same = entry.orgSize.x == orgSize.x && entry.orgSize.y == orgSize.y &&
                      entry.expandSize.x == expandSize.x && entry.expandSize.y == expandSize.y &&
                      entry.scaleX == scaleX && entry.scaleY == scaleY;
    if (!same) {
        // Built in full before the entry is touched: if Build throws, the old mesh and its sizes
        // still match each other.
        MeshKeyValue rebuilt = build(key);
        entry = std::move(rebuilt);  // the old mesh goes with the entry's last reference
    }
    // The reference points into the cache, so use it before the next GetMesh or Clear.
    return entry;
}

void ETRayMeshCache::Clear() {
    cacheKeyValue.Clear([](auto& entry) {
        entry.second.mesh.reset();
    });
}

namespace ray_card {

Sizes CardSizes(const ETEffect& effect, bool layerCanvas, const orvik::gpu::Texture& output, const std::string& who) {
    Sizes s;
    s.orgSize = s.expandSize = orvik::Vector2Int(output.width(), output.height());
    // Starting from the output's size leaves a usable answer when there is no record. With one, a
    // 1080 x 1920 layer enlarged 1.5 times gives orgSize 1080 x 1920 and expandSize 1620 x 2880.
    if (layerCanvas) {
        if (const auto record = effect.ExpandSize()) {
            s.orgSize = record->privExpandedSize;
            s.expandSize = record->expandedSize;
        }
    }
    ETDebug::Assert(s.orgSize.x > 0 && s.orgSize.y > 0 && s.expandSize.x > 0 && s.expandSize.y > 0, [&] {
        return who + " 画布尺寸无效 orgSize=" + std::to_string(s.orgSize.x) + "x" + std::to_string(s.orgSize.y) +
               " expandSize=" + std::to_string(s.expandSize.x) + "x" + std::to_string(s.expandSize.y);
    });
    return s;
}

// Takes the enlarged canvas, whereas Projection takes the layer's own size. The 46 degrees must
// stay equal in both, or the quad no longer fits the canvas.
orvik::Matrix4x4 View(const orvik::Vector2Int& expandSize) {
    return CameraMatrixCOPY::GetViewMatrix(
        orvik::Vector3(0, 0, 0), orvik::Vector3(0, 0, 0), 46.0f,
        orvik::Vector2(static_cast<float>(expandSize.x), static_cast<float>(expandSize.y)));
}

orvik::Matrix4x4 Projection(const orvik::Vector2Int& orgSize) {
    // The casts avoid integer division, which would turn 1080 / 1920 into 0 instead of 0.5625.
    return CameraMatrixCOPY::GetProjectionMatrix(46.0f, static_cast<float>(orgSize.x) / static_cast<float>(orgSize.y),
                                                 0.001f, 10000.0f);
}

// rotation.w is not used.
orvik::Matrix4x4 Model(const orvik::Vector4& rotation) {
    return CameraMatrixCOPY::TRS(orvik::Vector3(0, 0, 0), orvik::Vector3(rotation.x, rotation.y, rotation.z),
                                 orvik::Vector3(1, 1, 1));
}

void DrawCard(ETEffect& effect, const ETEffect::RenderTexturePtr& target, const std::shared_ptr<orvik::gpu::Mesh>& mesh,
              const orvik::Matrix4x4& model, const orvik::Matrix4x4& view, const orvik::Matrix4x4& projection,
              bool matricesFirst) {
    // Checked before anything is recorded, so a failure leaves the session's command list as it
    // was.
    const ETEffect::MaterialPtr material = effect.GetMaterial();
    if (!material)
        throw std::runtime_error("效果 key=" + effect.EffectName() + ": the effect has no material (released?)");
    const std::shared_ptr<ETRenderSession> session = effect.RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    // Without a session, or with one that has no list, the draw gets a list of its own.
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETRayMeshCache");
    if (matricesFirst) cb->SetViewProjectionMatrices(view, projection);
    cb->SetRenderTarget(target);
    // Must follow SetRenderTarget, since a clear acts on the target that is bound.
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    if (!matricesFirst) cb->SetViewProjectionMatrices(view, projection);
    cb->DrawMesh(mesh, model, material, 0, 0, effect.GetPropertyBlock().get());
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
}

}  // namespace ray_card

ETEffectParamList ETRayCardEffect::CardParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "旋转");
    return list;
}

// DoBlit uses the answer twice, for the source of the sizes and for the pull, so the two stay in
// step.
bool ETRayCardEffect::IsRorGR() const {
    const ETClipType type = LayerType();
    return type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer;
}

// For 1080 x 1920 at 1.5 this gives 1620 x 2880; an odd width of 1081 gives 1621.5, rounded up to
// 1622.
orvik::Vector2Int ETRayMeshEffect::ExpandResourceLayer(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, fangda);
}

ETRenderStatus ETRayCardEffect::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi, const RenderTexturePtr& output,
                                       std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Comes first because CardSizes below dereferences output.
    ETDebug::Assert(output != nullptr, [this] { return m_tag + " 没有输出纹理"; });
    prepareEffectZoneInfo(nrfi);
    const orvik::Vector4 r = GetMatVector(ETShaderFactory::P_Rotation);
    const bool layerCanvas = IsRorGR();
    const ray_card::Sizes s = ray_card::CardSizes(*this, layerCanvas, *output, m_tag);
    // The 2 x 2 grid matches the four corners from alynsis. The pull is the same fangda that
    // enlarged the canvas, so the quad samples the part holding the layer's picture; other layers
    // use 1 and sample the whole input.
    const ETRayMeshCache::MeshKeyValue& entry =
        cacheKeyValue.GetMesh(s.orgSize, s.expandSize, 2, 2, m_layout, layerCanvas ? fangda : 1.0f);
    ray_card::DrawCard(*this, output, entry.mesh, ray_card::Model(r), ray_card::View(s.expandSize),
                       ray_card::Projection(s.orgSize));
    // ext may be empty, and calling it unchecked would then fail; the label is just "[P.0]" in
    // that case.
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    return ETRenderStatus::Rendered;
}

}  // namespace ET
