/*
 * Forwards values to a cached 3_4_0 child and lets that child do the drawing. Doubles pass through
 * a sampled Bezier curve on the way, textures and float arrays go on unchanged. The setters have
 * to run before DoBlit, since the child builds its level table from the forwarded level while it
 * draws.
 */
#include "effects/library/cat3_colour/3_4_coloreSparation/ETEffect_3_4_1_coloreSparation.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_3_4_1_coloreSparation::GetEffectDescription() { return "<3_4_1>[AE][色调分离][加曲线]"; }
std::int32_t ETEffect_3_4_1_coloreSparation::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_3_4_1_coloreSparation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    AddParamDesc(list, "_Level", ETParamType::Double, "2", "色调分离数", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_3_4_1_coloreSparation::colorEffect() { return GetOrCreateCacheEffect("3_4_0", "3_4_0"); }

void ETEffect_3_4_1_coloreSparation::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The curve is sampled on the first double and kept for later calls, because its points and
    // step stay fixed.
    if (!bezierPoints || bezierPoints->empty()) bezierPoints = bezier.DrawBezierCurves(points, step);
    const double mapped = COMBezierHelper::ParamToCurve(*bezierPoints, value);
    // The key isn't looked at, so any double is remapped. A slider of 0 gives 2 levels and 1 gives
    // 52; the curve starts flat, so 0.5 gives only between 5 and 6, and 0.9 about 23.8.
    colorEffect()->SetupDoubleValue(key, shaderID, mapped * 50.0 + 2.0);
}

void ETEffect_3_4_1_coloreSparation::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                        const TexturePtr& value, const std::string& name) {
    colorEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_3_4_1_coloreSparation::SetupFloatArrayValue(const std::string& key, std::int32_t shaderID,
                                                          const std::vector<float>& value) {
    // A "_ColorZoneArr" set this way lasts only until the child draws, as 3_4_0 then rebuilds the
    // table from its own level.
    colorEffect()->SetupFloatArrayValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_4_1_coloreSparation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return colorEffect()->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_4_1_coloreSparation);
// The adapter draws nothing of its own; its material is made from the posterize shader.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_4_1_coloreSparation, "ETEffect_3_4_0_coloreSparation");

}  // namespace ET
