/*
 * Collects a transform given as single numbers and draws it through a child effect. InitEffect has
 * to run first, since forwarding and drawing go through the child it fetches. Incoming numbers
 * split two ways: skew and shutter values go straight to the child, while the others wait in the
 * vector fields until DoBlit hands them over. The fields persist between draws, so a number stays
 * in force until it is set again or InitEffect resets it.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_1_Transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_1_1_Transform::GetEffectDescription() { return "<1_1_1>[位移缩放变形,动态拼贴,快门角度]"; }
std::int32_t ETEffect_1_1_1_Transform::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_1_1_Transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "锚点X", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "锚点Y", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_PositionX", ETParamType::Double, "0", "位置X", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_PositionY", ETParamType::Double, "0", "位置Y", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_ScaleX", ETParamType::Double, "1", "缩放X", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_ScaleY", ETParamType::Double, "1", "缩放Y", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-7200, 720));
    AddParamDesc(list, "_Skew", ETParamType::Double, "0", "倾斜[-70, 70]");
    AddParamDesc(list, "_SkewAxis", ETParamType::Double, "0", "倾斜轴[0~360]");
    AddParamDesc(list, "_ShutterAngle", ETParamType::Double, "0", "快门角度");
    return list;
}

void ETEffect_1_1_1_Transform::InitEffect() {
    ETEffect::InitEffect();
    use_1_1_0Effect = GetOrCreateCacheEffect("1_1_0");
    // SetupDoubleValue writes only x and y of the first three vectors and z of the rotation, and
    // leaves the other components as set here.
    anchor = {0.5f, 0.5f, 0.5f, 0.5f};
    position = {0, 0, 0, 0};
    scale = {1, 1, 1, 1};
    rotation = {0, 0, 0, 0};
}

bool ETEffect_1_1_1_Transform::NeedRetain() { return use_1_1_0Effect->NeedRetain(); }

void ETEffect_1_1_1_Transform::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                  const TexturePtr& value, const std::string& name) {
    use_1_1_0Effect->SetupUrlInputValue(key, shaderID, value, name);
}

// _Rotation has to be caught here rather than forwarded: the child takes a four-component vector
// under that same id, and this number is just its z. From the initial state, a value of 30 is kept
// as (0, 0, 30, 0).
void ETEffect_1_1_1_Transform::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    const float v = static_cast<float>(value);
    if (shaderID == F::P_Skew || shaderID == F::P_SkewAxis || shaderID == F::P_ShutterAngle)
        use_1_1_0Effect->SetupDoubleValue(key, shaderID, value);
    else if (shaderID == F::P_AnchorX)
        anchor.x = v;
    else if (shaderID == F::P_AnchorY)
        anchor.y = v;
    else if (shaderID == F::P_PositionX)
        position.x = v;
    else if (shaderID == F::P_PositionY)
        position.y = v;
    else if (shaderID == F::P_ScaleX)
        scale.x = v;
    else if (shaderID == F::P_ScaleY)
        scale.y = v;
    else if (shaderID == F::P_Rotation)
        rotation.z = v;
}

ETRenderStatus ETEffect_1_1_1_Transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    ETEffect& child = *use_1_1_0Effect;
    // The vectors are sent on every draw because the setter changes only the fields; without this
    // the child would not see the new numbers.
    child.SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    child.SetupVector4Value(F::S_Position, F::P_Position, position);
    child.SetupVector4Value(F::S_Scale, F::P_Scale, scale);
    child.SetupVector4Value(F::S_Rotation, F::P_Rotation, rotation);
    // Mode 0 makes the child choose its pass 0, so passIndex does not affect which pass is drawn.
    child.SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    child.SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    // Zero stays zero through the child's division by 360, so repeated draws see the same phase.
    child.SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    child.SetupDoubleValue(F::S_MotionTileOffsetNext, F::P_MotionTileOffsetNext, 0.0);
    return child.DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_1_1_Transform);

}  // namespace ET
