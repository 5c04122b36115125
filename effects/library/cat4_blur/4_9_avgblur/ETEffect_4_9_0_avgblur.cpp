/*
 * Draws a mean blur by repeating one shader pass, steering it through values kept on the effect's
 * material. SetupParams writes input, radius and count there, and DoBlit reads them back, so they
 * must be set before the draw. Each pass fetches input and radius afresh, which lets the loop
 * redirect the next pass by writing to the material between draws. A render of several passes
 * therefore leaves _Radius changed, and the host must set it again before the next one.
 */
#include "effects/library/cat4_blur/4_9_avgblur/ETEffect_4_9_0_avgblur.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/ETBoxReads.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_9_0_avgblur::GetEffectDescription() { return "<4_9_0>[均值模糊]"; }

std::int32_t ETEffect_4_9_0_avgblur::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_4_9_0_avgblur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Radius", ETParamType::Double, "8", "模糊半径", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "迭代次数", CreateSliderStyle(1, 20));
    return list;
}

void ETEffect_4_9_0_avgblur::SetupParams(const TexturePtr& input, double radius, std::int32_t iterations) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Radius, F::P_Radius, radius);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
}

ETRenderStatus ETEffect_4_9_0_avgblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Kept apart because the loop overwrites _Radius: later radii are multiples of this start
    // value, not of each other.
    const float r = GetMatFloat(F::P_Radius);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    // Each pass reads the square of the material's _Radius texels, at most 4 reads per side.
    auto pass = [&](const RenderTexturePtr& into) {
        const TexturePtr from = GetMatTexture(F::P_InputTex);
        // Must live until the draw below has finished, since its destructor restores the texture's
        // wrap and filter modes.
        const box_blur::LinearClampedReads reading(from);
        box_blur::SetupReads(*this, box_blur::ReadsFor(GetMatFloat(F::P_Radius), 4));
        // The qualified call reaches the base class's draw; an unqualified one would re-enter this
        // override.
        ETEffect::DoBlit(rfi, nrfi, into, 0, ext);
    };
    if (n == 1) {
        pass(output);
        return ETRenderStatus::Rendered;
    }
    if (n < 1) {
        // No pass to draw: the picture goes through unchanged rather than an undrawn temporary.
        const TexturePtr input = GetMatTexture(F::P_InputTex);
        ETDebug::Assert(input != nullptr, [] { return std::string("<4_9_0> 均值模糊：没有输入纹理 _InputTex"); });
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const RenderTexturePtr a = GetTemporary(output->width(), output->height());
    const RenderTexturePtr b = GetTemporary(output->width(), output->height());
    for (std::int32_t i = 0; i < n; ++i) {
        const RenderTexturePtr& into = i % 2 == 0 ? a : b;
        pass(into);
        if (i + 1 < n) SetupUrlInputValue(F::S_InputTex, F::P_InputTex, into, "");
        // Written after the draw, so passes 0 and 1 share a radius: r = 8, n = 4 draws 8, 8, 16,
        // 24 and leaves 32.
        SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(r * static_cast<float>(i + 1)));
    }
    // The last index is n - 1, so n = 3 ends on pass 2, an even one, in a.
    Blit(n % 2 != 0 ? a : b, output);
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_9_0_avgblur);

}  // namespace ET
