/*
 * Registers the version that blurs through the child 4_0_3 and draws its merge with the passes of
 * 4_133_1, so a change to those passes affects both.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_2_channelblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_4_133_2_channelblur::GetEffectDescription() { return "<4_133_2>[通道模糊]"; }

std::int32_t ETEffect_4_133_2_channelblur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_133_2_channelblur::GetParameters() { return channel_blur::Parameters(false); }

// The child comes from the cache, so later calls reuse it.
std::shared_ptr<ETEffect> ETEffect_4_133_2_channelblur::GetEffect_4_0_3() { return GetOrCreateCacheEffect("4_0_3"); }

ET_REGISTER_EFFECT(ETEffect_4_133_2_channelblur);
// The passes of 4_133_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_133_2_channelblur, "ETEffect_4_133_1_channelblur");

}  // namespace ET
