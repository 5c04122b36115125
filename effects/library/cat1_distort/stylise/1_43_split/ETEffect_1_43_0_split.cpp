/*
 * Supplies the identity, the shared parameter rows and the canvas test that the base's DoBlit
 * consults, then registers the class.
 */
#include "effects/library/cat1_distort/stylise/1_43_split/ETEffect_1_43_0_split.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_43_0_split::GetEffectDescription() { return "<1_43_0>[分裂]"; }
std::int32_t ETEffect_1_43_0_split::GetVersion() { return 20230721; }
ETEffectParamList ETEffect_1_43_0_split::GetParameters() { return ETSplitRows(); }

// One differing axis suffices: a 64 x 24 input on a 64 x 48 canvas counts.
bool ETEffect_1_43_0_split::EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const {
    return record && (record->expandedSize.x != record->privExpandedSize.x ||
                      record->expandedSize.y != record->privExpandedSize.y);
}

ET_REGISTER_EFFECT(ETEffect_1_43_0_split);

}  // namespace ET
