/*
 * Supplies the description, version and parameter list of 4_74_2 and registers the class with the
 * factory; drawing is inherited from ETLookupEdgePreviewScaled.
 */
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_2_lookupEdge.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_74_2_lookupEdge::GetEffectDescription() { return "<4_74_2>[查找边缘]"; }

std::int32_t ETEffect_4_74_2_lookupEdge::GetVersion() { return 20220531; }

ETEffectParamList ETEffect_4_74_2_lookupEdge::GetParameters() { return lookup_edge::PlainParameters(); }

ET_REGISTER_EFFECT(ETEffect_4_74_2_lookupEdge);

}  // namespace ET
