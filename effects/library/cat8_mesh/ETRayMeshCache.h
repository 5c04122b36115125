#pragma once
// ETRayMeshCache: the quad meshes of the card-like mesh effects (3D ray, ray card, grid laser,
// shards laser), one per layer size, built on first use and kept until the effect clears them.
//
// The quad has the layer's own size (orgSize), centred at the origin in the plane z = 0, and is
// looked at through the mesh camera on the enlarged canvas (expandSize). Its texture coordinates
// may be pulled toward the centre by a factor f, u' = (u - 0.5) / f + 0.5 (likewise v), so that
// they pick the central 1 / f of an enlarged input, where the host layer put the unenlarged
// picture; f = 1 leaves them at 0 to 1.
//
// Cache key: the decimal texts of orgSize.x, orgSize.y, expandSize.x, expandSize.y, then the grid
// counts, with no separators ("108019201620288022" for 1080 x 1920 on 1620 x 2880 with a 2 x 2
// grid). Such a text can stand for two sizes (10801 x 920 reads the same as 1080 x 1920), so an
// entry keeps the sizes and grid it was built for, and a hit on an entry built for others
// rebuilds it in place rather than drawing the other size's mesh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/ETEffectParamCacheHelper.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETRayMeshCache {
public:
    // One cached mesh with the sizes and grid it was built for.
    struct MeshKeyValue {
        std::shared_ptr<orvik::gpu::Mesh> mesh;
        orvik::Vector2Int orgSize, expandSize;
        std::int32_t scaleX = 0, scaleY = 0;
    };

    // How the grid is laid out.
    //  Card: vertices (x, -y, 0), v = 1 - i / (Y - 1), each quad's indices
    //        v + 1, v + X, v, v + 1, v + X + 1, v + X.
    //  Grid: vertices (x, y, 0), v = i / (Y - 1), each quad's indices
    //        v + 1, v, v + X, v + 1, v + X, v + X + 1.
    // For the 2 x 2 grid both give the same quad with the same mapping and winding.
    enum class Layout { Card, Grid };

    // The key text of the sizes and grid (above).
    static std::string Key(const orvik::Vector2Int& orgSize, const orvik::Vector2Int& expandSize, std::int32_t scaleX,
                           std::int32_t scaleY);
    // The corners of an orgSize rectangle centred at the origin: (-w/2, -h/2), (w/2, -h/2),
    // (-w/2, h/2), (w/2, h/2). expandSize is not read.
    static std::vector<orvik::Vector2> alynsis(const orvik::Vector2Int& orgSize, const orvik::Vector2Int& expandSize);
    // A mesh_X x mesh_Y grid mesh of the points innX (row by row) in the layout, texture
    // coordinates pulled in by `pull`; normals and bounds recomputed.
    static std::shared_ptr<orvik::gpu::Mesh> Build(const std::vector<orvik::Vector2>& innX, std::int32_t mesh_X,
                                                   std::int32_t mesh_Y, Layout layout, float pull);
    // The two triangles of every cell of an X x Y grid of vertices (row by row), cell index v:
    // card (v + 1, v + X, v), (v + 1, v + X + 1, v + X); grid (v + 1, v, v + X), (v + 1, v + X, v + X + 1).
    static std::vector<std::uint32_t> GridTriangles(std::size_t X, std::size_t Y, Layout layout);
    // A mesh named `name` of the vertices, texture coordinates and triangles (sub-mesh 0), normals
    // and bounds recomputed.
    static std::shared_ptr<orvik::gpu::Mesh> MakeMesh(const std::string& name, std::vector<orvik::Vector3> vertices,
                                                      std::vector<orvik::Vector2> uvs,
                                                      std::vector<std::uint32_t> triangles);

    // The entry of the sizes and grid: cached, else built from alynsis(orgSize) and stored; an
    // entry under the same key built for other sizes or another grid is rebuilt (its old mesh
    // destroyed). Grid counts below 2 fail with std::invalid_argument.
    const MeshKeyValue& GetMesh(const orvik::Vector2Int& orgSize, const orvik::Vector2Int& expandSize,
                                std::int32_t scaleX, std::int32_t scaleY, Layout layout, float pull);
    // Destroys every cached mesh at once and empties the cache.
    void Clear();

    std::size_t Count() const { return cacheKeyValue.Count(); }
    const ETEffectParamCacheHelper<std::string, MeshKeyValue>& Entries() const { return cacheKeyValue; }

private:
    ETEffectParamCacheHelper<std::string, MeshKeyValue> cacheKeyValue;
};

// What the card effects share around the cache: where the sizes come from, the camera and the
// one recorded draw.
namespace ray_card {

struct Sizes {
    orvik::Vector2Int orgSize, expandSize;
};

// When layerCanvas holds and the host layer keeps an expand-size record: orgSize its
// privExpandedSize, expandSize its expandedSize. Otherwise (and without a record: nothing was
// enlarged) both are the output's size. Fails the assertion naming `who` when a size is not
// positive (the projection's aspect divides by orgSize.y).
Sizes CardSizes(const ETEffect& effect, bool layerCanvas, const orvik::gpu::Texture& output, const std::string& who);

// The mesh camera with zero position and rotation, 46 degrees, on the viewport expandSize.
orvik::Matrix4x4 View(const orvik::Vector2Int& expandSize);
// P(46, orgSize.x / orgSize.y, 0.001, 10000).
orvik::Matrix4x4 Projection(const orvik::Vector2Int& orgSize);
// TRS(0, rotation (degrees), 1).
orvik::Matrix4x4 Model(const orvik::Vector4& rotation);

// On the render session's command list: the target, depth and colour cleared to transparent,
// view and projection (before the target when matricesFirst), one draw of the mesh with the
// effect's material, sub-mesh 0, pass 0 and the effect's property block; then the list runs.
void DrawCard(ETEffect& effect, const ETEffect::RenderTexturePtr& target, const std::shared_ptr<orvik::gpu::Mesh>& mesh,
              const orvik::Matrix4x4& model, const orvik::Matrix4x4& view, const orvik::Matrix4x4& projection,
              bool matricesFirst = false);

}  // namespace ray_card

// ETRayMeshEffect: what every effect drawing a cached quad on the canvas enlarged by `fangda`
// (1.5) shares: the enlarged size and the cache.
class ETRayMeshEffect : public ETEffectRVAdapter {
public:
    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize x fangda, rounded up per component.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    const ETRayMeshCache& CachedMeshes() const { return cacheKeyValue; }

    float fangda = 1.5f;

protected:
    ETRayMeshCache cacheKeyValue;
};

// ETRayCardEffect: the layer's picture as a card turned in space by the Euler angles of
// "_Rotation" (degrees). One cached quad of the layer's own size is drawn through the mesh camera
// onto a canvas enlarged to 1.5 times the layer; on a resource or group layer the quad's texture
// coordinates pick the central 1 / 1.5 of the enlarged input (where the host put the picture),
// on other layers the whole input, and the quad then fills the output at zero rotation. The keys
// differ in the quad's layout (and so their shader's look).
class ETRayCardEffect : public ETRayMeshEffect {
public:
    // "_InputTex" and "_Rotation", the schema of every card key.
    static ETEffectParamList CardParameters();

    // The host layer is a resource or a group layer.
    bool IsRorGR() const;

    // Draws the card into the output through the session's command list; the pass index is not
    // read. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // `tag` ("<8_2_0>") names the key in the assertion texts.
    ETRayCardEffect(std::string tag, ETRayMeshCache::Layout layout) : m_tag(std::move(tag)), m_layout(layout) {}

private:
    std::string m_tag;
    ETRayMeshCache::Layout m_layout;
};

}  // namespace ET
