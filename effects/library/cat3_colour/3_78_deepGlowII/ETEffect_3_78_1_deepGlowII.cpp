/*
 * Extracts the bright parts of the input, blurs them in place with repeated two-pass steps and
 * composites the result over a copy of the picture. DoBlit turns "_BlurSize" into an iteration
 * count and strength, fits both to the output's shorter side through MakeSchedule, and lets
 * CustomGaussBlur do the drawing. The draws share one material, so "_InputTex" is bound again
 * before each blur pass and composite.
 */
#include "effects/library/cat3_colour/3_78_deepGlowII/ETEffect_3_78_1_deepGlowII.h"

#include <algorithm>
#include <memory>

#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_78_deepGlowII/ETDeepGlowIISchema.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_78_1_deepGlowII::GetEffectDescription() { return "<3_78_1>[辉光2]"; }
std::int32_t ETEffect_3_78_1_deepGlowII::GetVersion() { return 20240920; }
ETEffectParamList ETEffect_3_78_1_deepGlowII::GetParameters() { return deep_glow_ii::Parameters(400); }

ETEffect_3_78_1_deepGlowII::IterAndIntensity ETEffect_3_78_1_deepGlowII::GetIterAndIntensity(double v) {
    // The slider mapping of the Gaussian blurs, shared rather than written again.
    const auto m = ETEffect_4_0_3_guassBlur::GetIterAndIntensity(v);
    return {m.iterations, m.intensity};
}

ETEffect_3_78_1_deepGlowII::Schedule ETEffect_3_78_1_deepGlowII::MakeSchedule(std::int32_t n, double k, std::int32_t m) {
    // A shorter side of 480 gives r = 1, which leaves the count at n and the step at k.
    const float r = static_cast<float>(m) / 480.0f;
    Schedule s;
    // The cast truncates toward zero: n = 10 and m = 240 give r = 0.5 and 10 - 4 = 6. Less than n
    // is taken away, so for n >= 1 the total stays above 0 and can divide below.
    s.total = n + static_cast<std::int32_t>(static_cast<double>((r - 1.0f) * static_cast<float>(n)) * 0.8);
    // Makes up for the changed count: total x step stays k x r x n, here 6 x 0.833 k = 5 k.
    const float scale = r * (static_cast<float>(n) / static_cast<float>(s.total));
    s.step = k * static_cast<double>(scale);
    // With at least 5 here, a total of 5 or less runs as one stage and 6 or more as two.
    s.split = std::max(s.total / 3, 5);
    return s;
}

void ETEffect_3_78_1_deepGlowII::CustomGaussBlur(std::int64_t rfi, std::int64_t nrfi, std::int32_t count, double step,
                                                 bool middleSwitch, const RenderTexturePtr& H,
                                                 const RenderTexturePtr& V, const ExtProducer& ext) {
    std::int32_t t = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Counting from i + 1 keeps the first iteration from a spacing of 0, where the taps would
        // all fall on one pixel.
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, (i + 1) * step);
        SetupIntegerValue(F::S_Type, F::P_Type, t);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, V, "");
        ETEffect::DoBlit(rfi, nrfi, H, 1, ext);
        t = t + 1;
        SetupIntegerValue(F::S_Type, F::P_Type, t);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, H, "");
        ETEffect::DoBlit(rfi, nrfi, V, 2, ext);
        // Takes effect in the next iteration only: with count = 5 it is set at i = 2, so i = 3
        // draws vertically first. With a count of 1 or 2 the loop ends before it is used.
        t = (middleSwitch && i == count / 2) ? 1 : 0;
    }
}

ETRenderStatus ETEffect_3_78_1_deepGlowII::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    ETDebug::Assert(input != nullptr,
                    [] { return std::string("<3_78_1> 辉光2 (ETEffect_3_78_1_deepGlowII)：_InputTex 没有绑定渲染纹理"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_78_1> 辉光2：没有输出纹理"); });
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();
    const RenderTexturePtr p = GetTemporary(w, h);
    const RenderTexturePtr q = GetTemporary(w, h);
    // The composites read the picture from q, since the blur passes rebind "_InputTex".
    Blit(input, q);
    ETEffect::DoBlit(rfi, nrfi, p, 0, ext);

    // The blur size sets the iteration count (15, and 5 more per 100 above 100): held to ten times
    // the slider's 400, as the Gaussian blurs hold their strength.
    const IterAndIntensity nk =
        GetIterAndIntensity(std::min(static_cast<double>(GetMatFloat(F::P_BlurSize)), kLoopCapFactor * 400.0));
    // A "_BlurSize" of 0 maps to (5, 0), so it is the strength that selects the copy here.
    if (nk.iterations < 1 || nk.intensity <= 0.0) {
        Blit(input, output);
    } else {
        const Schedule s = MakeSchedule(nk.iterations, nk.intensity, std::min(w, h));
        const RenderTexturePtr H = GetTemporary(w, h);
        const RenderTexturePtr V = GetTemporary(w, h);
        const RenderTexturePtr C = GetTemporary(w, h);
        // The blur reads and writes V, so the bright parts go there first.
        Blit(p, V);
        RenderTexturePtr bottom = q;
        std::int32_t remaining = s.total;
        if (s.split < s.total) {
            CustomGaussBlur(rfi, nrfi, 5, s.step, false, H, V, ext);
            // The blur leaves "_InputTex" on the scratch H, while its result is in V.
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, V, "");
            SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, q, "");
            ETEffect::DoBlit(rfi, nrfi, C, 3, ext);
            remaining = s.total - s.split;
            bottom = C;
        }
        // V is not reset to p, so after a first stage this one blurs that result further.
        CustomGaussBlur(rfi, nrfi, remaining, s.step, true, H, V, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, V, "");
        SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, bottom, "");
        ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
        // The last composite may still read C as its bottom, so these are released only after it.
        ReleaseTemporary(H);
        ReleaseTemporary(V);
        ReleaseTemporary(C);
    }
    ReleaseTemporary(p);
    ReleaseTemporary(q);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_78_1_deepGlowII);

}  // namespace ET
