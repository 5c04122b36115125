#pragma once
// ETEffect_4_16_0_VectorBlur: the layer blurred along directions from its own content; the map is
// the layer softened first by a dual Kawase blur (4_6_8) at _Feather x 0.85.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

namespace ET {

class ETEffect_4_16_0_VectorBlur final : public ETVectorBlurBase {
public:
    ETEffect_4_16_0_VectorBlur() : ETVectorBlurBase("4_16_0") {}
    static ETEffectParamList GetParameters() { return vector_blur::Parameters(0); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // RenderingError without drawing when _Type is above 1, else Rendered.
    ETRenderStatus Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& output,
                        const ExtProducer& ext) override;
};

}  // namespace ET
