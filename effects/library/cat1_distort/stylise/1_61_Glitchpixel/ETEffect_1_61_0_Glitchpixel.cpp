/*
 * Turns one input picture into a glitched one with two shader draws per blit and publishes the
 * effect's parameter schema to the registry. InitEffect has to run first, because it connects the
 * speed integrator to its keyframes. DoBlit then asks the integrator for the current frame, sends
 * the resulting progress to the material and chains the passes through a temporary texture.
 */
#include "effects/library/cat1_distort/stylise/1_61_Glitchpixel/ETEffect_1_61_0_Glitchpixel.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_61_0_Glitchpixel::GetEffectDescription() { return "<1_61_0>[MX故障像素]"; }
std::int32_t ETEffect_1_61_0_Glitchpixel::GetVersion() { return 20240704; }

ETEffectParamList ETEffect_1_61_0_Glitchpixel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Repeat", ETParamType::Int, "0", "回弹");
    AddParamDesc(list, "_ProgressA", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 5));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "偏移", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_ProgressR", ETParamType::Double, "0.08", "R", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_ProgressG", ETParamType::Double, "0.07", "G", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "0", "B", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "2", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(0, 360));
    return list;
}

void ETEffect_1_61_0_Glitchpixel::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>(ETShaderFactory::S_Speed); });
    ETEffect::InitEffect();
}

void ETEffect_1_61_0_Glitchpixel::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The divisor is 180 / pi, so 90 reaches the shader as about 1.5708.
    if (key == ETShaderFactory::S_Rotation) value /= 57.29577951308232;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_61_0_Glitchpixel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float travelled = static_cast<float>(_speedHelper.GetParam(nrfi, tpf()));
    // "_Offset" is read back from the material, so it must be set there before the blit. At 30 fps
    // with speed 2 and offset 3, frame 30 gives 3 + 30 x 2 / 30 = 5.
    SetupDoubleValue(F::S_Progress, F::P_Progress, static_cast<double>(GetMatFloat(F::P_Offset) + travelled));
    const RenderTexturePtr blocks = GetTemporary(output->width(), output->height());
    ETEffect::DoBlit(rfi, nrfi, blocks, 1, ext);
    // Rebinding has to wait until pass 1 is drawn: pass 1 reads the source picture through this
    // same key and would otherwise sample its own target.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, blocks, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(blocks);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_61_0_Glitchpixel);

}  // namespace ET
