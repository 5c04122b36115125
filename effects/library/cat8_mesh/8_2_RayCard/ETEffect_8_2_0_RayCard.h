#pragma once
// ETEffect_8_2_0_RayCard: the layer's picture as a card turned in space by the Euler angles of "_Rotation"
// (degrees), shaded as a lit card. One cached quad of the layer's own size is drawn through the mesh camera onto a
// canvas enlarged to 1.5 times the layer; on a resource or group layer the quad's texture
// coordinates pick the central 1 / 1.5 of the enlarged input (where the host put the picture),
// on other layers the whole input, and the quad then fills the output at zero rotation.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ET {

class ETEffect_8_2_0_RayCard final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The host layer is a resource or a group layer.
    bool IsRorGR() const;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize x fangda, rounded up per component.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Draws the card into the output through the session's command list; the pass index is not
    // read. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Destroys every cached mesh, then the base behaviour.
    void DoClear() override;

    const ETRayMeshCache& CachedMeshes() const { return cacheKeyValue; }

    float fangda = 1.5f;

private:
    ETRayMeshCache cacheKeyValue;
};

}  // namespace ET
