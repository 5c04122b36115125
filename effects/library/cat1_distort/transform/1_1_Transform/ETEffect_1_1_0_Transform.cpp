/*
 * Draws a picture moved, scaled and rotated about an anchor, with its surroundings optionally
 * tiled. Values reach the material through the setup operations, one by one or together through
 * SetupParams; DoBlit then reads them back, derives a matrix and a phase fraction, and hands the
 * chosen pass to the framework's draw. The values therefore have to be in place before DoBlit
 * runs. The matrix arithmetic sits in the transform helpers, to which the two geometry methods
 * forward.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_0_Transform.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

namespace ET {

std::string ETEffect_1_1_0_Transform::GetEffectDescription() { return "<1_1_0>[位移缩放变形,动态拼贴]"; }
std::int32_t ETEffect_1_1_0_Transform::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_1_0_Transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // The defaults of these four rows leave the picture as it is: anchored at its centre, unmoved,
    // at scale 1 and unturned.
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0,0,0,0", "旋转");
    AddParamDesc(list, "_Skew", ETParamType::Double, "0", "倾斜[-70, 70]");
    AddParamDesc(list, "_SkewAxis", ETParamType::Double, "0", "倾斜轴[0~360]");
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "动态拼贴模式 0不拼贴 1平铺 2镜像 3截断(clamp)",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"无", "0"}, {"平铺", "1"}, {"镜像", "2"}, {"截断", "3"}}));
    AddParamDesc(list, "_MotionTileOffset", ETParamType::Double, "0", "相位[0~360]");
    AddParamDesc(list, "_MotionTileOffsetDirection", ETParamType::Int, "0", "相位方向 0水平 1垂直");
    return list;
}

// For example, point (0.5, 0.5, 0) with size (400, 300) gives (200, -150, 0): y changes sign.
orvik::Vector3 ETEffect_1_1_0_Transform::坐标系转换(const orvik::Vector3& point, const orvik::Vector2& size) {
    return transform::CanvasToLayer(point, size);
}

orvik::Matrix4x4 ETEffect_1_1_0_Transform::获取矩阵(const orvik::Vector3& anchor, const orvik::Vector3& pos,
                                                  const orvik::Vector3& sca, const orvik::Vector3& rot,
                                                  const orvik::Vector2& size) {
    return transform::LayerMatrix(anchor, pos, sca, rot, size);
}

void ETEffect_1_1_0_Transform::SetupParams(const TexturePtr& input, const orvik::Vector4& anchor,
                                           const orvik::Vector4& position, const orvik::Vector4& scale,
                                           const orvik::Vector4& rotation, double skew, double skewAxis,
                                           std::int32_t motionTileMode, double motionTileOffset,
                                           std::int32_t motionTileOffsetDirection) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    SetupVector4Value(F::S_Position, F::P_Position, position);
    SetupVector4Value(F::S_Scale, F::P_Scale, scale);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, rotation);
    SetupDoubleValue(F::S_Skew, F::P_Skew, skew);
    SetupDoubleValue(F::S_SkewAxis, F::P_SkewAxis, skewAxis);
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, motionTileMode);
    // The phase is passed on in degrees; dividing it here too would shrink it twice, since DoBlit
    // divides it by 360.
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, motionTileOffset);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, motionTileOffsetDirection);
}

ETRenderStatus ETEffect_1_1_0_Transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const transform::LayerCanvas sizes = transform::CanvasOf(*this, *output);
    const transform::MaterialTransform t = transform::ReadMaterialTransform(*this);
    const std::int32_t mode = GetMatInteger(F::P_MotionTileMode);
    // Neither skew value enters this matrix, which is built from the four vectors and the canvas
    // size.
    const orvik::Matrix4x4 m = 获取矩阵(t.anchor, t.position, t.scale, t.rotation, sizes.canvas);
    // The phase is read from and written back to the same property, so the degrees must be set
    // again before another draw: 90 becomes 0.25, and a second draw without a new value would turn
    // that into about 0.0007.
    const float phaseDegrees = GetMatFloat(F::P_MotionTileOffset);
    transform::SetupLayerPass(*this, m, sizes);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, static_cast<double>(phaseDegrees) / 360.0);

    // The mode alone picks the pass: 0 draws pass 0, while 1, 2 and 3 draw pass 1, whatever index
    // the caller gave. The qualified call reaches the base drawing instead of recursing into this
    // override.
    ETEffect::DoBlit(rfi, nrfi, output, mode == 0 ? 0 : 1, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_1_0_Transform);

}  // namespace ET
