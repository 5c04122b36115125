#pragma once
// ETEffect_6_17_0_SeascapeMX3D海景: a ray-marched 3D sea under a sky (day or night), the waves
// moving with the integrated "_Speed" ("_WaveEvolution" = distance travelled + "_Intensity"), the
// camera driven by "_Position" and "_Rotation".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_17_0_SeascapeMX3D海景 final : public ETSpeedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // With P = "_Position" and R = "_Rotation" read first: "_WaveEvolution", then "_Offset" =
    // (P.x, P.y, 0, 0), "_CamProgress" = P.z, "_CamLandscape" = R.x, "_CamPotrait" = R.y,
    // "_ProgressC" = R.z, then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
