/*
 * Picks between a one-pass glow and a three-step chain by the input's pixel format. In the chain
 * the output first serves as scratch space for the glow source, the blur child reads it into a
 * temporary, and the blend child then writes the final picture over it. The order is fixed, since
 * each step reads what the one before it wrote.
 */
#include "effects/library/cat3_colour/3_99_HDRPostGlow/ETEffect_3_99_0_HDRPostGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_6_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

namespace {
constexpr std::int32_t kScreenMode = 22;  // "滤色"
}

std::string ETEffect_3_99_0_HDRPostGlow::GetEffectDescription() { return "<3_99_0>[HDR后处理发光]"; }
std::int32_t ETEffect_3_99_0_HDRPostGlow::GetVersion() { return 20240313; }

ETEffectParamList ETEffect_3_99_0_HDRPostGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "30", "发光程度", CreateSliderStyle(0, 100));
    return list;
}

void ETEffect_3_99_0_HDRPostGlow::SetupParams(const TexturePtr& _InputTex, double _BlurSize) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, _BlurSize);
}

// The cache key decides the concrete class, and DoBlit casts the result to that class, so key and
// cast must change together.
std::shared_ptr<ETEffect> ETEffect_3_99_0_HDRPostGlow::BlurEffect() { return GetOrCreateCacheEffect("4_6_6"); }
std::shared_ptr<ETEffect> ETEffect_3_99_0_HDRPostGlow::BlendEffect() { return GetOrCreateCacheEffect("2_999_0"); }

ETRenderStatus ETEffect_3_99_0_HDRPostGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // A missing input also takes this branch, so the code below can rely on a non-null input.
    // Half-float inputs count as not float here.
    if (!input || input->graphicsFormat() != orvik::gpu::GraphicsFormat::R32G32B32A32_SFloat) {
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
        return ETRenderStatus::Rendered;
    }

    // The blur reads the output, so it needs another texture to write to; this one has the
    // output's size.
    const RenderTexturePtr t =
        GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // A channel at 1.4 leaves 0.4 here and one at 0.9 leaves 0. This overwrites the output while
    // the blend still has to read the input, so the two must be different textures.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const auto blur = std::dynamic_pointer_cast<ETEffect_4_6_6_dualKawaseBlur>(BlurEffect());
    blur->SetupParams(output, static_cast<double>(GetMatFloat(F::P_BlurSize)));
    blur->DoBlit(rfi, nrfi, t, 0);

    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(BlendEffect());
    // The blurred glow is the top layer and the untouched input the bottom one, at full opacity.
    blend->SetupParams(kScreenMode, 1, t, input, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0);

    // Released only after the blend has drawn, because the blend reads it as its top layer.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_99_0_HDRPostGlow);

}  // namespace ET
