/*
 * Draws the glow on reduced pool textures. The schedule fixes the step count, the step size and
 * the stage steps, and a small lookup from step to texture then decides where each step reads and
 * writes. Pass 0 fills the working texture, the loop alternates passes 1 and 2, and pass 3
 * combines the input, the stages and the working texture.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_10_deepGlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <array>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowSchedule.h"

namespace ET {

std::string ETEffect_3_27_10_deepGlow::GetEffectDescription() {
    return "<3_27_10>[深度发光][基于<3_27_7>角度参数不生效优化]";
}
std::int32_t ETEffect_3_27_10_deepGlow::GetVersion() { return 20240430; }

ETEffectParamList ETEffect_3_27_10_deepGlow::GetParameters() { return deep_glow::LaterParameters(5); }

// r must be above 0, as it divides. Below 1 the quotient wins, above 1 the root itself, so r =
// 16/9 and r = 9/16 both give about 2.04; the smallest result, about 1.41, is at r = 1.
float ETEffect_3_27_10_deepGlow::getScaleRatio(float r) {
    const float l = std::sqrt(r * r + 1.0f);
    const float overR = l / r;
    return overR > l ? overR : l;
}

ETRenderStatus ETEffect_3_27_10_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Held here because the loop rebinds _InputTex and rewrites _BlurSize, while the composition
    // still needs the picture and each step the original size.
    const TexturePtr input = Input();
    const float ratio = GetMatFloat(F::P_Ratio);
    const float blurSize = GetMatFloat(F::P_BlurSize);
    const std::int32_t iterations = GetMatInteger(F::P_Iterations);
    const std::array<std::int32_t, 3> stages{GetMatInteger(F::P_X1), GetMatInteger(F::P_X2), GetMatInteger(F::P_X3)};

    // The working size: 0.66 of the smaller of input and output, over the diagonal factor of the
    // input's width against the output's height.
    const float r = static_cast<float>(input->width()) / static_cast<float>(output->height());
    const double k = 0.66 / static_cast<double>(getScaleRatio(r));
    // At least one pixel, so that a picture a few pixels across still renders.
    const auto working = [k](int a, int b) {
        return std::max(1, static_cast<std::int32_t>(std::trunc(k * static_cast<double>(std::min(a, b)))));
    };
    // With input and output both 1920 x 1080, k is about 0.3236 and the working size 621 x 349.
    const std::int32_t tw = working(input->width(), output->width());
    const std::int32_t th = working(input->height(), output->height());

    const std::int32_t shorter = std::min(output->width(), output->height());
    // With a shorter side of 1080 and 8 iterations the count is 8 + trunc(1.25 * 8 * 0.8) = 16,
    // and a stage index of 4 becomes 8.
    const deep_glow::Schedule s = deep_glow::MakeSchedule(shorter, iterations, blurSize, stages, true);
    // The negated comparison also catches a NaN step size. Returning before the first texture is
    // taken leaves nothing to release.
    if (s.count <= 0 || !(s.stepSize > 0.0f)) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    std::array<std::int32_t, 3> stage{};
    for (size_t i = 0; i < 3; ++i) stage[i] = deep_glow::StageStep(s.stage[i], s.count);

    auto take = [&] { return Take(tw, th); };
    const RenderTexturePtr t = take();
    ETEffect::SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(tw) / static_cast<double>(th));
    ETEffect::SetupDoubleValue(F::S_AspectAngle, F::P_AspectAngle,
                               static_cast<double>(GetMatFloat(F::P_AspectAngle)) * std::numbers::pi / 180.0);
    ETEffect::DoBlit(rfi, nrfi, t, 0, ext);

    // Stage step -> its texture, in order of first use (x'_1, x'_2, x'_3).
    std::vector<std::pair<std::int32_t, RenderTexturePtr>> stageMap;
    auto stageTexture = [&](std::int32_t step) -> RenderTexturePtr {
        for (const auto& [index, tex] : stageMap)
            if (index == step) return tex;
        return nullptr;
    };
    // Stage steps 8, 15 and 15 take two textures, not three.
    for (const std::int32_t index : stage)
        if (!stageTexture(index)) stageMap.emplace_back(index, take());
    const RenderTexturePtr u = take();

    for (std::int32_t i = 0; i < s.count; ++i) {
        // The result of a stage step exists only in its own texture, so the next step has to read
        // it there instead of in t.
        RenderTexturePtr source = i >= 1 ? stageTexture(i - 1) : nullptr;
        if (!source) source = t;
        RenderTexturePtr target = stageTexture(i);
        if (!target) target = t;
        SetTexture(F::P_InputTex, F::S_InputTex, source);
        ETEffect::SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, deep_glow::FirstPassSize(ratio, i, s.stepSize));
        ETEffect::DoBlit(rfi, nrfi, u, 1, ext);
        SetTexture(F::P_InputTex, F::S_InputTex, u);
        ETEffect::SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, deep_glow::SecondPassSize(ratio, i, s.stepSize));
        ETEffect::DoBlit(rfi, nrfi, target, 2, ext);
    }
    ReleaseTemporary(u);

    SetTexture(F::P_InputTexBottom, F::S_InputTexBottom, input);
    SetTexture(F::P_InputTexGlow, F::S_InputTexGlow, stageTexture(stage[2]));
    SetTexture(F::P_InputTex2, F::S_InputTex2, stageTexture(stage[1]));
    SetTexture(F::P_InputTex1, F::S_InputTex1, stageTexture(stage[0]));
    SetTexture(F::P_InputTex, F::S_InputTex, t);
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);

    ReleaseTemporary(t);
    // Walking the map releases a shared texture once; walking the three stage indices would
    // release it again for each duplicate.
    for (const auto& [index, tex] : stageMap) ReleaseTemporary(tex);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_27_10_deepGlow);

}  // namespace ET
