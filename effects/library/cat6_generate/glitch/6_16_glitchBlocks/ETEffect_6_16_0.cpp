/*
 * Defines the parameter schema of the block glitch and prepares the one value that changes from
 * frame to frame. GetParameters fixes the keys, types, defaults and ranges; DoBlit combines two of
 * those keys into "_ProgressA" and leaves the drawing to the base class. The registration at the
 * end makes the class available to the effect factory, so the keys named here are shared by the
 * schema, the material and the tests.
 */
#include "effects/library/cat6_generate/glitch/6_16_glitchBlocks/ETEffect_6_16_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_16_0_GlitchBlocksMX故障区块::GetEffectDescription() { return "<6_16_0>[MX][故障区块]"; }
std::int32_t ETEffect_6_16_0_GlitchBlocksMX故障区块::GetVersion() { return 20240718; }

// "_ProgressA" is absent from the list because DoBlit computes it; a user sets "_Progress" and
// "_Speed" instead.
ETEffectParamList ETEffect_6_16_0_GlitchBlocksMX故障区块::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "Progress", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "2", "Speed AutoProg", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_GlitchAmplitude", ETParamType::Double, "0.2", "Amplitude", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Amount", ETParamType::Double, "8", "Amount", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "Amount", CreateSliderStyle(0.1, 50));
    // The range of this vector stands only in its label, since no slider style is passed with it.
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "stretch[0.01-10]");
    AddParamDesc(list, "_Distort", ETParamType::Double, "1.2", "Distort", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Step", ETParamType::Double, "0.2", "Step", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GlitchNarrowness", ETParamType::Double, "5", "Narrowness", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_GlitchBlockiness", ETParamType::Double, "4", "Blockiness", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_GlitchMinimizer", ETParamType::Double, "2", "Minimizer", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorRed", ETParamType::Int, "0", "Red Offset", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorGreen", ETParamType::Int, "0", "Green Offset", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorBlue", ETParamType::Int, "0", "Blue Offset", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_16_0_GlitchBlocksMX故障区块::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                             const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                             const ExtProducer& ext) {
    // Has to come before the draw, which would otherwise use the phase of an earlier frame. At 30
    // fps, frame 15, speed 2 and progress 1 it writes 2 x 15 / 30 + 1 = 2.
    WritePhase("_ProgressA", "_Progress", nrfi);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_16_0_GlitchBlocksMX故障区块);

}  // namespace ET
