/*
 * Defines the three colorize effects in one place: two local functions build the schemas, and the
 * macros at the end tie each class to its description, version and parameter list. 3_16_1 and
 * 3_16_2 use the same list, so one edit changes both. 3_16_2 also gets its drawing from
 * ETColorizeOnePass.
 */
#include "effects/library/cat3_colour/3_16_gradientMap/ETGradientMap.h"

namespace ET {

namespace {

// _InputTex, the colour _Color (default transparent black) and the strength _Opacity (0..1).
ETEffectParamList ColorColorizeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "颜色");
    // The default 0 mixes in nothing, so the effect leaves the picture alone until a strength is
    // set.
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合不透明度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// _InputTex (default ""), the hue _Channel_H (0..360), saturation _Channel_S and value _Channel_V
// (0..1, default 1) and the strength _Channel_A (0..1, default 0).
ETEffectParamList HsvColorizeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Channel_H", ETParamType::Double, "0", "色相", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Channel_S", ETParamType::Double, "1", "饱和度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Channel_V", ETParamType::Double, "1", "亮度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Channel_A", ETParamType::Double, "0", "Alpha", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace

ETRenderStatus ETColorizeOnePass::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Calling the base class by name avoids calling this override again. The requested index is
    // replaced by 0, and the frame numbers, output and producers pass through.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_16_0_gradientMap, "<3_16_0>[MX][彩色化]", 20220129, ColorColorizeParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_16_1_gradientMap, "<3_16_1>[MX][彩色化]", 20220824, HsvColorizeParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_16_2_gradientMap, "<3_16_2>[彩色化]", 20240817, HsvColorizeParameters());
// Points 3_16_2 at the shader of 3_16_1, so both draw the same formula and a change to that shader
// affects both.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_16_2_gradientMap, "ETEffect_3_16_1_gradientMap");

}  // namespace ET
