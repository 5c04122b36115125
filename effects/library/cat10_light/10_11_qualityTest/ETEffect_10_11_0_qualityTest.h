#pragma once
// ETEffect_10_11_0_qualityTest: compares the picture _InputTex1 with the reference _InputTex by
// the structural-similarity score of QualityTest::SSIMior (1 for identical pictures, -1 for
// different pixel counts), writes the score to _Ratio, logs "相似度：" and the score at the
// ordinary level, and draws pass 0: the two pictures side by side in the channel view of _Mode
// with the score as a bar.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_10_11_0_qualityTest final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Reads both inputs back (RGBA32) on every render; returns the result of pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
