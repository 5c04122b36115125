/*
 * Lists the parameters of a polygon shape effect and picks its draw from "_Style", ignoring the
 * pass index handed in by the caller. The solid needs "_Size" on the material before its draw; the
 * flat drawing never sends it.
 */
#include "effects/library/cat5_key/5_89_3DSDF/ETSDF3DEffects.h"

#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

ETEffectParamList ETEffect_5_89_0_3DSDF::GetParameters() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    // The first list names the rows; the second gives full definitions for three of those names.
    return Shape3D::BuildSchema(
        {"_InputTex", "_Anchor",  "_Stretch",   "_Scale",    "_Height",   "_Rotation", "_Smooth",  "_ColorA",  "_Opacity",
         "_Triangle", "_Stretch1", "_Scale1",   "_Offset",   "_Repeat",   "_Type",     "_ColorB",  "_ColorC",  "_Rotation2",
         "_Length",   "_Strength", "_Mode",     "_Mirror",   "_Intensity", "_Position", "_Loop",   "_Number",  "_Style"},
        {{"_Mirror", T::Double, "20.0", "镜面反光", S::Slider, 1, 20},
         {"_Intensity", T::Double, "0.1", "反光度", S::Slider, 0, 1},
         {"_Style", T::Int, "1", "SDF", S::List, 0, 0, {{"2D", "0"}, {"3D", "1"}}}});
}
std::string ETEffect_5_89_0_3DSDF::GetEffectDescription() { return "<5_89_0>[3D SDF]"; }
std::int32_t ETEffect_5_89_0_3DSDF::GetVersion() { return 20240724; }

ETRenderStatus ETEffect_5_89_0_3DSDF::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Only the value 1 selects the solid; every other style is the flat drawing.
    if (GetMatInteger(F::P_Style) != 1) return ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Scale 1, height 2 and stretch (3, 0.5, 1, 0) give the size (3, 2, 0.5, 0.5).
    ET3DShapeSteps::SendSize(*this, Shape3D::HeightSize(GetMatFloat(F::P_Scale), GetMatFloat(F::P_Height),
                                                         GetMatVector(F::P_Stretch)));
    // With "_Mode" 1, a 101 x 75 output is drawn at 126 x 93 (126.25 and 93.75 cut down) and then
    // copied.
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_89_0_3DSDF);

}  // namespace ET
