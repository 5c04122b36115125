/*
 * Declares the editor rows of a polar wrap and registers the class so that it can be created by
 * key. The rows give each parameter its type, default and slider range. No setter is overridden
 * here, so this class converts no values itself.
 */
#include "effects/library/cat1_distort/transform/1_23_polarCoordinates/ETEffect_1_23_0_polarCoordinates.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_23_0_polarCoordinates::GetEffectDescription() { return "<1_23_0>[MX][极坐标]"; }
std::int32_t ETEffect_1_23_0_polarCoordinates::GetVersion() { return 20220722; }

ETEffectParamList ETEffect_1_23_0_polarCoordinates::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心");
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_X1", ETParamType::Double, "0", "裁剪", CreateSliderStyle(0, 1));
    // At 0 the outer edge is a hard cut at 1 - _X1.
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,0,0", "缩放");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "镜像", CreateSliderStyle(0, 1));
    // Counts the repeats beyond the first: 0 gives one copy around the turn, 1.5 gives 2.5.
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "重复", CreateSliderStyle(0, 10));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_23_0_polarCoordinates);

}  // namespace ET
