#pragma once
// ETEffect_9_18_2_闪点描边 ("<9_18_2>[组合][闪点描边][Android优化]"): the lighter version: one outline serves
// both the mosaic and the twinkle, the output serves as scratch, the glow is 3_27_10.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETSparkleDotOutlineShared.h"

namespace ET {

class ETEffect_1_25_2_mxPixelate;
class ETEffect_5_23_4_blockDissolve;
class ETEffect_3_27_10_deepGlow;

class ETEffect_9_18_2_闪点描边 final : public ETSparkleDotOutlineLook {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Temporaries A and B of the output's size, taken in this order: thin edges of the layer
    // -> output; pixelate output -> A; dissolve output -> B; blend B over A -> output; tritone
    // output -> A; glow A -> B; own pass (B over the layer) -> output; A and B released.
    // The render holds to what every version's does (ETSparkleDotOutlineLook).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children of this version, each cached under its key and cast to its class (the others
    // are the shared look's).
    std::shared_ptr<ETEffect_1_25_2_mxPixelate> Effect_1_25_2_像素化();
    std::shared_ptr<ETEffect_5_23_4_blockDissolve> Effect_5_23_4_块溶解();
    std::shared_ptr<ETEffect_3_27_10_deepGlow> Effect_3_27_10_深度发光();
};

}  // namespace ET
