/*
 * Supplies a host with scale, position and rotation records instead of a picture. Reload writes
 * the scale of one frame into cacheScale and GetSptr looks it up there, so a frame must be
 * reloaded before its scale is asked for. Position and rotation have no such order, since they
 * come from one constant record.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_8_transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_1_8_transform::GetEffectDescription() { return "<1_1_8>[多变换-变换][使用1_1_6算法]"; }
std::int32_t ETEffect_1_1_8_transform::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_1_1_8_transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0, 10));
    return list;
}

void ETEffect_1_1_8_transform::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    const double s = FindParam<double>("_Scale", nrfi);
    // A later reload of the same frame writes into the existing record, so a pointer handed out
    // earlier then shows the new scale.
    sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale())->pkgValue_Vector4 = ETVector4Entity(s, s, 1.0, 1.0);
}

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_1_8_transform::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    // Both types share one mutable record, so a caller that wrote to the position would also
    // change the rotation, on every frame.
    if (type == "_Position" || type == "_Rotation") return cachePosAndRot;
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_1_8_transform);

}  // namespace ET
