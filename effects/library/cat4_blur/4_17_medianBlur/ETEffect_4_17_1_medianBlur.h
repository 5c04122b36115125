#pragma once
// The median blur applied twice through one child 4_17_2: first with this effect's "_Stretch",
// then on that result with stretch 0 (the second step is vertical only).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_17_2_medianBlur;

class ETEffect_4_17_1_medianBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child "4_17_2" of the child cache, under the names of the two steps: both return the
    // one instance; null when the cached child is of another class.
    std::shared_ptr<ETEffect_4_17_2_medianBlur> Effect4_17_0_A();
    std::shared_ptr<ETEffect_4_17_2_medianBlur> Effect4_17_0_B();

    // T = a temporary of the output's size; the child blurs "_InputTex" (r, "_Stretch") into T,
    // then T (r, stretch 0) into the output. r is not checked here: the child's check throws
    // for r above 25.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
