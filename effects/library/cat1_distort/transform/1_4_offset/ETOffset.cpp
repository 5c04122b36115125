/*
 * Defines both offset keys on the plain base class, each from a row list, a description and a
 * version. The two lists differ only in how the shift is given.
 */
#include "effects/library/cat1_distort/transform/1_4_offset/ETOffset.h"

namespace ET {

// "_InputTex", "_PositionX", "_PositionY" and "_Feather".
ETEffectParamList ETOffsetSeparateRows() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default 0 on both axes leaves the content in place; the slider reaches three whole
    // picture widths either way.
    ETEffect::AddParamDesc(list, "_PositionX", ETParamType::Double, "0", "偏移中心-X轴", ETEffect::CreateSliderStyle(-3, 3));
    ETEffect::AddParamDesc(list, "_PositionY", ETParamType::Double, "0", "偏移中心-Y轴", ETEffect::CreateSliderStyle(-3, 3));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// "_InputTex", "_Position" and "_Feather".
ETEffectParamList ETOffsetVectorRows() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // One row replaces the two axis sliders, so a shift of (0.5, 0.25) is set in a single call.
    ETEffect::AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "偏移中心");
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_4_0_offset, "<1_4_0>[偏移]", 20211021, ETOffsetSeparateRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_4_1_offset, "<1_4_1>[偏移][合XY]", 20220501, ETOffsetVectorRows());

}  // namespace ET
