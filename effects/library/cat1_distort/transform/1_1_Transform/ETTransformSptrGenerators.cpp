/*
 * Turns the parameters of two effect keys into records that a host reads as position, scale and
 * rotation. Each Rows declares the parameters that the Reload beside it looks up, Reload writes a
 * frame's values into the three tables of the shared base, and the one GetSptr serves both keys
 * from those tables. A frame has to be reloaded before it is looked up.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformSptrGenerators.h"

#include "platform/math/Vector.h"

namespace ET {

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETTransformSptrGenerator::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    // The types are compared exactly: another letter case or a trailing blank falls through to
    // null.
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ETEffectParamList ETTransformSptrFromVectors::Rows() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_RotationZ", ETParamType::Double, "0", "旋转", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Amount", ETParamType::Double, "5", "抗锯齿", CreateSliderStyle(1, 10));
    return list;
}

void ETTransformSptrFromVectors::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // Each of the three tables gets an entry for the frame, so after one Reload no type of that
    // frame is missing.
    const auto& position = sptr::EntryFor(cachePosition, nrfi, sptr::NeutralPosition());
    const auto& scale = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale());
    const auto& rotation = sptr::EntryFor(cacheRotation, nrfi, sptr::NeutralRotation());

    position->pkgValue_Vector4 = ETVector4Entity(FindParam<orvik::Vector4>("_Position", nrfi));
    const orvik::Vector4 s = FindParam<orvik::Vector4>("_Scale", nrfi);
    // Only x and y come from the parameter: "_Scale" (2, 3, 4, 5) is stored as (2, 3, 1, 1).
    scale->pkgValue_Vector4 = ETVector4Entity(s.x, s.y, 1.0, 1.0);
    ETVector4Entity& r = rotation->pkgValue_Vector4;
    r.x = 0.0;
    r.y = 0.0;
    r.z = FindParam<double>("_RotationZ", nrfi);
}

ETEffectParamList ETTransformSptrFromAxes::Rows() {
    ETEffectParamList list;
    AddParamDesc(list, "_PositionX", ETParamType::Double, "0", "位置-X");
    // Unlike the schema of 1_1_6, this one has no "_InputTex" row.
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

void ETTransformSptrFromAxes::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // These references reach into the stored records, so the assignments below also change what
    // earlier holders of the records see. Components without an assignment, such as s.z and each
    // w, keep the neutral value they were created with.
    ETVector4Entity& p = sptr::EntryFor(cachePosition, nrfi, sptr::NeutralPosition())->pkgValue_Vector4;
    ETVector4Entity& s = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale())->pkgValue_Vector4;
    ETVector4Entity& r = sptr::EntryFor(cacheRotation, nrfi, sptr::NeutralRotation())->pkgValue_Vector4;
    p.x = FindParam<double>("_PositionX", nrfi);
    p.y = FindParam<double>("_PositionY", nrfi);
    p.z = FindParam<double>("_PositionZ", nrfi);
    s.x = FindParam<double>("_ScaleX", nrfi);
    s.y = FindParam<double>("_ScaleY", nrfi);
    r.x = FindParam<double>("_RotationX", nrfi);
    r.y = FindParam<double>("_RotationY", nrfi);
    r.z = FindParam<double>("_RotationZ", nrfi);
}

// Rows() reads alike in both lines but means different schemas: the five rows of
// ETTransformSptrFromVectors here, the nine of ETTransformSptrFromAxes below.
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_1_6_transform, "<1_1_6>[多变换-变换]", 20220615, Rows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_1_7_transform, "<1_1_7>[多变换-Sptr通用]", 20221012, Rows());

}  // namespace ET
