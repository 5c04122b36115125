#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_0_lookupEdge.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

namespace ET {

std::string ETEffect_4_74_0_lookupEdge::GetEffectDescription() { return "<4_74_0>[查找边缘]"; }

std::int32_t ETEffect_4_74_0_lookupEdge::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_74_0_lookupEdge::GetParameters() { return lookup_edge::PlainParameters(); }

ET_REGISTER_EFFECT(ETEffect_4_74_0_lookupEdge);

}  // namespace ET
