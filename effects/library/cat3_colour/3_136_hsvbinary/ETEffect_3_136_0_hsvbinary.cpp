/*
 * Declares the inputs of a black-and-white split and registers the class, leaving the drawing to
 * ETEffect.
 */
#include "effects/library/cat3_colour/3_136_hsvbinary/ETEffect_3_136_0_hsvbinary.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_136_0_hsvbinary::GetEffectDescription() { return "<3_136_0>[多模式黑白分割图]"; }
std::int32_t ETEffect_3_136_0_hsvbinary::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_136_0_hsvbinary::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Level", ETParamType::Double, "0.8", "程度");
    // These are weights of a mean, divided by x + y + z: 0,0,1,0 picks V in mode 8 and blue in
    // mode 4, while modes 1 and 2 ignore them.
    AddParamDesc(list, "_Channel", ETParamType::Vector4, "0,0,1,0", "通道(RGB, HSV模式生效)");
    AddParamDesc(list, "_Mode", ETParamType::Int, "8", "颜色模式 1(灰度) 2(明度) 4(RGB) 8(HSV)");
    AddParamDesc(list, "_Type", ETParamType::Int, "1", "1-低值为白色");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_136_0_hsvbinary);

}  // namespace ET
