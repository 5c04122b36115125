#include "effects/library/cat4_blur/4_18_emboss/ETEffect_4_18_1_emboss.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_18_emboss/ETEmbossShared.h"

namespace ET {

std::string ETEffect_4_18_1_emboss::GetEffectDescription() { return "<4_18_1>[浮雕]"; }
std::int32_t ETEffect_4_18_1_emboss::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_18_1_emboss::GetParameters() {
    ETEffectParamList list;
    emboss::AddEmbossRows(list);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_4_18_1_emboss);

}  // namespace ET
