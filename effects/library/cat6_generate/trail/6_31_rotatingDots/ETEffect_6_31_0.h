#pragma once
// ETEffect_6_31_0_MX旋转圆点: rotating dots. "_Amount" dots of "_Color" on a ring (its x and y
// axes "_Point", the angular and radial spacing of successive dots "_Distance"), the dots growing
// from the first to the last so the ring reads as a dot with a tail; "_Scale", "_Angle",
// "_Position" and "_Stretch" place it, "_PointSize" is the largest dot's radius. No speed: the
// picture moves only as its values are keyframed. The dots go through the glow chain
// (ETGlowDotsChain.h) with the glow's intensity "_Intensity" and range "_Strength".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETGlowDotsChain.h"

namespace ET {

class ETEffect_6_31_0_MX旋转圆点 final : public ETGlowDotsChain<ETGeneratorEffect> {
public:
    using ETGlowDotsChain<ETGeneratorEffect>::ETGlowDotsChain;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;
};

}  // namespace ET
