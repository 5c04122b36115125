/*
 * Draws the zone squeeze of the shared base with the program of 1_14_1, but ignores centre calls
 * and keeps the canvas at privExpandedSize.
 */
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_2_aeSqueeze.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_14_2_aeSqueeze::GetEffectDescription() { return "<1_14_2>[AE挤压][拼贴]"; }
std::int32_t ETEffect_1_14_2_aeSqueeze::GetVersion() { return 20230602; }

// The override writes nothing, so _center keeps its initial zeros and DoBlit sends a zero offset
// even behind a motion tile.
void ETEffect_1_14_2_aeSqueeze::TransformTextureCenterCoord(const orvik::Vector2& /*newCenter*/) {}

orvik::Vector2Int ETEffect_1_14_2_aeSqueeze::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                 const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

ET_REGISTER_EFFECT(ETEffect_1_14_2_aeSqueeze);

// The same program as 1_14_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_14_2_aeSqueeze, "ETEffect_1_14_1_aeSqueeze");

}  // namespace ET
