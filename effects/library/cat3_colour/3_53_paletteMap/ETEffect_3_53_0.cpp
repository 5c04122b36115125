/*
 * Declares the parameters of the palette mapping and picks the shader pass for each draw. The
 * preset path goes straight to the base DoBlit with the material untouched. The custom path first
 * reads the enabled colours out of the material, then writes their number and the packed list
 * back, and only then draws, because the pass reads what the material holds at that moment.
 */
#include "effects/library/cat3_colour/3_53_paletteMap/ETEffect_3_53_0.h"

#include <cstddef>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETColourSlots.h"
#include "platform/math/Color.h"

namespace ET {

std::string ETEffect_3_53_0_调色板映射::GetEffectDescription() { return "<3_53_0>[调色板映射]"; }
std::int32_t ETEffect_3_53_0_调色板映射::GetVersion() { return 20240820; }

ETEffectParamList ETEffect_3_53_0_调色板映射::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Palette", ETParamType::Int, "0", "调色板", CreateSliderStyle(0, 6));
    AddParamDesc(list, "_Custom", ETParamType::Int, "0", "自定义", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shades", ETParamType::Int, "0", "包含阴影", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,0,0,0", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,0.2,0.2,1", "颜色2");
    // From here on a switch and its colour share one display label, so only the key tells them
    // apart. With every switch defaulting to 0, the custom palette starts out as colours 1 and 2.
    AddParamDesc(list, "_ColorBlack3", ETParamType::Int, "0", "颜色3");
    AddParamDesc(list, "_Color3", ETParamType::Color, "1,0.2,1,0.2", "颜色3");
    AddParamDesc(list, "_ColorBlack4", ETParamType::Int, "0", "颜色4");
    AddParamDesc(list, "_Color4", ETParamType::Color, "1,0.2,1,1", "颜色4");
    AddParamDesc(list, "_ColorBlack5", ETParamType::Int, "0", "颜色5");
    AddParamDesc(list, "_Color5", ETParamType::Color, "1,1,0.2,0.2", "颜色5");
    AddParamDesc(list, "_ColorBlack6", ETParamType::Int, "0", "颜色6");
    AddParamDesc(list, "_Color6", ETParamType::Color, "1,1,0.2,1", "颜色6");
    AddParamDesc(list, "_ColorBlack7", ETParamType::Int, "0", "颜色7");
    AddParamDesc(list, "_Color7", ETParamType::Color, "1,1,1,0.2", "颜色7");
    AddParamDesc(list, "_ColorBlack8", ETParamType::Int, "0", "颜色8");
    AddParamDesc(list, "_Color8", ETParamType::Color, "1,1,1,1", "颜色8");
    return list;
}

ETRenderStatus ETEffect_3_53_0_调色板映射::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Only exactly 1 selects the custom palette; 2 or -1 draws the presets too. The caller's pass
    // index is ignored on both paths.
    if (GetMatInteger(F::P_Custom) != 1) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    // Runs parallel to kColours: entry i of both tables belongs to colour i + 3, so they must keep
    // the same order and length.
    static const ETShaderPropertyId kSwitches[] = {F::P_ColorBlack3, F::P_ColorBlack4, F::P_ColorBlack5,
                                                   F::P_ColorBlack6, F::P_ColorBlack7, F::P_ColorBlack8};
    static const ETShaderPropertyId kColours[] = {F::P_Color3, F::P_Color4, F::P_Color5,
                                                  F::P_Color6, F::P_Color7, F::P_Color8};
    // Colours 1 and 2 have no switch, so the palette holds two to eight entries and is never
    // empty.
    std::vector<orvik::Color> palette{GetMatColor(F::P_Color1), GetMatColor(F::P_Color2)};
    for (std::size_t i = 0; i < 6; ++i)
        if (GetMatInteger(kSwitches[i]) == 1) palette.push_back(GetMatColor(kColours[i]));

    // With only switches 4 and 7 on, the palette is colours 1, 2, 4, 7: _Count becomes 4 and they
    // land in _Color1 to _Color4. Slots past the count keep their old colours, so the count must
    // match the list.
    SetupIntegerValue(F::S_Count, F::P_Count, static_cast<std::int32_t>(palette.size()));
    colour_slots::WriteCompactedColours(*this, palette);
    return ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_53_0_调色板映射);

}  // namespace ET
