#pragma once
// ETEffect_9_14_0_HazyStarlight ("朦胧星光"): the bright parts of the layer as coloured
// four-pointed stars. The luma key 5_3_2 keeps what is brighter than "_Threshold", the replace
// colour 3_72_0 turns its white into "_ColorTo", a tenth of its dual Kawase haze (4_6_5) is added
// to the layer, then two streaks of it from the directional blur 4_135_6, at "_Rotation" and
// "_Rotation" + 90 degrees with the strength "_Radius", are added on top (additive blend 2_20_0).
// No pass of its own shader is drawn. "_Modulus" is stored but not read.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_9_14_0_HazyStarlight final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Eight child renders, each with pass 0 and the caller's frame indices and ext:
    //   luma key (I)            -> output
    //   replace colour (output) -> S
    //   haze blur (S)           -> H
    //   add H over I, 0.1       -> C      (H released)
    //   streak at a (S)         -> U
    //   add U over C, 1         -> D      (C released)
    //   streak at a + 90 (S)    -> U      (S released)
    //   add U over D, 1         -> output (D and U released)
    // Temporaries have the output's size. Returns Rendered whatever the children return; a child
    // that cannot be created fails the render.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<ETEffect> Get5_3_2();
    std::shared_ptr<ETEffect> Get3_72_0();
    std::shared_ptr<ETEffect> Get4_6_2();  // the dual Kawase blur "4_6_5"
    std::shared_ptr<ETEffect> Get4_135_6();
    std::shared_ptr<ETEffect> Get2_20_0();
};

}  // namespace ET
