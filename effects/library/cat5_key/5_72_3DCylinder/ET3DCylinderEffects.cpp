/*
 * Builds the parameter tables of two cylinder effects and hands their drawing to shared steps. A
 * table starts from common curved-shape rows, takes its order from a key list and has some rows
 * replaced; the second effect stacks its replacements on the first one's. At draw time the first
 * effect picks a shader pass, while the second can draw at a scaled size and copy the result to
 * the output.
 */
#include "effects/library/cat5_key/5_72_3DCylinder/ET3DCylinderEffects.h"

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

// Objects at namespace scope are initialised in order of definition, so this row and the next must
// stay above the code that uses them during start-up, such as the registrations at the end.
const ET3DShapeRow kCurvedSmoothRow{"_Smooth", T::Double, "0.01", "平滑化", S::Slider, 0.001, 1};
const ET3DShapeRow kCurvedRatioRow{"_Ratio", T::Double, "1.25", "抗锯齿", S::Slider, 1, 2};

// The cylinder's first version, as rows over the sphere's.
const std::vector<ET3DShapeRow>& CylinderFirstOverrides() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for both schemas.
    static const std::vector<ET3DShapeRow> rows = {
        {"_Scale", T::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Height", T::Double, "1.0", "长度", S::Slider, 0.03, 10},
        {"_Scale1", T::Vector4, "(1, 1, 1, 0)", "贴图缩放"},
    };
    return rows;
}

}  // namespace

// ---- cylinder --------------------------------------------------------------------------------------

std::string ETEffect_5_72_0_3DCylinder::GetEffectDescription() { return "<5_72_0>[3D 圆柱体]"; }
std::int32_t ETEffect_5_72_0_3DCylinder::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_72_0_3DCylinder::GetParameters() {
    return Curved3D::Schema(Curved3D::FirstRows(),
                           {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_ColorA",
                            "_Scale1", "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                            "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                           CylinderFirstOverrides());
}
ETRenderStatus ETEffect_5_72_0_3DCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // "_Mode" selects the pass and there is one draw, straight into the output: 0 draws pass 0, 1
    // draws pass 3. The caller's passIndex is ignored.
    return ET3DShapeSteps::PassSwitch(*this, rfi, nrfi, output, ext);
}

std::string ETEffect_5_72_1_3DCylinder::GetEffectDescription() { return "<5_72_1>[3D 圆柱体][性能优化]"; }
std::int32_t ETEffect_5_72_1_3DCylinder::GetVersion() { return 20230417; }
ETEffectParamList ETEffect_5_72_1_3DCylinder::GetParameters() {
    // The first version's rows are merged in beforehand because the list below does not repeat
    // them; without this step "_Height" would lose its default of 1.0 and its 0.03 to 10 slider.
    static const std::vector<ET3DShapeRow> base = Curved3D::WithOverrides(Curved3D::FirstRows(), CylinderFirstOverrides());
    return Curved3D::Schema(base,
                           {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_Smooth",
                            "_ColorA", "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB",
                            "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Ratio", "_Mirror",
                            "_Intensity", "_Position"},
                           {kCurvedSmoothRow, Curved3D::RepeatRow(),
                            {"_Mode", T::Int, "2", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems(true)},
                            kCurvedRatioRow, Curved3D::MirrorOneRow(), Curved3D::IntensityZeroRow()});
}
ETRenderStatus ETEffect_5_72_1_3DCylinder::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // With "_Mode" 2, pass 0 goes into a temporary of "_Ratio" times the output size and is then
    // copied to the output; modes 0 and 1 draw pass 0 directly.
    return ET3DShapeSteps::RatioSupersample(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_72_0_3DCylinder);
ET_REGISTER_EFFECT(ETEffect_5_72_1_3DCylinder);

}  // namespace ET
