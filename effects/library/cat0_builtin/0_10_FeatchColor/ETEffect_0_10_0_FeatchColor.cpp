/*
 * Hands the colour sampler its input, rectangle, angle and level through SetupValues, which has to
 * run before a render; the parameter list is empty, so it declares none of these values.
 */
#include "effects/library/cat0_builtin/0_10_FeatchColor/ETEffect_0_10_0_FeatchColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_10_0_FeatchColor::GetEffectDescription() {
    return "<0_10_0>[输入矩形范围 获取纹理对应区域的像素颜色]";
}
std::int32_t ETEffect_0_10_0_FeatchColor::GetVersion() { return 20230202; }
ETEffectParamList ETEffect_0_10_0_FeatchColor::GetParameters() { return {}; }

void ETEffect_0_10_0_FeatchColor::SetupValues(const RenderTexturePtr& input, const orvik::Vector4& range, float radian,
                                              std::int32_t motionTileIndex) {
    // Checked before the first setter, so a null input changes none of the stored values and
    // width() below is not reached.
    if (!input) throw std::invalid_argument("效果 key=" + EffectName() + " SetupValues: 输入纹理为空");
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, input, "");
    SetupVector4Value(ETShaderFactory::S_Range, ETShaderFactory::P_Range, range);
    // Read from the texture itself, so the size cannot disagree with the input: a 64 x 32 texture
    // gives (64, 32, 0, 0).
    SetupVector4Value(ETShaderFactory::S_InputTexSize, ETShaderFactory::P_InputTexSize,
                      orvik::Vector4(float(input->width()), float(input->height()), 0, 0));
    SetupDoubleValue(ETShaderFactory::S_Radian, ETShaderFactory::P_Radian, radian);
    SetupIntegerValue(ETShaderFactory::S_Level, ETShaderFactory::P_Level, motionTileIndex);
}

ET_REGISTER_EFFECT(ETEffect_0_10_0_FeatchColor);

}  // namespace ET
