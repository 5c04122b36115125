/*
 * Defines both related-parameter carriers from one shared DoBlit and one helper that builds their
 * parameter lists; the variants differ in key, description and labels.
 */
#include "effects/library/cat0_builtin/0_159_relatedParameter/ETRelatedParameterEffect.h"

namespace ET {

namespace {

// The rows "_RelatedParameters0" … of the given labels.
ETEffectParamList RelatedParameters(std::initializer_list<const char*> labels) {
    ETEffectParamList list;
    int i = 0;
    // Names are numbered by position from 0, whatever the label says: the labels 关联参数1 and 关联参数2
    // yield _RelatedParameters0 and _RelatedParameters1. Reordering the labels would therefore
    // attach them to other names.
    for (const char* label : labels)
        ETEffect::AddParamDesc(list, "_RelatedParameters" + std::to_string(i++), ETParamType::RelatedParameters, "", label);
    return list;
}

}  // namespace

ETRenderStatus ETRelatedParameterEffect::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t,
                                                const ExtProducer&) {
    return ETRenderStatus::UnRender;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_0_159_0_relatedParameter, "<0_159_0>[关联参数1个参数]", 20211021,
                         RelatedParameters({"关联参数0"}));
ET_EFFECT_VARIANT_DEFINE(ETEffect_0_159_1_relatedParameter, "<0_159_1>[关联参数2个参数]", 20211021,
                         RelatedParameters({"关联参数1", "关联参数2"}));
ET_EFFECT_SHADER_VARIANT(ETEffect_0_159_1_relatedParameter, "ETEffect_0_159_0_relatedParameter");

}  // namespace ET
