/*
 * Builds the parameter list that both glow II versions return from their GetParameters, the caller
 * giving the end of the "_BlurSize" slider.
 */
#include "effects/library/cat3_colour/3_78_deepGlowII/ETDeepGlowIISchema.h"

namespace ET::deep_glow_ii {

ETEffectParamList Parameters(double blurSizeMax) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入/模糊0");
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.746", "阈值", ETEffect::CreateSliderStyle(0.01, 1));
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "1.5", "半径",
                           ETEffect::CreateSliderStyle(10, blurSizeMax));
    // At the default 1 the last blur of 3_78_0 gets the strength (1 - 1) x 10 = 0, at 2 it gets
    // 10.
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "强度", ETEffect::CreateSliderStyle(0.1, 10));
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace ET::deep_glow_ii
