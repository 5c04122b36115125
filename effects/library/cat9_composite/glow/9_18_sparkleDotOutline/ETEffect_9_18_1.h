#pragma once
// ETEffect_9_18_1_闪点描边 ("<9_18_1>[组合][闪点描边]"): the look of 9_18_0 without the unmultiply
// steps, with the faster block dissolve 5_23_3.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETSparkleDotOutlineShared.h"

namespace ET {

class ETEffect_1_25_1_mxPixelate;
class ETEffect_5_23_3_块溶解;

class ETEffect_9_18_1_闪点描边 final : public ETSparkleDotOutlineDeepGlowLook {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Temporaries A, B and C of the output's size, taken in this order: thin edges of the layer
    // -> C; pixelate C -> A; soft edges of the layer -> C; dissolve C -> B; blend B over A ->
    // output; tritone output -> C; glow C -> B; own pass (B over the layer) -> output; C, A and B
    // released.
    // The render holds to what every version's does (ETSparkleDotOutlineLook).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children of this version, each cached under its key and cast to its class (the others
    // are the shared look's).
    std::shared_ptr<ETEffect_1_25_1_mxPixelate> Effect_1_25_1_像素化();
    std::shared_ptr<ETEffect_5_23_3_块溶解> Effect_5_23_3_块溶解();
};

}  // namespace ET
