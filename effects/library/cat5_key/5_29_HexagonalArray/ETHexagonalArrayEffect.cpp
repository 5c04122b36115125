/*
 * Turns the host's parameters into the uniforms of a hexagon pattern shader and draws it in one or
 * two passes. Control starts at the registration macro at the end, which ties the class to its
 * key; the schema then declares the parameters, and SetupParams stores given values and speed
 * helpers in the effect. DoBlit reads those stored values back, derives tile size, matrices and
 * time-dependent offsets, and leaves the drawing to the base class. Both speed helpers are shared
 * state: InitEffect binds them to keyframes, SetupParams may swap them, and DoBlit asks them for
 * the value at the current frame.
 */
#include "effects/library/cat5_key/5_29_HexagonalArray/ETHexagonalArrayEffect.h"

#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace ET {

namespace {
using F = ETShaderFactory;
constexpr double kHexPi = 3.141592653589793;
}  // namespace

std::string ETEffect_5_29_0_HexagonalArray::GetEffectDescription() { return "<5_29_0>[六边形阵列]"; }
std::int32_t ETEffect_5_29_0_HexagonalArray::GetVersion() { return 20240104; }

// Keys must match the names DoBlit and SetupParams use, since values are found by key. Defaults
// are written as strings and parsed according to the declared type.
ETEffectParamList ETEffect_5_29_0_HexagonalArray::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "原图", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Size", ETParamType::Double, "0.09090909", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.8", "内径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.0", "羽化", CreateSliderStyle(0, 1));
    // The list entries carry their codes as strings. DoBlit looks only at the sign: "-1" gives the
    // single-pass path, and the other codes listed here go through composition.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"透明", "-1"}, {"正常", "0"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}}));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    // Declared with four components, but DoBlit takes only x and y from it.
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "动画",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"正弦", "0"}, {"线性递增", "1"}, {"线性递减", "2"}, {"三角", "3"}}));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"径向", "0"}, {"梯度", "1"}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.05", "渐变", CreateSliderStyle(0.05, 0.5));
    AddParamDesc(list, "_Length", ETParamType::Double, "1", "周期大小", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    // The four random parameters reuse the labels of "_Size", "_Color", "_Speed" and "_Offset", so
    // only the key tells each pair apart.
    AddParamDesc(list, "_RandomSize", ETParamType::Double, "0", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomColor", ETParamType::Double, "0", "颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSpeed", ETParamType::Double, "0", "速度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOffset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_29_0_HexagonalArray::InitEffect() {
    ETEffect::InitEffect();
    // The lambda captures the raw this pointer, so it must not be evaluated once the effect is
    // gone. The binding belongs to the helper held at this moment; one that SetupParams installs
    // later brings its own values.
    m_speedHelper->SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    m_randomSpeedHelper->SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_RandomSpeed"); });
}

// A larger scale gives smaller tiles: 0 yields 160.32, 0.1 about 9.43 and 1 about 0.996. The 3 /
// 480 term keeps the divisor above zero at the slider's lower end.
float ETEffect_5_29_0_HexagonalArray::TileSize(double scale) {
    // (w / 480 · 3) / w is 3 / 480 at every width.
    return static_cast<float>(1.002 / (3.0 / 480.0 + scale + 0.0));
}

ETRenderStatus ETEffect_5_29_0_HexagonalArray::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                      const ExtProducer& ext) {
    const double r = GetMatFloat(F::P_Rotation);
    // The angle is negated while being converted to radians, so c is cos r but s is -sin r. The
    // extra minus signs in the translations below make up for that.
    const double phi = r / -180.0 * kHexPi;
    const double c = std::cos(phi), s = std::sin(phi);
    const orvik::Vector4 position = GetMatVector(F::P_Position);
    const double x = position.x, y = position.y;

    const float t = TileSize(GetMatFloat(F::P_Scale));
    SetupVector4Value(F::S_TileSize, F::P_TileSize, orvik::Vector4(t, t, 0, 0));

    // Works out to (-x cos r, -x sin r), a move of -x along the rotated x axis. With r = 90 and x
    // = 30 it is (0, -30).
    const orvik::Vector3 move(static_cast<float>(c * -x), static_cast<float>(-(s * -x)), 0.0f);
    const orvik::Matrix4x4 m = orvik::Matrix4x4::TRS(
        move, orvik::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(r)), orvik::Vector3(1, 1, 1));
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, m);
    SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, m.inverse());

    // Works out to (-y sin r, y cos r), a move of +y along the rotated y axis. With r = 90 and y =
    // 12 it is (-12, 0). This matrix carries the tile scale but no rotation; z keeps scale 1 so
    // that the matrix can be inverted.
    const orvik::Vector3 shift(static_cast<float>(-(s * -y)), static_cast<float>(-(c * -y)), 0.0f);
    const orvik::Matrix4x4 m2 = orvik::Matrix4x4::TRS(shift, orvik::Quaternion::identity, orvik::Vector3(t, t, 1));
    SetupMatrixValue(F::S_TransformMatrix150, F::P_TransformMatrix150, m2);
    SetupMatrixValue(F::S_TransformMatrixInverse150, F::P_TransformMatrixInverse150, m2.inverse());

    // The helper sums the speed up to this frame instead of multiplying the current speed by time,
    // so a keyframed change of speed does not make the pattern jump. A constant speed of 2 at
    // frame 60 of 30 fps gives 4.
    const double v = m_speedHelper->GetParam(nrfi, tpf());
    SetupDoubleValue(F::S_Frequency, F::P_Frequency, v);
    // Read and write share one key: the plain parameter has to be read first, because the sum then
    // takes its place.
    SetupDoubleValue(F::S_Offset, F::P_Offset, v + GetMatFloat(F::P_Offset));
    SetupDoubleValue(F::S_RandomOffset, F::P_RandomOffset,
                     m_randomSpeedHelper->GetParam(nrfi, tpf()) + GetMatFloat(F::P_RandomOffset));

    // All uniforms are set by now, so both paths draw with the same values.
    if (GetMatInteger(F::P_BlendMode) < 0) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const RenderTexturePtr pattern = GetTemporary(output->width(), output->height(), 0);
    ETEffect::DoBlit(rfi, nrfi, pattern, 0, ext);
    // Has to come before pass 1, which takes the finished pattern from this input.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, pattern, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Released only after the pass that reads it; a return added between GetTemporary and here
    // would have to release it too.
    ReleaseTemporary(pattern);
    return status;
}

void ETEffect_5_29_0_HexagonalArray::SetupParams(
    const TexturePtr& _InputTex, const orvik::Color& _Color, std::int32_t _Type, double _Size, double _Radius,
    double _Feather, std::int32_t _BlendMode, double _Scale, double _Rotation, const orvik::Vector4& _Position,
    double _Opacity, std::int32_t _Style, std::int32_t _Mode, double _Intensity, double _Smooth, double _Length,
    const std::shared_ptr<ETEffectParamSumHelper>& _Speed, double _Offset, const TexturePtr& _InputTexNoise,
    double _RandomSize, double _RandomColor, const std::shared_ptr<ETEffectParamSumHelper>& _RandomSpeed,
    double _RandomOffset) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Feather, F::P_Feather, _Feather);
    SetupIntegerValue(F::S_BlendMode, F::P_BlendMode, _BlendMode);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupDoubleValue(F::S_Smooth, F::P_Smooth, _Smooth);
    SetupDoubleValue(F::S_Length, F::P_Length, _Length);
    // DoBlit dereferences the helper without a check, so a null argument must not replace it.
    // Ownership is shared with the caller.
    if (_Speed) m_speedHelper = _Speed;
    SetupDoubleValue(F::S_Offset, F::P_Offset, _Offset);
    SetupUrlInputValue(F::S_InputTexNoise, F::P_InputTexNoise, _InputTexNoise, "");
    SetupDoubleValue(F::S_RandomSize, F::P_RandomSize, _RandomSize);
    SetupDoubleValue(F::S_RandomColor, F::P_RandomColor, _RandomColor);
    if (_RandomSpeed) m_randomSpeedHelper = _RandomSpeed;
    SetupDoubleValue(F::S_RandomOffset, F::P_RandomOffset, _RandomOffset);
}

ET_REGISTER_EFFECT(ETEffect_5_29_0_HexagonalArray);

}  // namespace ET
