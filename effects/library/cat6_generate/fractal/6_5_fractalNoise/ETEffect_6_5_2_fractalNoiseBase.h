#pragma once
// ETEffect_6_5_2_fractalNoiseBase: fractal cloud noise in one pass with separate x and y scale;
// the shader takes the anchor as the "_Anchor" vector. SetupParams sets every parameter at once.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_2_fractalNoiseBase final : public ETFractalNoisePlainBase {
public:
    ETEffect_6_5_2_fractalNoiseBase() : ETFractalNoisePlainBase(false) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes the arguments in this order, each through the setter of its type ("_InputTex" as a
    // texture input without a name; "_Iterations" through the complexity curve).
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, std::int32_t _Fade, std::int32_t _Invert,
                     double _Contrast, double _Brightness, double _Rotation, double _Scale,
                     const orvik::Vector4& _ScaleNext, const orvik::Vector4& _Anchor, std::int32_t _Mode,
                     double _Iterations, double _Evolution);
};

}  // namespace ET
