/*
 * Holds the behaviour common to the wave warps: the parameter list, the slider mappings and two
 * ways to draw. Double values pass through an effect's SetupDoubleValue, which converts by shader
 * ID and then stores them. DoBlit adds the time of the frame and draws; the clip-time base leaves
 * the shape to the shader, while the phase-angle base uses it as the pass number. The sliders must
 * be set before the draw, since the phase-angle DoBlit builds its angle from the stored speed and
 * phase.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using ETWaveItems = std::vector<std::pair<std::string, std::string>>;
}  // namespace

// The defaults 10 for height and 0.4 for width are the break points of the two mappings, and both
// still take the quadratic branch. wave_test.cpp spells out the same list, so a change here needs
// one there.
ETEffectParamList ETWaveParameterList() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "波浪类型",
                           ETEffect::CreateListStyle(ETWaveItems{{"正弦", "0"},
                                                      {"杂色", "1"},
                                                      {"平滑杂色", "2"},
                                                      {"正方形", "3"},
                                                      {"圆形", "4"},
                                                      {"半圆形", "5"},
                                                      {"非圆形", "6"},
                                                      {"三角形", "7"},
                                                      {"锯齿", "8"}}));
    ETEffect::AddParamDesc(list, "_WaveHeight", ETParamType::Double, "10", "波形高度", ETEffect::CreateSliderStyle(0, 500));
    ETEffect::AddParamDesc(list, "_WaveWidth", ETParamType::Double, "0.4", "波形宽度", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "1", "移动速度(单位:周期)",
                           ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Direction", ETParamType::Double, "90", "方向", ETEffect::CreateSliderStyle(-180, 180));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Pinning", ETParamType::Int, "0", "固定边缘", ETWavePinningStyle());
    return list;
}

// The values are bits that add up: 15 is 1 + 2 + 4 + 8.
std::shared_ptr<ETEffectParamStyle> ETWavePinningStyle() {
    return ETEffect::CreateListStyle(
        ETWaveItems{{"不固定", "0"}, {"上边", "1"}, {"下边", "2"}, {"左边", "4"}, {"右边", "8"}, {"所有边", "15"}});
}

// Frame 45 at 30 fps gives 1.5 seconds.
double ETWaveClipTime(std::int32_t fps, std::int64_t nrfi) {
    return fps > 0 ? (1.0 / static_cast<double>(fps)) * static_cast<double>(nrfi) : 0.0;
}

// At 0.4 the branches give 0.0319784 and 0.031978, with a slope of about 0.1034 on both sides, so
// the slider passes the break without a jump. Nothing is clamped: a value above 2 goes on along
// the line.
double ETWaveMapWidth(double v) { return v <= 0.4 ? 0.05653 * v + 0.05854 * v * v : 0.10337 * v - 0.00937; }

// At 10 the branches give 9.997 and 9.9997. Height 0 stays exactly 0, which leaves the picture
// unmoved, and a negative height gives a negative result.
double ETWaveMapHeight(double v) { return v <= 10.0 ? 1.3667 * v - 0.0367 * v * v : 0.6333 * v + 3.6667; }

// The double setter is virtual, so these calls reach the override of the actual effect although it
// is passed as an ETEffect.
void ETWaveSetupParams(ETEffect& effect, const ETEffect::TexturePtr& input, std::int32_t type, double waveHeight,
                       double waveWidth, double waveSpeed, double direction, double phase, std::int32_t pinning) {
    using F = ETShaderFactory;
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect.SetupIntegerValue(F::S_Type, F::P_Type, type);
    effect.SetupDoubleValue(F::S_WaveHeight, F::P_WaveHeight, waveHeight);
    effect.SetupDoubleValue(F::S_WaveWidth, F::P_WaveWidth, waveWidth);
    effect.SetupDoubleValue(F::S_WaveSpeed, F::P_WaveSpeed, waveSpeed);
    effect.SetupDoubleValue(F::S_Direction, F::P_Direction, direction);
    effect.SetupDoubleValue(F::S_Phase, F::P_Phase, phase);
    effect.SetupIntegerValue(F::S_Pinning, F::P_Pinning, pinning);
}

// The shader ID alone picks the mapping and the key is just passed on, so a caller has to supply
// the ID that belongs to the name.
void ETWaveClipTimeBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) value = ETWaveMapWidth(value);
    else if (shaderID == ETShaderFactory::P_WaveHeight) value = ETWaveMapHeight(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETWaveClipTimeBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // "_TimeDate" matches neither mapped ID and is stored as it is. It is written before the base
    // draw so that the draw sees this frame's time.
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi));
    // Written again at every draw, so tile values that a caller set earlier do not reach the
    // shader.
    if (motionTileOff_) {
        SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
        SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
        SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    }
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

namespace {
constexpr double kWavePi = 3.141592653589793;
constexpr std::int32_t kWaveTypeCount = 9;
}  // namespace

void ETWavePhaseAngleBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID == F::P_WaveWidth) {
        value = ETWaveMapWidth(value) + 0.01;
    } else if (shaderID == F::P_WaveHeight) {
        // Height 10 becomes 9.997 * 0.00075, about 0.0075 of the longer side.
        value = ETWaveMapHeight(value) * 0.00075;
    } else if (shaderID == F::P_Direction) {
        value = (90.0 - value) / 180.0 * kWavePi;
        // Slider 0 gives pi / 2 on the line above and about 0.0274 here; slider 90 stays 0 either
        // way.
        if (directionTwice_) value = value / 180.0 * kWavePi;
    } else if (shaderID == F::P_Phase) {
        value = value / 180.0 * kWavePi;
    } else if (shaderID == F::P_WaveSpeed) {
        value = value * 6.283185307179586;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETWavePhaseAngleBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Both reads return converted values, so no factor of pi belongs in the sum below.
    const double speed = GetMatFloat(F::P_WaveSpeed);
    const double phase = GetMatFloat(F::P_Phase);
    // Frame 48 at 24 fps with speed 0.25 and phase 180 gives 2 * pi / 2 + pi, which is 2 pi.
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi) * speed + phase);
    // The fallback to 0 changes this local copy alone; the stored "_Type" keeps the value it was
    // given.
    std::int32_t type = GetMatInteger(F::P_Type);
    // A type the list does not hold draws the sine, as the single-pass versions do.
    if (type < 0 || type >= kWaveTypeCount) type = 0;
    ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    return ETRenderStatus::Rendered;
}

void ETWavePhaseAngleBase::SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth,
                                       double waveSpeed, double direction, double phase, std::int32_t pinning) {
    ETWaveSetupParams(*this, input, type, waveHeight, waveWidth, waveSpeed, direction, phase, pinning);
}

// Adds just the call interface; mapping and drawing stay those of ETWaveClipTimeBase.
void ETWaveClipTimeDriven::SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth,
                                       double waveSpeed, double direction, double phase, std::int32_t pinning) {
    ETWaveSetupParams(*this, input, type, waveHeight, waveWidth, waveSpeed, direction, phase, pinning);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_6_3_wave, "<1_6_3>[AE][波形变形]", 20221117, ETWaveParameterList());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_6_4_wave, "<1_6_4>[AE][波形变形]", 20221221, ETWaveParameterList());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_6_5_wave, "<1_6_5>[AE][波形变形]", 20230411, ETWaveParameterList());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_6_7_wave, "<1_6_7>[AE][波形变形]", 20230411, ETWaveParameterList());
// 1_6_5 runs 1_6_4's program; 1_6_7 runs 1_6_6's, its _Direction the small angle this effect sends
// (its degree value converted twice).
ET_EFFECT_SHADER_VARIANT(ETEffect_1_6_5_wave, "ETEffect_1_6_4_wave");
ET_EFFECT_SHADER_VARIANT(ETEffect_1_6_7_wave, "ETEffect_1_6_6_wave");

}  // namespace ET
