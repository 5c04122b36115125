/*
 * Supplies a rotation per frame to a host layer and does no drawing. Reload reads the three angles
 * of a frame and stores them in that frame's record; GetSptr hands the record out. Reload
 * therefore has to run for a frame before GetSptr asks for it.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_5_Transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_1_5_Transform::GetEffectDescription() { return "<1_1_5>[多变换-3D变换]"; }
std::int32_t ETEffect_1_1_5_Transform::GetVersion() { return 20220517; }

ETEffectParamList ETEffect_1_1_5_Transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_RotationX", ETParamType::Double, "0", "旋转X轴", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_RotationY", ETParamType::Double, "0", "旋转Y轴", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_RotationZ", ETParamType::Double, "0", "旋转Z轴", CreateSliderStyle(-3600, 3600));
    return list;
}

// Writes into the frame's existing record if there is one, so a repeated call replaces the angles.
// The slider limits of the schema are not applied here.
void ETEffect_1_1_5_Transform::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    ETVector4Entity& r = sptr::EntryFor(cacheRotation, nrfi, sptr::NeutralRotation())->pkgValue_Vector4;
    r.x = FindParam<double>("_RotationX", nrfi);
    r.y = FindParam<double>("_RotationY", nrfi);
    r.z = FindParam<double>("_RotationZ", nrfi);
}

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_1_5_Transform::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    // The type asked for is the combined "_Rotation"; a single parameter name such as "_RotationX"
    // gets null.
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_1_5_Transform);

}  // namespace ET
