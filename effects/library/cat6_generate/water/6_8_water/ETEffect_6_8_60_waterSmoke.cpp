/*
 * Supplies the schema and the draw of 6_8_60, the full-size member with the longest list of own
 * rows in the series. The base writes the evolution and draws pass 0.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_60_waterSmoke.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_8_60_waterSmoke::GetEffectDescription() { return "<6_8_60>[液态金属]"; }
std::int32_t ETEffect_6_8_60_waterSmoke::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_60_waterSmoke::GetParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0.6", "亮度", CreateSliderStyle(0, 1));
    // The default 4 is also the slider's minimum, so the setting can only be raised from there.
    AddParamDesc(list, "_Divisor", ETParamType::Int, "4", "细腻程度", CreateSliderStyle(4, 20));
    AddParamDesc(list, "_Intensity1", ETParamType::Double, "2", "破碎程度", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Affect", ETParamType::Double, "0.5", "空气折射率", CreateSliderStyle(0, 1));
    // A four-component row without a slider; the default sets the first two components and leaves
    // the others 0.
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.15,0.126,0,0", "方向扰动");
    // The three grey rows run 3, 1, 2, and the schema test checks them in this order.
    AddParamDesc(list, "_ColorGray3", ETParamType::Double, "0.6", "灰度3", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorGray1", ETParamType::Double, "0", "灰度1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorGray2", ETParamType::Double, "0.3", "灰度2", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_8_60_waterSmoke::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawFullSize(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_60_waterSmoke);

}  // namespace ET
