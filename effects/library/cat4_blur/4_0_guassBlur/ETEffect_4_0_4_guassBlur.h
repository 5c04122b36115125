#pragma once
// ETEffect_4_0_4_guassBlur: a Gaussian blur of the channels selected by _Channel (1 R, 2 G, 4 B,
// 8 A), the others kept. The kernel is computed here from a radius (_BlurSize, at most 7) and a
// sigma (_BlurSigma): a (2r + 1)^2 grid of weights rounded to three decimals, normalised, whose
// row sums are the 15 one-dimensional weights handed to the shader as _BlurCore. Each of
// _Iterations rounds draws a horizontal and a vertical pass through two temporaries; taps are
// _StepSize texels apart.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_0_4_guassBlur final : public ETEffect {
public:
    // The largest radius whose weights fit the 15 entries of _BlurCore.
    static constexpr std::int32_t kMaxCoreRadius = 7;
    static constexpr std::size_t kCoreSize = 15;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_BlurSigma" with a new value asks for a new kernel; every key is written to the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Iterations" only sets the round count. "_BlurSize" above 7 counts as 7; a new value asks
    // for a new kernel and a new temporary size. Every key but "_Iterations" reaches the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // A radius below 1 copies _InputTex. Otherwise the rounds run through two temporaries of the
    // kept size, the last vertical pass into output; no rounds: output untouched, UnRender.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // exp(-(x^2 + y^2) / (2 s^2)) / (2 pi s^2), to three decimals (formatted "0.000", parsed back).
    static double calculateGuassWeight(float position_X, float position_Y, double gaussSigma);
    // The (2r + 1)^2 grid of weights, each divided by the grid's sum, into m_gaussCore.
    void calculateNormalizedGaussCore(std::int32_t gaussCoreRadius, double gaussSigma);
    // The grid, then m_gaussCoreOptimized[k] = the sum of the grid row of offset k - r (k <= 2r).
    void calculateNormalizedGaussCoreOptimized(std::int32_t gaussCoreRadius, double gaussSigma);
    void clearGaussBlurScaleSize() { m_gaussBlurScaleSize.reset(); }
    static ETSizeEntity calculateScaleSize(const ETSizeEntity& inputTexSize, std::int32_t /*gaussblurRadius*/) {
        return inputTexSize;
    }

    const std::vector<std::vector<double>>& GaussCore() const { return m_gaussCore; }
    const std::array<float, kCoreSize>& GaussCoreOptimized() const { return m_gaussCoreOptimized; }
    std::int32_t CoreRadius() const { return m_gaussBlurCoreRadius; }

private:
    std::int32_t m_gaussBlurInerations = 1;
    std::int32_t m_gaussBlurCoreRadius = 1;
    double m_gaussBlurSigma = 0.0;
    std::vector<std::vector<double>> m_gaussCore;
    std::array<float, kCoreSize> m_gaussCoreOptimized{};
    bool m_shouldCalculateGaussCore = false;
    bool m_coreComputed = false;
    std::shared_ptr<ETSizeEntity> m_gaussBlurScaleSize;
};

}  // namespace ET
