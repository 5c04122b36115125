#pragma once
// ETEffect_4_16_0_VectorBlur: the layer blurred along directions from its own content; the map is
// the layer softened first by a dual Kawase blur (4_6_8) at _Feather x 0.85.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;

class ETEffect_4_16_0_VectorBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // RenderingError without drawing when _Type is above 1, else Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child "4_6_8": SetupParams (inputTex, blurIntensity, mode 0), its DoBlit (-1, -1,
    // outputTex, pass 0). RenderingError without drawing when that child is of another class.
    ETRenderStatus dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                    double blurIntensity);
    std::shared_ptr<ETEffect> m_dualKawaseEffect();
};

}  // namespace ET
