/*
 * Declares the parameters of the glitch offset and registers the class; drawing is left entirely
 * to the base class. "_Progress" is an ordinary parameter here, so the value set or keyframed by
 * the user reaches the pass as it is, with no frame time or speed added.
 */
#include "effects/library/cat6_generate/glitch/6_15_glitchOffset/ETEffect_6_15_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_15_0_GlitchOffsetMX故障偏移::GetEffectDescription() { return "<6_15_0>[MX][故障偏移]"; }
std::int32_t ETEffect_6_15_0_GlitchOffsetMX故障偏移::GetVersion() { return 20240718; }

ETEffectParamList ETEffect_6_15_0_GlitchOffsetMX故障偏移::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // 0 pushes the bands sideways, 1 up and down.
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "type", CreateSliderStyle(0, 2));
    // The thresholds and the feather have no slider style and so declare no range; a low threshold
    // of 1.5, for instance, can be set and excludes every pixel.
    AddParamDesc(list, "_LowThreshold", ETParamType::Double, "0.005", "lowThreshold");
    AddParamDesc(list, "_HighThreshold", ETParamType::Double, "1", "highThreshold");
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "feather");
    AddParamDesc(list, "_Progress", ETParamType::Double, "0.65", "evolution", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_GlitchAmplitude", ETParamType::Double, "2", "amplitude", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "seed", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_GlitchNarrowness", ETParamType::Double, "4", "seed", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_GlitchBlockiness", ETParamType::Double, "0.5", "blockiness", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GlitchMinimizer", ETParamType::Double, "8", "minimizer", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    // The three colour entries are integer switches: 1 gives that channel its extra shift and
    // leaves the other two as they were.
    AddParamDesc(list, "_ColorRed", ETParamType::Int, "0", "rcolor", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorGreen", ETParamType::Int, "0", "gcolor", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorBlue", ETParamType::Int, "0", "bcolor", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_6_15_0_GlitchOffsetMX故障偏移);

}  // namespace ET
