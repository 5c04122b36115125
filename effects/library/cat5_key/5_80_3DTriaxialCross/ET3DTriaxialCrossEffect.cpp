/*
 * Draws the triaxial cross by computing its size here and leaving the picture to shared steps.
 * GetParameters passes a key order and the effect's own rows to Shape3D::BuildSchema. On a render,
 * DoBlit reads the scale and stretch, sends "_Size", then hands the frame range, output and input
 * producer to the fixed supersampling, whose status it returns unchanged.
 */
#include "effects/library/cat5_key/5_80_3DTriaxialCross/ET3DTriaxialCrossEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using S = ET3DShapeRow::Style;
using T = ETParamType;

}  // namespace

// ---- triaxial cross --------------------------------------------------------------------------------

std::string ETEffect_5_80_0_3DTriaxialCross::GetEffectDescription() { return "<5_80_0>[3D 三轴交点]"; }
std::int32_t ETEffect_5_80_0_3DTriaxialCross::GetVersion() { return 20240813; }
ETEffectParamList ETEffect_5_80_0_3DTriaxialCross::GetParameters() {
    // The three rows give "_Number", "_Height" and "_Rotation" their own label, default and, for
    // the sliders, range; the other keys are named only in the order list. A new parameter of this
    // effect's own needs both a key and a row.
    return Shape3D::BuildSchema({"_InputTex", "_Number", "_Anchor", "_Stretch", "_Scale", "_Height", "_Rotation",
                                 "_Smooth", "_ColorA", "_Opacity", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type",
                                 "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity",
                                 "_Position", "_Mode", "_Loop"},
                                {{"_Number", T::Int, "1", "数量", S::Slider, 1, 3},
                                 {"_Height", T::Double, "1", "长度", S::Slider, 0.01, 10},
                                 {"_Rotation", T::Vector4, "30, 30, 10, 0", "旋转"}});
}
ETRenderStatus ETEffect_5_80_0_3DTriaxialCross::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    // "_Height" stays out of the size: scale 0.5 with stretch (2, 4, 1, 0) sends (1, 2, 0.5, 0.5)
    // whatever the length. It goes first so that the draws below find it set.
    ET3DShapeSteps::SendSize(*this, Shape3D::ThreeAxisSize(GetMatFloat(F::P_Scale), GetMatVector(F::P_Stretch)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_80_0_3DTriaxialCross);

}  // namespace ET
