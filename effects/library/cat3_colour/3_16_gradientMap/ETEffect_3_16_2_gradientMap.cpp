#include "effects/library/cat3_colour/3_16_gradientMap/ETEffect_3_16_2_gradientMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_16_2_gradientMap::GetEffectDescription() { return "<3_16_2>[彩色化]"; }
std::int32_t ETEffect_3_16_2_gradientMap::GetVersion() { return 20240817; }

ETEffectParamList ETEffect_3_16_2_gradientMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Channel_H", ETParamType::Double, "0", "色相", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Channel_S", ETParamType::Double, "1", "饱和度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Channel_V", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Channel_A", ETParamType::Double, "0", "Alpha", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_16_2_gradientMap::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_16_2_gradientMap);

}  // namespace ET
