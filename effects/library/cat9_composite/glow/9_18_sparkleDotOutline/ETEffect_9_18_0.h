#pragma once
// ETEffect_9_18_0_闪点描边 ("<9_18_0>[组合][闪点描边]"): the layer's outline as a line of mosaic
// cells with twinkling dissolved blocks of a softer outline over it, coloured by a tritone, glowing
// and laid over the layer; the dark parts of each outline made transparent (2_3_0).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETSparkleDotOutlineShared.h"

namespace ET {

class ETEffect_2_3_0_unMult;
class ETEffect_1_25_1_mxPixelate;
class ETEffect_5_23_1_blockDissolve;

class ETEffect_9_18_0_闪点描边 final : public ETSparkleDotOutlineDeepGlowLook {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Temporaries A, B and C of the output's size, taken in this order: thin edges of the layer
    // -> A; unmultiply A -> C; pixelate C -> A; soft edges of the layer -> B; unmultiply B -> C;
    // dissolve C -> B; blend B over A -> output; tritone output -> C; glow C -> B; own pass (B over
    // the layer) -> output; C, A and B released.
    // The render holds to what every version's does (ETSparkleDotOutlineLook).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children of this version, each cached under its key and cast to its class (the others
    // are the shared look's).
    std::shared_ptr<ETEffect_2_3_0_unMult> Effect_2_3_0_去黑底();
    std::shared_ptr<ETEffect_1_25_1_mxPixelate> Effect_1_25_1_像素化();
    std::shared_ptr<ETEffect_5_23_1_blockDissolve> Effect_5_23_1_块溶解();
};

}  // namespace ET
