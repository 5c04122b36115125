/*
 * Builds the parameter list of a four-slot colour key and registers the effect. One loop expands a
 * local name table into identical groups, so the slots share defaults, ranges and mode choices.
 */
#include "effects/library/cat3_colour/3_45_AdChromaKey/ETEffect_3_45_0_AdChromaKey.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_45_0_AdChromaKey::GetEffectDescription() { return "<3_45_0>[高级颜色键]"; }

std::int32_t ETEffect_3_45_0_AdChromaKey::GetVersion() { return 20240619; }

ETEffectParamList ETEffect_3_45_0_AdChromaKey::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    const Items modes{{"扣除", "0"}, {"保留", "1"}, {"关闭", "2"}};
    // One block per key slot: mode, colour, threshold, feather and luma sensitivity.
    struct Slot {
        const char *mode, *colour, *threshold, *feather, *luma;
    };
    // The R, G, B and A suffixes number the slots and do not select channels: each mode belongs to
    // the full key colour in its row.
    const Slot slots[4] = {{"_ModeR", "_Color1", "_Threshold", "_Feather", "_Luma"},
                           {"_ModeG", "_Color2", "_Threshold2", "_Feather2", "_Luma2"},
                           {"_ModeB", "_Color3", "_Threshold3", "_Feather3", "_Luma3"},
                           {"_ModeA", "_Color4", "_Threshold4", "_Feather4", "_Luma4"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    for (const Slot& s : slots) {
        // Every slot starts in mode 0, removal, with the same colour. Removing slots multiply
        // their remainders, so a pixel half matched by all four keeps 0.5^4 = 0.0625 of its alpha.
        AddParamDesc(list, s.mode, ETParamType::Int, "0", "模式", CreateListStyle(modes));
        AddParamDesc(list, s.colour, ETParamType::Color, "1,0,1,1", "颜色");
        // With the defaults, a colour distance up to 0.1 is fully matched, 0.125 half matched, and
        // 0.15 or more not matched.
        AddParamDesc(list, s.threshold, ETParamType::Double, "0.1", "阈值", CreateSliderStyle(0, 1));
        AddParamDesc(list, s.feather, ETParamType::Double, "0.05", "羽化", CreateSliderStyle(0, 0.75));
        AddParamDesc(list, s.luma, ETParamType::Double, "0.25", "亮度灵敏度", CreateSliderStyle(0.01, 2));
    }
    AddParamDesc(list, "_ColorMask", ETParamType::Int, "0", "显示遮罩",
                 CreateListStyle(Items{{"不显示", "0"}, {"显示", "1"}}));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_45_0_AdChromaKey);

}  // namespace ET
