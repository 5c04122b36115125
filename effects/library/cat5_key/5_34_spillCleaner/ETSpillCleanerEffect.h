#pragma once
// The key spill cleaner 5_34_0 ("键溢出清除器"): finds the key colour around the subject at a working
// size of at most 480 pixels on the longer side, blurs it with a dual Kawase child (4_6_8) and takes
// the key colour's share out of the layer input at full size (YCbCr or HSL). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_5_34_0_spillCleaner final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child "4_6_8" (cache key = effect key), or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();

    // The working size: s = min(480 / max(w, h), 1), w' = trunc(s w), h' = trunc(s h).
    static void WorkingSize(std::int32_t w, std::int32_t h, std::int32_t& workW, std::int32_t& workH);
    // ceil(max(workW, workH) × 0.05 × intensity), at most 100.
    static std::int32_t SpillRadius(std::int32_t workW, std::int32_t workH, float intensity);

    // Radius below 1: copies the layer input. Else pass 0 into A (working size), the blur of A into
    // B, pass 1 (B refined by "_StepSize") into A, and pass "_Mode" + 2 into output from the layer
    // input, A and B. The passes' and the blur's statuses are not returned (the first failure is
    // logged once); without a dual Kawase child A is copied into B unblurred (also logged).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
