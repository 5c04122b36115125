/*
 * Describes and runs a rotation streak blur. The schema comes from rows shared with the sibling
 * versions, SetupParams lets a parent effect fill the same ten values directly, and DoBlit hands
 * the work to the shared canvas routine, supplying only the number of turns, their strength and
 * the canvas size.
 */
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_2_mxRotateSteaks.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETRotateStreakSchema.h"

namespace ET {

std::string ETEffect_4_12_2_mxRotateSteaks::GetEffectDescription() { return "<4_12_2>[MX][旋转条纹]"; }
std::int32_t ETEffect_4_12_2_mxRotateSteaks::GetVersion() { return 20210412; }

ETEffectParamList ETEffect_4_12_2_mxRotateSteaks::GetParameters() {
    // Intensity defaults to 0.7 with a slider limit of 3, iterations to 4 with a limit of 12.
    return cat4_rotate_streaks::Rows("0.7", 3, "4", 12);
}

void ETEffect_4_12_2_mxRotateSteaks::SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor, double intensity,
                                                 std::int32_t modeR, std::int32_t modeG, std::int32_t modeB,
                                                 std::int32_t modeA, double balance, double opacity,
                                                 std::int32_t iterations) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_ModeR, F::P_ModeR, modeR);
    SetupIntegerValue(F::S_ModeG, F::P_ModeG, modeG);
    SetupIntegerValue(F::S_ModeB, F::P_ModeB, modeB);
    SetupIntegerValue(F::S_ModeA, F::P_ModeA, modeA);
    SetupDoubleValue(F::S_Balance, F::P_Balance, balance);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
}

ETRenderStatus ETEffect_4_12_2_mxRotateSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass index is ignored because one call runs the whole sequence; a parent passes 0 after
    // SetupParams.
    return cat4_streaks::RunWorkCanvas(*this, rfi, nrfi, output, ext, {false, true},
                                       [](std::int32_t W, std::int32_t H, float intensity, std::int32_t n) {
                                           // Canvases keep the full W x H and the intensity goes
                                           // through unscaled, so the defaults draw four turns
                                           // with steps of 0.7, 1.4, 2.1 and 2.8 degrees.
                                           return cat4_streaks::CanvasPlan{{n, intensity}, W, H};
                                       });
}

ET_REGISTER_EFFECT(ETEffect_4_12_2_mxRotateSteaks);

}  // namespace ET
