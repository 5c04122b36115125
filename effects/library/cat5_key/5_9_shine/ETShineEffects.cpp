/*
 * Draws radial shadows and light rays as short chains of shader passes. Each shine DoBlit copies
 * the input when there is nothing to draw, otherwise sizes its working textures with WorkingSize
 * and feeds one pass's result to the next by rebinding _InputTex on the material. The material is
 * therefore state shared by the passes, and every setter call has to stay between the draws it
 * separates. Working textures come from ShineTemporary and are released by the DoBlit that took
 * them.
 */
#include "effects/library/cat5_key/5_9_shine/ETShineEffects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

enum class ShineVersion { V1, V2, V3 };

// The schema of a shine version: the rows every version has, with the defaults and sliders of
// 5_9_3 where they differ, the shimmer rows of 5_9_1 and the layered optimisation of 5_9_3.
ETEffectParamList ShineSchema(ShineVersion v) {
    const bool v3 = v == ShineVersion::V3;
    ETEffectParamList l;
    auto row = [&l](const char* key, ETParamType type, const char* value, const char* label) {
        ETEffect::AddParamDesc(l, key, type, value, label);
    };
    auto slider = [&l](const char* key, ETParamType type, const char* value, const char* label, double min,
                       double max) {
        ETEffect::AddParamDesc(l, key, type, value, label, ETEffect::CreateSliderStyle(min, max));
    };
    auto real = [&slider](const char* key, const char* value, const char* label, double min, double max) {
        slider(key, ETParamType::Double, value, label, min, max);
    };
    row("_InputTex", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(l, "_Position", ETParamType::Vector4, "0.5,0.5,0,0", "光线位置",
                           ETEffect::CreatePostionStyle(0, 1));
    // Only V3 keeps the slider off 0. In V1 and V2 a quality of 0 is reachable, and WorkingSize
    // then falls back to a 1 x 1 working texture.
    real("_Quality", v3 ? "0.5" : "1", "采样比例", v3 ? 0.1 : 0, 1);
    real("_Iterations", v3 ? "2.0" : "1.0", "光线长度", 0, 3);
    real("_Radius", "1", "半径", 0, 1);
    // The two ranges meet only at 1, so an exposure chosen for V1 or V2 does not carry over to V3
    // unchanged.
    real("_Exposure", v3 ? "0" : "1", "亮度", v3 ? 0 : 1, v3 ? 1 : 10);
    real("_Solid", "0.5", "密度梯度", 0, 1);
    real("_Fade", "1", "衰变梯度", 0, 1);
    // The V3 slider reaches 0, which its DoBlit treats as nothing to draw. V1 and V2 have no such
    // check and still run their passes with an amount of 0.
    if (v3) slider("_Amount", ETParamType::Int, "200", "迭代次数", 0, 300);
    else row("_Amount", ETParamType::Int, "100", "迭代次数");
    real("_Threshold", "0", "亮度阈值", 0, 1);
    row("_Gradient1", ETParamType::Color, "1.0, 0.0, 0.0, 1.0", "阴影");
    row("_Gradient2", ETParamType::Color, "1, 0.65, 0, 1.0", "中间调");
    row("_Gradient3", ETParamType::Color, "1, 1.0, 1.0, 1.0", "高光");
    row("_Gradient4", ETParamType::Color, "0, 0, 1.0, 1.0", "颜色4");
    row("_Gradient5", ETParamType::Color, "0, 0, 1.0, 1.0", "颜色5");
    // In V1 and V2 each of these is a share of the range left above the previous stop, not an
    // absolute position. With the defaults 0.3 and 0.55 the second colour sits at 0.3 and the
    // third at 0.3 + 0.7 x 0.55 = 0.685.
    real("_Position1", v3 ? "0.2" : "0.3", "渐变比例", 0, 1);
    real("_Position2", "0.55", "渐变比例", 0, 1);
    real("_Position3", "0.5", "渐变比例", 0, 1);
    real("_Position4", "0.8", "渐变比例", 0, 1);
    slider("_Number", ETParamType::Int, v3 ? "1" : "3", "颜色数量", 1, 5);
    // Blends two ways of composing the light: 0 adds it to the picture, 1 lays it over the picture
    // by its alpha, and values between mix the two results linearly.
    real("_Intensity", "0", "混合不透明度", 0, 1);
    // The shimmer rows. A _Contrast of 0 turns the shimmer off. With _Loop at 1 the pattern
    // repeats after 5 / max(_Amount1, 1) of _Evolution: every 2.5 for a loop count of 2, and once
    // over the whole 0..5 for a count of 0.
    if (v == ShineVersion::V1) {
        real("_Contrast", "15", "微光强度", 0, 100);
        real("_Length", "1", "微光数量", 1, 10);
        real("_ScaleX", "5", "缩放x", 0.01, 100);
        real("_ScaleY", "0.2", "缩放y", 0.01, 0.5);
        real("_Brightness", "-0.8", "增强图像亮度", -1, 1);
        real("_Rotation", "0.0", "相位", 0, 360);
        row("_Loop", ETParamType::Int, "1", "使用循环");
        real("_Amount1", "0", "循环次数", 0, 10);
        real("_Evolution", "0.0", "演化", 0, 5);
    }
    if (v3) real("_Mode", "0.5", "分层优化", 0, 1);
    real("_Fill", "1.0", "资源不透明度", 0, 1);
    real("_Opacity", "1.0", "光效不透明度", 0, 1);
    return l;
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------

void ETSolidCubedEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The test is on the shader ID, not on the key string. The cube is taken in double before the
    // base class stores it, so 0.5 is stored as 0.125 while 0 and 1 stay put. Each call cubes
    // again: passing a value read back from the material would turn 0.125 into about 0.002.
    if (shaderID == F::P_Solid) value = std::pow(value, 3.0);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Reads _Iterations and _Quality from the material, so both must be set before the call. The input
// is dereferenced and must not be null; a null output means that the input's size is used.
ETShineWorkingSize ETShineEffect::WorkingSize(const TexturePtr& input, const RenderTexturePtr& output,
                                              bool scaleAlways) const {
    const float it = GetMatFloat(F::P_Iterations);
    const float q = GetMatFloat(F::P_Quality);
    ETShineWorkingSize s;
    // Longer rays get a smaller texture: the factor on q falls from 1 at it = 0 to 0.5 at it = 3.
    // At q = 1 and it = 1 it is 0.8333, so 1920 x 1080 becomes 1600 x 900. The float arithmetic
    // matters: q = 0.5 and it = 2 land just below 1/3, giving a width of 639, not 640. A negative
    // it with scaleAlways enlarges instead, to 1.5 q at -3.
    s.scale = (scaleAlways || it > 0.0f) ? ((1.0f - it / 3.0f) * 0.5f + 0.5f) * q : q;
    std::int32_t W = input->width(), H = input->height();
    // Pixel counts are compared, not sides, and a tie keeps the input: a 100 x 50 input with a 50
    // x 100 output works from 100 x 50. When the output wins, both its sides are taken, and so its
    // aspect.
    if (output && output->width() * output->height() < W * H) {
        W = output->width();
        H = output->height();
    }
    // Kept as fractions because 5_9_1 sends them to its shader: a 101 x 51 input at scale 0.5
    // gives 50.5 x 25.5, while the texture itself is 50 x 25.
    s.width = s.scale * static_cast<float>(W);
    s.height = s.scale * static_cast<float>(H);
    // A side that truncates to no pixel (a quality of 0, a tiny input) keeps one: the pool has
    // no empty textures.
    s.w = std::max<std::int32_t>(static_cast<std::int32_t>(s.width), 1);
    s.h = std::max<std::int32_t>(static_cast<std::int32_t>(s.height), 1);
    return s;
}

// Expects a size from WorkingSize; a default-constructed one has sides of 0. The texture is not
// cleared, so the first pass drawn into it has to cover it. The caller must hand it back with
// ReleaseTemporary.
ETEffect::RenderTexturePtr ETShineEffect::ShineTemporary(const ETShineWorkingSize& size,
                                                        orvik::gpu::RenderTextureFormat format) {
    return GetTemporary(size.w, size.h, 0, format, RenderTextureReadWrite::Default, 1, false);
}

// ---- 5_9_0 --------------------------------------------------------------------------------------

std::string ETEffect_5_9_0_mxRadialShadow::GetEffectDescription() { return "<5_9_0>[MX][径向阴影]"; }
std::int32_t ETEffect_5_9_0_mxRadialShadow::GetVersion() { return 20220525; }

ETEffectParamList ETEffect_5_9_0_mxRadialShadow::GetParameters() {
    ETEffectParamList l;
    AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(l, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    // Here the value is the reach of the shadow as a share of the distance to _Position, hence
    // 0..1 and not the 0..3 of the shines. Outward at 0.5, a pixel samples from its own distance
    // down to half of it.
    AddParamDesc(l, "_Iterations", ETParamType::Double, "0.3", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fill", ETParamType::Double, "1", "填充", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Solid", ETParamType::Double, "1", "固态", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fade", ETParamType::Double, "1", "褪色", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Position", ETParamType::Vector4, "0.5,0.5,0,0", "位置", CreatePostionStyle(0, 1));
    AddParamDesc(l, "_Amount", ETParamType::Int, "150", "for次数");
    AddParamDesc(l, "_Type", ETParamType::Int, "0", "0=向里，1=向外");
    return l;
}

ETRenderStatus ETEffect_5_9_0_mxRadialShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    // Both opacities must be 0 for the copy. With only _Fill at 0 the shadow still shows on its
    // own, and with only _Opacity at 0 the layer is still drawn at its fill.
    if (GetMatFloat(F::P_Iterations) == 0.0f || (GetMatFloat(F::P_Opacity) == 0.0f && GetMatFloat(F::P_Fill) == 0.0f))
        return DoBlitByShaderID(F::P_InputTex, output, ext);
    // Checked before any draw, so a _Type of -1 or 2 throws with the output untouched.
    const std::int32_t pass = ETCheckedPassChoice(*this, "_Type", GetMatInteger(F::P_Type), 0, 1);
    // The sides are converted before dividing; an integer division would turn 48 / 18 into 2
    // instead of 2.667.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

// ---- 5_9_1 --------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_9_1_shine, "<5_9_1>[AE][Shine]", 20220725, ShineSchema(ShineVersion::V1));

ETRenderStatus ETEffect_5_9_1_shine::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Fetched before _InputTex is rebound below, since the composition needs the original picture
    // again.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    if (GetMatFloat(F::P_Iterations) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const ETShineWorkingSize size = WorkingSize(input, nullptr, false);

    const RenderTexturePtr a = ShineTemporary(size, RenderTextureFormat::Default);
    ETEffect::DoBlit(rfi, nrfi, a, 0, ext);  // bright parts
    // Carries the unrounded size and is set before the rays are drawn, so passes 1, 3 and 4 all
    // see it.
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(size.width, size.height, 0.0f, 0.0f));
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
    const RenderTexturePtr b = ShineTemporary(size, RenderTextureFormat::Default);
    ETEffect::DoBlit(rfi, nrfi, b, 1, ext);  // rays
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    // By now b holds the rays and the bright parts in a are no longer needed, so a can be the
    // target again. Two textures are enough, and no pass reads the one it writes.
    ETEffect::DoBlit(rfi, nrfi, a, 3, ext);  // coloured, shimmering rays
    // Besides feeding the composition, this puts the material back as the host left it; otherwise
    // the next DoBlit would take b for its input.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    ETEffect::DoBlit(rfi, nrfi, output, 4, ext);  // composition
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

// ---- 5_9_2 --------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_9_2_shine, "<5_9_2>[AE][Shine]", 20220725, ShineSchema(ShineVersion::V2));

ETRenderStatus ETEffect_5_9_2_shine::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    if (GetMatFloat(F::P_Iterations) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // Unlike 5_9_1, a smaller output shrinks the working size, and a negative _Iterations is
    // scaled too.
    const ETShineWorkingSize size = WorkingSize(input, output, true);

    const RenderTexturePtr a = ShineTemporary(size, RenderTextureFormat::Default);
    ETEffect::DoBlit(rfi, nrfi, a, 0, ext);  // bright parts
    const RenderTexturePtr b = ShineTemporary(size, RenderTextureFormat::Default);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
    ETEffect::DoBlit(rfi, nrfi, b, 1, ext);  // rays
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    ETEffect::DoBlit(rfi, nrfi, a, 2, ext);  // coloured rays
    // The coloured rays are in a, so b can go back before the composition; a has to stay until
    // that draw has read it.
    ReleaseTemporary(b);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);  // composition
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

// ---- 5_9_3 --------------------------------------------------------------------------------------

std::string ETEffect_5_9_3_shine::GetEffectDescription() { return "<5_9_3>[AE][Shine][性能优化]"; }
std::int32_t ETEffect_5_9_3_shine::GetVersion() { return 20220725; }
ETEffectParamList ETEffect_5_9_3_shine::GetParameters() { return ShineSchema(ShineVersion::V3); }

ETRenderStatus ETEffect_5_9_3_shine::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The cast gives null both for a missing texture and for one that is not a render texture. The
    // assertion throws for either, ahead of the format read below and even when only a copy would
    // follow.
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    ETDebug::Assert(input != nullptr,
                    [this] { return "<" + EffectName() + "> Shine: 输入 _InputTex 不是 RenderTexture"; });
    if (GetMatInteger(F::P_Amount) == 0 || GetMatFloat(F::P_Iterations) == 0.0f)
        return DoBlitByShaderID(F::P_InputTex, output, ext);

    // _ModeR tells the shader whether the texture it measures has a single channel. It describes
    // the input for the extraction and is set again afterwards to match a, whose format depends on
    // the device and not on the input.
    SetupIntegerValue(F::S_ModeR, F::P_ModeR, input->format() == RenderTextureFormat::R8 ? 1 : 0);
    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const ETShineWorkingSize size = WorkingSize(input, output, true);
    const RenderTexturePtr a = ShineTemporary(size, r8 ? RenderTextureFormat::R8 : RenderTextureFormat::Default);
    ETEffect::DoBlit(rfi, nrfi, a, r8 ? 1 : 0, ext);  // bright parts, one channel or colour
    SetupIntegerValue(F::S_ModeR, F::P_ModeR, r8 ? 1 : 0);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");

    // This branch skips the rays. Pass 4 reads the bright parts as _InputTex and the picture as
    // _InputTex1, the picture being in the other slot than in the composition below.
    if (renderTask == ColoredLight) {
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, input, "");
        ETEffect::DoBlit(rfi, nrfi, output, 4, ext);  // coloured light of the bright parts
        ReleaseTemporary(a);
        return ETRenderStatus::Rendered;
    }
    const RenderTexturePtr b = ShineTemporary(size, RenderTextureFormat::Default);
    ETEffect::DoBlit(rfi, nrfi, b, 2, ext);  // rays
    // The composition reads only the input and b, so a is released as soon as the rays are drawn.
    ReleaseTemporary(a);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b, "");
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);  // coloured rays composed over the input
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

// Most arguments are neighbouring doubles, so a swapped pair still compiles. The setters run in a
// different order from the parameters, and a test pins that sequence. _Solid is passed as the
// plain slider value, because the setter cubes it.
void ETEffect_5_9_3_shine::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position,
                                       const std::vector<orvik::Color>& _Gradients,
                                       const std::vector<double>& _Positions, RenderTasks _RenderTask,
                                       double _Quality, double _Iterations, std::int32_t _Amount, double _Mode,
                                       double _Exposure, double _Radius, double _Solid, double _Fade,
                                       double _Threshold, std::int32_t _Number, double _Intensity, double _Fill,
                                       double _Opacity) {
    // Stays in force for later DoBlit calls until the next SetupParams; an instance that never
    // gets one keeps All.
    renderTask = _RenderTask;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Quality, F::P_Quality, _Quality);
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Solid, F::P_Solid, _Solid);
    SetupDoubleValue(F::S_Fade, F::P_Fade, _Fade);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupDoubleValue(F::S_Fill, F::P_Fill, _Fill);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupDoubleValue(F::S_Exposure, F::P_Exposure, _Exposure);
    SetupIntegerValue(F::S_Amount, F::P_Amount, _Amount);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupIntegerValue(F::S_Number, F::P_Number, _Number);
    SetupDoubleValue(F::S_Mode, F::P_Mode, _Mode);
    // An empty list leaves the material's current value in place. Entries after the first are
    // ignored, so with _Number above 1 the further colours and stops are those already on the
    // material.
    if (!_Positions.empty()) SetupDoubleValue(F::S_Position1, F::P_Position1, _Positions.front());
    if (!_Gradients.empty()) SetupColorValue(F::S_Gradient1, F::P_Gradient1, _Gradients.front());
}

// These two classes define their own description, version and parameters; the other two get theirs
// through ET_EFFECT_VARIANT_DEFINE above.
ET_REGISTER_EFFECT(ETEffect_5_9_0_mxRadialShadow);
ET_REGISTER_EFFECT(ETEffect_5_9_3_shine);

}  // namespace ET
