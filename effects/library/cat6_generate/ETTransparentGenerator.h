#pragma once
// Animated generators whose blend-mode list offers the transparent choice 999 besides the modes
// of the blend dispatcher. Their phase is the integrated speed plus "_CamProgress" by default
// ("_ProgressA"); a generator with another phase property overrides WriteFramePhase.
//
// ETCamProgressGeneratorEffect: the phase hook only (a generator that always blends uses it).
// ETTransparentGeneratorEffect: 999 draws pass 0 straight into the output (one pass, no
//   temporary); any other mode blends pass 0 over the input.
// ETUnmultipliedGeneratorEffect: the picture of pass 0 loses its black background through the
//   unmultiply child (2_3_0, cached under its key) before it is shown. 999: pass 0 into an
//   output-sized temporary T, the unmultiplied T into the output. Any other mode: pass 0 into the
//   output, the unmultiplied output into T, then T blended over the input into the output.
// The blend mode and the input are read before anything is written; every path returns Rendered
// and gives its temporary back, also when a step fails.
#include <cstdint>
#include <memory>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_2_3_0_unMult;

// The "透明" item of the generators' blend-mode lists: the generated picture alone.
inline constexpr std::int32_t kTransparentBlendMode = 999;

class ETCamProgressGeneratorEffect : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

protected:
    // Writes the frame's phase property and returns it: "_ProgressA" = v + "_CamProgress".
    virtual double WriteFramePhase(std::int64_t nrfi);
};

class ETTransparentGeneratorEffect : public ETCamProgressGeneratorEffect {
public:
    using ETCamProgressGeneratorEffect::ETCamProgressGeneratorEffect;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETUnmultipliedGeneratorEffect : public ETCamProgressGeneratorEffect {
public:
    using ETCamProgressGeneratorEffect::ETCamProgressGeneratorEffect;

    // The unmultiply child, cached under "2_3_0".
    std::shared_ptr<ETEffect_2_3_0_unMult> EffectUnMult();

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
