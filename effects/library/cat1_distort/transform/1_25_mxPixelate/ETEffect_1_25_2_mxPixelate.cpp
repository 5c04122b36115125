/*
 * Registers another variant of the pixelate effect, with the shared rows and the program of 1_25_0
 * tied to this class name at the end.
 */
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETEffect_1_25_2_mxPixelate.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_25_2_mxPixelate::GetEffectDescription() {
    return "<1_25_2>[MXPixelate][像素化][针对<9_18_2>进行的优化]";
}
std::int32_t ETEffect_1_25_2_mxPixelate::GetVersion() { return 20240423; }

ETEffectParamList ETEffect_1_25_2_mxPixelate::GetParameters() { return ETMxPixelateRows(); }

void ETEffect_1_25_2_mxPixelate::SetupParams(const TexturePtr& _InputTex, std::int32_t _Size,
                                             const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                                             std::int32_t _Angle, double _Pattern, std::int32_t _EdgeShape) {
    // The order must match the shared setter: _Size and _Angle have the same type, as do _Stretch
    // and _Offset, so a swap would still compile.
    SetupPixelateParams(_InputTex, _Size, _Stretch, _Offset, _Angle, _Pattern, _EdgeShape);
}

ET_REGISTER_EFFECT(ETEffect_1_25_2_mxPixelate);

// The same program as 1_25_0's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_25_2_mxPixelate, "ETEffect_1_25_0_mxPixelate");

}  // namespace ET
