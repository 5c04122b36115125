/*
 * Decides for each frame of a clip whether the input is passed through or the effect's own shader
 * pass is drawn, from a period, a length within it and a random level. DoBlit reads these settings
 * from the material, has UpdateCache bring the per-frame table valuePairs up to date, and then
 * looks up the frame: true copies the input, false draws the pass. The table covers the whole clip
 * and is kept until a setting or the clip length changes, so UpdateCache must run before the
 * lookup.
 */
#include "effects/library/cat3_colour/3_1_photoFlash/ETPhotoFlash.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "common/effects/COMDebug.h"
#include "common/effects/COMNumber.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_1_photoFlash/ETSubtractiveRandom.h"

namespace ET {

namespace {

// A float truncated toward zero to a 32-bit integer; NaN gives 0 and values beyond the range
// saturate.
std::int32_t TruncateFlashFrames(float v) {
    // NaN fails both range tests below and would otherwise reach the cast, which is undefined for
    // it.
    if (std::isnan(v)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (v >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (v <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Adding as unsigned wraps modulo 2^32, where signed overflow would be undefined: 2147483647 + 1
// gives -2147483648.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

ETEffectParamList ETPhotoFlashEffect::PhotoFlashParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "闪光颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.5", "闪光持续时间(秒)");
    AddParamDesc(list, "_LoopTransparent", ETParamType::Double, "1", "闪光间隔时间(秒)");
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "1", "随机闪光概率 0～1", CreateSliderStyle(0, 1));
    return list;
}

void ETPhotoFlashEffect::UpdateCache(float lt, float s, float rl, std::int32_t time) {
    if (s == cacheSpeed && lt == cacheLoopTransparent && rl == cacheRandomLevel && time == cacheClipTime) return;
    const auto fps = static_cast<float>(FPS());
    // At 30 fps, 1 s gives 30 frames and 0.5 s gives 15; a time shorter than one frame truncates
    // to 0, which the loop below handles.
    const std::int32_t loopFrames = TruncateFlashFrames(fps * lt);
    const std::int32_t flashFrames = TruncateFlashFrames(fps * s);

    std::optional<ETSubtractiveRandom> random;
    if (rl > 0) {
        // The seed depends on nothing but the settings and the clip length, so a rebuild repeats
        // the same pattern: 15 + 100 + 300 + 30 = 445.
        const std::int32_t seed = WrappingSum(
            WrappingSum(WrappingSum(flashFrames, TruncateFlashFrames(rl * 100.0f)), time), loopFrames);
        COMDebug::Log(
            [&] {
                return "算子：" + std::to_string(seed) + " time:" + std::to_string(time) +
                       " iSpeed:" + std::to_string(flashFrames) + " iLoopTransparent:" + std::to_string(loopFrames) +
                       " rl:" + COMNumber::TuString(rl);
            },
            this);
        random.emplace(seed);
    }

    valuePairs.assign(time > 0 ? static_cast<std::size_t>(time) : 0u, false);
    for (std::int32_t i = 0; i < time; ++i) {
        // Both zero tests prevent a division by zero. With 30 and 15, frames 0 to 14 are within,
        // 15 to 29 are not, and frame 30 starts over.
        const std::int32_t p = loopFrames == 0 ? i : i % loopFrames;
        const bool within = flashFrames == 0 || p / flashFrames == 0;
        bool flag = within;
        // One number is drawn per frame, in frame order. At level 0.3 a draw of 0.7 keeps the
        // regular pattern and 0.2 inverts it for that frame.
        if (random) flag = random->NextDouble() > rl ? within : !within;
        valuePairs[static_cast<std::size_t>(i)] = flag;
    }

    cacheSpeed = s;
    cacheLoopTransparent = lt;
    cacheRandomLevel = rl;
    cacheClipTime = time;
}

ETRenderStatus ETPhotoFlashEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float lt = GetMatFloat(F::P_LoopTransparent);
    if (lt <= 0) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const float s = GetMatFloat(F::P_Speed);
    if (s <= 0) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const float rl = GetMatFloat(F::P_RandomLevel);
    UpdateCache(lt, s, rl, static_cast<std::int32_t>(TotalFrame()));

    // Checked before the index is cast to unsigned. An empty table ends here too, and the input is
    // still drawn.
    if (nrfi < 0 || nrfi >= static_cast<std::int64_t>(valuePairs.size())) {
        COMDebug::LogError([] { return std::string("不应该这样"); }, this);
        return DoBlitByShaderID(F::P_InputTex, output, ext);
    }
    if (valuePairs[static_cast<std::size_t>(nrfi)]) return DoBlitByShaderID(F::P_InputTex, output, ext);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_1_0_photoFlash, "<3_1_0>[闪光灯]", 20211021, PhotoFlashParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_1_1_photoFlash, "<3_1_1>[闪光灯]", 20211021, PhotoFlashParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_1_1_photoFlash, "ETEffect_3_1_0_photoFlash");

}  // namespace ET
