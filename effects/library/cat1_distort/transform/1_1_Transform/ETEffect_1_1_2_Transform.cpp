/*
 * Places one picture on a canvas of unchanged size by giving the shader the inverse of a move,
 * turn and scale matrix. SetupParams writes the texture and the transform values into the
 * material. DoBlit reads position, scale and angle back from there, adds the inverse matrix and
 * the aspect ratio of the output, and hands the pass to ETEffect::DoBlit, so SetupParams has to
 * run first.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_2_Transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

namespace ET {

std::string ETEffect_1_1_2_Transform::GetEffectDescription() { return "<1_1_2>[位移缩放变形, 不扩大]"; }
std::int32_t ETEffect_1_1_2_Transform::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_1_2_Transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转");
    return list;
}

void ETEffect_1_1_2_Transform::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor,
                                           const orvik::Vector4& _Position, const orvik::Vector4& _Scale,
                                           double _Rotation) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupVector4Value(F::S_Scale, F::P_Scale, _Scale);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
}

ETRenderStatus ETEffect_1_1_2_Transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const orvik::Vector4 p = GetMatVector(F::P_Position);
    const orvik::Vector4 s = GetMatVector(F::P_Scale);
    // The angle is one number in degrees, and the factor below turns it into radians: 90 becomes
    // about 1.5708. _Anchor takes no part in this matrix and stays in the material as SetupParams
    // wrote it.
    const float degrees = GetMatFloat(F::P_Rotation);
    const orvik::Matrix4x4 m = orvik::Matrix4x4::Translate({p.x, p.y, p.z}) *
                               transform::EulerRotation(0.0f, 0.0f, degrees * 0.017453292f) *
                               orvik::Matrix4x4::Scale({s.x, s.y, s.z});
    // The inverse exists only while the x, y and z scale are all non-zero, so z counts even for a
    // flat picture.
    SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, m.inverse());
    // The casts come before the division, so 1920 by 1080 gives about 1.778 and not a truncated 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_1_2_Transform);

}  // namespace ET
