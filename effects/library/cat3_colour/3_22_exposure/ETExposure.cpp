/*
 * Defines the three exposure effects from two schema builders, one macro line per key joining a
 * class to its description, version and parameter list. Both gamma keys call the same builder, so
 * an edit to it changes both.
 */
#include "effects/library/cat3_colour/3_22_exposure/ETExposure.h"

namespace ET {

namespace {

// _InputTex and _Intensity (no default, no style).
ETEffectParamList StopExposureParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The range -1 to 1 stands only in the label, as no slider style is passed.
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1 ~ 1 默认0");
    return list;
}

// _InputTex, _Intensity (stops, -10..10, default 0), _Offset (-1..1, default 0) and
// _GammaCorrection (0.1..10, default 1).
ETEffectParamList GammaExposureParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", ETEffect::CreateSliderStyle(-10, 10));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", ETEffect::CreateSliderStyle(-1, 1));
    // The slider starts at 0.1 and not at 0 because the value is a divisor: the exponent 1 /
    // _GammaCorrection runs from 10 down to 0.1.
    ETEffect::AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1", "伽马校正",
                           ETEffect::CreateSliderStyle(0.1, 10));
    return list;
}

}  // namespace

// The keys: description, version and schema.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_22_0_exposure, "<3_22_0>[曝光]", 20220128, StopExposureParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_22_1_exposure, "<3_22_1>[Gamma曝光]", 20220128, GammaExposureParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_22_2_exposure, "<3_22_2>[Gamma曝光带Alpha]", 20220128, GammaExposureParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_22_2_exposure, "ETEffect_3_22_1_exposure", {"ORVIK_EXPOSURE_ALPHA", "1"});

}  // namespace ET
