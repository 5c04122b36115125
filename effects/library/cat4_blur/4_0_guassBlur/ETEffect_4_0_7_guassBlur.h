#pragma once
// ETEffect_4_0_7_guassBlur: the separable 5-tap Gaussian engine scaled to the frame, with a radius
// factor (ETGuassBlurBases.h, ETGuassBlurEngine.h). Values come from its own material: _InputTex,
// _Mode (0 horizontal, 1 vertical, 2 both), _Intensity, _Iterations, _Radius, _BlurImageSize.
// The temporaries take the smaller of the output and input sizes per axis.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"

namespace ET {

class ETEffect_4_0_7_guassBlur final : public ETGuassBlurRadiusEngine {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    bool TemporariesWithinInput() const override { return true; }
    std::int32_t TapPairs() const override { return 2; }
};

}  // namespace ET
