/*
 * Supplies the schemas and the per-draw values of a flicker and of directional, radial and grid
 * wipes. Parameter values arrive through the setters and land in the material, except for a few
 * that an override keeps in a field. Each DoBlit then derives what the shader needs from those
 * values, the frame index or the output's size, writes it to the material and only then calls
 * ETEffect::DoBlit, which draws with it. The radial wipe chains three draws through two
 * temporaries and a cached blur child, and the other effects draw once.
 */
#include "effects/library/cat5_key/wipe/ETWipeEffects.h"

#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// Used for the flicker's phase, which stays in double precision; the rotation below has its own
// single-precision degree factor.
constexpr double kWipePi = 3.141592653589793;

// The rotation about Z by `degrees` (single-precision radians): (x, y, z, 1) goes to
// (x cos r - y sin r, x sin r + y cos r, z, 1).
orvik::Matrix4x4 WipeRotationZ(float degrees) {
    // The factor is pi / 180, so 30 degrees becomes about 0.5236 radians.
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    // Starting from the identity leaves z, w and the translation untouched; only the upper left 2
    // x 2 block is replaced.
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m(0, 0) = c;
    m(0, 1) = -s;
    m(1, 0) = s;
    m(1, 1) = c;
    return m;
}

// Both sizes are converted before the division, because an integer quotient would turn 48 x 18
// into 2 instead of 2.667.
double WipeRatio(const ETEffect::RenderTexturePtr& output) {
    return static_cast<double>(output->width()) / static_cast<double>(output->height());
}

// Shared by the three directional wipes so that their rows cannot drift apart. leftMin and leftMax
// set only the slider range of "_Left": 5_15_0 passes -1 to 2, the other two -1 to 1.
void AddDirectionalWipeRows(ETEffectParamList& list, double leftMin, double leftMax, bool withOffset) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    ETEffect::AddParamDesc(list, "_Left", ETParamType::Double, "0", "开始", ETEffect::CreateSliderStyle(leftMin, leftMax));
    ETEffect::AddParamDesc(list, "_Right", ETParamType::Double, "1", "结束", ETEffect::CreateSliderStyle(0, 2));
    // These two rows belong to the classes derived from ETWipeWithOffsetBase, whose setters catch
    // both keys. They sit between "_Right" and "_Angle", the order in which the schema test lists
    // them.
    if (withOffset) {
        ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", ETEffect::CreateSliderStyle(-2, 2));
        ETEffect::AddParamDesc(list, "_RevertY", ETParamType::Int, "0", "反向");
    }
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 1));
}

}  // namespace

// ---- 5_14_0 flicker -----------------------------------------------------------------------------

std::string ETEffect_5_14_0_flicker::GetEffectDescription() { return "<5_14_0>[闪烁]"; }
std::int32_t ETEffect_5_14_0_flicker::GetVersion() { return 20230110; }

// With the default strength 0.75 and range 0.1 the opacity swings between 0.65 and 0.85 at most.
ETEffectParamList ETEffect_5_14_0_flicker::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // In cycles per second of the slowest sine: at 3.0 the first term completes three periods each
    // second.
    AddParamDesc(list, "_Frequency", ETParamType::Double, "3.0", "频率", CreateSliderStyle(0.05, 10));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.75", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 10));
    // The slider offers 0 and 1, but DoBlit tests only for a value other than 0.
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "基本", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "0.1", "变换范围", CreateSliderStyle(0, 1));
    return list;
}

// Deterministic despite its name: equal arguments give equal results, so a frame flickers the same
// way each time it is drawn. As a mean of sines the result stays within -1 and 1.
double ETEffect_5_14_0_flicker::RandomFlicker(int n, double x, double y) {
    // Without this, n = -1 would skip the loop and divide 0 by 0.
    if (n < 0) return 0.0;
    double sum = 0.0;
    // The bound is inclusive, hence n + 1 terms. y is added after the doubling of x, so it shifts
    // the phase of each term by the same amount.
    for (int i = 0; i <= n; ++i) sum += std::sin(std::pow(2.0, static_cast<double>(i)) * x + y);
    return sum / static_cast<double>(n + 1);
}

ETRenderStatus ETEffect_5_14_0_flicker::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t passIndex, const ExtProducer& ext) {
    // Without a frame rate the clip has no time: 0, not 0 × infinity.
    const double secondsPerFrame = FPS() > 0 ? tpf() : 0.0;
    const double frequency = GetMatFloat(F::P_Frequency);
    const double seed = GetMatFloat(F::P_Seed);
    const double range = GetMatFloat(F::P_Range);
    const double strength = GetMatFloat(F::P_Strength);
    // The inclusive loop in RandomFlicker makes these four sines or two.
    const int n = GetMatInteger(F::P_Type) != 0 ? 3 : 1;
    // At 40 fps, frame 5 and frequency 1 the time is 0.125 s, which gives x = pi / 4.
    const double x = static_cast<double>(nrfi) * secondsPerFrame * (2.0 * frequency * kWipePi);
    const double f = RandomFlicker(n, x, seed);
    // Strength is the centre and range the largest swing. For x = pi / 4, seed 0 and two terms, f
    // is (0.7071 + 1) / 2 = 0.8536, and range 0.1 with strength 0.75 gives 0.8354.
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, f * range + strength);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// ---- 5_15_0 directional wipe ----------------------------------------------------------------------

std::string ETEffect_5_15_0_擦除::GetEffectDescription() { return "<5_15_0>[擦除]"; }
std::int32_t ETEffect_5_15_0_擦除::GetVersion() { return 20230606; }

ETEffectParamList ETEffect_5_15_0_擦除::GetParameters() {
    ETEffectParamList list;
    AddDirectionalWipeRows(list, -1, 2, false);
    return list;
}

// The aspect and the matrix are derived again at each draw, so a new target size or angle takes
// effect without another setup call.
ETRenderStatus ETEffect_5_15_0_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t passIndex, const ExtProducer& ext) {
    // The aspect comes from the target, not from the input: a 24 x 10 picture drawn into 48 x 18
    // sends 2.667, not 2.4.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, WipeRatio(output));
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, WipeRotationZ(GetMatFloat(F::P_Angle)));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Only stores values. The rotation and the aspect are left to DoBlit, which knows the target.
void ETEffect_5_15_0_擦除::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left,
                                     double _Right, double _Angle, double _IntensityBlur) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, _IntensityBlur);
}

// ---- 5_15_1 and 5_15_2 ----------------------------------------------------------------------------

void ETWipeWithOffsetBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Matched by shader ID, whereas the radial wipe matches its intercepted row by key. The early
    // return is what keeps the value off the material; DrawShiftedWipe adds it to the band
    // instead.
    if (shaderID == F::P_Offset) {
        _offset = static_cast<float>(value);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETWipeWithOffsetBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_RevertY) {
        // Exactly 1 reverses. Another value, such as 2 or -1, also clears a reversal set earlier.
        _isRevert = value == 1;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// The integer revert comes before the double _Offset in the argument list although it is set last;
// the two types convert into each other, so swapped arguments would still compile.
void ETWipeWithOffsetBase::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left,
                                       double _Right, double _Angle, double _IntensityBlur, std::int32_t revert,
                                       double _Offset) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, _IntensityBlur);
    // This call and the next resolve to the overrides above and end in _offset and _isRevert.
    SetupDoubleValue(F::S_Offset, F::P_Offset, _Offset);
    SetupIntegerValue(F::S_RevertY, F::P_RevertY, revert);
}

// Common draw of 5_15_1 and 5_15_2. The flag selects both the moment at which the aspect is
// written and the precision of its quotient: 5_15_1 passes false, 5_15_2 true.
ETRenderStatus ETWipeWithOffsetBase::DrawShiftedWipe(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, const ExtProducer& ext,
                                                     bool ratioAfterMatrixInSingle) {
    if (!ratioAfterMatrixInSingle) SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, WipeRatio(output));
    const float left = GetMatFloat(F::P_Left);
    const float right = GetMatFloat(F::P_Right);
    // Both ends move by the same amount, so the band keeps its width: 0.2 to 0.8 with offset 0.5
    // becomes 0.7 to 1.3. The sums are formed in single precision before they widen to the
    // setter's double.
    SetupDoubleValue(F::S_Left, F::P_Left, left + _offset);
    SetupDoubleValue(F::S_Right, F::P_Right, right + _offset);
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, WipeRotationZ(GetMatFloat(F::P_Angle)));
    if (ratioAfterMatrixInSingle)
        SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                         static_cast<float>(output->width()) / static_cast<float>(output->height()));
    // The direction is a choice of shader pass, which is why the two DoBlit overrides ignore the
    // pass index they are given.
    return ETEffect::DoBlit(rfi, nrfi, output, _isRevert ? 1 : 0, ext);
}

std::string ETEffect_5_15_1_擦除::GetEffectDescription() { return "<5_15_1>[擦除]"; }
std::int32_t ETEffect_5_15_1_擦除::GetVersion() { return 20230726; }
ETEffectParamList ETEffect_5_15_1_擦除::GetParameters() {
    ETEffectParamList list;
    AddDirectionalWipeRows(list, -1, 1, true);
    return list;
}
ETRenderStatus ETEffect_5_15_1_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawShiftedWipe(rfi, nrfi, output, ext, false);
}

std::string ETEffect_5_15_2_擦除::GetEffectDescription() { return "<5_15_2>[擦除]"; }
std::int32_t ETEffect_5_15_2_擦除::GetVersion() { return 20231117; }
ETEffectParamList ETEffect_5_15_2_擦除::GetParameters() {
    ETEffectParamList list;
    AddDirectionalWipeRows(list, -1, 1, true);
    return list;
}
ETRenderStatus ETEffect_5_15_2_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawShiftedWipe(rfi, nrfi, output, ext, true);
}

// ---- 5_21_0 radial wipe ---------------------------------------------------------------------------

std::string ETEffect_5_21_0_radialWipe::GetEffectDescription() { return "<5_21_0>[径向擦除]"; }
std::int32_t ETEffect_5_21_0_radialWipe::GetVersion() { return 20220825; }

// "_Type" selects the sweep direction: the tests expect 0 to run clockwise, 1 counter-clockwise
// and 2 both ways at once.
ETEffectParamList ETEffect_5_21_0_radialWipe::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Transition", ETParamType::Double, "0.35", "过渡", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "起始角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "擦除中心");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "擦除方向", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "0.3", "抗锯齿", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_21_0_radialWipe::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Compared by key, not by shader ID. The feather is needed only to set up the blur, so it
    // stays in double precision in blurSize.
    if (key == "_Feather") {
        blurSize = value;
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// The child is cached, so its settings outlive a draw; blurRender therefore sets all four of its
// values each time.
std::shared_ptr<ETEffect> ETEffect_5_21_0_radialWipe::blurEffect() { return GetOrCreateCacheEffect("4_6_2", "4_6_2"); }

ETRenderStatus ETEffect_5_21_0_radialWipe::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                      std::int32_t iterations, double size) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, size);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    // Both frame indexes are -1 and the last argument is empty, so the blur receives nothing of
    // the wipe's own frame or ext.
    return blur->DoBlit(-1, -1, outputTex, 0, {});
}

ETRenderStatus ETEffect_5_21_0_radialWipe::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    // Two temporaries are needed because the blur reads the sweep while it writes its result.
    const RenderTexturePtr sweep = GetTemporary(w, h, 0);
    const RenderTexturePtr blurred = GetTemporary(w, h, 0);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, WipeRatio(output));
    // The qualified call runs the base draw; an unqualified one would enter this override again.
    // The status goes to the note only, so the later steps run whatever it is.
    statusNote_.Note(EffectName(), "sweep", ETEffect::DoBlit(rfi, nrfi, sweep, 0, ext));
    // Feather 0 maps to one iteration of size 0, so the blur step runs even for a hard edge; 0.3
    // maps to two iterations of about 1.556.
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    statusNote_.Note(EffectName(), "blur", blurRender(sweep, blurred, blur.iterations, blur.blurSize));
    // Has to stand between the blur and the composite, since pass 1 reads the blurred sweep from
    // this slot.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    statusNote_.Note(EffectName(), "composite", ETEffect::DoBlit(rfi, nrfi, output, 1, ext));
    // Released only after the composite has read the blurred sweep. No return comes before this
    // point, so a failed step still gives both back.
    ReleaseTemporary(sweep);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

// ---- 5_22_0 grid wipe -----------------------------------------------------------------------------

std::string ETEffect_5_22_0_gridWipe::GetEffectDescription() { return "<5_22_0>[网格擦除]"; }
std::int32_t ETEffect_5_22_0_gridWipe::GetVersion() { return 20220825; }

ETEffectParamList ETEffect_5_22_0_gridWipe::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Transition", ETParamType::Double, "0.25", "过渡", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "擦除中心");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "旋转角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_BorderWidth", ETParamType::Double, "0.5", "边界宽度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_TileSize", ETParamType::Double, "10", "网格数", CreateSliderStyle(1, 25));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "形状", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    // Listed in the schema, yet a value set here has no effect on the picture, because DoBlit
    // replaces it before drawing.
    AddParamDesc(list, "_RatioWtoH", ETParamType::Double, "0", "宽高比");
    return list;
}

ETRenderStatus ETEffect_5_22_0_gridWipe::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // A keyed 7.5 on a 24 x 16 output becomes 1.5.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, WipeRatio(output));
    statusNote_.Note(EffectName(), "grid", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));
    return ETRenderStatus::Rendered;
}

// The concrete effects are registered here; ETWipeWithOffsetBase is not, as it declares no schema,
// description or version.
ET_REGISTER_EFFECT(ETEffect_5_14_0_flicker);
ET_REGISTER_EFFECT(ETEffect_5_15_0_擦除);
ET_REGISTER_EFFECT(ETEffect_5_15_1_擦除);
ET_REGISTER_EFFECT(ETEffect_5_15_2_擦除);
ET_REGISTER_EFFECT(ETEffect_5_21_0_radialWipe);
ET_REGISTER_EFFECT(ETEffect_5_22_0_gridWipe);

}  // namespace ET
