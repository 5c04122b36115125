/*
 * Prepares the transform stage in SetupValues and draws it in DoBlit with the pass chosen there.
 * SetupValues therefore has to come before the draw; until its first call the pass index is 0.
 */
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

using Sptr090 = ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing;

std::string Sptr090::GetEffectDescription() { return "<0_9_0>[SPTR+动态拼贴+运动模糊+抗锯齿]"; }
std::int32_t Sptr090::GetVersion() { return 20220928; }
// No parameters are declared: the values come from the record through SetupValues.
ETEffectParamList Sptr090::GetParameters() { return {}; }

void Sptr090::SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                          const RenderTexturePtr& input) {
    // Binding comes first because it asserts that the record is present before it is dereferenced
    // below.
    BindTransformEntity(transformEntity);
    const ETSizeEntity preview = PreviewSize();
    // If the setup throws on an empty matrix list, the assignment is not reached and the earlier
    // pass index stays.
    _passIndex = SetupBlurStage(*transformEntity, input, orvik::Vector2(float(preview.width), float(preview.height)));
}

ETRenderStatus Sptr090::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t,
                               const ExtProducer& ext) {
    return ETEffect::DoBlit(rfi, nrfi, output, _passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing);

}  // namespace ET
