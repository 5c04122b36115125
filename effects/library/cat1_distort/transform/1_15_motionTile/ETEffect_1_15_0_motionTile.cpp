/*
 * Builds its schema from the shared tile rows alone and registers the class; an edit to
 * AddTileRows also changes the schemas of 1_15_1 and 1_15_3.
 */
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETEffect_1_15_0_motionTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETMotionTileSchema.h"

namespace ET {

std::string ETEffect_1_15_0_motionTile::GetEffectDescription() { return "<1_15_0>[动态拼贴]"; }
std::int32_t ETEffect_1_15_0_motionTile::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_1_15_0_motionTile::GetParameters() {
    ETEffectParamList list;
    motiontile::AddTileRows(list);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_15_0_motionTile);

}  // namespace ET
