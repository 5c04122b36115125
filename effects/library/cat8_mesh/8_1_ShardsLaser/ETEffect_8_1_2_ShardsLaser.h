#pragma once
// ETEffect_8_1_2_ShardsLaser: the layer's picture lit like a shiny, shattered surface turned in
// space. The cell pattern 6_7_2 of the picture ("_InputTex1") is the relief that pass 0 of the
// shader lights while the picture is drawn as a quad through the mesh camera into a float
// texture B; then either the HDR post glow 3_99_0 ("_Type" not 0) or the full-screen pass 2
// brings B into the output.
//
// "_Mode" 1 follows the layer: the quad stays untransformed and the clip transform's position,
// rotation and scale of the frame go into the ambient-sample transform ("_Position3",
// "_Scale3", "_Rotation3") and the light direction ("_Rotation1" compensated by the rotation).
// Any other mode moves, turns and stretches the quad itself by "_Position", "_Rotation" and
// "_Stretch" x "_Scale".
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat3_colour/3_99_HDRPostGlow/ETEffect_3_99_0_HDRPostGlow.h"
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETCellPatternEffect.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ET {

class ETEffect_8_1_2_ShardsLaser final : public ETRayMeshEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Cell pattern into A, the lit quad into B, then the glow or pass 2 into the output; A and B
    // are released before it returns. The pass index is not read. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Destroys every cached mesh, then the base behaviour.
    void DoClear() override;

    // The children cached under "6_7_2" and "3_99_0"; another class fails with std::bad_cast.
    std::shared_ptr<ETEffect_6_7_2_cellPattern> effect_6_7_2();
    std::shared_ptr<ETEffect_3_99_0_HDRPostGlow> effect_3_99_0();

    // The ambient-sample transform of the moved, scaled and turned layer (w: the layer width):
    // posA.xy = posM.xy x 0.01, scalA.x = scalM.x (posM.z / w + 1) cos(rotM.y) x 5,
    // scalA.y = scalM.y cos(rotM.x) x 5, rotA = -rotM.z; other components left alone.
    static void CalculateAmbientSample(float w, const orvik::Vector4& posM, const orvik::Vector4& scalM,
                                       const orvik::Vector4& rotM, orvik::Vector4& posA, orvik::Vector4& scalA,
                                       float& rotA);

    // A stretch x scale product kept away from 0: max(|s|, 0.00001) with the sign of s (0 counts
    // as positive).
    static float AwayFromZero(float s);


};

}  // namespace ET
