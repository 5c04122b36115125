/*
 * Draws an animated pattern into a temporary and has a cached blend child combine it with the
 * input layer into the output. The speed helper, set up in InitEffect, supplies the summed speed
 * that moves the pattern, so InitEffect comes before the first draw. BlendModeNumber translates
 * the mode chosen on the slider into the number the child works with.
 */
#include "effects/library/cat5_key/5_59_colourGrid/ETColourGridEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETBlendChildValues.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_59_0 colour grid ---------------------------------------------------------------------------

std::string ETEffect_5_59_0_MX彩色网格::GetEffectDescription() { return "<5_59_0>[MX][彩色网格]"; }
std::int32_t ETEffect_5_59_0_MX彩色网格::GetVersion() { return 20240705; }

ETEffectParamList ETEffect_5_59_0_MX彩色网格::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Speed", ETParamType::Double, "10", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "2.5", "hue", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "10", "blend_screen", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "brightness", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    // These are the effect's own numbers 0 to 4, not the blend child's; BlendModeNumber has to
    // know each value the slider can reach.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "blendmode", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "2", "颜色", CreateSliderStyle(1, 7));
    return list;
}

void ETEffect_5_59_0_MX彩色网格::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

// Turns the slider's consecutive values into the child's scattered ones: a _BlendMode of 3 reaches
// the child as 11. 0 and values outside 1 to 4 fall to the default, so an unexpected number blends
// normally instead of failing.
std::int32_t ETEffect_5_59_0_MX彩色网格::BlendModeNumber(std::int32_t blendMode) {
    switch (blendMode) {
        case 1: return 20;
        case 2: return 22;
        case 3: return 11;
        case 4: return 31;
        default: return 0;
    }
}

ETRenderStatus ETEffect_5_59_0_MX彩色网格::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    const double e = _speedHelper.GetParam(nrfi, tpf());
    // With the default speed 10 at 30 fps, frame 30 has summed up to 10; _Offset shifts the whole
    // animation by a fixed amount.
    SetupDoubleValue(F::S_ProgressA, F::P_ProgressA, e + GetMatFloat(F::P_Offset));
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    // The pattern cannot go straight into output, because the child reads it as a source while
    // writing there.
    const RenderTexturePtr pattern = GetTemporary(output->width(), output->height(), 0);
    ETEffect::DoBlit(rfi, nrfi, pattern, passIndex, ext);
    // The child is kept under this key and reused by later draws, so its values are set again on
    // every draw, before its DoBlit.
    const std::shared_ptr<ETEffect> blend = GetOrCreateCacheEffect("2_999_0", "2_999_0");
    ETSetBlendChildValues(*blend, BlendModeNumber(blendMode), pattern, layer, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    // The child has to be done with the pattern before the temporary goes back.
    ReleaseTemporary(pattern);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_59_0_MX彩色网格);

}  // namespace ET
