/*
 * Declares a picture input and an integer mode as the effect's whole schema and registers the
 * class, leaving the drawing to the base class.
 */
#include "effects/library/cat1_distort/transform/1_5_mirrorFlip/ETEffect_1_5_0_mirrorFlip.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

using MirrorFlipItems = std::vector<std::pair<std::string, std::string>>;

std::string ETEffect_1_5_0_mirrorFlip::GetEffectDescription() { return "<1_5_0>[镜像翻转]"; }
std::int32_t ETEffect_1_5_0_mirrorFlip::GetVersion() { return 20220121; }

ETEffectParamList ETEffect_1_5_0_mirrorFlip::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // Each item pairs a label with its number written as text; "0" is the default yet stands last,
    // so the list order is not numeric.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "翻转类型",
                 CreateListStyle(MirrorFlipItems{{"垂直翻转", "1"}, {"水平翻转", "2"}, {"水平+垂直翻转", "3"}, {"无", "0"}}));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_5_0_mirrorFlip);

}  // namespace ET
