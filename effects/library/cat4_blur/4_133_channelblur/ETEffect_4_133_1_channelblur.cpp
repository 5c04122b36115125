/*
 * Registers the version that blurs through the cached child 4_0_1 and leaves its radii unraised,
 * so a channel with radius 0 gets a plain copy.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_1_channelblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_133_1_channelblur::GetEffectDescription() { return "<4_133_1>[通道模糊]"; }

std::int32_t ETEffect_4_133_1_channelblur::GetVersion() { return 20211021; }

// Double radii, in step with IntegerRadii() returning false.
ETEffectParamList ETEffect_4_133_1_channelblur::GetParameters() { return channel_blur::Parameters(false); }

std::shared_ptr<ETEffect> ETEffect_4_133_1_channelblur::GetEffect_4_0_1() { return GetOrCreateCacheEffect("4_0_1"); }

ET_REGISTER_EFFECT(ETEffect_4_133_1_channelblur);

}  // namespace ET
