/*
 * Squeezes the layer's zone about a movable centre: a centre call stores an offset in _center, and
 * the base class's DoBlit sends it with the draws that follow.
 */
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_1_aeSqueeze.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_14_1_aeSqueeze::GetEffectDescription() { return "<1_14_1>[AE挤压][拼贴]"; }
std::int32_t ETEffect_1_14_1_aeSqueeze::GetVersion() { return 20230602; }

void ETEffect_1_14_1_aeSqueeze::TransformTextureCenterCoord(const orvik::Vector2& newCenter) {
    // The offset is measured from the canvas middle, so (0.7, 0.4) stores (0.2, -0.1). Without a
    // motion tile the offset stored earlier stays.
    if (AfterTheMotionTile()) _center = {newCenter.x - 0.5f, newCenter.y - 0.5f, 0, 0};
}

orvik::Vector2Int ETEffect_1_14_1_aeSqueeze::ExpandResourceLayer(std::int64_t nrfi,
                                                                 const Modrel::MdExpandSizeEntity& sizeEntity) {
    if (AfterTheMotionTile()) return ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, true);
    return sizeEntity.privExpandedSize;
}

ET_REGISTER_EFFECT(ETEffect_1_14_1_aeSqueeze);

}  // namespace ET
