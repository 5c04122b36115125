/*
 * Supplies the description, version and stretch-free parameter list of the plain cell pattern and
 * registers the class; the drawing is inherited from the base.
 */
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETEffect_6_7_0_cellPattern.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_7_0_cellPattern::GetEffectDescription() { return "<6_7_0>[单元格图案]"; }
std::int32_t ETEffect_6_7_0_cellPattern::GetVersion() { return 20231127; }
ETEffectParamList ETEffect_6_7_0_cellPattern::GetParameters() { return CellSchema(false); }

ET_REGISTER_EFFECT(ETEffect_6_7_0_cellPattern);

}  // namespace ET
