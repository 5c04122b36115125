/*
 * Declares the tile schema with size, scale and rotation added, and serves the size to a host
 * layer as a transform. Reload writes it into the record that cacheScale keeps for a frame, and
 * GetSptr hands that record out, so a frame has to be reloaded before it is asked for.
 */
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETEffect_1_15_3_motionTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETMotionTileSchema.h"

namespace ET {

std::string ETEffect_1_15_3_motionTile::GetEffectDescription() {
    return "<1_15_3>[动态拼贴3.0  动态拼贴3.0版本后启用]";
}
std::int32_t ETEffect_1_15_3_motionTile::GetVersion() { return 20230203; }

ETEffectParamList ETEffect_1_15_3_motionTile::GetParameters() {
    ETEffectParamList list;
    motiontile::AddTileRows(list);
    AddParamDesc(list, "_MotionTileSize", ETParamType::Double, "1.0", "大小");
    AddParamDesc(list, "_MotionTileScale", ETParamType::Double, "1.0", "缩放");
    AddParamDesc(list, "_MotionTileRotation", ETParamType::Double, "0", "旋转");
    motiontile::AddClipRows(list);
    return list;
}

void ETEffect_1_15_3_motionTile::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // A reference into the cached record, so the writes below change it in place: size 1.5 gives
    // (1.5, 1.5, 1, 1).
    ETVector4Entity& s = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale())->pkgValue_Vector4;
    const double size = FindParam<double>("_MotionTileSize", nrfi);
    s.x = size;
    s.y = size;
}

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_15_3_motionTile::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    // Only the size reaches the host; "_MotionTileScale" and "_MotionTileRotation" have no record
    // here.
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_15_3_motionTile);

}  // namespace ET
