#pragma once
// ETEffect_6_30_0_MX圆形尾巴: circle tails. "_Point" glowing dots run round a circle (moved by
// "_Position", sized by "_Scale", turned by "_Angle", stretched by "_Stretch"), each dragging a
// tail of "_Length" that fades by "_Fade"; the run is the integrated "_Speed" plus "_CamProgress"
// written to "_Progress". The dots go through the glow chain (ETGlowDotsChain.h) with the glow's
// intensity "_Intensity" and range "_Strength".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETGlowDotsChain.h"

namespace ET {

class ETEffect_6_30_0_MX圆形尾巴 final : public ETGlowDotsChain<ETSpeedGeneratorEffect> {
public:
    using ETGlowDotsChain<ETSpeedGeneratorEffect>::ETGlowDotsChain;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;
};

}  // namespace ET
