#pragma once
// Brightness of 3_2002_0 for single-channel inputs too: an R8 render texture is adjusted as one
// grey channel (pass 0), any other render texture per RGB channel (pass 1).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_2002_brightness/ETBrightnessCurves.h"

namespace ET {

class ETEffect_3_2002_1_brightness final : public ETBrightnessCurveBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 0 for an R8 render texture bound to _InputTex, pass 1 for a render texture of any other
    // format; an input that is not a render texture fails the render.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
