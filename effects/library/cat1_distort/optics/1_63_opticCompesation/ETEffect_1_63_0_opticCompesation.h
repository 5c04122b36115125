#pragma once
// ETEffect_1_63_0_opticCompesation: an optical zoom: the picture seen through a lens of size
// "_Size", stretched by "_Scale", turned by "_Angle" and moved by "_Offset", with a radial warp
// ("_Warp"), a zoom blur ("_Strength" over "_Iterations" reads) and a colour spread ("_Spread").
// Every parameter reaches the shader unchanged.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_63_0_opticCompesation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 0 over the output, whatever pass index the caller gives.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
