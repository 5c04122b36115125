#pragma once
// ETEffect_3_39_0_lightGlow: the light glow. What is darker than "_Threshold" is keyed out (luma key
// 5_3_1), the rest is blurred, brightened (gamma exposure 3_22_2), blurred again more widely and
// laid over the picture by the two composite passes of the effect's own shader. "_Top" picks the
// blur engine: 0 the Gaussian 4_0_2, 2 the effect's own fast Gaussian (passes 2 and 3), anything
// else the dual Kawase blur 4_6_2 behind the smoothing map below.
//
// Stages work on two temporaries of the base size: the source's size, or the output's when the
// source has more pixels than the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

namespace light_glow {

// The dual Kawase size and pass count for a blur strength s (double precision):
// a = (2 s + 5 + s^3) s; for a < 1, mx = max(ceil(4 a), 1), and when mx < 4
// q = (mx - 1) / 4, c = (0.5 ln mx + 1 - q) / (mx / 4 - q), q = q (1 - c), else c = 1, q = 0;
// then the size is q + sqrt(a) c with mx passes. a >= 1 keeps a with 4 passes.
struct KawaseSize {
    double blurSize = 0.0;
    std::int32_t iterations = 4;
};
KawaseSize SmoothedKawaseSize(double s);

// The fast Gaussian's working size for the base size: each side times "_SampleRange" in single
// precision, truncated, and never below 1.
std::int32_t SampledSide(std::int32_t side, float sampleRange);

// The fast Gaussian's "_BlurSigma" for strength s, "_Iterations" e and the shorter side m of its
// target: k = m / 480, n = trunc(e + 0.8 (k - 1) e) (at least 1), sigma = s 4.8 k e / n.
double FastGaussSigma(double s, std::int32_t e, std::int32_t m);

// The shader variant of the fast Gaussian's passes that reads an already smooth input sparsely.
inline constexpr const char* kSmoothInputKeyword = "ORVIK_LIGHT_GLOW_SMOOTH_INPUT";

}  // namespace light_glow

class ETEffect_3_39_0_lightGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Key, first blur, exposure, second blur, composite (pass 0 into a temporary, pass 1 into the
    // output). Values come from the effect's own material; the children keep what is set on them.
    // The Gaussian child gets "_Iterations" 4 before both of its blurs, so the first frame draws as
    // every later one does.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // On (the default), the fast Gaussian's passes after its first iteration read their already
    // smooth input sparsely; off, every pass reads densely (the reference the sparse reads are
    // measured against).
    void SetSparseSmoothReads(bool on) { sparseSmoothReads_ = on; }

private:
    // The dual Kawase child "4_6_2" from x into y at the smoothed size of strength s.
    void KawaseBlur(double s, const TexturePtr& x, const RenderTexturePtr& y);
    // Passes 2 and 3 of the own shader "_Iterations" times on two temporaries of the sampled size,
    // the result copied into y. With no iteration x itself is copied into y.
    void FastGauss(std::int64_t rfi, std::int64_t nrfi, double s, const TexturePtr& x, const RenderTexturePtr& y);

    bool sparseSmoothReads_ = true;
};

}  // namespace ET
