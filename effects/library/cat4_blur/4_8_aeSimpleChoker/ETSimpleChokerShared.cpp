/*
 * Builds the parameter list the simple chokers share; only the slider's lower bound varies, and
 * -200 offers spreading as well as choking.
 */
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETSimpleChokerShared.h"

namespace ET::simple_choker {

ETEffectParamList Parameters(double sliderMin) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "阻塞遮罩",
                           ETEffect::CreateSliderStyle(sliderMin, 200));
    return list;
}

}  // namespace ET::simple_choker
