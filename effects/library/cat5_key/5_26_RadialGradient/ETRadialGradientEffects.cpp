/*
 * Gives two radial gradient effects one parameter schema and one set of setters, leaving the
 * picture itself to the shader. Doubles pass through an override that derives a rotation vector
 * from the angle and remaps the softness before the base class stores them. A parent effect can
 * fill in a child with a single call, which runs through the same virtual setters and so yields
 * the same derived values. The second variant reuses the first one's shader with a define switched
 * on.
 */
#include "effects/library/cat5_key/5_26_RadialGradient/ETRadialGradientEffects.h"

#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

namespace {
using RadialGradientF = ETShaderFactory;
}  // namespace

ETEffectParamList radial_gradient::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    ETEffect::AddParamDesc(list, "_ColorA", ETParamType::Color, "(1, 1, 1, 1)", "起始颜色");
    ETEffect::AddParamDesc(list, "_ColorB", ETParamType::Color, "(0, 0, 0, 1)", "结束颜色");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-3600, 3600));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸");
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    // The default of 1 is not the neutral setting: the setter turns it into 1.9, while 0 is stored
    // as 1.
    ETEffect::AddParamDesc(list, "_Gradient", ETParamType::Double, "1", "柔和度", ETEffect::CreateSliderStyle(-10, 10));
    ETEffect::AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反相");
    ETEffect::AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                               {"正常", "0"},
                               {"正片叠底", "11"},
                               {"颜色加深", "13"},
                               {"叠加", "30"},
                               {"柔光", "31"},
                               {"强光", "32"},
                               {"亮光", "34"},
                               {"相加", "20"}}));
    return list;
}

void ETRadialGradientEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == RadialGradientF::P_Angle) {
        // The schema has no "_Rotation" row, so the vector has to be refreshed with each new
        // angle. The base call below still stores the angle in degrees.
        SetupVector4Value(RadialGradientF::S_Rotation, RadialGradientF::P_Rotation,
                          ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 0.0f, true));
    } else if (shaderID == RadialGradientF::P_Gradient) {
        // The two slopes meet at 1 for v = 0, so the stored value has no jump there, and the small
        // slope below 0 keeps it positive down to the slider's end.
        value = value < 0.0 ? value * 0.099 + 1.0 : value * 0.9 + 1.0;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETRadialGradientEffect::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _ColorA,
                                         const orvik::Color& _ColorB, double _Angle, double _Size,
                                         const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                                         double _Opacity, double _Gradient, std::int32_t _Reverse,
                                         std::int32_t _BlendMode) {
    using F = RadialGradientF;
    // Expects raw slider values, since the double setter does the conversions: a softness
    // converted beforehand would be changed twice, 1 to 1.9 and then to 2.71.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_ColorA, F::P_ColorA, _ColorA);
    SetupColorValue(F::S_ColorB, F::P_ColorB, _ColorB);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupVector4Value(F::S_Stretch, F::P_Stretch, _Stretch);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupDoubleValue(F::S_Gradient, F::P_Gradient, _Gradient);
    SetupIntegerValue(F::S_Reverse, F::P_Reverse, _Reverse);
    SetupIntegerValue(F::S_BlendMode, F::P_BlendMode, _BlendMode);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_26_0_RadialGradient, "<5_26_0>[径向渐变]", 20231125, radial_gradient::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_26_1_RadialGradient, "<5_26_1>[径向渐变]", 20240911, radial_gradient::Parameters());
// Ties the second variant to the first one's shader, so an edit to that shader affects both.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_26_1_RadialGradient, "ETEffect_5_26_0_RadialGradient",
                         {"RADIAL_GRADIENT_PIXEL_ROUND", "1"});

}  // namespace ET
