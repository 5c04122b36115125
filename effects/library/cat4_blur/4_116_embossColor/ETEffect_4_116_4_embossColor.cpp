/*
 * Registers 4_116_4 and gives it the parameter rows of AddColorEmbossRows, so a change to a row's
 * default or slider range there reaches this effect without an edit here.
 */
#include "effects/library/cat4_blur/4_116_embossColor/ETEffect_4_116_4_embossColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_116_embossColor/ETEmbossColorShared.h"

namespace ET {

std::string ETEffect_4_116_4_embossColor::GetEffectDescription() { return "<4_116_4>[彩色浮雕][预乘Alpha]"; }
std::int32_t ETEffect_4_116_4_embossColor::GetVersion() { return 20231010; }

ETEffectParamList ETEffect_4_116_4_embossColor::GetParameters() {
    ETEffectParamList list;
    emboss::AddColorEmbossRows(list);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_4_116_4_embossColor);

}  // namespace ET
