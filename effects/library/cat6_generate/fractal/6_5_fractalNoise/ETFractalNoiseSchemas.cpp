/*
 * Builds the parameter lists that describe the fractal noises: one row per shader property, with
 * its type, default as text, label and, where given, a slider or list style. Each function fills a
 * fresh list from top to bottom and returns it by value, so no state is shared and the order of
 * the calls is the order of the rows. The arguments cover the few differences between the effects:
 * an optional row, a slider end or a default. A row's key has to match the property name the
 * effect reads.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

#include <string>
#include <utility>
#include <vector>

namespace ET {

ETEffectParamList FractalCloudPlainSchema(bool withScaleNext) {
    using E = ETEffect;
    ETEffectParamList list;
    E::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    E::AddParamDesc(list, "_Type", ETParamType::Int, "0", "分形类型：基本");
    E::AddParamDesc(list, "_Fade", ETParamType::Int, "2", "杂色类型：柔和线性");
    E::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    E::AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", E::CreateSliderStyle(0, 4));
    E::AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", E::CreateSliderStyle(0, 360));
    E::AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", E::CreateSliderStyle(0.2, 6));
    // Added here rather than at the end, so the optional row sits between "_Scale" and "_Anchor";
    // moving it would change the order of the rows that follow.
    if (withScaleNext) E::AddParamDesc(list, "_ScaleNext", ETParamType::Vector4, "1.0,1.0,0,0", "缩放XY");
    E::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    E::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(list, "_Evolution", ETParamType::Double, "0.0", "演化", E::CreateSliderStyle(0, 5));
    return list;
}

// The default is passed as text because rows take their defaults that way, so it must spell a
// number inside the slider's 1 to 10, such as "6.0". Unlike the cloud rows, "_Scale" starts at 0
// here and "_Evolution" runs to 720.
ETEffectParamList FractalTurbulencePlainSchema(double modeMax, const char* iterationsDefault) {
    using E = ETEffect;
    ETEffectParamList list;
    E::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    E::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    E::AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", E::CreateSliderStyle(0, 4));
    E::AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", E::CreateSliderStyle(0, 360));
    E::AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", E::CreateSliderStyle(0, 6));
    E::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    E::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", E::CreateSliderStyle(0, modeMax));
    E::AddParamDesc(list, "_Iterations", ETParamType::Double, iterationsDefault, "复杂度", E::CreateSliderStyle(1, 10));
    E::AddParamDesc(list, "_Evolution", ETParamType::Double, "0.0", "演化", E::CreateSliderStyle(0, 720));
    return list;
}

}  // namespace ET

namespace ET {

// These rows carry "_Phase" and "_Speed" in place of "_Evolution", and complexity stops at 6
// instead of 10. "_Brightness" and "_Brightness0" share one label and range, so only the key tells
// them apart.
ETEffectParamList FractalPictureLatticeSchema(bool withUseAlpha) {
    using E = ETEffect;
    ETEffectParamList list;
    E::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    E::AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_Noise_V4d.png", "噪声图");
    // Each pair is the label shown and the value stored, so the default "2" selects the third
    // entry.
    E::AddParamDesc(list, "_Fade", ETParamType::Int, "2", "杂色类型",
                    E::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                        {"块", "0"}, {"线性", "1"}, {"柔和线性", "2"}, {"样条", "3"}}));
    E::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    E::AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", E::CreateSliderStyle(0, 4));
    E::AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(list, "_Brightness0", ETParamType::Double, "0.0", "亮度", E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", E::CreateSliderStyle(0, 360));
    E::AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", E::CreateSliderStyle(0.2, 6));
    E::AddParamDesc(list, "_ScaleNext", ETParamType::Vector4, "1.0,1.0,0,0", "缩放XY");
    E::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    E::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", E::CreateSliderStyle(1, 6));
    E::AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", E::CreateSliderStyle(0, 720));
    E::AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", E::CreateSliderStyle(0, 10));
    if (withUseAlpha) E::AddParamDesc(list, "_UseAlpha", ETParamType::Int, "0.0", "使用输入图alpha");
    return list;
}

}  // namespace ET
