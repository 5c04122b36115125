/*
 * Supplies the description and version number of 4_74_4 and registers the class, with no drawing
 * code here.
 */
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_4_lookupEdge.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_74_4_lookupEdge::GetEffectDescription() { return "<4_74_4>[查找边缘][阈值版]"; }

std::int32_t ETEffect_4_74_4_lookupEdge::GetVersion() { return 20221026; }

ET_REGISTER_EFFECT(ETEffect_4_74_4_lookupEdge);

}  // namespace ET
