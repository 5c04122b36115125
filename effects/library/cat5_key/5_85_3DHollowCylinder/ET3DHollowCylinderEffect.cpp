/*
 * Supplies the 3D hollow cylinder: its parameter schema and the step that draws it. For a draw,
 * the size vector is computed from the scale, height and stretch parameters and sent to the
 * material, then the shared supersampling step runs pass 0. The effect keeps no state of its own
 * between draws.
 */
#include "effects/library/cat5_key/5_85_3DHollowCylinder/ET3DHollowCylinderEffect.h"

#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ET3DCurvedShapeRows.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using S = ET3DShapeRow::Style;
using T = ETParamType;

}  // namespace

// ---- hollow cylinder -------------------------------------------------------------------------------

std::string ETEffect_5_85_0_3DHollowCylinder::GetEffectDescription() { return "<5_85_0>[3D 空心圆柱]"; }
std::int32_t ETEffect_5_85_0_3DHollowCylinder::GetVersion() { return 20240808; }
ETEffectParamList ETEffect_5_85_0_3DHollowCylinder::GetParameters() {
    // Starts from the standard rows, picks and orders them by the key list, and takes "_Radius"
    // and "_Rotation" from the last list.
    return Curved3D::Schema(Shape3D::StandardRows(),
                           {"_InputTex", "_Anchor", "_Stretch", "_Scale", "_Radius", "_Height", "_Rotation",
                            "_Smooth", "_ColorA", "_Opacity", "_Stretch1", "_Scale1", "_Offset", "_Repeat", "_Type",
                            "_ColorB", "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mirror", "_Intensity",
                            "_Position", "_Mode", "_Loop"},
                           {{"_Radius", T::Double, "1", "宽度", S::Slider, 0.001, 1},
                            {"_Rotation", T::Vector4, "30, 30, 10, 0", "旋转"}});
}
ETRenderStatus ETEffect_5_85_0_3DHollowCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    // Must come before the draw, which reads "_Size". Scale 2, height 0.5 and stretch (1, 2, 3)
    // give (2, 1, 4, 1): the height fills y, stretch y moves to z, and w is the smallest.
    ET3DShapeSteps::SendSize(*this, Shape3D::HeightSize(GetMatFloat(F::P_Scale), GetMatFloat(F::P_Height), GetMatVector(F::P_Stretch)));
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_85_0_3DHollowCylinder);

}  // namespace ET
