#pragma once
// ETEffect_1_6_3_wave: the wave warp of a chosen shape; height and width mapped into pixels and fractions of the
// longer side, the clip time in "_TimeDate" (ETWaveClipTimeBase).
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

class ETEffect_1_6_3_wave final : public ETWaveClipTimeBase {
public:
    ETEffect_1_6_3_wave() : ETWaveClipTimeBase(false) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
