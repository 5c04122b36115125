/*
 * Supplies the description and version of 4_74_3 and registers the class; the threshold schema,
 * SetupParams and drawing are inherited.
 */
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_3_lookupEdge.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_74_3_lookupEdge::GetEffectDescription() { return "<4_74_3>[查找边缘][阈值版]"; }

std::int32_t ETEffect_4_74_3_lookupEdge::GetVersion() { return 20221026; }

ET_REGISTER_EFFECT(ETEffect_4_74_3_lookupEdge);

}  // namespace ET
