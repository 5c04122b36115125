/*
 * Blurs the input texture into the output, with a step factor derived from the output's shorter
 * side. DoBlit reads the settings from the material, copies the input when there is nothing to
 * blur, and otherwise leaves the pass sequence to guass_blur::RunPasses. RunPasses reaches this
 * effect through the PassOps callbacks, which handle temporaries, bind the input, set the spread
 * and draw. Those callbacks share two locals, spread and input, so a draw uses whatever was last
 * set.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_0_guassBlur.h"

#include <algorithm>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"

namespace ET {

std::string ETEffect_4_0_0_guassBlur::GetEffectDescription() { return "<4_0_0>[高斯模糊7x7]"; }

std::int32_t ETEffect_4_0_0_guassBlur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_0_0_guassBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "模糊强度 0 ～ 1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "模糊Blit次数", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_BlurImageSize", ETParamType::Int, "1", "缩小倍数");
    return list;
}

ETRenderStatus ETEffect_4_0_0_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const double intensity = GetMatFloat(F::P_Intensity);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    const auto mode = static_cast<std::uint32_t>(GetMatInteger(F::P_Mode));
    const std::int32_t reduction = guass_blur::ReductionOf(GetMatInteger(F::P_BlurImageSize));
    // The negated test sends a NaN intensity down the copy path too. The unsigned cast of _Mode
    // lets one comparison cover both ends: -1 becomes 4294967295, which is >= 3.
    if (!(n > 0 && intensity > 0) || mode >= 3) {
        Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t s = std::min(output->width(), output->height());
    const std::int32_t count = guass_blur::IterationCountDouble(n, s);
    const double k = guass_blur::StepFactorDouble(n, count, s);
    guass_blur::PassOps ops;
    ops.getTemporary = [this](std::int32_t w, std::int32_t h) { return GetTemporary(w, h); };
    ops.releaseTemporary = [this](const RenderTexturePtr& rt) { ReleaseTemporary(rt); };
    // The callbacks capture spread and input by reference, so ops must not be kept or called after
    // this function returns.
    double spread = 0.0;
    TexturePtr input;
    ops.setSpread = [&](std::int32_t i) {
        spread = k * static_cast<double>(guass_blur::IntensityTimesIteration(intensity, i));
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, spread);
    };
    ops.setInput = [&](const TexturePtr& t) {
        input = t;
        SetMatTexture(F::P_InputTex, t);
    };
    ops.draw = [&](const RenderTexturePtr& target, std::int32_t pass) {
        // Depends on both the current spread and the current input, so it is worked out again for
        // each draw.
        const guass_blur::TexelReads reads = guass_blur::TexelReadsOf(3, static_cast<float>(spread), input, target);
        SetMatVector(guass_blur::GaussTexelsId(), reads.texels);
        SetMatVector(guass_blur::GaussWeightsId(), reads.weights);
        if (reads.on) GetMaterial()->EnableKeyword(guass_blur::kTexelsKeyword);
        else GetMaterial()->DisableKeyword(guass_blur::kTexelsKeyword);
        // The qualified name calls the base draw. An unqualified DoBlit would enter this override
        // again and recurse.
        ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
    };
    // The size is an integer division: a width of 1085 with a reduction of 4 gives 271.
    guass_blur::RunPasses(mode, count, source, output, output->width() / reduction, output->height() / reduction, ops);
    SetMatTexture(F::P_InputTex, source);  // never leave a released temporary bound as the input
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_0_0_guassBlur);

}  // namespace ET
