#pragma once
// What the median blurs of this family share: their schema, the range check of "_BlurSigma",
// the mapping of "_Stretch" to the window scales of the two directions, and the drawing of one
// radius as a horizontal and a vertical pass.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::median_blur {

// "_InputTex", "_BlurSigma" (slider 0..maxRadius), "_Stretch" (default text and slider range).
inline ETEffectParamList Parameters(std::int32_t maxRadius, const char* stretchDefault, double stretchMin,
                                    double stretchMax) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSigma", ETParamType::Int, "1", "模糊半径",
                           ETEffect::CreateSliderStyle(0, static_cast<double>(maxRadius)));
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Double, stretchDefault, "拉伸",
                           ETEffect::CreateSliderStyle(stretchMin, stretchMax));
    return list;
}

// Throws (ETDebug::Assert) unless 0 <= value <= maxRadius; negative values fail as well.
inline void AssertRadius(const std::string& key, std::int32_t value, std::int32_t maxRadius) {
    ETDebug::Assert(static_cast<std::uint32_t>(value) < static_cast<std::uint32_t>(maxRadius + 1), [&] {
        return "[外部设置参数错误] " + key + " 不能小于0, 大于" + std::to_string(maxRadius) + "，现在它的值是：" +
               std::to_string(value);
    });
}

struct Scales {
    float x;
    float y;
};

// Stretch s: (1, 1 - (s - 1)) above 1, else (s, 1).
inline Scales StretchScales(float s) {
    if (s > 1.0f) return {1.0f, 1.0f - (s - 1.0f)};
    return {s, 1.0f};
}

// Draws radius r of `effect`'s own shader, whose horizontal pass is `horizontalPass` and vertical
// pass the next one: "_ScaleX" and "_ScaleY" from the material's "_Stretch", the horizontal
// median of the caller's "_InputTex" into a temporary of the output's size, then the vertical
// median of that into the output. The caller's input is bound again afterwards.
template <class Effect>
ETRenderStatus DrawPassPair(Effect& effect, std::int64_t rfi, std::int64_t nrfi,
                            const ETEffect::RenderTexturePtr& output, std::int32_t horizontalPass,
                            const ETEffect::ExtProducer& ext) {
    using F = ETShaderFactory;
    const Scales scales = StretchScales(effect.GetMatFloat(F::P_Stretch));
    effect.SetMatFloat(F::P_ScaleX, scales.x);
    effect.SetMatFloat(F::P_ScaleY, scales.y);
    const ETEffect::TexturePtr input = effect.GetMatTexture(F::P_InputTex);
    const ETEffect::RenderTexturePtr t = effect.GetTemporary(output->width(), output->height());
    effect.ETEffect::DoBlit(rfi, nrfi, t, horizontalPass, ext);
    effect.SetMatTexture(F::P_InputTex, t);
    effect.ETEffect::DoBlit(rfi, nrfi, output, horizontalPass + 1, ext);
    effect.ReleaseTemporary(t);
    effect.SetMatTexture(F::P_InputTex, input);  // never leave a released temporary bound as the input
    return ETRenderStatus::Rendered;
}

}  // namespace ET::median_blur
