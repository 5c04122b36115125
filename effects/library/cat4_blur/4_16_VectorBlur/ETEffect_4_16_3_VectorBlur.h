#pragma once
// ETEffect_4_16_3_VectorBlur: 4_16_2 with a second softening route for wide feathers and the
// length vector _Iterations = (L, S (T + 1), 0, 0) for the final pass.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;

class ETEffect_4_16_3_VectorBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Amount 0: a plain copy of the layer. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child "4_6_8": SetupParams (inputTex, blurIntensity, mode 0), its DoBlit (-1, -1,
    // outputTex, pass 0). RenderingError without drawing when that child is of another class.
    ETRenderStatus dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                    double blurIntensity);
    std::shared_ptr<ETEffect> m_dualKawaseEffect();
    // Sets, in this order, _InputTex (name ""), _Type, _Channel, _Amount, _Rotation,
    // _SmoothIntensity and _Feather.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Amount, double _Rotation,
                     double _SmoothIntensity, std::int32_t _Channel, double _Feather);
    // The child "4_6_7", or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> blurEffect();
    static constexpr double W = 960.0;
};

}  // namespace ET
