/*
 * Supplies the slider schema of 3_2_1 and ties its class to the shader that 3_2_0 draws with, so a
 * change to that shader's math shows in both effects.
 */
#include "effects/library/cat3_colour/3_2_brightandContrast/ETBrightContrast.h"

namespace ET {

namespace {

ETEffectParamList BrightContrastSmallRangeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度调节", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度调节", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "颜色饱和度调节, 大于0表鲜艳",
                           ETEffect::CreateSliderStyle(-1, 1));
    return list;
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2_1_brightandContrast, "<3_2_1>[亮度/对比度/饱和度]", 20220616,
                         BrightContrastSmallRangeParameters());
// With _Modulus left at 0, a contrast of 0.5 scales about mid-grey by 1.5, where 3_2_0 reaches
// about 1.553.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_2_1_brightandContrast, "ETEffect_3_2_0_brightandContrast");

}  // namespace ET
