#pragma once
// ETEffect_3_75_2_glow: the glow with the threshold 3_34_1 and the Gaussian 4_0_3, on temporaries
// of half the output's size when its larger side exceeds 480 pixels (ETGlowBase.h). It draws
// nothing of its own.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_75_glow/ETGlowBase.h"

namespace ET {

class ETEffect_3_75_2_glow final : public ETGlowBase {
public:
    static ETEffectParamList GetParameters() { return glow::Parameters(false); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds _InputTex through the base, then sets, in this order and through this class's own
    // typed setters, _Threshold, _Mode, _GlowColors, _MidPoint, _ColorA, _ColorB, _Radius,
    // _Iterations, _Intensity and _BlendMode.
    void SetupParams(const TexturePtr& _InputTex, double _Threshold, std::int32_t _Mode, std::int32_t _GlowColors,
                     double _MidPoint, const orvik::Color& _ColorA, const orvik::Color& _ColorB, double _Radius,
                     std::int32_t _Iterations, double _Intensity, std::int32_t _BlendMode);

protected:
    const char* ThresholdKey() const override { return "3_34_1"; }
    const char* GaussKey() const override { return "4_0_3"; }
    // 1 while the larger side is below 481 pixels, else 0.5.
    double TemporaryScale(std::int32_t width, std::int32_t height) const override;
};

}  // namespace ET
