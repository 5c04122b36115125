#pragma once
// ETEffect_1_6_6_wave: the wave warp with one pass per wave shape, driven by the phase angle of the frame
// (ETWavePhaseAngleBase); the direction in radians.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

class ETEffect_1_6_6_wave : public ETWavePhaseAngleBase {
public:
    ETEffect_1_6_6_wave() : ETWavePhaseAngleBase(false) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
