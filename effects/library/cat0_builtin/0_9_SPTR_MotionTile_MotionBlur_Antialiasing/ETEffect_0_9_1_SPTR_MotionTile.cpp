/*
 * Sets up and draws a tiled layer without the blur setup of the base class. SetupValues copies the
 * stored scale matrix and the values of the record to the effect, and DoBlit then draws them. The
 * matrix therefore has to be set before SetupValues; a later change takes effect with the next
 * setup.
 */
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_1_SPTR_MotionTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_9_1_SPTR_MotionTile::GetEffectDescription() { return "<0_9_1>[SPTR+动态拼贴+运动模糊+抗锯齿]"; }
std::int32_t ETEffect_0_9_1_SPTR_MotionTile::GetVersion() { return 20230202; }
ETEffectParamList ETEffect_0_9_1_SPTR_MotionTile::GetParameters() { return {}; }

void ETEffect_0_9_1_SPTR_MotionTile::SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity,
                                                 const RenderTexturePtr& input, const orvik::Vector2& canvasSize) {
    using F = ETShaderFactory;
    BindTransformEntity(transformEntity);
    const Modrel::MdPlanClipTransformEntity& r = *transformEntity;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(canvasSize.x, canvasSize.y, 0, 0));
    // Here the input size is the original render size, whereas the blur stage puts the current
    // render size in this property.
    SetupVector4Value(F::S_InputTexSize, F::P_InputTexSize,
                      orvik::Vector4(float(r.oriRenderSize.width), float(r.oriRenderSize.height), 0, 0));
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, motionTileScaleMatrix_);
    // Called without testing the mode, since there is no separate pass for an untiled layer and
    // the values must be current even for mode 0.
    SetupMotionTile(r);
}

ETRenderStatus ETEffect_0_9_1_SPTR_MotionTile::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t, const ExtProducer& ext) {
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_0_9_1_SPTR_MotionTile);

}  // namespace ET
