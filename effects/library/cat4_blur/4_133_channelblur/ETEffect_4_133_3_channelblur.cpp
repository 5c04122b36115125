/*
 * Registers the version that blurs through the child 4_0_6, merges with the passes of 4_133_1 and
 * passes the canvas size through unchanged.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_3_channelblur.h"

#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_6_guassBlur.h"

namespace ET {

std::string ETEffect_4_133_3_channelblur::GetEffectDescription() { return "<4_133_3>[通道模糊-撑大]"; }

std::int32_t ETEffect_4_133_3_channelblur::GetVersion() { return 20220715; }

ETEffectParamList ETEffect_4_133_3_channelblur::GetParameters() { return channel_blur::Parameters(false); }

std::shared_ptr<ETEffect_4_0_6_guassBlur> ETEffect_4_133_3_channelblur::GetEffect() {
    // The cache hands out the base type, hence the cast; a null entry also ends in the throw, so
    // callers get a non-null child.
    auto child = std::dynamic_pointer_cast<ETEffect_4_0_6_guassBlur>(GetOrCreateCacheEffect("4_0_6"));
    if (!child) throw std::runtime_error("通道模糊: the child 4_0_6 is not a ETEffect_4_0_6_guassBlur");
    return child;
}

// Defined here because the header only forward-declares the child's class, and converting its
// pointer to the base needs the full type.
std::shared_ptr<ETEffect> ETEffect_4_133_3_channelblur::BlurChild() { return GetEffect(); }

orvik::Vector2Int ETEffect_4_133_3_channelblur::Expand(std::int64_t /*nrfi*/,
                                                       const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.expandedSize;
}

ET_REGISTER_EFFECT(ETEffect_4_133_3_channelblur);
// The passes of 4_133_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_133_3_channelblur, "ETEffect_4_133_1_channelblur");

}  // namespace ET
