/*
 * Builds the parameter tables of two torus effects and passes their drawing to shared steps. Both
 * start from the common curved-shape rows with a torus-specific stretch and width, and the second
 * adds its own order and replacements on top. The first effect smooths its picture with extra
 * passes after the main one, while the second draws larger and copies down to the output.
 */
#include "effects/library/cat5_key/5_73_3DTorus/ET3DTorusEffects.h"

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

const std::vector<ET3DShapeRow>& TorusFirstOverrides() {
    // Shared by both versions, so a change to "_Radius" here reaches both schemas; "_Scale" is
    // replaced again by the second version.
    static const std::vector<ET3DShapeRow> rows = {
        {"_Scale", T::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Radius", T::Double, "0.4", "宽度", S::Slider, 0.01, 10},
    };
    return rows;
}

}  // namespace

// ---- torus -----------------------------------------------------------------------------------------

std::string ETEffect_5_73_0_3DTorus::GetEffectDescription() { return "<5_73_0>[3D 圆环]"; }
std::int32_t ETEffect_5_73_0_3DTorus::GetVersion() { return 20230419; }
ETEffectParamList ETEffect_5_73_0_3DTorus::GetParameters() {
    // The key list decides the order of the parameters, and the override rows supply what differs
    // for a torus.
    return Curved3D::Schema(Curved3D::FirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Scale1", "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           TorusFirstOverrides());
}
ETRenderStatus ETEffect_5_73_0_3DTorus::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Pass 0 draws into the output; when smoothing applies, pass 1 reads on into a temporary of
    // the same size and pass 2 writes back to the output.
    return ET3DShapeSteps::PostPasses(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_73_1_3DTorus::GetEffectDescription() { return "<5_73_1>[3D 圆环]"; }
std::int32_t ETEffect_5_73_1_3DTorus::GetVersion() { return 20240814; }
ETEffectParamList ETEffect_5_73_1_3DTorus::GetParameters() {
    // "_Radius" reaches this version through the merged base alone, since the overrides below do
    // not list it.
    static const std::vector<ET3DShapeRow> base = Curved3D::WithOverrides(Curved3D::FirstRows(), TorusFirstOverrides());
    // The "_Scale" row here wins over the one merged into the base, so the default becomes (1, 1,
    // 1, 0). The default "_Mode" of 2 counts as on, like any value other than 0, so an untouched
    // effect supersamples.
    return Curved3D::Schema(base,
                           {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
                            "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           {{"_Scale", T::Vector4, "(1, 1, 1, 0)", "拉伸"}, Curved3D::RepeatRow(),
                            {"_Mode", T::Int, "2", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()}});
}
ETRenderStatus ETEffect_5_73_1_3DTorus::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The factor is fixed at 1.25 and the size is truncated, so a 101 x 75 output is drawn at 126
    // x 93 first. With "_Mode" 0 pass 0 goes straight to the output.
    return ET3DShapeSteps::FixedSupersample(*this, 0, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_73_0_3DTorus);
ET_REGISTER_EFFECT(ETEffect_5_73_1_3DTorus);

}  // namespace ET
