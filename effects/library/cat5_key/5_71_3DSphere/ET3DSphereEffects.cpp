/*
 * Gives the two sphere keys their schemas and passes their drawing to the shared steps of
 * ET3DShapeSteps. Both schemas pick rows from Curved3D::FirstRows() by key. The first key draws
 * and then smooths with post passes, while the second sends the model size before a supersampled
 * draw.
 */
#include "effects/library/cat5_key/5_71_3DSphere/ET3DSphereEffects.h"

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

// ---- sphere ----------------------------------------------------------------------------------------

std::string ETEffect_5_71_0_3DSphere::GetEffectDescription() { return "<5_71_0>[3D 球体]"; }
std::int32_t ETEffect_5_71_0_3DSphere::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_71_0_3DSphere::GetParameters() {
    // The key list alone sets the order; the empty last argument leaves the shared rows as they
    // are.
    return Curved3D::Schema(Curved3D::FirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                            "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                            "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {});
}
ETRenderStatus ETEffect_5_71_0_3DSphere::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // With "_Mode" 1, pass 1 goes from the output into a temporary of equal size and pass 2 comes
    // back; with 0, pass 0 stands alone.
    return ET3DShapeSteps::PostPasses(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_71_1_3DSphere::GetEffectDescription() { return "<5_71_1>[3D 球体]"; }
std::int32_t ETEffect_5_71_1_3DSphere::GetVersion() { return 20240814; }
ETEffectParamList ETEffect_5_71_1_3DSphere::GetParameters() {
    // "_Opacity" moves ahead of "_Scale1" and "_Repeat" follows "_Offset". The last list supplies
    // the changed rows.
    return Curved3D::Schema(Curved3D::FirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Opacity",
                            "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {Curved3D::RepeatRow(),
                            {"_Mode", T::Int, "1", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
                            Curved3D::MirrorOneRow(), Curved3D::IntensityZeroRow()});
}
ETRenderStatus ETEffect_5_71_1_3DSphere::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Sent ahead of the draw that uses it. "_ScaleNext" 2 with "_Scale" (1, 0.5, 3) gives (2, 1,
    // 6, 1), the last being the smallest side.
    ET3DShapeSteps::SendSize(*this, Shape3D::ThreeAxisSize(GetMatFloat(F::P_ScaleNext), GetMatVector(F::P_Scale)));
    // The factor is fixed at 1.25, so a 101 x 75 output is drawn at 126 x 93 and copied down,
    // unless "_Mode" is 0.
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_71_0_3DSphere);
ET_REGISTER_EFFECT(ETEffect_5_71_1_3DSphere);

}  // namespace ET
