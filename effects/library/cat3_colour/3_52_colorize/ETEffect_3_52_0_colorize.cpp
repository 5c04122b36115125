/*
 * Turns the colour stops that are switched on and the threshold into a flat float table, then lets
 * the effect's shader do the mapping on the GPU. DoBlit reads the material on every call, rebuilds
 * the table, stores it with the stop count back in the material, and only then draws through
 * DrawMap. Nothing is kept between renders apart from those material values.
 */
#include "effects/library/cat3_colour/3_52_colorize/ETEffect_3_52_0_colorize.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Color.h"

namespace ET {

std::string ETEffect_3_52_0_colorize::GetEffectDescription() { return "<3_52_0>[着色][渐变映射]"; }
std::int32_t ETEffect_3_52_0_colorize::GetVersion() { return 20231114; }

ETEffectParamList ETEffect_3_52_0_colorize::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorFrom", ETParamType::Color, "0, 0, 0, 1", "开始色");
    AddParamDesc(list, "_X1", ETParamType::Int, "0", "中间色A", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorA", ETParamType::Color, "1, 0, 0, 1", "中间色A");
    AddParamDesc(list, "_X2", ETParamType::Int, "0", "中间色B", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorB", ETParamType::Color, "0.5, 0.5, 0.63, 1", "中间色B");
    AddParamDesc(list, "_X3", ETParamType::Int, "0", "中间色C", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorC", ETParamType::Color, "0.06, 0.78, 0.78, 1", "中间色C");
    AddParamDesc(list, "_X4", ETParamType::Int, "0", "中间色D", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorD", ETParamType::Color, "0, 0, 1, 1", "中间色D");
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "1, 1, 1, 1", "结束色");
    AddParamDesc(list, "_Highlight", ETParamType::Double, "1", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0", "阴影", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0", "阈值", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0", "柔和度", CreateSliderStyle(-100, 100));
    // 0 shows the full map and higher values bring the input back: at 0.5 a mapped 124 over an
    // input 200 gives 162.
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_52_0_colorize::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Push order is gradient order. Any nonzero switch counts as on, and a stop that is off leaves
    // no gap: with only B and D on, they become stops 1 and 2. The two end stops keep n at 2 or
    // more.
    std::vector<orvik::Color> stops{GetMatColor(F::P_ColorFrom)};
    if (GetMatInteger(F::P_X1) != 0) stops.push_back(GetMatColor(F::P_ColorA));
    if (GetMatInteger(F::P_X2) != 0) stops.push_back(GetMatColor(F::P_ColorB));
    if (GetMatInteger(F::P_X3) != 0) stops.push_back(GetMatColor(F::P_ColorC));
    if (GetMatInteger(F::P_X4) != 0) stops.push_back(GetMatColor(F::P_ColorD));
    stops.push_back(GetMatColor(F::P_ColorTo));
    const auto n = static_cast<std::int32_t>(stops.size());

    const float t = GetMatFloat(F::P_Threshold);
    float h = 0.0f, g = 1.0f;
    // With n = 4 and t = 0.5, h = 0.5 / 3 = 1/6 and g = 1 - 2/6 = 2/3. At t = 0 both equal 1 / (n
    // - 1).
    if (n > 2) {
        h = (1.0f - std::fabs(t)) / static_cast<float>(n - 1);
        g = 1.0f - h * static_cast<float>(n - 2);
    }

    std::vector<float> zones(25, 0.0f);
    for (std::size_t k = 0; k < stops.size(); ++k) {
        zones[4 * k] = stops[k].r;
        zones[4 * k + 1] = stops[k].g;
        zones[4 * k + 2] = stops[k].b;
        zones[4 * k + 3] = h;
    }
    // The loop gave h to every stop, so the first weight and the one carrying g must be
    // overwritten after it.
    zones[3] = 0.0f;
    if (static_cast<double>(t) >= 0.0) {
        zones[7] = g;
        zones[24] = 1.0f;
    } else {
        // The last stop's weight slot, 15 for n = 4. With two stops this is slot 7, so both
        // branches write the same table.
        zones[static_cast<std::size_t>(4 * n - 1)] = g;
        zones[24] = static_cast<float>(n - 1);
    }

    SetupFloatArrayValue(F::S_ColorZoneArr, F::P_ColorZoneArr, zones);
    SetupIntegerValue(F::S_Amount, F::P_Amount, n);
    return DrawMap(rfi, nrfi, output, ext);
}

ETRenderStatus ETEffect_3_52_0_colorize::DrawMap(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext) {
    // The qualified call matters: a plain DoBlit would dispatch back to this class's override and
    // recurse without end.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_52_0_colorize);

}  // namespace ET
