/*
 * Draws a scaled, fading ghost of the layer over the layer itself, again and again in a cycle of
 * frames. DoBlit turns the frame into a cycle length and a position, reads the ghost's scale and
 * opacity for that position from two Bezier curves, and lets cached child effects prepare, scale
 * and blend the ghost. Expand repeats the scale calculation so that the render size has room for a
 * ghost larger than the layer; the two must keep using the same functions. Colours are not held
 * here but passed straight to the child that applies them, so they have to be set before drawing.
 */
#include "effects/library/cat9_composite/stylise/9_13_OutOfBody/ETEffect_9_13_0_OutOfBody.h"

#include <cmath>
#include <limits>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using OutOfBodyF = ETShaderFactory;

// Shared by the scale and the opacity curve, so both are sampled equally finely.
constexpr float kOutOfBodyCurveStep = 0.001f;

// v truncated toward zero, held to the 64-bit range (a phase of a very long cycle stays a number).
std::int64_t OutOfBodyTruncate(double v) {
    // 2^63 is exact as a double, while the largest 64-bit integer is not and would round up to it.
    // Hence >= here: 2^63 itself no longer fits, and casting it would be undefined. The value
    // passed must be a number; the one caller has already checked that its cycle is finite.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (v >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kTwo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// a + b held to the 64-bit range.
std::int64_t OutOfBodyAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b alone tells
    // which end of the range was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The curve has a length to run along: a cycle of at least one frame.
bool OutOfBodyHasCycle(double eachCycleTime) { return eachCycleTime >= 1.0; }

}  // namespace

std::string ETEffect_9_13_0_OutOfBody::GetEffectDescription() { return "<9_13_0>[灵魂出窍]"; }

std::int32_t ETEffect_9_13_0_OutOfBody::GetVersion() { return 20210413; }

// The frequency defaults to 0, which means no cycle: the ghost then stays at scale 1 and full
// opacity. The three colour keys are declared here, but their values live in the 3_11_0 child.
ETEffectParamList ETEffect_9_13_0_OutOfBody::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Frequency", ETParamType::Double, "0", "频率", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "0", "振幅", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Int, "0", "初始值", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Highlight", ETParamType::Color, "0.97, 0.86, 0.0,1.0", "高光");
    AddParamDesc(list, "_Midtone", ETParamType::Color, "1.0, 0.0, 0.0, 1.0", "中间调");
    AddParamDesc(list, "_Shadow", ETParamType::Color, "0.0, 0.0, 1.0, 1.0", "阴影");
    // The list's values 0 to 3 are the cases of the switch in DoBlit. An entry added here without
    // a case there ends in RenderingError.
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"线条", "0"}, {"正常", "1"}, {"反相", "2"}, {"彩色反向", "3"}}));
    return list;
}

// The children are created on first use and then reused, so a value set on one stays until it is
// overwritten. That is why the drawing methods write their settings again before each draw.
std::shared_ptr<ETEffect> ETEffect_9_13_0_OutOfBody::Effect_1_1_4() { return GetOrCreateCacheEffect("1_1_4"); }
std::shared_ptr<ETEffect> ETEffect_9_13_0_OutOfBody::Effect_3_14_0() { return GetOrCreateCacheEffect("3_14_0"); }
std::shared_ptr<ETEffect> ETEffect_9_13_0_OutOfBody::Effect_4_74_6() { return GetOrCreateCacheEffect("4_74_8"); }
std::shared_ptr<ETEffect> ETEffect_9_13_0_OutOfBody::Effect_3_11_0() { return GetOrCreateCacheEffect("3_11_0"); }
std::shared_ptr<ETEffect> ETEffect_9_13_0_OutOfBody::Effect_2_999_0() { return GetOrCreateCacheEffect("2_999_0"); }

// Each colour goes to the tritone child whatever its key, and this effect keeps no copy.
// DoBlit_3_11_0 relies on it, as it sets no colours itself.
void ETEffect_9_13_0_OutOfBody::SetupColorValue(const std::string& key, std::int32_t shaderID,
                                                const orvik::Color& value) {
    Effect_3_11_0()->SetupColorValue(key, shaderID, value);
}

// Returns the cycle length in whole frames and the position in it. At 30 frames a second,
// frequency 2 gives floor(0.5 x 30) = 15 frames; phase 50 shifts by 7.5, cut to 7; frame 20 is
// then at (20 + 7) mod 15 = 12.
std::pair<double, double> ETEffect_9_13_0_OutOfBody::CalculateSingleCycleTime(std::int64_t nrfi, double frequency,
                                                                             std::int32_t phase) const {
    // No cycle (c = 0 on every frame) for a frequency of 0 or less, or not a number, and for a
    // cycle shorter than a frame or beyond single precision: 1 / frequency would otherwise be
    // infinite and fmod by it not a number, and the curves need a length to run along.
    if (!(frequency > 0.0)) return {0.0, 0.0};
    const double cycle = std::floor((1.0 / frequency) * static_cast<double>(FPS()));
    // The floor can give 0: at 30 frames a second, frequency 40 makes a cycle of 0.75 frames. The
    // single-precision test is needed because the curves store the cycle length as a float.
    if (!std::isfinite(cycle) || !OutOfBodyHasCycle(cycle) ||
        !std::isfinite(static_cast<float>(cycle)))
        return {0.0, 0.0};
    // The phase is a percentage of the cycle, so 100 shifts by a full cycle. It is cut to whole
    // frames before it is added, and both steps saturate, so extreme values cannot wrap around.
    const std::int64_t offset = OutOfBodyTruncate(cycle * 0.01 * static_cast<double>(phase));
    const double position = std::fmod(static_cast<double>(OutOfBodyAdd(nrfi, offset)), cycle);
    return {cycle, position};
}

float ETEffect_9_13_0_OutOfBody::CalculateOneFrameScaleValue(double eachCycleTime, double cycleTime,
                                                             double amplitude) {
    if (!OutOfBodyHasCycle(eachCycleTime)) return 1.0f;  // the curve's start: the layer's size
    const float a = static_cast<float>(amplitude);
    // x is the position in the cycle and y the scale: the curve starts at 1 and ends at the
    // amplitude. The middle point shares the start's x but already has the final y, so most of the
    // change comes early in the cycle. An amplitude below 1 shrinks the ghost.
    const std::vector<orvik::Vector2> points{orvik::Vector2(0.0f, 1.0f), orvik::Vector2(0.0f, a),
                                             orvik::Vector2(static_cast<float>(eachCycleTime), a)};
    const auto samples = m_ScaleBezier.DrawBezierCurves(points, kOutOfBodyCurveStep);
    return static_cast<float>(COMBezierHelper::ParamToCurve(*samples, cycleTime));
}

float ETEffect_9_13_0_OutOfBody::CalculateOneFrameOpacityValue(double eachCycleTime, double cycleTime) {
    if (!OutOfBodyHasCycle(eachCycleTime)) return 1.0f;  // the curve's start: fully opaque
    // Runs over the same x range as the scale curve, from 1 at the start to 0 at the end. The
    // ghost has faded out when the position wraps and the next one begins at full opacity.
    const std::vector<orvik::Vector2> points{orvik::Vector2(0.0f, 1.0f), orvik::Vector2(0.0f, 0.5f),
                                             orvik::Vector2(static_cast<float>(eachCycleTime), 0.0f)};
    const auto samples = m_OpacityBezier.DrawBezierCurves(points, kOutOfBodyCurveStep);
    return static_cast<float>(COMBezierHelper::ParamToCurve(*samples, cycleTime));
}

// First step of type 0. Only the input changes between calls; the other settings are fixed. The
// result still has to go through DoBlit_3_11_0 to get its colours.
ETRenderStatus ETEffect_9_13_0_OutOfBody::DoBlit_4_74_6(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                       const RenderTexturePtr& output, std::int32_t passIndex,
                                                       const ExtProducer& ext) {
    using F = OutOfBodyF;
    const auto edges = Effect_4_74_6();
    edges->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    edges->SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, 2.3);
    edges->SetupDoubleValue(F::S_Threshold, F::P_Threshold, 1.0);
    edges->SetupIntegerValue(F::S_Type, F::P_Type, 1);
    edges->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);
    edges->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.0);
    return edges->DoBlit(rfi, nrfi, output, passIndex, ext);
}

// The two colour ends are given swapped: the black slot gets white and the white slot black. Type
// 2 takes the result as the ghost's source directly, while type 3 passes it on to DoBlit_3_11_0.
ETRenderStatus ETEffect_9_13_0_OutOfBody::DoBlit_3_14_0(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                       const RenderTexturePtr& output, std::int32_t passIndex,
                                                       const ExtProducer& ext) {
    using F = OutOfBodyF;
    const auto tint = Effect_3_14_0();
    tint->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    tint->SetupColorValue(F::S_ColorBlack, F::P_ColorBlack, orvik::Color(1, 1, 1, 1));
    tint->SetupColorValue(F::S_ColorWhite, F::P_ColorWhite, orvik::Color(0, 0, 0, 1));
    tint->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
    tint->SetupDoubleValue(F::S_Contrast, F::P_Contrast, -1.0);
    tint->SetupDoubleValue(F::S_Brightness, F::P_Brightness, 1.0);
    return tint->DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Sets just the input and the opacity. The colours are those last forwarded by SetupColorValue,
// which the cached child still holds.
ETRenderStatus ETEffect_9_13_0_OutOfBody::DoBlit_3_11_0(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                       const RenderTexturePtr& output, std::int32_t passIndex,
                                                       const ExtProducer& ext) {
    using F = OutOfBodyF;
    const auto tritone = Effect_3_11_0();
    tritone->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    tritone->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.0);
    return tritone->DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Output and one temporary take turns: the ghost's source is prepared in output, scaled from there
// into the temporary, and blended from there over the input back into output. The input is read
// again by the blend after output has been written, so the two must not be the same texture.
ETRenderStatus ETEffect_9_13_0_OutOfBody::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    using F = OutOfBodyF;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const RenderTexturePtr ghost = GetTemporary(output->width(), output->height(), 0,
                                                orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);

    const double frequency = GetMatFloat(F::P_Frequency);
    const std::int32_t phase = GetMatInteger(F::P_Phase);
    // Computed once and used for both scale and opacity, so the ghost's size and fading stay in
    // step.
    const auto [cycle, position] = CalculateSingleCycleTime(nrfi, frequency, phase);
    const float scale = CalculateOneFrameScaleValue(cycle, position, GetMatFloat(F::P_Amplitude));

    // The ghost's source, into output.
    switch (GetMatInteger(F::P_Type)) {
        case 0:
            // The two-step types use the temporary in between, because the second child has to
            // read the first one's result while writing to output. It is free again afterwards for
            // the scaled ghost.
            DoBlit_4_74_6(rfi, nrfi, input, ghost, passIndex, ext);
            DoBlit_3_11_0(rfi, nrfi, ghost, output, passIndex, ext);
            break;
        case 1:
            Blit(input, output);
            break;
        case 2:
            DoBlit_3_14_0(rfi, nrfi, input, output, passIndex, ext);
            break;
        case 3:
            DoBlit_3_14_0(rfi, nrfi, input, ghost, passIndex, ext);
            DoBlit_3_11_0(rfi, nrfi, ghost, output, passIndex, ext);
            break;
        default:
            // This return skips the release at the end, so the temporary is handed back here.
            ReleaseTemporary(ghost);
            return ETRenderStatus::RenderingError;
    }

    // The ghost scaled about the centre.
    const auto transform = Effect_1_1_4();
    transform->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    transform->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    transform->SetupVector4Value(F::S_Position, F::P_Position, orvik::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    transform->SetupVector4Value(F::S_Rotation, F::P_Rotation, orvik::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    // The same factor for x and y keeps the ghost's proportions; with the anchor at 0.5, 0.5 and
    // no offset it grows evenly towards all sides.
    transform->SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4(scale, scale, 1.0f, 1.0f));
    transform->SetupDoubleValue(F::S_Skew, F::P_Skew, 0.0);
    transform->SetupDoubleValue(F::S_SkewAxis, F::P_SkewAxis, 0.0);
    transform->SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    // Overwrites what types 0 and 3 left in the temporary, which has been read by now. The pass is
    // 0 here and in the blend; passIndex only reaches the children that prepare the source.
    transform->DoBlit(rfi, nrfi, ghost, 0, ext);

    // Over the layer: the mode before the inputs and the opacity.
    const auto blend = Effect_2_999_0();
    blend->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
    blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, CalculateOneFrameOpacityValue(cycle, position));
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, ghost, "");
    // The bottom is the original input and not output, which at this point holds the prepared
    // source of the ghost. The look returns this blend's status.
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    const ETRenderStatus status = blend->DoBlit(rfi, nrfi, output, 0, ext);

    // Only after the blend, which reads the temporary as its top layer.
    ReleaseTemporary(ghost);
    return status;
}

// Reads the parameters for the given frame with FindParam instead of the material values that
// DoBlit uses, then takes the same path to the scale. The result must match the scale drawn for
// that frame, or a large ghost would be cut off at the edge.
orvik::Vector2Int ETEffect_9_13_0_OutOfBody::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double frequency = FindParam<double>("_Frequency", nrfi);
    const std::int32_t phase = FindParam<std::int32_t>("_Phase", nrfi);
    const double amplitude = FindParam<double>("_Amplitude", nrfi);
    const auto [cycle, position] = CalculateSingleCycleTime(nrfi, frequency, phase);
    const float scale = CalculateOneFrameScaleValue(cycle, position, amplitude);
    // Never below 1: the layer itself is still drawn at full size under a shrinking ghost. A scale
    // of 0.5 therefore gives a factor of 1, and one of 1.5 is used as it is.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, scale > 1.0f ? scale : 1.0f);
}

ET_REGISTER_EFFECT(ETEffect_9_13_0_OutOfBody);

}  // namespace ET
