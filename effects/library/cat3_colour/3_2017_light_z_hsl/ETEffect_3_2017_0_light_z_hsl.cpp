/*
 * Builds the parameter list from a table of keys and labels and registers the class; drawing is
 * left to ETEffect.
 */
#include "effects/library/cat3_colour/3_2017_light_z_hsl/ETEffect_3_2017_0_light_z_hsl.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2017_0_light_z_hsl::GetEffectDescription() { return "<3_2017_0>[LightZHSL]"; }
std::int32_t ETEffect_3_2017_0_light_z_hsl::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2017_0_light_z_hsl::GetParameters() {
    // The whole-picture vector, then one per hue range (key, label).
    static const char* const kVectors[][2] = {
        {"_Intensity", "RGB"},           {"_IntensityRed", "Hue_Red"},   {"_IntensityOrange", "Hue_Orange"},
        {"_IntensityYellow", "Hue_Yellow"}, {"_IntensityGreen", "Hue_Green"}, {"_IntensityCyan", "Hue_Cyan"},
        {"_IntensityBlue", "Hue_Blue"},  {"_IntensityPurple", "Hue_Purple"}, {"_IntensityMagenta", "Hue_Magenta"},
    };
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Table order is list order, after the input, and a further vector needs just one more row.
    // Each starts at zero in all four components; the key in v[0] is what callers set, while v[1]
    // is the label.
    for (const auto& v : kVectors) AddParamDesc(list, v[0], ETParamType::Vector4, "0,0,0,0", v[1]);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2017_0_light_z_hsl);

}  // namespace ET
