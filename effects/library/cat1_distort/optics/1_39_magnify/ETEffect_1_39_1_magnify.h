#pragma once
// ETEffect_1_39_1_magnify: the magnifier lens of 1_39_0 laid with a chosen blend mode ("_BlendMode")
// over the picture blurred ("_Strength", by the blur type "_Top") and faded ("_Opacity"). It works
// at the smaller of the output and the input, and blurs the background and the mask at a further
// reduced size (5/6 to 1 of it, smaller for a stronger blur).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_39_1_magnify final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The children, each GetOrCreateCacheEffect of its key (cache key = effect key), fetched anew.
    std::shared_ptr<ETEffect> EtEffect_0_0_0();
    std::shared_ptr<ETEffect> EtEffect_2_999_0();
    std::shared_ptr<ETEffect> EtEffect_2_6_0();
    std::shared_ptr<ETEffect> ETEffect_1_11_2();
    std::shared_ptr<ETEffect> ETEffect_1_1_4();
    std::shared_ptr<ETEffect> ETEffect_4_0_3();
    std::shared_ptr<ETEffect> ETEffect_4_0_7();
    std::shared_ptr<ETEffect> ETEffect_4_6_2();

    // The Dual Kawase settings of a strength x (0 to 1): b = (x + 5 + x^3) x with 4 iterations;
    // below 1, m = max(ceil(4 b), 1) iterations and, for m < 4, b = e + sqrt(b) d with
    // e0 = (m - 1) / 4, d = (ln(m) / 2 + 1 - e0) / (m / 4 - e0), e = e0 (1 - d).
    struct SmoothBlur {
        std::int32_t iterations;
        double blurSize;
    };
    static SmoothBlur SmoothBlurSettings(double x);

    // Blurs input into output with the child 4_6_2: x = material "_Strength" / 200 (single
    // precision) for isBg 1, else material "_Feather"; "_BlurSize" and "_Iterations" from
    // SmoothBlurSettings(x), "_Scale" = 1 as an integer property (so the child's down-sampling
    // factor stays 1); its DoBlit (-1, -1, output, 0).
    void renderSmoothBlur(std::int32_t isBg, const TexturePtr& input, const RenderTexturePtr& output);

    // The working picture (gw x gh) is the output when it has fewer pixels than the input, else the
    // input; the background and mask temporaries have s gw x s gh, s = ((strength / 200) / -3 + 1)
    // / 2 + 1 / 2 (single precision, truncated), the lens temporaries gw x gh. The input copied small
    // (0_0_0), blurred by "_Top" (1 renderSmoothBlur, 2 the Gaussian 4_0_7, else 4_0_3) and faded
    // (2_6_0); the lens mask (pass 0) at the small size, feathered the same way; the lens enlarged
    // (1_1_4) and bulged (1_11_2), cut out by the mask (pass 1); then the blend child 2_999_0
    // ("_UseAlpha" 1 and "_Mode" before the pictures) lays the lens over the background into the
    // output. At most four temporaries live at once; all are released. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
