/*
 * Supplies the schema of the texture-based iridescent field and feeds the shader the size of its
 * target. The numeric settings come from the schema, but the aspect and the size depend on the
 * output and are written afresh in each DoBlit. The base class then draws with both sets of
 * values, so this effect needs no child effect and no temporary.
 */
#include "effects/library/cat6_generate/static/6_3_iridescent/ETEffect_6_3_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_6_3_0_虹彩色::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.1, 4));
    AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "0", "平滑化", CreateSliderStyle(-0.25, 0.25));
    AddParamDesc(list, "_Distance", ETParamType::Double, "5", "距离", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "-0.5", "振幅", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0.1, 2));
    // The "TEST" labels repeat the default as plain text, here 0.175. Change both together, along
    // with the test's schema, which compares them.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.175", "TEST 0.175", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Intensity1", ETParamType::Double, "0.452", "TEST 0.452", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Intensity2", ETParamType::Double, "4", "TEST 4", CreateSliderStyle(1, 4));
    AddParamDesc(list, "_Intensity3", ETParamType::Double, "0", "TEST 0", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "3.2", "TEST 3.2", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "1", "TEST 1", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0.4", "TEST 0.4", CreateSliderStyle(-5, 5));
    return list;
}

std::string ETEffect_6_3_0_虹彩色::GetEffectDescription() { return "<6_3_0>[MX][虹彩色]"; }
std::int32_t ETEffect_6_3_0_虹彩色::GetVersion() { return 20231208; }

ETRenderStatus ETEffect_6_3_0_虹彩色::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t passIndex, const ExtProducer& ext) {
    // The output must not be null, as its size is read before anything else. Holding the size as
    // doubles keeps the aspect's fraction: 96 x 64 gives 1.5, where integer division would give 1.
    const double w = output->width(), h = output->height();
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, w / h);
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f));
    // This must come after the two writes above, or the pass would be drawn with the aspect and
    // size of an earlier target.
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_3_0_虹彩色);

}  // namespace ET
