#pragma once
// ETEffect_1_39_0_magnify: a round lens at "_Center" of radius "_Radius" showing the picture
// enlarged by "_Range" (the transform child 1_1_4) and bulged by "_Intensity" (the pinch-bulge
// child 1_11_2), its edge softened by "_Feather" (the Gaussian child 4_0_3); outside the lens the
// output is transparent.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_39_0_magnify final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The children, each GetOrCreateCacheEffect of its key (cache key = effect key), fetched anew.
    std::shared_ptr<ETEffect> ETEffect_1_11_2();
    std::shared_ptr<ETEffect> ETEffect_1_1_4();
    std::shared_ptr<ETEffect> ETEffect_4_0_3();

    // Four temporaries M, MF, Z, ZB of the input's size; "_RatioWtoH" = output width / height;
    // pass 0 (the lens mask) into M; 4_0_3 (M, both directions, feather x 200) into MF; 1_1_4 (the
    // input about the centre, scale (range, range, 1, 1)) into Z; 1_11_2 (Z, the centre, intensity
    // x 0.04, the radius, cone radius 5) into ZB; pass 1 (ZB through MF) over the output. The
    // children draw with the rfi, nrfi and ext received, at pass 0. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
