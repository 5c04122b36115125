/*
 * Declares the ribbon generator and registers it, leaving the drawing and the choice between lone
 * ribbon and blend to the transparent generator base. The one step of rendering it changes is the
 * phase, which goes to a property of its own name. The schema test repeats the parameter list, so
 * keys, defaults and ranges must change in both places.
 */
#include "effects/library/cat6_generate/light/6_23_ribbons/ETEffect_6_23_0.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_23_0_MX缎带::GetEffectDescription() { return "<6_23_0>[MX][缎带]"; }
std::int32_t ETEffect_6_23_0_MX缎带::GetVersion() { return 20240823; }

ETEffectParamList ETEffect_6_23_0_MX缎带::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "0.2", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "3", "频率", CreateSliderStyle(0.1, 20));
    AddParamDesc(list, "_Width", ETParamType::Double, "3", "宽度", CreateSliderStyle(0, 5));
    // Measured in heights of the frame: 0.25 moves the ribbon by 8 rows on a 32-row target.
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    // An integer slider with two positions, used as a switch: 1 exchanges the covered and the
    // empty area.
    AddParamDesc(list, "_Punchout", ETParamType::Int, "0", "冲出", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.01", "平滑化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_TintColor", ETParamType::Color, "1,1,1,1", "着色");
    AddParamDesc(list, "_Tint", ETParamType::Double, "0", "淡色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    // Normal blending is the default, so the ribbon appears over the layer until 999 is chosen.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::Without));
    return list;
}

// The shader of this effect takes its phase from "_Phase", where the other generators of this
// group use "_ProgressA". Only the names are supplied here; the shared helper writes the summed
// speed plus the initial value and returns it.
double ETEffect_6_23_0_MX缎带::WriteFramePhase(std::int64_t nrfi) { return WritePhase("_Phase", "_CamProgress", nrfi); }

ET_REGISTER_EFFECT(ETEffect_6_23_0_MX缎带);

}  // namespace ET
