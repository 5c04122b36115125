/*
 * Declares the HSL schema: the lookup rows, then one vector per hue range. It overrides no
 * drawing.
 */
#include "effects/library/cat3_colour/3_2201_ZR_Adjust_hsl/ETEffect_3_2201_0_ZR_Adjust_hsl.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2201_0_ZR_Adjust_hsl::GetEffectDescription() { return "<3_2201_0>[HSL]"; }
std::int32_t ETEffect_3_2201_0_ZR_Adjust_hsl::GetVersion() { return 20220725; }

ETEffectParamList ETEffect_3_2201_0_ZR_Adjust_hsl::GetParameters() {
    ETEffectParamList list;
    zr_adjust::AddHslLookupParameters(list);
    // 3_2201_1 sends its vectors under these same names, such as "_IntensityRed", so both sides
    // must build them from kHslRanges.
    for (const char* range : zr_adjust::kHslRanges)
        AddParamDesc(list, std::string("_Intensity") + range, ETParamType::Vector4, "0,0,0,0", std::string("HSL_") + range);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2201_0_ZR_Adjust_hsl);

}  // namespace ET
