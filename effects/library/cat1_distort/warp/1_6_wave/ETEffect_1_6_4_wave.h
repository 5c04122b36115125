#pragma once
// ETEffect_1_6_4_wave: as 1_6_3, drawn with the motion tile switched off.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

class ETEffect_1_6_4_wave final : public ETWaveClipTimeBase {
public:
    ETEffect_1_6_4_wave() : ETWaveClipTimeBase(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
