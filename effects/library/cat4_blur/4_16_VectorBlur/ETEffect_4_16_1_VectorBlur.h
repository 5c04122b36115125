#pragma once
// ETEffect_4_16_1_VectorBlur: the layer blurred along directions from its own content; the layer
// itself is the map.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

namespace ET {

class ETEffect_4_16_1_VectorBlur final : public ETVectorBlurBase {
public:
    ETEffect_4_16_1_VectorBlur() : ETVectorBlurBase("4_16_1") {}
    static ETEffectParamList GetParameters() { return vector_blur::Parameters(0); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // The layer itself is the mask.
    ETRenderStatus Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& output,
                        const ExtProducer& ext) override {
        return DrawWithMask(rfi, nrfi, input, output, ext);
    }
};

}  // namespace ET
