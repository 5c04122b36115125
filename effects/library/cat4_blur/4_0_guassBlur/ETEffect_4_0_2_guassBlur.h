#pragma once
// ETEffect_4_0_2_guassBlur: the separable 7-tap Gaussian engine scaled to the frame, with a radius
// factor (ETGuassBlurBases.h, ETGuassBlurEngine.h). Values come from its own material: _InputTex,
// _Mode (0 horizontal, 1 vertical, 2 both), _Intensity, _Iterations, _Radius, _BlurImageSize.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"

namespace ET {

class ETEffect_4_0_2_guassBlur final : public ETGuassBlurRadiusEngine {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    bool TemporariesWithinInput() const override { return false; }
    std::int32_t TapPairs() const override { return 3; }
};

}  // namespace ET
