#pragma once
// The film grains 6_1_0 to 6_1_3: grain over "_InputTex" (6_1_0 lists it in its schema, the
// others are fed by a parent) in one pass of the shader, black and white or coloured by "_Mode".
// Before the pass "_Intensity" is the grain phase (MovingPhase): the frame over the clip's frame
// count while moving ("_Type" 0), 0 while still.
//
// 6_1_0 and 6_1_1 draw pass 0 into the output. 6_1_2 and 6_1_3 keep the grain's size relative to
// the picture: unless the preview has a side of 480, the grain is drawn at the output size into a
// temporary and scaled by min(preview width, height) / 480 through the transform child 1_1_4.
// 6_1_2 draws the caller's pass of 6_1_0's shader, 6_1_3 the pass "_Mode" of its own two-pass
// shader (0 black and white, 1 coloured). The grain texture of 6_1_4 is a class of its own
// (ETEffect_6_1_4_motley.h).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

namespace motley {

// nrfi / totalFrame while moving (type 0), 0 while still (any other type). A clip of no frames
// has phase 0, not the infinity or undefined value of a division by zero.
inline double MovingPhase(std::int32_t type, std::int64_t nrfi, std::int64_t totalFrame) {
    if (type != 0 || totalFrame == 0) return 0.0;
    return static_cast<double>(nrfi) / static_cast<double>(totalFrame);
}

// The schemas: 6_1_0's with "_InputTex", the parent-fed keys' without.
ETEffectParamList InputParameters();
ETEffectParamList FedParameters();

}  // namespace motley

// The phase, then pass 0 into the output.
class ETMotleyGrainEffect : public ETEffect {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The phase, then the grain scaled to the preview (above); kPassByMode: the pass is "_Mode"
// rather than passIndex.
template <bool kPassByMode>
class ETMotleyScaledGrainEffect : public ETEffect {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The transform child, cached under "1_1_4".
    std::shared_ptr<ETEffect> transEffect();
};
using ETMotleyScaledGrainByPass = ETMotleyScaledGrainEffect<false>;
using ETMotleyScaledGrainByMode = ETMotleyScaledGrainEffect<true>;

ET_EFFECT_VARIANT(ETEffect_6_1_0_motley, ETMotleyGrainEffect);
ET_EFFECT_VARIANT(ETEffect_6_1_1_motley, ETMotleyGrainEffect);
ET_EFFECT_VARIANT(ETEffect_6_1_2_motley, ETMotleyScaledGrainByPass);
ET_EFFECT_VARIANT(ETEffect_6_1_3_motley, ETMotleyScaledGrainByMode);

}  // namespace ET
