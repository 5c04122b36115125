#pragma once
// ETEffect_1_6_5_wave: as 1_6_4, and driven by other effects through SetupParams.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

class ETEffect_1_6_5_wave final : public ETWaveClipTimeBase {
public:
    ETEffect_1_6_5_wave() : ETWaveClipTimeBase(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Values in slider units, set through this class's own value operations (ETWaveSetupParams).
    void SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth, double waveSpeed,
                     double direction, double phase, std::int32_t pinning);

};

}  // namespace ET
