/*
 * Declares a single related parameter for package data to name and takes no part in drawing, since
 * its DoBlit only returns UnRender.
 */
#include "effects/library/cat0_builtin/0_159_relatedParameter/ETEffect_0_159_0_relatedParameter.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_0_159_0_relatedParameter::GetEffectDescription() { return "<0_159_0>[关联参数1个参数]"; }
std::int32_t ETEffect_0_159_0_relatedParameter::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_0_159_0_relatedParameter::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_RelatedParameters0", ETParamType::RelatedParameters, "", "关联参数0");
    return list;
}

// The arguments are unnamed and unused, so even a null output is accepted and the target keeps its
// pixels.
ETRenderStatus ETEffect_0_159_0_relatedParameter::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t, const ExtProducer&) {
    return ETRenderStatus::UnRender;
}

ET_REGISTER_EFFECT(ETEffect_0_159_0_relatedParameter);

}  // namespace ET
