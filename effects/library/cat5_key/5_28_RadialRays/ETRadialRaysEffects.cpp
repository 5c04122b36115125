/*
 * Draws a fan of rays around a centre and lays it over the layer input, for two effects that share
 * their schema, setters and per-ray formulas. 5_28_0 renders one pass per ray and alternates
 * between two temporaries, while 5_28_1 packs each ray into a matrix and draws them all in one
 * pass. Both first fetch the blend child and the input, then add the integrated wave speed to
 * "_Evolution", draw the rays and hand them to ComposeRadialRays(). The material properties are
 * shared state that the passes overwrite, so the order of reads and writes in DoBlit matters.
 */
#include "effects/library/cat5_key/5_28_RadialRays/ETRadialRaysEffects.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <cmath>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

using RaysF = ETShaderFactory;

namespace {

// Single precision on purpose of consistency: the double formulas below widen this same constant,
// so float and double angles share one rounding.
constexpr float kRaysPi = 3.1415927f;
constexpr float kRaysTwoPi = 6.2831855f;

// Both effects return this one list, so a change here alters the parameters of both.
ETEffectParamList RadialRaysSchema() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "位置");
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    // The value -1 is handled in this file and skips the blend child; the others are passed to
    // that child as its mode.
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                               {"正常", "0"}, {"透明", "-1"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}}));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Int, "3", "数量", ETEffect::CreateSliderStyle(3, 100));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "扇形化", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Transition", ETParamType::Double, "0", "内半径", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Thickness", ETParamType::Double, "1", "厚度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Vector4, "0,0,0,0", "羽化");
    ETEffect::AddParamDesc(list, "_Random", ETParamType::Double, "0", "随机度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Seed", ETParamType::Int, "0", "种子", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_RandomColor", ETParamType::Double, "1", "颜色", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_RandomLength", ETParamType::Double, "1", "长度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_RandomThickness", ETParamType::Double, "1", "厚度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_RandomSpace", ETParamType::Double, "1", "空间", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "0", "速度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Amplitude", ETParamType::Double, "0.01", "振幅", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Frequency", ETParamType::Double, "0.9", "频率", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "0", "速度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Evolution", ETParamType::Double, "0", "初始值", ETEffect::CreateSliderStyle(0, 10));
    return list;
}

double RaysMirror01(double value, double diplace) {
    const double pi = static_cast<double>(kRaysPi);
    // A smooth wave with period 2 that stays within 0 to 1: sums of 0, 0.5, 1, 1.5 and 2 give 0,
    // 0.5, 1, 0.5 and 0. Values that move with time therefore swing back instead of jumping.
    return std::sin((value + diplace) * pi - pi / 2) * 0.5 + 0.5;
}

double RaysWrap01(double value, double diplace) { return ETMath::Frac(value + diplace); }

// Ray i's values; `space` is R x "_RandomSpace" (5_28_0) or R x rAngle (5_28_1).
ETRadialRayValues RadialRayValuesOf(int seed, int i, double random, double randomLength, double randomThickness,
                                    double space, double thickness, double disp, double phase) {
    ETRadialRayValues v;
    // One random number per ray drives all its values. It depends on seed + i alone, so a ray
    // keeps its look from frame to frame, and raising the seed by one passes each ray's number to
    // its predecessor.
    v.o = ETMath::readRandom11(seed + i);
    // -1 needs o x 100 to be exactly an even whole number: 0.5 gives 50 and -1, while 0.25 gives
    // 25 and +1. Anything with a fraction also gives +1.
    v.dir = std::fmod(v.o * 100.0, 2.0) == 0.0 ? -1.0 : 1.0;
    // Length factor between 1 - random x randomLength and 1. Without randomness it is 1, whatever
    // the time displacement.
    v.lambda = 1.0 - RaysMirror01(v.o, disp + phase) * (random * randomLength);
    const double a = v.o * space;
    // A share of a full turn. Every term carries `space`, so a zero `space` gives no extra turn
    // and leaves the rays evenly spread.
    v.spin = RaysWrap01(a, (v.o + phase) * space + a * disp);
    // The displacement runs 1.5 times as fast here and half as fast for c, so length, thickness
    // and colour do not change in step.
    v.tau = (1.0 - RaysMirror01(v.o, disp * 1.5 + phase) * (random * randomThickness)) * thickness;
    v.c = RaysWrap01(v.o, disp * 0.5 + phase);
    return v;
}

// Four rays give 1.571. The check avoids a division by zero when there is no ray.
float RaysAngularStep(int n) { return n < 1 ? 0.0f : kRaysTwoPi / static_cast<float>(n); }

void StoreRaysDouble(ETEffect& e, const std::string& key, std::int32_t shaderID, double value) {
    // Degrees become radians with the sign reversed, 90 turning into -1.571. The conversion runs
    // on each call, so code that reads "_Angle" back already has radians and must not store it
    // through this setter again.
    if (shaderID == RaysF::P_Angle) value = value * (-static_cast<double>(kRaysPi) / 180.0);
    // The qualified call goes straight to the base class. A virtual call would land in the
    // override that called this function and recurse without end.
    e.ETEffect::SetupDoubleValue(key, shaderID, value);
}

void StoreRaysVector4(ETEffect& e, const std::string& key, std::int32_t shaderID, orvik::Vector4 value) {
    if (shaderID == RaysF::P_Stretch) {
        // An axis stretched by exactly 0 is replaced with 0.001, each on its own, so the stretch
        // never holds a zero. Negative values pass unchanged, as do z and w.
        if (value.x == 0.0f) value.x = 0.001f;
        if (value.y == 0.0f) value.y = 0.001f;
    }
    e.ETEffect::SetupVector4Value(key, shaderID, value);
}

// "_Evolution" = integrated wave speed + the current "_Evolution".
void AdvanceRaysEvolution(ETEffect& e, ETEffectParamSumHelper& waveSpeed, std::int64_t nrfi, double tpf) {
    const double evolution = waveSpeed.GetParam(nrfi, tpf) + static_cast<double>(e.GetMatFloat(RaysF::P_Evolution));
    e.SetupDoubleValue(RaysF::S_Evolution, RaysF::P_Evolution, evolution);
}

std::shared_ptr<ETEffect_2_999_0_blend> RaysBlendChild(ETEffect& e) {
    // Null when the child exists under that key but has a different type; RequireRaysBlend() turns
    // that into an exception.
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(e.GetOrCreateCacheEffect("2_999_0"));
}

}  // namespace

namespace {

// Pass 1 from the rays in `rays`: straight into the output in mode -1, else into `free` and laid
// over the layer input by the blend child.
void ComposeRadialRays(ETEffect& e, ETIgnoredStatusNote& note, const std::shared_ptr<ETEffect_2_999_0_blend>& blend,
                       std::int64_t rfi, std::int64_t nrfi, const ETEffect::TexturePtr& rays,
                       const ETEffect::TexturePtr& input, const ETEffect::RenderTexturePtr& free,
                       const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
    // From here "_InputTex" holds the rays and no longer the layer input. Callers therefore have
    // to fetch the input before drawing and pass it in.
    e.SetupUrlInputValue(RaysF::S_InputTex, RaysF::P_InputTex, rays, "");
    e.SetupUrlInputValue(RaysF::S_InputTexBottom, RaysF::P_InputTexBottom, input, "");
    const std::int32_t mode = e.GetMatInteger(RaysF::P_Mode);
    // Mode -1 touches neither `blend` nor `free`, so both may be null in that case, and 5_28_1
    // relies on it.
    if (mode == -1) {
        note.Note(e.EffectName(), "compose pass", e.ETEffect::DoBlit(rfi, nrfi, output, 1, ext));
        return;
    }
    // Pass 1 reads the rays while it writes `free`, so the two must be different textures.
    note.Note(e.EffectName(), "compose pass", e.ETEffect::DoBlit(rfi, nrfi, free, 1, ext));
    blend->SetupParams(mode, 1, free, input, 1.0);
    note.Note(e.EffectName(), "blend", blend->DoBlit(rfi, nrfi, output, 0, ext));
}

std::shared_ptr<ETEffect_2_999_0_blend> RequireRaysBlend(ETEffect& e) {
    // Called at the top of both DoBlit methods, before a temporary is requested, so that a throw
    // leaves none unreleased.
    auto blend = RaysBlendChild(e);
    if (!blend) throw std::runtime_error("径向射线 Effect=" + e.EffectName() + ": the child 2_999_0 is not ETEffect_2_999_0_blend");
    return blend;
}

}  // namespace

// ---- 5_28_0 --------------------------------------------------------------------------------------

std::string ETEffect_5_28_0_RadialRays::GetEffectDescription() { return "<5_28_0>[径向射线]"; }
std::int32_t ETEffect_5_28_0_RadialRays::GetVersion() { return 20231207; }
ETEffectParamList ETEffect_5_28_0_RadialRays::GetParameters() { return RadialRaysSchema(); }
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_28_0_RadialRays::Blend() { return RaysBlendChild(*this); }
double ETEffect_5_28_0_RadialRays::MappingValueMirror01(double value, double diplace) { return RaysMirror01(value, diplace); }
double ETEffect_5_28_0_RadialRays::MappingValue01(double value, double diplace) { return RaysWrap01(value, diplace); }

void ETEffect_5_28_0_RadialRays::InitEffect() {
    // The helper receives a callback that looks up the "_Speed" key frames, not a copy of them. It
    // captures this object, so the helper must not be used after the effect is gone.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    _waveSpeedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_WaveSpeed"); });
    ETEffect::InitEffect();
}

void ETEffect_5_28_0_RadialRays::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    StoreRaysDouble(*this, key, shaderID, value);
}

void ETEffect_5_28_0_RadialRays::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                   const orvik::Vector4& value) {
    StoreRaysVector4(*this, key, shaderID, value);
}

ETRenderStatus ETEffect_5_28_0_RadialRays::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto blend = GetMatInteger(RaysF::P_Mode) == -1 ? nullptr : RequireRaysBlend(*this);
    ETIgnoredStatusNote& note = statusNote_;
    // Must come before the loop, which binds the accumulated rays to the same property.
    const TexturePtr input = GetMatTexture(RaysF::P_InputTex);
    RenderTexturePtr src = GetTemporary(output->width(), output->height());
    RenderTexturePtr dst = GetTemporary(output->width(), output->height());
    // `src` and `dst` swap roles after every ray, so these two keep the original handles and each
    // temporary is released once, whatever the number of rays.
    const RenderTexturePtr a = src, b = dst;
    // The accumulation starts from black, which is also the ray picture handed on when "_Amount"
    // is 0 or less.
    Blit(orvik::gpu::Texture2D::blackTexture(), src);
    AdvanceRaysEvolution(*this, _waveSpeedHelper, nrfi, tpf());

    const int n = GetMatInteger(RaysF::P_Amount);
    const double random = GetMatFloat(RaysF::P_Random);
    const double space = random * static_cast<double>(GetMatFloat(RaysF::P_RandomSpace));
    const double disp = n > 0 ? _speedHelper.GetParam(nrfi, tpf()) : 0.0;
    const double phase = GetMatFloat(RaysF::P_Phase);
    // Size, and thickness below, are the user's values and have to be read before the loop,
    // because it stores each ray's own size and thickness under the same properties.
    const double size = GetMatFloat(RaysF::P_Size);
    const float angle = GetMatFloat(RaysF::P_Angle);
    const float delta = RaysAngularStep(n);
    const int seed = GetMatInteger(RaysF::P_Seed);
    const double randomLength = GetMatFloat(RaysF::P_RandomLength);
    const double randomThickness = GetMatFloat(RaysF::P_RandomThickness);
    const double thickness = GetMatFloat(RaysF::P_Thickness);
    const float colorMix = static_cast<float>(random * static_cast<double>(GetMatFloat(RaysF::P_RandomColor)));
    for (int i = 0; i < std::max(n, 0); ++i) {
        const ETRadialRayValues v =
            RadialRayValuesOf(seed, i, random, randomLength, randomThickness, space, thickness, disp, phase);
        // Rebound for every ray, since after the swap the rays drawn so far are in the other
        // texture.
        SetupUrlInputValue(RaysF::S_InputTex, RaysF::P_InputTex, src, "");
        const double raySize = v.lambda * size;
        SetupDoubleValue(RaysF::S_Size, RaysF::P_Size, raySize);
        // The direction makes this a full turn forwards or backwards: a spin of 0.25 with
        // direction -1 turns the ray by -1.571 from its regular place.
        const float turn = kRaysTwoPi * static_cast<float>(v.dir);
        const float base = angle + delta * static_cast<float>(i);
        SetupDoubleValue(RaysF::S_Rotation, RaysF::P_Rotation, v.spin * static_cast<double>(turn) + static_cast<double>(base));
        SetupDoubleValue(RaysF::S_Thickness, RaysF::P_Thickness, v.tau);
        // x carries the signed colour shift of this ray and w how strongly it applies, random x
        // "_RandomColor".
        SetupVector4Value(RaysF::S_ColorB, RaysF::P_ColorB,
                          orvik::Vector4(static_cast<float>(v.dir * v.c), 1.0f, 1.0f, colorMix));
        // A ray too small to see still needs the copy: the swap below makes `dst` the current
        // picture, and without it the rays drawn so far would be replaced by an older state.
        if (static_cast<float>(raySize) < 0.001f)
            Blit(src, dst);
        else
            note.Note(EffectName(), "ray pass", ETEffect::DoBlit(rfi, nrfi, dst, 0, ext));
        std::swap(src, dst);
    }
    // After the last swap the finished rays are in `src`, which leaves `dst` free as the target of
    // the compose pass.
    ComposeRadialRays(*this, note, blend, rfi, nrfi, src, input, dst, output, ext);
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

// ---- 5_28_1 --------------------------------------------------------------------------------------

std::string ETEffect_5_28_1_RadialRays::GetEffectDescription() { return "<5_28_1>[径向射线]"; }
std::int32_t ETEffect_5_28_1_RadialRays::GetVersion() { return 20240506; }
ETEffectParamList ETEffect_5_28_1_RadialRays::GetParameters() { return RadialRaysSchema(); }
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_28_1_RadialRays::Blend() { return RaysBlendChild(*this); }
double ETEffect_5_28_1_RadialRays::MappingValueMirror01(double value, double diplace) { return RaysMirror01(value, diplace); }
double ETEffect_5_28_1_RadialRays::MappingValue01(double value, double diplace) { return RaysWrap01(value, diplace); }

void ETEffect_5_28_1_RadialRays::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    _waveSpeedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_WaveSpeed"); });
    ETEffect::InitEffect();
}

void ETEffect_5_28_1_RadialRays::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    StoreRaysDouble(*this, key, shaderID, value);
}

void ETEffect_5_28_1_RadialRays::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                   const orvik::Vector4& value) {
    StoreRaysVector4(*this, key, shaderID, value);
}

orvik::Vector3 ETEffect_5_28_1_RadialRays::CGRGB_to_HCV(const orvik::Vector3& rgb) {
    // Returns hue, chroma and value by sorting the channels with two swaps. Orange (1, 0.5, 0)
    // gives p = (0.5, 0, 0, -1/3) and q = (1, 0, 0, 0.5), hence chroma 1 and hue 0.5 / 6 = 0.083.
    const orvik::Vector4 p = rgb.y < rgb.z ? orvik::Vector4(rgb.z, rgb.y, -1.0f, 2.0f / 3.0f)
                                           : orvik::Vector4(rgb.y, rgb.z, 0.0f, -1.0f / 3.0f);
    const orvik::Vector4 q = rgb.x < p.x ? orvik::Vector4(p.x, p.y, p.w, rgb.x) : orvik::Vector4(rgb.x, p.y, p.z, p.x);
    const float c = q.x - std::min(q.w, q.y);
    // For grey both differences are 0, and the 1e-10 turns 0 / 0 into a hue of 0.
    const float h = std::abs(q.z + (q.w - q.y) / (6.0f * c + 1e-10f));
    return orvik::Vector3(h, c, q.x);
}

orvik::Vector3 ETEffect_5_28_1_RadialRays::CGHUE_to_RGB(float h) {
    auto sat = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // Three clamped ramps, one per channel: hue 0.083 gives (1, 0.5, 0).
    return orvik::Vector3(sat(std::abs(6.0f * h - 3.0f) - 1.0f), sat(2.0f - std::abs(6.0f * h - 2.0f)),
                          sat(2.0f - std::abs(6.0f * h - 4.0f)));
}

orvik::Vector3 ETEffect_5_28_1_RadialRays::CGHSV_to_RGB(const orvik::Vector3& hsv) {
    const orvik::Vector3 h = CGHUE_to_RGB(hsv.x);
    // Saturation blends from white to the pure hue and value scales the result: hue 0.083 with
    // saturation 0.5 and value 1 gives (1, 0.75, 0.5).
    return orvik::Vector3(((h.x - 1.0f) * hsv.y + 1.0f) * hsv.z, ((h.y - 1.0f) * hsv.y + 1.0f) * hsv.z,
                          ((h.z - 1.0f) * hsv.y + 1.0f) * hsv.z);
}

void ETEffect_5_28_1_RadialRays::GenerateParameters(int amount, int seed, float randomOff, float rScale, float scale,
                                                    float angle, float rotate, float rAngle, float thickness,
                                                    float rThickness, float rColor, double displace, double phase) {
    if (amount < 1) return;
    // More rays than the matrices hold are drawn as a full array (noted once per instance).
    if (amount > kMatrixCapacity) {
        // The flag lives as long as the effect, so an oversized "_Amount" is logged once and not
        // on every frame.
        if (!amountNoted_)
            ZRLogger::LogError("射线数量超出上限 Effect=" + EffectName() + "; _Amount=" + std::to_string(amount) +
                               "; drawn=" + std::to_string(kMatrixCapacity));
        amountNoted_ = true;
        amount = kMatrixCapacity;
    }
    // Clamped so that the blend towards the rainbow colour cannot overshoot either end.
    const float mix = std::clamp(randomOff * rColor, 0.0f, 1.0f);
    const double space = static_cast<double>(randomOff) * static_cast<double>(rAngle);
    for (int i = 0; i < amount; ++i) {
        const orvik::Vector4 stretch = GetMatVector(RaysF::P_Stretch);
        const orvik::Color color = GetMatColor(RaysF::P_Color);
        const ETRadialRayValues v = RadialRayValuesOf(seed, i, randomOff, rScale, rThickness, space, thickness,
                                                      displace, phase);
        const float sx = stretch.x * scale, sy = stretch.y * scale;
        const float h0 = CGRGB_to_HCV(orvik::Vector3(color.r, color.g, color.b)).x;
        // Regular place plus random turn. `rotate` arrives from DoBlit computed for the limited
        // number of rays, so a clamped fan still closes the circle.
        const float phi = static_cast<float>(i) * rotate +
                          (kRaysTwoPi * static_cast<float>(v.dir)) * static_cast<float>(v.spin);
        // The shift can be negative or push the sum past 1, so the hue is wrapped: 0.9 + 0.3
        // becomes 0.2.
        const float hue = ETMath::Frac(h0 + static_cast<float>(v.dir * v.c));
        // Full saturation and value mean that just the hue of "_Color" survives at full mix. White
        // has hue 0, so with a shift of 0.5 it becomes cyan.
        const orvik::Vector3 rainbow = CGHSV_to_RGB(orvik::Vector3(hue, 1.0f, 1.0f));
        // Stored with the smaller of the two stretched sizes as one matrix row. The second row
        // ends in pi / 2 minus half a step, 0.785 for four rays; the alpha of "_Color" is not
        // mixed.
        const float lambda = static_cast<float>(v.lambda);
        (*_matrix4X4s)[static_cast<size_t>(i)] = orvik::Matrix4x4(
            orvik::Vector4(sx, sy, lambda, std::min(sx, sy) * lambda),
            orvik::Vector4(phi, angle, rotate, kRaysPi / 2.0f - rotate / 2.0f),
            orvik::Vector4(color.r + mix * (rainbow.x - color.r), color.g + mix * (rainbow.y - color.g),
                           color.b + mix * (rainbow.z - color.b), color.a),
            orvik::Vector4(static_cast<float>(v.tau), 0.0f, 0.0f, 0.0f));
    }
}

ETRenderStatus ETEffect_5_28_1_RadialRays::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto blend = GetMatInteger(RaysF::P_Mode) == -1 ? nullptr : RequireRaysBlend(*this);
    ETIgnoredStatusNote& note = statusNote_;
    const TexturePtr input = GetMatTexture(RaysF::P_InputTex);
    // Cast before dividing, as the integer quotient of a 1920 x 1080 output would be 1 instead of
    // 1.778.
    SetupDoubleValue(RaysF::S_RatioWtoH, RaysF::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    AdvanceRaysEvolution(*this, _waveSpeedHelper, nrfi, tpf());
    const RenderTexturePtr a = GetTemporary(output->width(), output->height());

    const int amount = GetMatInteger(RaysF::P_Amount);
    // The step between rays must use the number that is really drawn, while GenerateParameters()
    // gets the raw amount so that it can detect and log the excess.
    const int n = std::min(amount, static_cast<int>(kMatrixCapacity));
    const float random = GetMatFloat(RaysF::P_Random);
    const float randomSpace = GetMatFloat(RaysF::P_RandomSpace);
    // Even spacing, no amplitude and full "_Intensity" select pass 2, and one unmet condition
    // selects pass 3. With the schema defaults the amplitude of 0.01 already does so.
    const bool regular = random * randomSpace <= 0.001f && GetMatFloat(RaysF::P_Amplitude) < 0.001f &&
                         GetMatFloat(RaysF::P_Intensity) >= 1.0f;
    const int pass = regular ? 2 : 3;
    // Tiny random spacing that passed the test is removed completely, so in the regular case every
    // spin is 0 and the rays sit exactly on multiples of the step.
    const float rAngle = regular ? 0.0f : randomSpace;
    const double disp = amount > 0 ? _speedHelper.GetParam(nrfi, tpf()) : 0.0;
    GenerateParameters(amount, GetMatInteger(RaysF::P_Seed), random, GetMatFloat(RaysF::P_RandomLength),
                       GetMatFloat(RaysF::P_Size), GetMatFloat(RaysF::P_Angle), RaysAngularStep(n), rAngle,
                       GetMatFloat(RaysF::P_Thickness), GetMatFloat(RaysF::P_RandomThickness),
                       GetMatFloat(RaysF::P_RandomColor), disp, GetMatFloat(RaysF::P_Phase));
    // The whole table is sent, whatever the number of rays, so the array keeps one fixed length
    // from frame to frame.
    SetupMatrixArrayValue(RaysF::S_TransformMatrix, RaysF::P_TransformMatrix,
                          std::vector<orvik::Matrix4x4>(_matrix4X4s->begin(), _matrix4X4s->end()));
    note.Note(EffectName(), "rays pass", ETEffect::DoBlit(rfi, nrfi, a, pass, ext));
    RenderTexturePtr b;
    // The second temporary is needed for blending alone. In mode -1 `b` stays null and the rays
    // are composed straight into the output.
    if (GetMatInteger(RaysF::P_Mode) != -1) b = GetTemporary(output->width(), output->height());
    ComposeRadialRays(*this, note, blend, rfi, nrfi, a, input, b, output, ext);
    if (b) ReleaseTemporary(b);
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_28_0_RadialRays);
ET_REGISTER_EFFECT(ETEffect_5_28_1_RadialRays);

}  // namespace ET
