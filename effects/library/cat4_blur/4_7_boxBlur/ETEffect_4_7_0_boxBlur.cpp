/*
 * Blurs by running box passes back and forth between the output and a temporary B of the output's
 * size divided by _Scale. The strength setter turns the slider value into a cycle count and a size
 * kept in the material, and DoBlit reads that stored size, not the slider value. DoBlit then finds
 * the layer's corners and rotation, takes B, and hands the two turns and the cycles to
 * box_blur::DrawFrame as callbacks, so the parameters have to be set first.
 */
#include "effects/library/cat4_blur/4_7_boxBlur/ETEffect_4_7_0_boxBlur.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_7_boxBlur/ETBoxBlurShared.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_7_0_boxBlur::GetEffectDescription() { return "<4_7_0>[方框模糊, 支持针对单个通道进行方框模糊]"; }

std::int32_t ETEffect_4_7_0_boxBlur::GetVersion() { return 20221212; }

ETEffectParamList ETEffect_4_7_0_boxBlur::GetParameters() { return box_blur::Parameters(true); }

ETEffect_4_7_0_boxBlur::IterAndIntensity ETEffect_4_7_0_boxBlur::GetIterAndIntensity(double v) {
    if (v <= 50.0) return {5, v / 50.0};
    if (v <= 100.0) return {10, (v - 50.0) / 50.0 * 0.47 + 0.53};
    const double t = (v - 100.0) / 100.0;
    // Strength 150 gives t = 0.5 and 17.5, which the default rounding mode takes to the even 18,
    // so c = 13 / 18 = 0.722.
    const auto n = static_cast<std::int32_t>(std::nearbyint(5.0 * t + 15.0));
    const double c = static_cast<double>(n - 5) / static_cast<double>(n);
    return {n, c + (v - (t + 1.0) * 100.0) / 100.0 * (1.0 - c)};
}

void ETEffect_4_7_0_boxBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Intensity) {
        // The strength sets the cycle count (15, and 5 more per 100 above 100): held to ten times
        // the slider's 200, at most 110 cycles, as the Gaussian blurs hold theirs.
        const IterAndIntensity mapped = GetIterAndIntensity(std::min(value, kLoopCapFactor * 200.0));
        // The base is named because a plain call would come back here and map the size again. Each
        // strength write also replaces _Iterations, so a caller with its own count must write it
        // afterwards.
        ETEffect::SetupDoubleValue(key, shaderID, mapped.intensity);
        ETEffect::SetupIntegerValue(F::S_Iterations, F::P_Iterations, mapped.iterations);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
    // A box pass drawn on its own reads a source of the target's size; the cycles hand their
    // passes the reads for their own sizes.
    if (shaderID == F::P_IntensityTransformation) box_blur::SetupReads(*this, box_blur::ReadsFor(static_cast<float>(value)));
}

void ETEffect_4_7_0_boxBlur::SetupParams(const TexturePtr& input, double intensity, std::int32_t scale,
                                         std::int32_t style, std::int32_t repeat) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // Takes the raw slider strength: the setter above maps it, so a value mapped beforehand would
    // be mapped twice.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Scale, F::P_Scale, scale);
    SetupIntegerValue(F::S_Style, F::P_Style, style);
    SetupIntegerValue(F::S_Repeat, F::P_Repeat, repeat);
}

double ETEffect_4_7_0_boxBlur::calculatePositionAndSPTR(const Modrel::MdPlanClipTransformEntity& sptr) {
    const auto expand = ExpandSize();
    const box_blur::Corners corners = box_blur::CornersFor(sptr, IsVectorLayer(), PreviewSize(), expand.get());
    SetupVector4Value(F::S_Position1, F::P_Position1, corners.position1);
    SetupVector4Value(F::S_Position2, F::P_Position2, corners.position2);
    return corners.rotationDegrees / 57.29577951308232;
}

ETRenderStatus ETEffect_4_7_0_boxBlur::DoBlitBoxBlur(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& a,
                                                     std::int32_t shorterSide, const RenderTexturePtr& b,
                                                     const std::string& tag) {
    // lastIntoAKept stays at its default of true here, so A ends with the last cycle's second
    // pass, which DoBlit gives up.
    return box_blur::RunCycles(*this, rfi, nrfi, a, shorterSide, b, [tag] { return tag; });
}

ETRenderStatus ETEffect_4_7_0_boxBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_7_0> 方框模糊：没有输入纹理 _InputTex"); });
    if (GetMatFloat(F::P_Intensity) <= 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t shorterSide = std::min(input->width(), input->height());
    // Also writes the corners that pass 2 turns about, so it has to run before DrawFrame.
    const double rotation = calculatePositionAndSPTR(GetSPTR(nrfi));

    const std::int32_t scale = GetMatInteger(F::P_Scale);
    ETDebug::Assert(scale >= 1, [scale] {
        return "<4_7_0> 方框模糊：下采样比例 _Scale=" + std::to_string(scale) + " 小于 1";
    });
    // Integer division can reach 0, as for an output 5 wide at _Scale 8, hence the floor of 1. The
    // check above keeps the divisor from being 0.
    const RenderTexturePtr b =
        GetTemporary(std::max(1, output->width() / scale), std::max(1, output->height() / scale));

    // The frame holds references and its lambdas capture by reference, so it must not outlive this
    // call.
    const box_blur::Frame frame{
        input,
        output,
        b,
        shorterSide,
        rotation,
        [&] { SetupDoubleValue(F::S_RotationZ, F::P_RotationZ, rotation); },
        [&] { SetupDoubleValue(F::S_RotationZ, F::P_RotationZ, -rotation); },
        [&](const RenderTexturePtr& a, std::int32_t side, const RenderTexturePtr& into) {
            // The frame takes the result from B: the cycles' last draw into A is never read.
            return box_blur::RunCycles(*this, rfi, nrfi, a, side, into, [] { return std::string("4_7_0_box"); }, false);
        }};
    const ETRenderStatus status = box_blur::DrawFrame(*this, rfi, nrfi, frame, ext);
    // DrawFrame takes the result out of B, so B can go back only after it.
    ReleaseTemporary(b);
    return status;
}

orvik::Vector2Int ETEffect_4_7_0_boxBlur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    [[maybe_unused]] const std::int32_t repeat = FindParam<std::int32_t>("_Repeat", nrfi);
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.5f);
}

ET_REGISTER_EFFECT(ETEffect_4_7_0_boxBlur);

}  // namespace ET
