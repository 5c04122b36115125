/*
 * Registers the version that hands the layer straight to DrawWithMask as its own mask, which costs
 * one pass and no temporary or blur child.
 */
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_1_VectorBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_4_16_1_VectorBlur::GetEffectDescription() { return "<4_16_1>[矢量模糊]"; }
std::int32_t ETEffect_4_16_1_VectorBlur::GetVersion() { return 20231212; }

ET_REGISTER_EFFECT(ETEffect_4_16_1_VectorBlur);
// The passes of 4_16_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_16_1_VectorBlur, "ETEffect_4_16_0_VectorBlur");

}  // namespace ET
