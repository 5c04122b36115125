/*
 * Draws the glow in three passes that use the output itself as the working picture: it holds first
 * the bright parts, then the glow, at last the composite. Between the passes one dual Kawase child
 * blurs the output's current content into temporaries, so the order of passes and blurs is fixed.
 * The first temporary serves twice, for the narrow blur read by pass 1 and for the blurred glow
 * read by pass 2.
 */
#include "effects/library/cat3_colour/3_78_deepGlowII/ETEffect_3_78_0_deepGlowII.h"

#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_78_deepGlowII/ETDeepGlowIISchema.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_78_0_deepGlowII::GetEffectDescription() { return "<3_78_0>[辉光2]"; }
std::int32_t ETEffect_3_78_0_deepGlowII::GetVersion() { return 20240911; }
ETEffectParamList ETEffect_3_78_0_deepGlowII::GetParameters() { return deep_glow_ii::Parameters(60); }

ETRenderStatus ETEffect_3_78_0_deepGlowII::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_78_0> 辉光2：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_78_0> 辉光2：没有输出纹理"); });
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const RenderTexturePtr b1 = GetTemporary(output->width(), output->height());
    const RenderTexturePtr b2 = GetTemporary(output->width(), output->height());
    const float s = GetMatFloat(F::P_BlurSize);
    // One child object serves all three blurs, so each SetupParams stands directly before the
    // DoBlit it is meant for.
    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
    // Both blurs read the bright parts, so they run before pass 1 overwrites the output; a
    // "_BlurSize" of 1.5 gives the strengths 0.45 and 3.
    blur->SetupParams(output, static_cast<double>(s) * 0.3, 0);
    blur->DoBlit(rfi, nrfi, b1, 0, ext);
    blur->SetupParams(output, static_cast<double>(s + s), 0);
    blur->DoBlit(rfi, nrfi, b2, 0, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b1, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, b2, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);

    const float intensity = GetMatFloat(F::P_Intensity);
    // The output now holds the glow, and pass 1 has finished with b1, so b1 can take the new blur.
    blur->SetupParams(output, static_cast<double>((intensity - 1.0f) * 10.0f), 0);
    blur->DoBlit(rfi, nrfi, b1, 0, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b1, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    ReleaseTemporary(b1);
    ReleaseTemporary(b2);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_78_0_deepGlowII);

}  // namespace ET
