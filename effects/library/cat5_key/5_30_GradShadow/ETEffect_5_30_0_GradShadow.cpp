/*
 * Declares the parameters of a gradient shadow effect and turns three of them into the values its
 * shader pass takes. The angle is converted as soon as it is set, while width and offset are read
 * at draw time and combined into two gradient positions. The blend mode then picks one of two
 * passes, and the base class does the actual drawing.
 */
#include "effects/library/cat5_key/5_30_GradShadow/ETEffect_5_30_0_GradShadow.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// Degrees to radians as this effect has always converted its angle (not the exact pi / 180).
constexpr double kGradShadowRadiansPerDegree = 0.0174533;

// Both values must match the "60" and "61" strings in the _BlendMode list, since DoBlit compares
// the chosen mode with them to select the mask pass.
constexpr std::int32_t kGradShadowMask = 60;
constexpr std::int32_t kGradShadowInvertedMask = 61;

}  // namespace

std::string ETEffect_5_30_0_GradShadow::GetEffectDescription() { return "<5_30_0>[渐变阴影]"; }
std::int32_t ETEffect_5_30_0_GradShadow::GetVersion() { return 20240104; }

ETEffectParamList ETEffect_5_30_0_GradShadow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,1", "颜色");
    AddParamDesc(list, "_Width", ETParamType::Double, "0.95", "宽度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Offset", ETParamType::Double, "1.5", "偏移", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Feather", ETParamType::Double, "1.0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    // The default "0" selects the third entry, not the first, so reordering the list leaves the
    // default mode unchanged.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"遮罩", "60"},
                                                                                  {"反转遮罩", "61"},
                                                                                  {"正常", "0"},
                                                                                  {"相加", "20"},
                                                                                  {"叠加", "30"},
                                                                                  {"正片叠底", "11"},
                                                                                  {"柔光", "31"},
                                                                                  {"强光", "32"},
                                                                                  {"亮光", "34"},
                                                                                  {"颜色加深", "13"}}));
    // This is the blend strength from 0 to 1; the rotation in degrees is _Angle.
    AddParamDesc(list, "_Degree", ETParamType::Double, "1.0", "混合强度", CreateSliderStyle(0, 1));
    return list;
}

// Replaces an angle in degrees with radians and also derives the rotation vector (cos, -sin, 0, 0)
// from it: 90 gives roughly (0, -1, 0, 0). The base call receives the radians, so passing that
// value back in here would convert it twice.
void ETEffect_5_30_0_GradShadow::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Angle) {
        value *= kGradShadowRadiansPerDegree;
        SetupVector4Value(F::S_Rotation, F::P_Rotation,
                          orvik::Vector4(static_cast<float>(std::cos(value)), static_cast<float>(-std::sin(value)),
                                         0.0f, 0.0f));
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_30_0_GradShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const double w = GetMatFloat(F::P_Width);
    const double o = GetMatFloat(F::P_Offset);
    const double half = w * 0.5;
    // The two positions lie half a width either side of 0.5 + offset. With the defaults 0.95 and
    // 1.5 they are 1.525 and 2.475; a width of 0 makes them equal. They must be set before the
    // base DoBlit so that this draw uses them.
    SetupDoubleValue(F::S_Position1, F::P_Position1, 0.5 - half + o);
    SetupDoubleValue(F::S_Position2, F::P_Position2, half + 0.5 + o);
    const std::int32_t mode = GetMatInteger(F::P_BlendMode);
    const bool mask = mode == kGradShadowMask || mode == kGradShadowInvertedMask;
    // The incoming pass index is ignored: mask modes use pass 1, every other mode pass 0.
    return ETEffect::DoBlit(rfi, nrfi, output, mask ? 1 : 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_30_0_GradShadow);

}  // namespace ET
