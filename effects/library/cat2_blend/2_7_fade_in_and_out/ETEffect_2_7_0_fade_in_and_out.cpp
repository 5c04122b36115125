/*
 * Fades a clip by looking up each frame's opacity in a table. DoBlit turns the two fades from
 * seconds into frame counts and has UpdateCache rebuild the table through BuildOpacityTable when
 * the counts or the clip bounds differ from the last ones. It then puts the frame's entry on the
 * material before the base class draws. A frame with no entry, or a render where neither fade
 * reaches one frame, is copied from the input instead.
 */
#include "effects/library/cat2_blend/2_7_fade_in_and_out/ETEffect_2_7_0_fade_in_and_out.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <cmath>
#include <limits>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace cat2_fade_detail {

// Truncation toward zero of a frame count; NaN gives 0 and values beyond the 32-bit range
// saturate (a plain cast would be undefined there).
std::int32_t TruncateFrames(float frames) {
    // NaN must be caught first: both range tests below are false for it, so it would reach the
    // cast.
    if (std::isnan(frames)) return 0;
    // Floats just below 2^31 are 128 apart, hence 2^31 - 128. The int32 maximum itself would round
    // up to 2^31 as a float.
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (frames >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (frames <= -kMax) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(frames);
}

}  // namespace cat2_fade_detail

ETEffectParamList ETEffect_2_7_0_fade_in_and_out::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_FadeIn", ETParamType::Double, "0.5", "淡入", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_FadeOut", ETParamType::Double, "0.5", "淡出", CreateSliderStyle(0, 10));
    return list;
}

std::string ETEffect_2_7_0_fade_in_and_out::GetEffectDescription() { return "<2_7_0>[淡入淡出]"; }
std::int32_t ETEffect_2_7_0_fade_in_and_out::GetVersion() { return 20221009; }

std::map<std::int64_t, float> ETEffect_2_7_0_fade_in_and_out::BuildOpacityTable(std::int32_t timeIn,
                                                                                std::int32_t timeOut,
                                                                                std::int32_t first, std::int32_t end) {
    std::map<std::int64_t, float> table;
    if (first >= end) return table;
    // 64-bit so that "end - timeOut" cannot overflow for extreme fades.
    const std::int64_t fadeOutFrom = static_cast<std::int64_t>(end) - timeOut;
    float v = 1.0f;
    for (std::int64_t i = first; i < end; ++i) {
        // Position within the clip, so the fade-in does not depend on where the clip starts.
        const std::int64_t k = i - first;
        // The last fade-in frame gives timeIn / timeIn = 1. Frames between the fades take neither
        // branch and keep that 1 in v.
        if (k < timeIn) {
            v = static_cast<float>(k + 1) / static_cast<float>(timeIn);
            // Both ramps apply here. With fades of 4 and 4 on clip 10..14, frame 11 gets 2/4 * 3/4
            // = 0.375.
            if (i > fadeOutFrom) v = v * static_cast<float>(end - i) / static_cast<float>(timeOut);
        } else if (i > fadeOutFrom) {
            // With end 100 and timeOut 5, fadeOutFrom is 95: frame 95 stays at 1, 96 gets 4/5 and
            // 99 gets 1/5. A timeOut of 0 or less never gets here, so the division is by a
            // positive count.
            v = static_cast<float>(end - i) / static_cast<float>(timeOut);
        }
        table.emplace_hint(table.end(), i, v);
    }
    return table;
}

void ETEffect_2_7_0_fade_in_and_out::UpdateCache(std::int32_t timeIn, std::int32_t timeOut, std::int32_t first,
                                                 std::int32_t end) {
    // The fades are compared as whole frames, so moving from 0.50 s to 0.55 s at 10 fps (5 frames
    // both times) keeps the table.
    if (timeIn == cacheTimeIn && timeOut == cacheTimeOut && first == cacheStartIndex && end == cacheEndIndex) return;
    cacheTimeIn = timeIn;
    cacheTimeOut = timeOut;
    cacheStartIndex = first;
    cacheEndIndex = end;
    valuePairs = BuildOpacityTable(timeIn, timeOut, first, end);
}

ETRenderStatus ETEffect_2_7_0_fade_in_and_out::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t passIndex,
                                                      const ExtProducer& ext) {
    const float fadeIn = GetMatFloat(ETShaderFactory::P_FadeIn);
    const float fadeOut = GetMatFloat(ETShaderFactory::P_FadeOut);
    const auto fps = static_cast<float>(FPS());
    const auto first = static_cast<std::int32_t>(ClipStartIndex());
    const auto end = static_cast<std::int32_t>(ClipEndIndex());
    // Reset before the lookup, so that a copied frame does not leave the previous frame's opacity
    // on the material.
    SetMatFloat(ETShaderFactory::P_Opacity, 1.0f);

    const std::int32_t timeIn = cat2_fade_detail::TruncateFrames(fadeIn * fps);
    const std::int32_t timeOut = cat2_fade_detail::TruncateFrames(fadeOut * fps);
    if (timeIn > 0 || timeOut > 0) {
        UpdateCache(timeIn, timeOut, first, end);
        if (const auto it = valuePairs.find(rfi); it != valuePairs.end()) {
            SetMatFloat(ETShaderFactory::P_Opacity, it->second);
            return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
        }
    }
    return DoBlitByShaderID(ETShaderFactory::P_InputTex, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_2_7_0_fade_in_and_out);

}  // namespace ET
