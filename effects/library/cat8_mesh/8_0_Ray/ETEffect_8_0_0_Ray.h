#pragma once
// ETEffect_8_0_0_Ray: the layer's picture as a card turned in space by the Euler angles of
// "_Rotation" (degrees), drawn through the mesh camera onto a canvas enlarged to 1.5 times the
// layer; the card is shaded with a hexagonal pattern ("_InputTex1", made once by the child
// 5_29_0 into a persistent texture of the root shared by every 3D ray under it) and noise.
//
// Sizes: on a resource layer with an expand-size record the quad has the layer's own size
// (privExpandedSize) on the enlarged canvas (expandedSize); elsewhere both are the output's. The
// quad's texture coordinates pick the central 1 / 1.5 of the input except on vector layers.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat5_key/5_29_HexagonalArray/ETHexagonalArrayEffect.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ET {

class ETEffect_8_0_0_Ray final : public ETRayMeshEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The pattern (once), then the card into the output through the session's command list; the
    // pass index is not read. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Destroys every cached mesh, the base behaviour, then frees the pattern texture.
    void DoClear() override;

    // The hexagonal-array child (cached under "5_29_0"); another class fails with std::bad_cast.
    std::shared_ptr<ETEffect_5_29_0_HexagonalArray> effect5_29_0();

    const RenderTexturePtr& PatternTexture() const { return _texIn1; }

    const std::string _texIn1Key = "8_0_0__texIn1";

private:
    void RenderPattern();

    RenderTexturePtr _texIn1;
};

}  // namespace ET
