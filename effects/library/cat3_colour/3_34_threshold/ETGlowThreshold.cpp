/*
 * Builds one parameter list and hands it to both glow threshold keys, so a changed name, default
 * or range reaches the two together. The keys differ in description, version and shader setup.
 */
#include "effects/library/cat3_colour/3_34_threshold/ETGlowThreshold.h"

#include <string>
#include <utility>
#include <vector>

namespace ET {

namespace {

ETEffectParamList GlowThresholdParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.6", "发光阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "阈值模式 0-RGB通道 1-透明通道",
                           ETEffect::CreateListStyle(Items{{"RGB通道", "0"}, {"透明通道", "1"}}));
    ETEffect::AddParamDesc(list, "_GlowColors", ETParamType::Int, "0", "发光模式 0-原图颜色 1-A&B颜色 2-ArbitraryMap",
                           ETEffect::CreateListStyle(Items{{"原图颜色", "0"}, {"A&B颜色", "1"}, {"ArbitraryMap", "2"}}));
    // Has no slider, so no range is declared; the tests also draw with a mid point of -0.4.
    ETEffect::AddParamDesc(list, "_MidPoint", ETParamType::Double, "0.5", "A&B中点");
    ETEffect::AddParamDesc(list, "_ColorA", ETParamType::Color, "1,1,1,1", "颜色A");
    ETEffect::AddParamDesc(list, "_ColorB", ETParamType::Color, "0,0,0,1", "颜色B");
    return list;
}

}  // namespace

// The keys: description, version and schema.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_34_0_threshold, "<3_34_0>[发光阈值]", 20211021, GlowThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_34_1_threshold, "<3_34_1>[发光阈值]", 20220615, GlowThresholdParameters());
// With the define on, what passes is scaled by (value - threshold) / (1 - threshold): 0.8 at a
// threshold of 0.6 keeps half, where the hard cut keeps it whole.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_34_1_threshold, "ETEffect_3_34_0_threshold", {"ORVIK_GLOW_KEEP_RAMP", "1"});

}  // namespace ET
