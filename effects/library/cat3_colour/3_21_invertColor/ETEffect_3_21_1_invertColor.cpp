/*
 * Inverts the colour, one channel or an HSL component, chosen by _Mode when drawing. The mode is
 * looked up in the table shared with 3_21_0, its mask goes to the material, and the base class
 * then draws the pass found.
 */
#include "effects/library/cat3_colour/3_21_invertColor/ETEffect_3_21_1_invertColor.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_21_invertColor/ETInvertColorModes.h"

namespace ET {

std::string ETEffect_3_21_1_invertColor::GetEffectDescription() { return "<3_21_1>[反转颜色][加Alpha通道]"; }
std::int32_t ETEffect_3_21_1_invertColor::GetVersion() { return 20220525; }

ETEffectParamList ETEffect_3_21_1_invertColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The values are mode numbers, not list positions, and jump from 4 to 10. Each one needs a row
    // in kInvertModes, or choosing it makes the draw fail.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式0=RGB 1=R 2=G 3=B 4=A 10=HLS 11=H 12=L 13=S",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"},
                                  {"R", "1"},
                                  {"G", "2"},
                                  {"B", "3"},
                                  {"A", "4"},
                                  {"HLS", "10"},
                                  {"H", "11"},
                                  {"L", "12"},
                                  {"S", "13"}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度(0~1)");
    return list;
}

ETRenderStatus ETEffect_3_21_1_invertColor::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Looked up first, so an unsupported mode throws before the mask is touched. Mode 4 gives (0,
    // 0, 0, 1) with pass 0, mode 12 gives (0, 0, 1, 0) with pass 1.
    const invert_color::InvertDraw draw = invert_color::InvertDrawFor(GetMatInteger(F::P_Mode), true);
    SetupVector4Value(F::S_Channel, F::P_Channel, draw.channel);
    return ETEffect::DoBlit(rfi, nrfi, output, draw.pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_21_1_invertColor);

}  // namespace ET
