#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/GpuTypes.h"

namespace ET {

using F = ETShaderFactory;

namespace {

const char* const kCovered = "_Covered";

// Whole pixels to each side that one iteration at that "_Intensity" reaches with kernel radius k:
// floor(k x 2 intensity + 0.5), in single precision as the shader computes it from the material's
// float. Iteration j of the schedule reaches round(2 k s j), all of them together about
// k s i (i + 1).
std::int32_t IterationReach(std::int32_t k, float intensity) {
    return static_cast<std::int32_t>(std::floor(static_cast<float>(k) * (2.0f * intensity) + 0.5f));
}

}  // namespace

std::string ETEffect_1_7_5_dilateErode::GetEffectDescription() { return "<1_7_5>[收缩膨胀，固定卷积核大小]"; }
std::int32_t ETEffect_1_7_5_dilateErode::GetVersion() { return 20230309; }

ETEffectParamList ETEffect_1_7_5_dilateErode::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "膨胀系数", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Radius", ETParamType::Int, "4", "核半径", CreateSliderStyle(1, 4));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "3", "迭代次数", CreateSliderStyle(1, 10));
    return list;
}

void ETEffect_1_7_5_dilateErode::SetupParams(const TexturePtr& _InputTex, double _Intensity, std::int32_t _Radius,
                                             std::int32_t _Iterations) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupIntegerValue(F::S_Radius, F::P_Radius, _Radius);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
}

std::pair<std::int32_t, double> ETEffect_1_7_5_dilateErode::adaptiveResolution(std::int32_t n, double r, std::int32_t W,
                                                                                 std::int32_t k) {
    const double T = static_cast<double>(k) * r * static_cast<double>(n) * static_cast<double>(n + 1) / 480.0;
    std::int32_t i = T >= 1.0 ? n : 0;
    if (i > 2 * n) return {n, r};
    const double A = T * static_cast<double>(W);
    for (;;) {
        const double s = A / (static_cast<double>(k) * static_cast<double>(i) * static_cast<double>(i + 1));
        if ((s > 0.0 && s <= 1.0) || i >= 2 * n) return {i, s};
        ++i;
    }
}

float ETEffect_1_7_5_dilateErode::countOutSize(std::int32_t n, double r, std::int32_t /*W*/, std::int32_t k) {
    const double reach = static_cast<double>(k) * r * static_cast<double>(n) * static_cast<double>(n + 1) / 480.0;
    return static_cast<float>(reach) * 2.0f + 1.0f;
}

orvik::Vector2Int ETEffect_1_7_5_dilateErode::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t n = FindParam<std::int32_t>("_Iterations", nrfi);
    const std::int32_t k = FindParam<std::int32_t>("_Radius", nrfi);
    const double I = FindParam<double>("_Intensity", nrfi);
    const std::int32_t larger = std::max(sizeEntity.oriRenderSize.x, sizeEntity.oriRenderSize.y);
    const float f = countOutSize(n, std::max(0.0, I), larger, k);
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, f);
}

ETRenderStatus ETEffect_1_7_5_dilateErode::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    // Without a picture or a target there is nothing to draw: say so instead of dereferencing null.
    ETDebug::Assert(in != nullptr, [] { return std::string("<1_7_5> 收缩膨胀：参数未找到：_InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_7_5> 收缩膨胀：没有输出纹理"); });
    const bool single = in->graphicsFormat() == orvik::gpu::GraphicsFormat::R8_UNorm;
    const orvik::gpu::RenderTextureFormat format =
        single ? orvik::gpu::RenderTextureFormat::R8 : orvik::gpu::RenderTextureFormat::ARGB32;
    const float I = GetMatFloat(F::P_Intensity);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const int sign = I > 0.0f ? 1 : (I < 0.0f ? -1 : 0);
    const std::int32_t w = std::min(output->width(), in->width());
    const std::int32_t h = std::min(output->height(), in->height());
    if (n < 1 || sign == 0) {
        Blit(in, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t k = GetMatInteger(F::P_Radius);
    const auto [iterations, step] = adaptiveResolution(n, std::abs(static_cast<double>(I)), std::max(w, h), k);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));

    const RenderTexturePtr a = GetTemporary(w, h, 0, format, RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr b = GetTemporary(w, h, 0, format, RenderTextureReadWrite::Default, 1, false);
    Blit(in, a);
    if (step > 0.0) {
        const std::int32_t base = (single ? 4 : 0) + (sign == -1 ? 2 : 0);
        // Pixels to each side that the earlier iterations already cover: the passes then need taps
        // only 2 covered + 1 apart (see the shader).
        std::int32_t covered = 0;
        // A reach beyond the working size covers nothing more (the taps past an edge read the edge
        // pixel, and the whole line lies within it already): an iteration's intensity is held to
        // reach at most that size, so the taps of a pass and the covered sum stay bounded.
        const double widest = static_cast<double>(std::max(w, h)) / (2.0 * std::abs(static_cast<double>(k)));
        for (std::int32_t j = 1; j <= iterations; ++j) {
            const double intensity = k != 0 ? std::min(step * static_cast<double>(j), widest) : step * static_cast<double>(j);
            SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
            SetupIntegerValue(kCovered, F::GetShaderPropertyID(kCovered), covered);
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
            ETEffect::DoBlit(rfi, nrfi, b, base, ext);
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
            ETEffect::DoBlit(rfi, nrfi, a, base + 1, ext);
            covered += IterationReach(k, static_cast<float>(intensity));
        }
    }
    Blit(a, output);
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_7_5_dilateErode);

}  // namespace ET
