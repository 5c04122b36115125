/*
 * Turns a layer into a star glow on the GPU and declares the two variants that share the code.
 * Setter calls arrive first: values needed for arithmetic here are kept in members, the rest go on
 * to the base. DoBlit then reads those members, derives size, directions and tints from them, and
 * runs the shader passes in a fixed order. The passes share one set of texture slots, so each draw
 * depends on what was bound just before it.
 */
#include "effects/library/cat3_colour/3_42_StarGlow/ETStarGlowEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

namespace star_glow {

ETEffectParamList Parameters(bool withOverlayMode) {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_ColorA", ETParamType::Color, "(1, 0, 0, 1)", "颜色A");
    ETEffect::AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理Shader用");
    ETEffect::AddParamDesc(list, "_Random", ETParamType::Double, "0.4", "随机度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Seed", ETParamType::Int, "1", "种子", ETEffect::CreateSliderStyle(0, 1000));
    ETEffect::AddParamDesc(list, "_Length", ETParamType::Double, "0.5", "长度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0.1", "亮度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "0.1", "数量", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.01", "细节", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "光效不透明度",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.3", "阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.1", "阈值羽化",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-3600, 3600));
    ETEffect::AddParamDesc(list, "_BlendMode", ETParamType::Int, "22", "混合模式",
                           ETEffect::CreateListStyle(Items{{"变亮", "21"},
                                                           {"滤色", "22"},
                                                           {"叠加", "30"},
                                                           {"柔光", "31"},
                                                           {"强光", "32"},
                                                           {"相加", "20"}}));
    ETEffect::AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "原图不透明度",
                           ETEffect::CreateSliderStyle(0, 1));
    // The lower bound of 1 matters because the streak sum is divided by the sample count.
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "150", "迭代次数", ETEffect::CreateSliderStyle(1, 500));
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Double, "0.5", "下采样", ETEffect::CreateSliderStyle(0, 1));
    // The range starts at 0.1 because the falloff exponent is 1 / style, which has no value at 0.
    ETEffect::AddParamDesc(list, "_Style", ETParamType::Double, "0.3", "样式", ETEffect::CreateSliderStyle(0.1, 1));
    Items modes{{"正常", "0"}, {"变暗", "1"}};
    // The value 2 must match the `_mode == 2` branch in DoBlit, which runs only where LaterModes()
    // is true.
    if (withOverlayMode) modes.emplace_back("叠加", "2");
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "渲染方式", ETEffect::CreateListStyle(modes));
    return list;
}

}  // namespace star_glow

void ETStarGlowEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    const auto v = static_cast<float>(value);
    // The match is by shaderID, not by key text. DoBlit sends its derived values through these
    // same setters, so the ids it uses there (P_StepSize, P_Iterations, P_Color) must not be
    // captured here, or they would never reach the material.
    if (shaderID == F::P_Ratio) _ratio = v;
    else if (shaderID == F::P_Length) _length = v;
    else if (shaderID == F::P_Angle) _angle = v;
    else if (shaderID == F::P_Random) _random = v;
    else ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETStarGlowEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_Mode) _mode = value;
    else if (shaderID == F::P_Seed) _seed = value;
    else ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETStarGlowEffect::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    if (shaderID == F::P_ColorA) _colorA = value;
    else ETEffect::SetupColorValue(key, shaderID, value);
}

double ETStarGlowEffect::GetrValue(std::int32_t i, std::int32_t seed) {
    // Each seed owns a block of 100 keys, so indices 0..7 of different seeds cannot collide: index
    // 3 under seed 42 gives 4203, under seed 43 it gives 4303.
    const std::int32_t key = i + seed * 100;
    const auto it = rValues.find(key);
    if (it != rValues.end()) return it->second;
    return rValues[key] = ETMath::readRandom11(key);
}

orvik::Vector4 ETStarGlowEffect::CalculateDirector(std::int32_t idx, float angle, float w2h) {
    const float rho = 45.0f * static_cast<float>(idx) + angle;
    const orvik::Vector4 record = ETEffectRVAdapter::BuildRotateInfo(rho, 0.0f, true);
    const orvik::Vector2 p = ETEffectRVAdapter::Rotate(orvik::Vector2(-1.0f, -1.0f), orvik::Vector2(0.0f, 0.0f), record);
    // Offsets are fractions of the texture, and x and y cover different pixel counts. Scaling y by
    // width / height makes a streak equally long in pixels every way: at 960 x 540, y grows by
    // about 1.78. With angle 0, idx 1 gives (-1.414, 0).
    return {p.x, p.y * w2h, 0.0f, 0.0f};
}

orvik::Vector4 ETStarGlowEffect::StreakRotation(std::int32_t idx, float angle) {
    const float theta = angle + 45.0f * static_cast<float>(idx) + 45.0f;
    return ETEffectRVAdapter::BuildRotateInfo(theta, 0.0f, true);
}

orvik::Color ETStarGlowEffect::StreakColor(std::int32_t idx) {
    float hue = 0.0f, saturation = 0.0f, value = 0.0f;
    orvik::Color::RGBToHSV(_colorA, hue, saturation, value);
    // The random value depends on index and seed alone, so a streak keeps its tint from frame to
    // frame. With `_random` at 0 the eight tints are equal.
    const auto rv = static_cast<float>(GetrValue(idx, _seed));
    orvik::Color tint = orvik::Color::HSVToRGB(hue + _random * rv, saturation, value);
    // The HSV round trip carries no alpha, so it is copied over by hand.
    tint.a = _colorA.a;
    return tint;
}

ETRenderStatus ETStarGlowEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Held locally because the passes below rebind P_InputTex to the working textures; the final
    // pass needs the layer again.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr && input != orvik::gpu::Texture2D::blackTexture(),
                    [&] { return "<" + EffectName() + "> 闪耀星光：没有输入纹理 _InputTex"; });
    ETDebug::Assert(output != nullptr, [&] { return "<" + EffectName() + "> 闪耀星光：没有输出纹理"; });

    // Pixel counts are compared in 64 bits so that large sizes do not overflow. Width and height
    // then come from the same texture: a 64 x 40 input into a 32 x 20 output works from 32 x 20,
    // and a ratio of 0.5 makes that 16 x 10.
    const bool inputFits = static_cast<std::int64_t>(input->width()) * input->height() <=
                           static_cast<std::int64_t>(output->width()) * output->height();
    const std::int32_t bw = inputFits ? input->width() : output->width();
    const std::int32_t bh = inputFits ? input->height() : output->height();
    const float fw = static_cast<float>(bw) * _ratio;
    const float fh = static_cast<float>(bh) * _ratio;
    // A ratio of 0 would ask for an empty texture: the working size keeps one pixel.
    const std::int32_t w = std::max(static_cast<std::int32_t>(fw), 1);
    const std::int32_t h = std::max(static_cast<std::int32_t>(fh), 1);
    // Taken from the untruncated sizes: 33 x 21 at ratio 0.5 gives 16.5 / 10.5 = 1.571, where the
    // truncated 16 / 10 would give 1.6. The fallback covers a ratio of 0, which would divide by
    // zero.
    const float w2h = fh > 0.0f ? fw / fh : static_cast<float>(bw) / static_cast<float>(bh);

    // A length of 0.5 gives 125 samples. The result replaces the material's own iteration count
    // and is still there after the draw.
    if (LaterModes() && _mode >= 1)
        SetupIntegerValue(F::S_Iterations, F::P_Iterations,
                          static_cast<std::int32_t>(ETMath::MapValue(0.0f, 1.0f, _length, 0.0f, 250.0f)));
    SetupDoubleValue(F::S_StepSize, F::P_StepSize, _length);

    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const RenderTextureFormat format = r8 ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    const RenderTexturePtr tt = GetTemporary(w, h, 0, format);
    // The qualified call runs the base's single draw; an unqualified one would dispatch back into
    // this override.
    ETEffect::DoBlit(rfi, nrfi, tt, r8 ? 1 : 0, ext);

    // Cleared because the first streak already reads it as the sum so far. The other temporaries
    // are written before they are read.
    const RenderTexturePtr a = GetTemporary(w, h, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, true);
    const RenderTexturePtr b = GetTemporary(w, h, 0, RenderTextureFormat::Default);
    const RenderTexturePtr ts = GetTemporary(w, h, 0, format);

    if (LaterModes() && _mode == 2) {
        // Three blocks of eight: rotations at 0..7, directions at 8..15, tints at 16..23. Streak 3
        // therefore uses entries 3, 11 and 19.
        std::vector<orvik::Vector4> data(24);
        for (std::int32_t idx = 0; idx < 8; ++idx) {
            const auto i = static_cast<std::size_t>(idx);
            data[i] = StreakRotation(idx, _angle);
            const orvik::Vector4 d = CalculateDirector(idx, _angle, w2h);
            // The length is multiplied in here, while the loop below sends the bare direction and
            // leaves the length in P_StepSize.
            data[8 + i] = {d.x * _length, d.y * _length, d.z * _length, d.w * _length};
            data[16 + i] = StreakColor(idx).ToVector4();
        }
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tt, "");
        SetupVectorArrayValue(F::S_ParamData, F::P_ParamData, data);
        ETEffect::DoBlit(rfi, nrfi, a, 6, {});
    } else {
        for (std::int32_t idx = 0; idx < 8; ++idx) {
            SetupIntegerValue(F::S_Affect, F::P_Affect, idx);
            SetupVector4Value(F::S_Rotation, F::P_Rotation, StreakRotation(idx, _angle));
            SetupVector4Value(F::S_Direction, F::P_Direction, CalculateDirector(idx, _angle, w2h));
            if (!LaterModes()) SetupDoubleValue(F::S_StepSize, F::P_StepSize, _length);
            // Bound again on every turn, since the accumulation step below leaves `ts` in this
            // slot.
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tt, "");
            ETEffect::DoBlit(rfi, nrfi, ts, r8 ? 3 : 2, ext);
            SetupColorValue(F::S_Color, F::P_Color, StreakColor(idx));
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, ts, "");
            const bool even = idx % 2 == 0;
            // A texture cannot be read while it is the target, so the sum alternates: even streaks
            // read `a` and write `b`, odd ones the reverse. The last index, 7, is odd, so the
            // total lands in `a`; an odd number of streaks would leave it in `b`.
            SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, even ? a : b, "");
            ETEffect::DoBlit(rfi, nrfi, even ? b : a, 4, ext);
        }
    }
    ReleaseTemporary(ts);
    ReleaseTemporary(b);
    ReleaseTemporary(tt);

    // Puts the layer back in the slot, both for the final pass and so that the next frame does not
    // find a working texture as its input.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    ETEffect::DoBlit(rfi, nrfi, output, 5, ext);
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

// The flag given to Parameters must agree with the class's LaterModes(), so that the one-pass mode
// is offered only by the variant that draws it.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_42_0_StarGlow, "<3_42_0>[闪耀星光]", 20231023, star_glow::Parameters(false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_42_1_StarGlow, "<3_42_1>[闪耀星光]", 20240420, star_glow::Parameters(true));
ET_EFFECT_SHADER_VARIANT(ETEffect_3_42_1_StarGlow, "ETEffect_3_42_0_StarGlow");

}  // namespace ET
