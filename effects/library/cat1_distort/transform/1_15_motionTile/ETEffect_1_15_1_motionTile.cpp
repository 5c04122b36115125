/*
 * Builds its schema from the shared tile rows followed by the shared clip rows and registers the
 * class; 1_15_3 uses both groups too, with three rows of its own between them.
 */
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETEffect_1_15_1_motionTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETMotionTileSchema.h"

namespace ET {

std::string ETEffect_1_15_1_motionTile::GetEffectDescription() { return "<1_15_1>[动态拼贴 1.5.0以后启用]"; }
std::int32_t ETEffect_1_15_1_motionTile::GetVersion() { return 20221118; }

ETEffectParamList ETEffect_1_15_1_motionTile::GetParameters() {
    ETEffectParamList list;
    motiontile::AddTileRows(list);
    motiontile::AddClipRows(list);
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_15_1_motionTile);

}  // namespace ET
