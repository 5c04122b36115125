#pragma once
// The photo flashes 3_1_0 and 3_1_1: the layer flashes in "_Color" at a regular rhythm, optionally
// disturbed at random. Both keys draw alike, with the one shader of 3_1_0.
//
// Whether a frame flashes comes from a table built on the CPU for the whole clip (TotalFrame
// frames) from the flash duration "_Speed" and the interval "_LoopTransparent" (seconds, taken to
// whole frames at the context's frame rate), the random level "_RandomLevel" and the clip length.
// Within each interval of L frames the first D frames copy the input and the rest flash; with a
// random level rl > 0 every frame draws one number of an ETSubtractiveRandom seeded from
// D + trunc(rl x 100) + clip length + L, in frame order, and a draw <= rl inverts the frame's
// answer. The table stays until one of its four inputs changes (not on a frame-rate change alone),
// so a frame flashes the same way whatever order the frames are rendered in.
#include <cstdint>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETPhotoFlashEffect : public ETEffect {
public:
    bool NeedRetain() override { return true; }

    // A copy of "_InputTex" when the interval or the duration is not above 0 (no table is built),
    // when the table answers "copy" for the frame nrfi, and, with the error log "不应该这样", for a
    // frame outside the table; the flash (pass passIndex) otherwise.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The table of the last build: entry i for frame i, true where the frame copies its input and
    // false where it flashes. Empty before the first build.
    const std::vector<bool>& ValuePairs() const { return valuePairs; }

protected:
    static ETEffectParamList PhotoFlashParameters();

private:
    // Rebuilds the table for interval lt and duration s (seconds), random level rl and a clip of
    // `time` frames, unless these are the values of the current table.
    void UpdateCache(float lt, float s, float rl, std::int32_t time);

    float cacheSpeed = 0;
    float cacheLoopTransparent = 0;
    float cacheRandomLevel = 0;
    std::int32_t cacheClipTime = 0;
    std::vector<bool> valuePairs;
};

ET_EFFECT_VARIANT(ETEffect_3_1_0_photoFlash, ETPhotoFlashEffect);
ET_EFFECT_VARIANT(ETEffect_3_1_1_photoFlash, ETPhotoFlashEffect);

}  // namespace ET
