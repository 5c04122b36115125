/*
 * Presents the reflection centre as two sliders and leaves the drawing to a cached child effect.
 * Picture, angle and mode go to the child as they are set, while the two centre numbers wait in
 * this effect's own material until the draw joins them into one vector. The setters and the draw
 * must therefore reach the same child, or values set earlier would be missing from the picture.
 */
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_1_aeMirror.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_8_1_aeMirror::GetEffectDescription() { return "<1_8_1>[AE][镜像拆XY]"; }
std::int32_t ETEffect_1_8_1_aeMirror::GetVersion() { return 20220105; }

ETEffectParamList ETEffect_1_8_1_aeMirror::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "1", "反射中心-X轴", CreateSliderStyle(-2.5, 3.5));
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "反射中心-Y轴", CreateSliderStyle(-2.5, 3.5));
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "反射角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "是否复制背景:0-不复制,1-复制");
    return list;
}

std::shared_ptr<ETEffect> ETEffect_1_8_1_aeMirror::GetEffect() { return GetOrCreateCacheEffect("1_8_0", "1_8_0"); }

void ETEffect_1_8_1_aeMirror::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                 const TexturePtr& value, const std::string& name) {
    GetEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_1_8_1_aeMirror::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    GetEffect()->SetupIntegerValue(key, shaderID, value);
}

void ETEffect_1_8_1_aeMirror::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // The child's schema has no separate anchor rows, so these two are kept here for DoBlit to
    // read back. The base call is qualified because an unqualified one would enter this override
    // again.
    if (shaderID == F::P_AnchorX || shaderID == F::P_AnchorY)
        ETEffect::SetupDoubleValue(key, shaderID, value);
    else
        GetEffect()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_8_1_aeMirror::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const auto child = GetEffect();
    // Joining at draw time lets the two numbers be set in either order, and changing one keeps the
    // other: 0.25 and 0.75 give (0.25, 0.75, 0, 0). The aspect ratio is not set here because the
    // child's DoBlit works it out from the same output.
    child->SetupVector4Value(F::S_Center, F::P_Center,
                             orvik::Vector4{GetMatFloat(F::P_AnchorX), GetMatFloat(F::P_AnchorY), 0.0f, 0.0f});
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_8_1_aeMirror);

}  // namespace ET
