#pragma once
// ETEffect_4_135_7_directionblur: the one-direction Gaussian blur along _Angle with a 5-tap kernel, scaled to
// the input's size like the 4_0 engines and enlarging the canvas (ETOrientedDirectionBlur.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_135_directionblur/ETOrientedDirectionBlur.h"

namespace ET {

class ETEffect_4_135_7_directionblur final : public ETOrientedGaussDirectionBlur {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
