/*
 * Supplies position, scale and rotation per frame to a host layer, built from separate number
 * parameters. Reload gathers the numbers of one frame into three vector records, one per table,
 * and GetSptr returns the record that matches the type asked for. Reload has to come first for
 * each frame.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_7_transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_1_7_transform::GetEffectDescription() { return "<1_1_7>[多变换-Sptr通用]"; }
std::int32_t ETEffect_1_1_7_transform::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_1_7_transform::GetParameters() {
    ETEffectParamList list;
    // Reload looks these parameters up by the same strings and as double, so a renamed or retyped
    // entry has to be changed in both places. The defaults leave the host unmoved, unscaled and
    // unturned.
    AddParamDesc(list, "_PositionX", ETParamType::Double, "0", "位置-X");
    AddParamDesc(list, "_PositionY", ETParamType::Double, "0", "位置-Y");
    AddParamDesc(list, "_PositionZ", ETParamType::Double, "0", "位置-Z");
    AddParamDesc(list, "_ScaleX", ETParamType::Double, "1", "缩放-X");
    AddParamDesc(list, "_ScaleY", ETParamType::Double, "1", "缩放-Y");
    AddParamDesc(list, "_ScaleZ", ETParamType::Double, "1", "缩放-Z");
    AddParamDesc(list, "_RotationX", ETParamType::Double, "0", "旋转-X");
    AddParamDesc(list, "_RotationY", ETParamType::Double, "0", "旋转-Y");
    AddParamDesc(list, "_RotationZ", ETParamType::Double, "0", "旋转-Z");
    return list;
}

void ETEffect_1_1_7_transform::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // These references point into the stored records, so the assignments below change the tables
    // directly. Components that are not assigned, such as w, keep what the record already holds,
    // which starts as the neutral value.
    ETVector4Entity& p = sptr::EntryFor(cachePosition, nrfi, sptr::NeutralPosition())->pkgValue_Vector4;
    ETVector4Entity& s = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale())->pkgValue_Vector4;
    ETVector4Entity& r = sptr::EntryFor(cacheRotation, nrfi, sptr::NeutralRotation())->pkgValue_Vector4;
    p.x = FindParam<double>("_PositionX", nrfi);
    p.y = FindParam<double>("_PositionY", nrfi);
    p.z = FindParam<double>("_PositionZ", nrfi);
    // With "_ScaleX" 2, "_ScaleY" 3 and "_ScaleZ" 4, the record holds (2, 3, 1, 1).
    s.x = FindParam<double>("_ScaleX", nrfi);
    s.y = FindParam<double>("_ScaleY", nrfi);
    r.x = FindParam<double>("_RotationX", nrfi);
    r.y = FindParam<double>("_RotationY", nrfi);
    r.z = FindParam<double>("_RotationZ", nrfi);
}

// Answers for whole vectors only: "_Position" finds a record, while "_PositionX" falls through to
// null.
std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_1_7_transform::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_1_7_transform);

}  // namespace ET
