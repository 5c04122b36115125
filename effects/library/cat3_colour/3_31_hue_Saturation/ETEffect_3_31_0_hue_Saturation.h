#pragma once
// Hue, saturation and brightness shifts of the whole image ("_Type" 0) or of one hue range (red,
// yellow, green, cyan, blue, magenta) with a soft falloff; the math is in the shader's header.
// Declarative: the values go into the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_31_0_hue_Saturation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The setup of a parent: the input, the range type, the hue shift in degrees and the saturation
    // and brightness shifts (-1..1), written in this order by key.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Hue, double _Saturation, double _Brightness);
};

}  // namespace ET
