/*
 * Supplies the identity, the shared rows and a canvas test by layer kind, then registers the class
 * to run another version's program.
 */
#include "effects/library/cat1_distort/stylise/1_43_split/ETEffect_1_43_1_split.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_43_1_split::GetEffectDescription() { return "<1_43_1>[分裂]"; }
std::int32_t ETEffect_1_43_1_split::GetVersion() { return 20240513; }
ETEffectParamList ETEffect_1_43_1_split::GetParameters() { return ETSplitRows(); }

// The null test must stay: DoBlit reads the record's sizes whenever this returns true.
bool ETEffect_1_43_1_split::EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const {
    return record && (LayerType() == ETClipType::ResourceLayer || LayerType() == ETClipType::GroupLayer);
}

ET_REGISTER_EFFECT(ETEffect_1_43_1_split);

// The same program as 1_43_0's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_43_1_split, "ETEffect_1_43_0_split");

}  // namespace ET
