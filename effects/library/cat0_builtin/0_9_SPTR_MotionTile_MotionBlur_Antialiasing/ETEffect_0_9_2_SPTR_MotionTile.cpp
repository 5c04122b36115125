/*
 * Runs the shared blur setup with a canvas size from the caller and draws with the pass that it
 * returned. SetupValues has to precede DoBlit, as the pass is kept between the two. The stored
 * scale matrix takes no part in either.
 */
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_2_SPTR_MotionTile.h"

#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_0_9_2_SPTR_MotionTile::GetEffectDescription() { return "<0_9_2>[SPTR+动态拼贴+运动模糊+抗锯齿]"; }
std::int32_t ETEffect_0_9_2_SPTR_MotionTile::GetVersion() { return 20220928; }
ETEffectParamList ETEffect_0_9_2_SPTR_MotionTile::GetParameters() { return {}; }

void ETEffect_0_9_2_SPTR_MotionTile::SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                                                 const RenderTexturePtr& input, const orvik::Vector2& canvasSize) {
    BindTransformEntity(transformEntity);
    // The pass follows the record: a blur count of 4 with tiling gives 3, and the same count
    // without tiling gives 2.
    _passIndex = SetupBlurStage(*transformEntity, input, canvasSize);
}

ETRenderStatus ETEffect_0_9_2_SPTR_MotionTile::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t, const ExtProducer& ext) {
    // The caller's pass argument is unnamed because the pass must match the matrices set up,
    // arrays for blur or single ones without.
    return ETEffect::DoBlit(rfi, nrfi, output, _passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_9_2_SPTR_MotionTile);
// The same program as 0_9_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_0_9_2_SPTR_MotionTile, "ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing");

}  // namespace ET
