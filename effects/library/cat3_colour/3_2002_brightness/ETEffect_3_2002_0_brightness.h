#pragma once
// Brightness: each RGB channel mixed towards the darkening tone curve (_Intensity < 0) or the
// brightening one (_Intensity > 0) by |_Intensity|; the curves are built once on the CPU.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_2002_brightness/ETBrightnessCurves.h"

namespace ET {

class ETEffect_3_2002_0_brightness final : public ETBrightnessCurveBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
