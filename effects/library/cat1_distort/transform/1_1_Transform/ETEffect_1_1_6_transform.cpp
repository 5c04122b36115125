/*
 * Supplies position, scale and rotation per frame to a host layer through three separate tables.
 * Reload fills the records of one frame in all three, and GetSptr picks the table by type name. A
 * frame has to be reloaded before it is asked for.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_6_transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/math/Vector.h"

namespace ET {

std::string ETEffect_1_1_6_transform::GetEffectDescription() { return "<1_1_6>[多变换-变换]"; }
std::int32_t ETEffect_1_1_6_transform::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_1_1_6_transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_RotationZ", ETParamType::Double, "0", "旋转", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Amount", ETParamType::Double, "5", "抗锯齿", CreateSliderStyle(1, 10));
    return list;
}

void ETEffect_1_1_6_transform::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // Each entry lives in its own table, so adding a frame to one does not disturb the entries
    // already fetched from the others.
    const auto& position = sptr::EntryFor(cachePosition, nrfi, sptr::NeutralPosition());
    const auto& scale = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale());
    const auto& rotation = sptr::EntryFor(cacheRotation, nrfi, sptr::NeutralRotation());

    position->pkgValue_Vector4 = ETVector4Entity(FindParam<orvik::Vector4>("_Position", nrfi));
    const orvik::Vector4 s = FindParam<orvik::Vector4>("_Scale", nrfi);
    // Only x and y are taken over: a "_Scale" of (2, 3, 5, 7) is stored as (2, 3, 1, 1).
    scale->pkgValue_Vector4 = ETVector4Entity(s.x, s.y, 1.0, 1.0);
    ETVector4Entity& r = rotation->pkgValue_Vector4;
    // Setting x and y on each call leaves a turn about z alone, whatever the record held before.
    r.x = 0.0;
    r.y = 0.0;
    r.z = FindParam<double>("_RotationZ", nrfi);
}

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_1_6_transform::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    // The type name differs from the parameter name: the value comes from "_RotationZ", but asking
    // for "_RotationZ" gives null.
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_1_6_transform);

}  // namespace ET
