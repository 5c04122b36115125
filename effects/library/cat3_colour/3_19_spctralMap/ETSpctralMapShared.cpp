/*
 * Builds the parameter list and setters of the colour-loop effects and turns a speed curve into an
 * offset per frame. On each blit the speed base fetches the speeds, sums them up to the frame,
 * adds the start offset and writes the wrapped result to the material before drawing. The sums are
 * kept in a table that is rebuilt when the speeds change or a frame isn't in it.
 */
#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::spctral_map {

using F = ETShaderFactory;

ETEffectParamList Parameters(const std::string& offsetLabel, bool withSpeed, bool withOpacity) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Gradient0", ETParamType::Color, "1.0, 0.0, 0.0, 1.0", "起点颜色");
    ETEffect::AddParamDesc(list, "_Gradient2", ETParamType::Color, "0, 1.0, 0, 1.0", "颜色2");
    ETEffect::AddParamDesc(list, "_Gradient4", ETParamType::Color, "0, 0, 1.0, 1.0", "颜色3");
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", offsetLabel, ETEffect::CreateSliderStyle(-5, 5));
    // The optional entries are inserted in place, so _Speed sits between _Offset and _Intensity
    // while _Opacity comes last.
    if (withSpeed)
        ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "与原图混合", ETEffect::CreateSliderStyle(0, 1));
    if (withOpacity)
        ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原图叠加", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

void SetupColours(ETEffect& effect, const ETEffect::TexturePtr& input, const orvik::Color& gradient0,
                  const orvik::Color& gradient2, const orvik::Color& gradient4, double offset, double intensity) {
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect.SetupColorValue(F::S_Gradient0, F::P_Gradient0, gradient0);
    effect.SetupColorValue(F::S_Gradient2, F::P_Gradient2, gradient2);
    effect.SetupColorValue(F::S_Gradient4, F::P_Gradient4, gradient4);
    effect.SetupDoubleValue(F::S_Offset, F::P_Offset, offset);
    effect.SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
}

// Brings the sum into 0..1, for negative offsets too, since floor rounds down: offset -0.25 and
// displacement 2.5 give 0.75 + 0.5 = 1.25, wrapped to 0.25.
float WrapOffset(float offset, double displacement) {
    const auto frac = [](float x) { return x - std::floor(x); };
    // The whole turns are removed in double before narrowing, because a large displacement would
    // lose its fraction as a float.
    const float f = static_cast<float>(displacement - std::floor(displacement));
    return frac(frac(offset) + f);
}

}  // namespace ET::spctral_map

namespace ET {

namespace {

using F = ETShaderFactory;

// The text a map lookup of a missing key fails with.
[[noreturn]] void ThrowMissingFrame(std::int64_t frame) {
    throw std::out_of_range("The given key '" + std::to_string(frame) + "' was not present in the dictionary.");
}

}  // namespace

ETEffectParamList ETSpctralMapSpeedBase::GetParameters() { return spctral_map::Parameters("初始值", true, false); }

void ETSpctralMapSpeedBase::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Gradient0,
                                         const orvik::Color& _Gradient2, const orvik::Color& _Gradient4, double _Offset,
                                         double _Intensity, std::optional<SpeedMap> _speed) {
    spctral_map::SetupColours(*this, _InputTex, _Gradient0, _Gradient2, _Gradient4, _Offset, _Intensity);
    // An empty optional drops an earlier map, and GetValue goes back to the keyframes.
    cacheSpeed = std::move(_speed);
}

ETSpctralMapSpeedBase::SpeedMap ETSpctralMapSpeedBase::GetValue() const {
    // A map handed to SetupParams takes precedence over the keyframed values.
    if (cacheSpeed) return *cacheSpeed;
    return FindParamAllKeyFrameValues<double>("_Speed");
}

// Sums speed x tpf() from frame 0 up to and including nrfi. With a constant speed of 2 and a step
// of 0.04, frame 0 gives 0.08 and frame 2 gives 0.24. Frames may be asked for in any order, as the
// whole clip is tabulated at once.
double ETSpctralMapSpeedBase::ComputeOffset(std::int64_t nrfi) {
    SpeedMap speeds = GetValue();
    // std::map equality: the same number of entries with the same keys and values, in key order.
    if (speeds == cacheOneFrameSpeed) {
        const auto cached = cacheOneFrameDisplacement.find(nrfi);
        if (cached != cacheOneFrameDisplacement.end()) return cached->second;
    }
    cacheOneFrameSpeed = std::move(speeds);
    // Built afresh: values left from another speed map or a longer clip must not answer later.
    cacheOneFrameDisplacement.clear();
    // Counts attempts, including those that end in the exception below.
    ++rebuildCount;
    const double step = tpf();
    double sum = 0.0;
    for (std::int64_t k = 0; k < TotalFrame(); ++k) {
        // Every frame of the clip needs a speed, even when only an early frame is asked for.
        const auto speed = cacheOneFrameSpeed.find(k);
        if (speed == cacheOneFrameSpeed.end()) {
            // Keep nothing of this attempt, so the next render fails the same way instead of
            // answering from a half-built table.
            cacheOneFrameSpeed.clear();
            cacheOneFrameDisplacement.clear();
            ThrowMissingFrame(k);
        }
        sum = sum + speed->second * step;
        cacheOneFrameDisplacement[k] = sum;
    }
    const auto found = cacheOneFrameDisplacement.find(nrfi);
    // A frame outside 0..TotalFrame() - 1 throws too, but the finished table stays for later
    // calls.
    if (found == cacheOneFrameDisplacement.end()) ThrowMissingFrame(nrfi);
    return found->second;
}

// Reads the start value from the slot it then overwrites, so _Offset must hold the start value
// again before the next call.
void ETSpctralMapSpeedBase::WriteFrameOffset(std::int64_t nrfi) {
    const double displacement = ComputeOffset(nrfi);
    const float offset = GetMatFloat(F::P_Offset);
    SetupDoubleValue(F::S_Offset, F::P_Offset, spctral_map::WrapOffset(offset, displacement));
}

ETRenderStatus ETSpctralMapSpeedBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t passIndex, const ExtProducer& ext) {
    WriteFrameOffset(nrfi);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_19_1_spctralMap, "<3_19_1>[镜面贴图][色光][速度]", 20230516, ETSpctralMapSpeedBase::GetParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_19_2_spctralMap, "<3_19_2>[针对<9_9_2>深度优化]", 20240422, ETSpctralMapSpeedBase::GetParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_19_1_spctralMap, "ETEffect_3_19_0_spctralMap");
ET_EFFECT_SHADER_VARIANT(ETEffect_3_19_2_spctralMap, "ETEffect_3_19_0_spctralMap");

}  // namespace ET
