/*
 * Blurs with a kernel built on the CPU and uploaded as an array of one-dimensional weights. The
 * setters record radius, sigma and round count, and mark the kernel stale when radius or sigma
 * changes. DoBlit rebuilds the kernel only when it is stale or was not yet computed, then runs the
 * rounds between two temporaries. The temporaries' size is kept between draws and dropped when the
 * radius changes.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_4_guassBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETEffect_4_0_4_guassBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Int, "4", "高斯模糊半径", CreateSliderStyle(0, 7));
    AddParamDesc(list, "_BlurSigma", ETParamType::Double, "3.0", "高斯模糊σ", CreateSliderStyle(0.5, 3));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "12", "迭代次数", CreateSliderStyle(1, 50));
    AddParamDesc(list, "_StepSize", ETParamType::Int, "3", "采样步长", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Channel", ETParamType::Int, "8", "通道(1:R; 2:G; 4:B; 8:A)", CreateSliderStyle(0, 15));
    return list;
}

std::string ETEffect_4_0_4_guassBlur::GetEffectDescription() { return "<4_0_4>[高斯模糊, 支持针对单个通道进行高斯模糊]"; }

std::int32_t ETEffect_4_0_4_guassBlur::GetVersion() { return 20220609; }

void ETEffect_4_0_4_guassBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Setting the same sigma again leaves the kernel as it is, which avoids a rebuild when values
    // are rewritten for each frame.
    if (key == "_BlurSigma" && value != m_gaussBlurSigma) {
        m_gaussBlurSigma = value;
        m_shouldCalculateGaussCore = true;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_0_4_guassBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Iterations") {
        m_gaussBlurInerations = value;
        // The round count only drives the loop in DoBlit, so it is not written to the material.
        return;
    }
    if (key == "_BlurSize") {
        // A larger radius would need more than the 15 weights the shader takes.
        value = std::min(value, kMaxCoreRadius);
        // Compared after the cap, so going from 9 to 12 changes nothing: both count as 7.
        if (value != m_gaussBlurCoreRadius) {
            m_gaussBlurCoreRadius = value;
            m_shouldCalculateGaussCore = true;
            clearGaussBlurScaleSize();
        }
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// Sigma must not be zero, since it is a divisor. With sigma 3 the centre weight 0.01768 becomes
// 0.018, while offset (7, 7) gives about 0.00008 and becomes 0.
double ETEffect_4_0_4_guassBlur::calculateGuassWeight(float position_X, float position_Y, double gaussSigma) {
    const double x = position_X, y = position_Y;
    const double twoSigma2 = 2.0 * gaussSigma * gaussSigma;
    const double weight = std::exp(-(x * x + y * y) / twoSigma2) / (std::numbers::pi * twoSigma2);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", weight);
    return std::strtod(text, nullptr);
}

void ETEffect_4_0_4_guassBlur::calculateNormalizedGaussCore(std::int32_t gaussCoreRadius, double gaussSigma) {
    // A negative radius counts as 0, which gives a 1 x 1 grid.
    const std::int32_t r = std::max(gaussCoreRadius, 0);
    const auto side = static_cast<std::size_t>(2 * r + 1);
    m_gaussCore.assign(side, std::vector<double>(side, 0.0));
    double sum = 0.0;
    for (std::int32_t y = -r; y <= r; ++y)
        for (std::int32_t x = -r; x <= r; ++x) {
            const double w = calculateGuassWeight(static_cast<float>(x), static_cast<float>(y), gaussSigma);
            m_gaussCore[static_cast<std::size_t>(y + r)][static_cast<std::size_t>(x + r)] = w;
            sum += w;
        }
    // Dividing after the rounding makes the weights add up to 1 again, so the blur keeps overall
    // brightness. The sum must not be zero; sigmas from 0.5 to 3 give a centre weight of at least
    // 0.018.
    for (auto& row : m_gaussCore)
        for (double& w : row) w /= sum;
}

// Summing rows turns the grid into weights for one axis, which both passes can share. With radius
// 1 and sigma 1 the rounded weights are 0.159 in the centre, 0.097 at the edges and 0.059 in the
// corners, with sum 0.783. The row sums become about 0.275, 0.451 and 0.275. They start at index
// 0, so the centre sits at index r, and entries after 2r stay 0.
void ETEffect_4_0_4_guassBlur::calculateNormalizedGaussCoreOptimized(std::int32_t gaussCoreRadius, double gaussSigma) {
    const std::int32_t r = std::clamp(gaussCoreRadius, 0, kMaxCoreRadius);
    calculateNormalizedGaussCore(r, gaussSigma);
    m_gaussCoreOptimized.fill(0.0f);
    for (std::int32_t k = 0; k <= 2 * r; ++k) {
        double rowSum = 0.0;
        for (double w : m_gaussCore[static_cast<std::size_t>(k)]) rowSum += w;
        m_gaussCoreOptimized[static_cast<std::size_t>(k)] = static_cast<float>(rowSum);
    }
}

ETRenderStatus ETEffect_4_0_4_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    if (m_gaussBlurCoreRadius < 1) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    if (!m_gaussBlurScaleSize) m_gaussBlurScaleSize = std::make_shared<ETSizeEntity>(source->width(), source->height());
    const RenderTexturePtr t1 = GetTemporary(m_gaussBlurScaleSize->width, m_gaussBlurScaleSize->height);
    const RenderTexturePtr t2 = GetTemporary(m_gaussBlurScaleSize->width, m_gaussBlurScaleSize->height);
    // Each round reads t1, so the source is copied there first and is not drawn over.
    Blit(source, t1);
    if (!m_coreComputed || m_shouldCalculateGaussCore) {
        calculateNormalizedGaussCoreOptimized(m_gaussBlurCoreRadius, m_gaussBlurSigma);
        m_coreComputed = true;
        m_shouldCalculateGaussCore = false;
    }
    SetupFloatArrayValue("_BlurCore", F::P_BlurCore,
                         std::vector<float>(m_gaussCoreOptimized.begin(), m_gaussCoreOptimized.end()));
    ETRenderStatus status = ETRenderStatus::UnRender;
    // Pass 0 goes from t1 to t2 and pass 1 back to t1, so no pass reads the texture it writes.
    // With two rounds the path is t1, t2, t1, t2, output.
    for (std::int32_t i = 0; i < m_gaussBlurInerations; ++i) {
        SetMatTexture(F::P_InputTex, t1);
        ETEffect::DoBlit(rfi, nrfi, t2, 0, ext);
        SetMatTexture(F::P_InputTex, t2);
        status = ETEffect::DoBlit(rfi, nrfi, i == m_gaussBlurInerations - 1 ? output : t1, 1, ext);
    }
    SetMatTexture(F::P_InputTex, source);  // never leave a released temporary bound as the input
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_4_0_4_guassBlur);

}  // namespace ET
