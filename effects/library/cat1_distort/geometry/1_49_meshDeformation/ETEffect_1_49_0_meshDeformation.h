#pragma once
// ETEffect_1_49_0_meshDeformation: draws the layer through a grid mesh whose vertices follow nine
// control points laid out as a 3 x 3 lattice ("_X0" … "_X8", x right and y down in the layer's
// normalised coordinates), by the similarity moving-least-squares deformation of
// ETEffectDeformationHelper; while the editor shows interaction dots ("_ShowPoint" 1 and the
// frame context's ShowUIDots), a second pass draws the control points and the deformed grid.
//
// Sizes: on a resource or group layer with an expand-size record the mesh is drawn on the
// expanded canvas E (expandedSize) and spans the layer O (privExpandedSize), its texture
// coordinates pulled into the central 1 / fangda of the enlarged input; on other layers, and
// without a record, E and O are both the output's size. The canvas itself is doubled
// (ExpandResourceLayer).
//
// Meshes are built on the CPU and cached per key (sizes, control points, grid counts and effect
// zone, each field followed by a separator) until DoClear; a repeated frame costs one lookup and
// one mesh draw through the command list of the effect's render session.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/support/ETEffectParamCacheHelper.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffectDeformationHelper.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_49_0_meshDeformation final : public ETEffectRVAdapter {
public:
    using Points = ETEffectDeformationHelper::Points;

    // One cached mesh with what the dots pass shows of it.
    struct MeshKeyValue {
        std::shared_ptr<orvik::gpu::Mesh> mesh;
        // The nine moved control points in output texture coordinates (y up).
        Points movedPoint3x3;
        // The deformed grid points in output texture coordinates (y up).
        Points testPoints;
    };

    // "_ColorGrid" holds at most this many points (two floats each).
    static constexpr std::int32_t kMaxGridPoints = 400;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The most grid columns (or rows) "_ScaleX" ("_ScaleY") may ask for: the mesh and its
    // deformation take work and memory per grid point, and the 65,536 points of a 256 x 256
    // grid are far beyond what any layer shows.
    static constexpr std::int32_t kMaxGridCount = 256;
    // The most pixels the deformation's domain (the box around the grid and the control points,
    // in pixels of the layer) may cover: twice 4096 x 4096, room for a 3840 x 2160 layer with
    // its points half a layer beyond every edge. A render whose control points lie farther off
    // the layer fails naming the effect and this limit.
    static constexpr std::int64_t kMaxDomainCells = 2LL * 4096LL * 4096LL;

    // "_ScaleX" and "_ScaleY" of 1 or less fail the assertion "[外部设置参数错误] {key} 参数必须 > 1，
    // 现在它的值是：{value}", and above kMaxGridCount the assertion "[外部设置参数错误] {key} 参数必须
    // <= 256，现在它的值是：{value}", before anything is stored; every other value as the base stores it.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize x fangda, rounded up per component.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Draws the cached (or newly built) mesh into the output, or into a temporary that the dots
    // pass then draws over into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Destroys every cached mesh and empties the cache, then the base behaviour.
    void DoClear() override;

    // The deformation of the grid (centred pixels, y down) so that it follows `moved` while
    // `reference` stays fixed: every point shifted into the non-negative quadrant, deformed in a
    // domain 15 units larger than the points' extent, and shifted back. Fails when that domain
    // covers more than kMaxDomainCells pixels.
    Points Transform_mesh(const Points& grid, const Points& moved, const Points& reference);

    // The cache key: the decimal texts of O, E, x and y of the nine points, the grid counts and
    // the zone, each followed by ",".
    static std::string MeshCacheKey(const orvik::Vector2Int& O, const orvik::Vector2Int& E, const Points& points,
                                    std::int32_t columns, std::int32_t rows, const orvik::Vector4& zone);

    const ETEffectParamCacheHelper<std::string, MeshKeyValue>& CachedMeshes() const { return cacheKeyValue; }
    const ETEffectDeformationHelper& Deformation() const { return deformation; }

    float fangda = 2.0f;

private:
    MeshKeyValue BuildEntry(const orvik::Vector2Int& O, const orvik::Vector2Int& E, const Points& moved,
                            std::int32_t columns, std::int32_t rows, bool layerCanvas);
    std::shared_ptr<orvik::gpu::Mesh> Build(const Points& deformed, std::int32_t columns, std::int32_t rows,
                                            bool layerCanvas) const;

    ETEffectDeformationHelper deformation;
    ETEffectParamCacheHelper<std::string, MeshKeyValue> cacheKeyValue;
};

}  // namespace ET
