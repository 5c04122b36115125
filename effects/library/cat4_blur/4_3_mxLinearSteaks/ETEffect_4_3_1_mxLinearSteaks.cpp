/*
 * Streaks the source on an enlarged work canvas. The shared runner drives the render and calls
 * back into this class for a plan: the streak steps found by the resolution search, and the canvas
 * width and height. The kernel size is this version's own input to that search, so it is read from
 * the material before the runner starts.
 */
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_1_mxLinearSteaks.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETLinearStreakValues.h"

namespace ET {

std::string ETEffect_4_3_1_mxLinearSteaks::GetEffectDescription() { return "<4_3_1>[MX][线性条纹]"; }
std::int32_t ETEffect_4_3_1_mxLinearSteaks::GetVersion() { return 20230307; }

ETEffectParamList ETEffect_4_3_1_mxLinearSteaks::GetParameters() {
    ETEffectParamList list = cat4_linear_streaks::FirstNineRows(false);
    AddParamDesc(list, "_Iterations", ETParamType::Int, "3", "迭代次数", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Size", ETParamType::Int, "4", "卷积核半径", CreateSliderStyle(1, 7));
    return list;
}

// Nine values go through the helper shared with the other versions, the last two are set here.
// `size` ends up under the same id that DoBlit reads back, so a call takes effect at the next
// blit.
void ETEffect_4_3_1_mxLinearSteaks::SetupParams(const TexturePtr& input, double angle, double intensity,
                                                std::int32_t modeR, std::int32_t modeG, std::int32_t modeB,
                                                std::int32_t modeA, double balance, double opacity,
                                                std::int32_t iterations, std::int32_t size) {
    using F = ETShaderFactory;
    cat4_linear_streaks::SetNineValues(*this, input, angle, intensity, modeR, modeG, modeB, modeA, balance, opacity);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    SetupIntegerValue(F::S_Size, F::P_Size, size);
}

ETRenderStatus ETEffect_4_3_1_mxLinearSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Captured by value below, because the runner passes its callback only the picture size, the
    // intensity and the iteration count.
    const std::int32_t size = GetMatInteger(ETShaderFactory::P_Size);
    return cat4_streaks::RunWorkCanvas(*this, rfi, nrfi, output, ext, {},
                                       [size](std::int32_t W, std::int32_t H, float intensity, std::int32_t n) {
                                           // The cast keeps the aspect ratio fractional: 1920 /
                                           // 1080 in integers would be 1 and the canvas would be
                                           // sized as for a square.
                                           const double scale = getScaleRatio(static_cast<double>(W) / H);
                                           // The search gets the longer side, 1920 for a 1920 x
                                           // 1080 picture. Both canvas sides are rounded up so
                                           // that a fraction of a pixel is not cut off: a scaled
                                           // width of 121.2 becomes 122.
                                           return cat4_streaks::CanvasPlan{
                                               adaptiveResolution(n, intensity, std::max(W, H), size),
                                               static_cast<std::int32_t>(std::ceil(scale * W)),
                                               static_cast<std::int32_t>(std::ceil(scale * H))};
                                       });
}

ET_REGISTER_EFFECT(ETEffect_4_3_1_mxLinearSteaks);

}  // namespace ET
