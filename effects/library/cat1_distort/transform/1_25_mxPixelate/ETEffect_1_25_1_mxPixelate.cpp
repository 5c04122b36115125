/*
 * Registers a variant of the pixelate effect that has the shared rows but turns its grid the other
 * way. It draws with the program of 1_25_0, which the last line ties to this class name.
 */
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETEffect_1_25_1_mxPixelate.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_25_1_mxPixelate::GetEffectDescription() {
    return "<1_25_1>[MXPixelate][像素化][校正角度调整的方向：正为顺时针，负为逆时针]";
}
std::int32_t ETEffect_1_25_1_mxPixelate::GetVersion() { return 20220719; }

ETEffectParamList ETEffect_1_25_1_mxPixelate::GetParameters() { return ETMxPixelateRows(); }

void ETEffect_1_25_1_mxPixelate::SetupParams(const TexturePtr& _InputTex, std::int32_t _Size,
                                             const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                                             std::int32_t _Angle, double _Pattern, std::int32_t _EdgeShape) {
    // _Angle is passed on with its sign as given; negating it here as well would cancel the
    // reversal.
    SetupPixelateParams(_InputTex, _Size, _Stretch, _Offset, _Angle, _Pattern, _EdgeShape);
}

ET_REGISTER_EFFECT(ETEffect_1_25_1_mxPixelate);

// The same program as 1_25_0's, under this class's name; _Angle arrives negated (clockwise).
ET_EFFECT_SHADER_VARIANT(ETEffect_1_25_1_mxPixelate, "ETEffect_1_25_0_mxPixelate");

}  // namespace ET
