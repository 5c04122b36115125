/*
 * Draws by delegation: the base's setup methods have already written strength, mode and textures
 * to the cached engine, so DoBlit adds two integers and runs it.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_8_guassBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_0_8_guassBlur::GetEffectDescription() { return "<4_0_8>[对标4_0_3][高斯模糊5x5]"; }

std::int32_t ETEffect_4_0_8_guassBlur::GetVersion() { return 20211021; }

std::shared_ptr<ETEffect> ETEffect_4_0_8_guassBlur::GetMainEffect() { return GetOrCreateCacheEffect("4_0_7"); }

ETRenderStatus ETEffect_4_0_8_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto child = GetMainEffect();
    child->SetupIntegerValue(ETShaderFactory::S_BlurImageSize, ETShaderFactory::P_BlurImageSize, 1);
    child->SetupIntegerValue(ETShaderFactory::S_ColorMask, ETShaderFactory::P_ColorMask,
                             GetMatInteger(ETShaderFactory::P_ColorMask));
    // The 0 selects no pass here: the engine's DoBlit leaves that index unused and picks its
    // passes from _Mode.
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_0_8_guassBlur);

}  // namespace ET
