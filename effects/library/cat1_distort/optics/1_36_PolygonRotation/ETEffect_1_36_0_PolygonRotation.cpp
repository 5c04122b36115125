/*
 * Turns slider values into the uniforms of a three-pass shader, one pass per shape. Some
 * conversion happens as values arrive: the setters store "_Rotation" in radians and "_Size" in
 * thousandths. The rest waits for DoBlit, which reads the material, derives the offset matrices
 * with their inverses, adds the preview size and the dot flag, and draws the pass chosen by the
 * shape. Values must therefore have gone through the setters before DoBlit runs.
 */
#include "effects/library/cat1_distort/optics/1_36_PolygonRotation/ETEffect_1_36_0_PolygonRotation.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace ET {

using F = ETShaderFactory;

namespace polygon_rotation_detail {
constexpr double kPi = 3.141592653589793;
}  // namespace polygon_rotation_detail

std::string ETEffect_1_36_0_PolygonRotation::GetEffectDescription() { return "<1_36_0>[MX][多边形旋转]"; }
std::int32_t ETEffect_1_36_0_PolygonRotation::GetVersion() { return 20231103; }

ETEffectParamList ETEffect_1_36_0_PolygonRotation::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    // The item values double as shader pass numbers, so a further shape needs its own pass and a
    // wider range in DoBlit.
    AddParamDesc(list, "_EdgeShape", ETParamType::Int, "0", "形状",
                 CreateListStyle(Items{{"正方形", "0"}, {"六边形", "1"}, {"三角形", "2"}}));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Size", ETParamType::Int, "1", "大小", CreateSliderStyle(1, 500));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Offset_B", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "2", "拼贴方式",
                 CreateListStyle(Items{{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}));
    AddParamDesc(list, "_BgColor", ETParamType::Double, "0", "RGB分离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.0", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0.0", "种子", CreateSliderStyle(1, 10));
    return list;
}

void ETEffect_1_36_0_PolygonRotation::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using polygon_rotation_detail::kPi;
    // Degrees become radians with the sign turned: 90 is stored as about -1.571. "_Angle" is left
    // in degrees, because DoBlit needs it in both units.
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Rotation" ? value / -180.0 * kPi : value);
}

void ETEffect_1_36_0_PolygonRotation::SetupIntegerValue(const std::string& key, std::int32_t shaderID,
                                                        std::int32_t value) {
    // Declared as an integer but stored as a float, so 500 becomes 0.5. The early return keeps the
    // unscaled integer away from the base class, and DoBlit reads the value with GetMatFloat.
    if (key == "_Size") {
        SetMatFloat(shaderID, static_cast<float>(static_cast<double>(value) * 0.001));
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_36_0_PolygonRotation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    using polygon_rotation_detail::kPi;
    // The result is used as the pass index at the end, in place of the index the caller gave.
    const std::int32_t shape = ETCheckedPassChoice(*this, "_EdgeShape", GetMatInteger(F::P_EdgeShape), 0, 2);
    const orvik::Vector4 st = GetMatVector(F::P_Stretch);
    const float s = GetMatFloat(F::P_Size);
    SetupVector4Value(F::S_Stretch, F::P_Stretch, {std::abs(st.x) * s, std::abs(st.y) * s, 0, 0});

    const float theta = GetMatFloat(F::P_Angle);
    // x is the negated angle in radians, so c is the cosine of the angle and sn is minus its sine.
    // The signs in both translations below rely on this.
    const double x = static_cast<double>(theta) / -180.0 * kPi;
    const double c = std::cos(x), sn = std::sin(x);
    const orvik::Vector4 o = GetMatVector(F::P_Offset);

    // Moves by (-o.x, 0) turned through the angle, and also rotates by it. At 90 degrees with o.x
    // = 0.1 the translation is (0, -0.1). Euler receives theta unconverted, not x.
    const orvik::Matrix4x4 m = orvik::Matrix4x4::TRS(
        orvik::Vector3(static_cast<float>(c * -o.x), static_cast<float>(-(sn * -o.x)), 0),
        orvik::Quaternion::Euler(0, 0, theta), orvik::Vector3(1, 1, 1));
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, m);
    // With unit scale the matrix can always be inverted. Both are set together so that the shader
    // gets a matching pair.
    SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, m.inverse());
    // Carries the other half of the offset: (0, o.y) turned through the same angle, without a
    // rotation of its own. At 90 degrees with o.y = 0.2 the translation is (-0.2, 0).
    const orvik::Matrix4x4 m150 = orvik::Matrix4x4::TRS(
        orvik::Vector3(static_cast<float>(-(sn * -o.y)), static_cast<float>(-(c * -o.y)), 0),
        orvik::Quaternion::identity, orvik::Vector3(1, 1, 1));
    SetupMatrixValue(F::S_TransformMatrix150, F::P_TransformMatrix150, m150);
    SetupMatrixValue(F::S_TransformMatrixInverse150, F::P_TransformMatrixInverse150, m150.inverse());

    const ETSizeEntity preview = PreviewSize();
    // The size sits in z and w; x and y stay 0.
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      {0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)});
    SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, ShowUIDots() ? 1 : 0);
    return ETEffect::DoBlit(rfi, nrfi, output, shape, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_36_0_PolygonRotation);

}  // namespace ET
