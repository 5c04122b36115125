/*
 * Draws coloured stripes over a picture, and two blinds effects that cover part of each slat
 * period up to the transition value. The stripe effect is one draw whose pass follows the shutter
 * switch. The blinds share a base class that eases the width on its way to the material, keeps the
 * feather in a field instead, and runs a cached child effect as blur. Both blinds then work in the
 * same order: draw the slats, blur them into a temporary, bind the result as _InputTex1 and draw
 * the final pass over the output. Parameters therefore have to be set before DoBlit, through the
 * overridden setters.
 */
#include "effects/library/cat5_key/stripe/ETStripeEffects.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"

namespace ET {

namespace {

using F = ETShaderFactory;

using StripeListItems = std::vector<std::pair<std::string, std::string>>;
// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const StripeListItems& StripeOffOn() {
    static const StripeListItems items{{"关", "0"}, {"开", "1"}};
    return items;
}
// The stored numbers select the blend: 0 overlay, 1 multiply, 2 add. Saved values depend on them,
// so a new mode needs a new number rather than a reordering.
const StripeListItems& StripeBlendModes() {
    static const StripeListItems items{{"叠加", "0"}, {"正片叠底", "1"}, {"相加", "2"}};
    return items;
}

// Both sides are converted before dividing, so a 24 x 10 target gives 2.4 and not the integer 2.
double StripeRatio(const ETEffect::RenderTexturePtr& output) {
    return static_cast<double>(output->width()) / static_cast<double>(output->height());
}

// One table serves both blinds versions, so a changed row or default changes both. The width here
// is the value before easing: the default 0.1 reaches the material as about 0.01, plus whatever
// offset the version adds.
void AddBlindsRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    ETEffect::AddParamDesc(list, "_Transition", ETParamType::Double, "0.35", "过渡", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Direction", ETParamType::Double, "0", "方向", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Width", ETParamType::Double, "0.1", "宽度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 5));
    ETEffect::AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "0.01", "抗锯齿",
                           ETEffect::CreateSliderStyle(0, 0.05));
}

}  // namespace

// ---- 5_18_0 stripe transition -------------------------------------------------------------------

std::string ETEffect_5_18_0_条纹过渡::GetEffectDescription() { return "<5_18_0>[条纹过渡]"; }
std::int32_t ETEffect_5_18_0_条纹过渡::GetVersion() { return 20231023; }

ETEffectParamList ETEffect_5_18_0_条纹过渡::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    AddParamDesc(list, "_Size", ETParamType::Double, "10", "数量", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_StepSize", ETParamType::Double, "0.5", "宽度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0", "平滑", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shutter", ETParamType::Int, "0", "百叶窗", CreateListStyle(StripeOffOn()));
    AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反转", CreateListStyle(StripeOffOn()));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(StripeBlendModes()));
    return list;
}

// The check runs before the base setter, and a failed assertion throws, so a rejected value never
// replaces the one already on the material. Other integer keys, such as _Mode, pass through
// unchecked.
void ETEffect_5_18_0_条纹过渡::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Compared as unsigned, so negative values fail as well.
    const bool zeroOrOne = static_cast<std::uint32_t>(value) <= 1u;
    if (shaderID == F::P_Reverse || shaderID == F::P_Shutter) {
        ETDebug::Assert(zeroOrOne, [&] {
            return "[外部设置参数错误] " + key + " 只能是0 或者 1，现在它的值是：" + std::to_string(value);
        });
    } else if (shaderID == F::P_Smooth) {
        ETDebug::Assert(zeroOrOne, [&] {
            return "[外部设置参数错误] " + key + " 只能是0到1区间，现在它的值是：" + std::to_string(value);
        });
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// The requested pass index is ignored: shutter 0 draws pass 0 and a nonzero shutter draws pass 1.
// The aspect is taken from the output on each draw, so it follows a target of another size.
ETRenderStatus ETEffect_5_18_0_条纹过渡::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t shutter = GetMatInteger(F::P_Shutter);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, StripeRatio(output));
    return ETEffect::DoBlit(rfi, nrfi, output, shutter != 0 ? 1 : 0, ext);
}

// ---- blinds, both versions ------------------------------------------------------------------------

ETBlindsBase::ETBlindsBase() : points{{0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 0.1f}, {1.0f, 1.0f}} {}

// Keys are matched by name. Feather returns early and never reaches the material; width is
// replaced by its eased value; everything else goes straight to the base setter.
void ETBlindsBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Feather") {
        blurSize = value;
        return;
    }
    if (key == "_Width") {
        // The curve is sampled once, on the first width that arrives, and then reused. Later
        // changes to points or step have no effect while the sampled list is filled.
        if (!bezierPoints || bezierPoints->empty()) bezierPoints = bezier.DrawBezierCurves(points, step);
        const double eased = COMBezierHelper::ParamToCurve(*bezierPoints, value);
        const float offset = widthOffset();
        // With an offset the sum is made in single precision; without one the eased double is
        // passed on unrounded.
        value = offset != 0.0f ? static_cast<double>(static_cast<float>(eased) + offset) : eased;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

std::shared_ptr<ETEffect> ETBlindsBase::blurEffect() { return GetOrCreateCacheEffect("4_6_2", "4_6_2"); }

// Writes every setting the blur needs before each draw, because the child is cached and would
// otherwise still hold the values of the previous call.
ETRenderStatus ETBlindsBase::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                        std::int32_t iterations, double size) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, size);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    return blur->DoBlit(-1, -1, outputTex, 0, {});
}

// ---- 5_20_0 -----------------------------------------------------------------------------------------

std::string ETEffect_5_20_0_blinds::GetEffectDescription() { return "<5_20_0>[百叶窗]"; }
std::int32_t ETEffect_5_20_0_blinds::GetVersion() { return 20220824; }
ETEffectParamList ETEffect_5_20_0_blinds::GetParameters() {
    ETEffectParamList list;
    AddBlindsRows(list);
    return list;
}

ETRenderStatus ETEffect_5_20_0_blinds::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    // The slats go to a temporary because the output is only written by the last pass, which reads
    // their blurred copy.
    const RenderTexturePtr slats = GetTemporary(w, h, 0);
    const RenderTexturePtr blurred = GetTemporary(w, h, 0);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, StripeRatio(output));
    ETEffect::DoBlit(rfi, nrfi, slats, 0, ext);
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    blurRender(slats, blurred, blur.iterations, blur.blurSize);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Both temporaries are held until here since the final pass still samples the blurred one.
    ReleaseTemporary(slats);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

// Uses the overridden setters on purpose: width is eased and feather ends in blurSize, just as
// when the parameters arrive one by one.
void ETEffect_5_20_0_blinds::SetupParams(const TexturePtr& input, double transition, double direction, double width,
                                         double feather, double smoothIntensity) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Transition, F::P_Transition, transition);
    SetupDoubleValue(F::S_Direction, F::P_Direction, direction);
    SetupDoubleValue(F::S_Width, F::P_Width, width);
    SetupDoubleValue(F::S_Feather, F::P_Feather, feather);
    SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, smoothIntensity);
}

// ---- 5_20_1 -----------------------------------------------------------------------------------------

std::string ETEffect_5_20_1_blinds::GetEffectDescription() {
    return "<5_20_1>[百叶窗][百叶窗和原图叠加使用柔光模式]";
}
std::int32_t ETEffect_5_20_1_blinds::GetVersion() { return 20220824; }
ETEffectParamList ETEffect_5_20_1_blinds::GetParameters() {
    ETEffectParamList list;
    AddBlindsRows(list);
    return list;
}

ETRenderStatus ETEffect_5_20_1_blinds::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    std::int32_t firstPass = 0;
    // At transition 0 the width handling is skipped and pass 0 is drawn; any other transition
    // draws pass 1.
    if (GetMatFloat(F::P_Transition) != 0.0f) {
        float w = GetMatFloat(F::P_Width);
        if (w == 0.0f) {
            // A width of exactly zero has no slats, so the input is copied and the method leaves
            // before the blur or any temporary is needed.
            Blit(GetMatTexture(F::P_InputTex), output);
            return ETRenderStatus::Rendered;
        }
        w = std::max(w, 0.005f);
        // Calls the base setter directly because w is already eased. Through the override 0.2
        // would be eased again to about 0.02.
        ETEffect::SetupDoubleValue(F::S_Width, F::P_Width, w);
        const float s = GetMatFloat(F::P_SmoothIntensity);
        // The factor is 2 - w: a width of 1 keeps s, and very narrow slats nearly double it.
        SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, s + (1.0f - w) * s);
        firstPass = 1;
    }
    ETEffect::DoBlit(rfi, nrfi, output, firstPass, ext);
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    // The blur reads the output into a temporary, since the last pass overwrites that same output
    // and needs the blurred picture as a separate texture.
    const RenderTexturePtr blurred = GetTemporary(output->width(), output->height(), 0);
    blurRender(output, blurred, blur.iterations, blur.blurSize);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_18_0_条纹过渡);
ET_REGISTER_EFFECT(ETEffect_5_20_0_blinds);
ET_REGISTER_EFFECT(ETEffect_5_20_1_blinds);

}  // namespace ET
