#pragma once
// ETEffect_1_19_1_mxPixelSort: pixel sorting on the GPU. Pass 0 marks the pixels whose trigger
// value passes the threshold, pass 3 keeps the window of each run ("_Length", "_Offset"), then one
// pass 1 per pixel of the input's width sorts the marked pixels along the direction of "_Angle"
// by neighbour exchanges. "_Output" picks the view: 1 sorted pixels, 2 gradient, 3 matte, 4 map;
// any other value passes the input through.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortGpu.h"

namespace ET {

class ETEffect_1_19_1_mxPixelSort final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" (degrees v) is stored as the radians (v - 90) / 180 x pi; every other key unchanged.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // See PixelSortGpu.h; the pass index argument is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    template <class Effect>
    friend ETRenderStatus pixelsort_gpu::RenderGpu(Effect& effect, std::int64_t rfi, std::int64_t nrfi,
                                                   const ETEffect::RenderTexturePtr& output,
                                                   const ETEffect::ExtProducer& ext);
};

}  // namespace ET
