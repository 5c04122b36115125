/*
 * Draws a picture with a fraction cut from each side, as two effects that share one parameter list
 * and one setter. SetupParams puts the texture and the four fractions into the material, and
 * DoBlit then draws from there, so the values have to be set first. The second effect picks its
 * shader pass from the output's format on each draw.
 */
#include "effects/library/cat5_key/5_10_cut/ETEdgeCropEffects.h"

#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The schema of the edge crops 5_10_0 and 5_10_1.
ETEffectParamList CropEdgeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Each slider is limited by itself, not against the opposite side: left 0.6 with right 0.6
    // overlap, and nothing of the picture is kept.
    ETEffect::AddParamDesc(list, "_Left", ETParamType::Double, "0", "裁剪框 left", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Top", ETParamType::Double, "0", "裁剪框 top", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Right", ETParamType::Double, "0", "裁剪框 right", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Bottom", ETParamType::Double, "0", "裁剪框 bottom",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace

void ETEdgeCropEffect::SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right,
                                   double _Bottom) {
    // Because this input is cleared after a render, another draw needs the texture bound again.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Top, F::P_Top, _Top);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Bottom, F::P_Bottom, _Bottom);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_10_0_cut, "<5_10_0>[裁剪]", 20220525, CropEdgeParameters());

ETEffectParamList ETEffect_5_10_1_cut::GetParameters() { return CropEdgeParameters(); }
std::string ETEffect_5_10_1_cut::GetEffectDescription() { return "<5_10_1>[裁剪]"; }
std::int32_t ETEffect_5_10_1_cut::GetVersion() { return 20220525; }

ETRenderStatus ETEffect_5_10_1_cut::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass depends on the target's format, so there must be a target to look at.
    ETDebug::Assert(output != nullptr, [this] { return "裁剪 " + EffectName() + " 的输出 output 不是 RenderTexture"; });
    // The caller's pass is dropped: asking for 3 on an R8 target still draws 1, and asking for 1
    // on ARGB32 draws 0.
    const std::int32_t pass = output->format() == orvik::gpu::RenderTextureFormat::R8 ? 1 : 0;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_10_1_cut);

}  // namespace ET
