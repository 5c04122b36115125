#pragma once
// ETEffect_1_6_7_wave: as 1_6_6, with the direction turned into radians twice (a turn of at most about
// 4.7 degrees over the whole slider).
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

class ETEffect_1_6_7_wave final : public ETWavePhaseAngleBase {
public:
    ETEffect_1_6_7_wave() : ETWavePhaseAngleBase(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
