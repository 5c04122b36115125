/*
 * Supplies the schema and the reduced draw of 6_8_70. DoBlit picks a reference size from the
 * output and the layer input, scales it by "_Quality", and passes the result to the base's
 * DrawReduced, which draws small and copies the picture up to the output.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_70_waterSilk.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/water/6_8_water/ETWaterSilkSize.h"

namespace ET {

std::string ETEffect_6_8_70_waterSilk::GetEffectDescription() { return "<6_8_70>[丝纹]"; }
std::int32_t ETEffect_6_8_70_waterSilk::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_70_waterSilk::GetParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", CreateSliderStyle(0.2, 10));
    AddParamDesc(list, "_Divisor", ETParamType::Int, "16", "层次", CreateSliderStyle(5, 32));
    AddParamDesc(list, "_Affect", ETParamType::Double, "8", "破碎程度", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小调整", CreateSliderStyle(0.3, 10));
    AddParamDesc(list, "_Ratio", ETParamType::Int, "8", "游丝黑白比例", CreateSliderStyle(3, 40));
    AddParamDesc(list, "_Quality", ETParamType::Double, "0.5", "下采样", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_8_70_waterSilk::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Takes the smaller of the two by area; a missing input leaves the output's size.
    const orvik::Vector2Int ref = WaterSilkReferenceSize(output, GetMatTexture(ETShaderFactory::P_InputTex));
    const double q = GetMatFloat(ETShaderFactory::P_Quality);
    // Fractions are cut off: quality 0.25 of 30 x 20 gives 7 x 5. Quality 0 gives 0 x 0 here, and
    // DrawReduced raises each side to 1.
    return DrawReduced(rfi, nrfi, output, static_cast<std::int32_t>(q * ref.x), static_cast<std::int32_t>(q * ref.y), 0,
                       ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_70_waterSilk);

}  // namespace ET
