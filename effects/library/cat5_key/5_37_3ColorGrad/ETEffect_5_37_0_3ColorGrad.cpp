/*
 * Supplies the parameter list and the material values for a one-pass, three-colour gradient. Work
 * is split by time: the angle becomes radians and a direction when it is set, while the stops are
 * computed from the material when the effect is drawn. Drawing replaces the relative offsets with
 * absolute stops under the same keys, so they must be set again before each further draw.
 */
#include "effects/library/cat5_key/5_37_3ColorGrad/ETEffect_5_37_0_3ColorGrad.h"

#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using ThreeColourF = ETShaderFactory;
}  // namespace

std::string ETEffect_5_37_0_3ColorGrad::GetEffectDescription() { return "<5_37_0>[3色渐变]"; }

std::int32_t ETEffect_5_37_0_3ColorGrad::GetVersion() { return 20240619; }

// The three offset sliders are fractions, not positions: at their defaults of 0.5 the stops land
// at 0.25, 0.5 and 0.75. In the lists the second text of each pair is the mode's number, and the
// blend numbers are neither consecutive nor sorted.
ETEffectParamList ETEffect_5_37_0_3ColorGrad::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,0,1", "开始色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0,0,0,1", "中间色");
    AddParamDesc(list, "_Color3", ETParamType::Color, "1,0,1,1", "结束色");
    AddParamDesc(list, "_Offset_R", ETParamType::Double, "0.5", "开始色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset_G", ETParamType::Double, "0.5", "中间色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset_B", ETParamType::Double, "0.5", "结束色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0.0", "渐变", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"}, {"HSV", "1"}}));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"},
                                                                                  {"相加", "20"},
                                                                                  {"叠加", "30"},
                                                                                  {"正片叠底", "11"},
                                                                                  {"柔光", "31"},
                                                                                  {"强光", "32"},
                                                                                  {"亮光", "34"},
                                                                                  {"颜色加深", "13"}}));
    return list;
}

void ETEffect_5_37_0_3ColorGrad::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == ThreeColourF::S_Angle) {
        // Converted first, so the direction and the value stored below agree. Input must be in
        // degrees: passing a stored 1.570797 back in would shrink it to about 0.0274.
        value *= 0.0174533;
        SetupVector4Value(ThreeColourF::S_Rotation, ThreeColourF::P_Rotation,
                          orvik::Vector4(static_cast<float>(std::cos(value)), static_cast<float>(-std::sin(value)),
                                         0.0f, 0.0f));
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_37_0_3ColorGrad::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ThreeColourF;
    // All four values are read before any is written, because the writes below reuse three of the
    // same slots.
    const float o = GetMatFloat(F::P_Offset);
    const float g = GetMatFloat(F::P_Offset_G);
    const float r = GetMatFloat(F::P_Offset_R);
    const float b = GetMatFloat(F::P_Offset_B);
    SetupDoubleValue(F::S_Offset_R, F::P_Offset_R, o + g * r);
    // B is the fraction of the way from the middle to 1: G 0.6 and B 0.5 give 0.4 x 0.5 + 0.6 =
    // 0.8 before the shift. For fractions in 0..1 the stops thus stay in order, whatever the
    // shift.
    SetupDoubleValue(F::S_Offset_B, F::P_Offset_B,
                     (1.0 - static_cast<double>(g)) * static_cast<double>(b) + static_cast<double>(g) +
                         static_cast<double>(o));
    SetupDoubleValue(F::S_Offset_G, F::P_Offset_G, o + g);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_37_0_3ColorGrad);

}  // namespace ET
