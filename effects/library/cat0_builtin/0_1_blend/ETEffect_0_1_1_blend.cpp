/*
 * Blends a top and a bottom texture by handing all the work to a cached child effect. Both
 * SetupValues forms end in the same five writes on that child, and DoBlit later asks for it by the
 * same key, so it renders with the values set before. No value is kept in this class itself, and
 * its published parameter list is empty, so SetupValues has to run before a render.
 */
#include "effects/library/cat0_builtin/0_1_blend/ETEffect_0_1_1_blend.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_1_1_blend::GetEffectDescription() { return "<0_1_1>[混合模式, 做Alpha混合]"; }
std::int32_t ETEffect_0_1_1_blend::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_0_1_1_blend::GetParameters() { return {}; }

void ETEffect_0_1_1_blend::SetupValues(std::int32_t mode, double opacity, const TexturePtr& topTex,
                                       const TexturePtr& botText, const std::string& ext) {
    const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect("2_999_0");
    // The alpha flag is fixed here; mode, textures and opacity come from the caller.
    child->SetupIntegerValue(ETShaderFactory::S_UseAlpha, ETShaderFactory::P_UseAlpha, 1);
    child->SetupIntegerValue(ETShaderFactory::S_Mode, ETShaderFactory::P_Mode, mode);
    child->SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, topTex, ext);
    child->SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, botText, ext);
    child->SetupDoubleValue(ETShaderFactory::S_Opacity, ETShaderFactory::P_Opacity, opacity);
}

void ETEffect_0_1_1_blend::SetupValues(const std::map<std::string, ETPackageParameterKeyframeValueEntity>& param,
                                       const TexturePtr& topTex, const TexturePtr& botText, const std::string& ext) {
    const auto mode = param.find(ETShaderFactory::S_Mode);
    const auto opacity = param.find(ETShaderFactory::S_Opacity);
    // Both entries are checked before anything is written, so a throw leaves the child as it was.
    // When both are missing, the message names _Mode.
    if (mode == param.end() || opacity == param.end())
        throw std::invalid_argument("效果 key=" + EffectName() + " SetupValues: 参数缺少 " +
                                    (mode == param.end() ? "_Mode" : "_Opacity"));
    SetupValues(mode->second.pkgValue_Int, opacity->second.pkgValue_Double, topTex, botText, ext);
}

ETRenderStatus ETEffect_0_1_1_blend::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The key has to match the one in SetupValues, or a child without those values would render.
    return GetOrCreateCacheEffect("2_999_0")->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_1_1_blend);

}  // namespace ET
