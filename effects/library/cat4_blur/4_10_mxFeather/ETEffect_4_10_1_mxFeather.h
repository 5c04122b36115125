#pragma once
// ETEffect_4_10_1_mxFeather: blurs the layer (child 4_6_1), maps the blur through levels
// (child 3_12_0), blurs again (3 iterations, downsampling 3) and fades the layer by that mask's alpha.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_10_mxFeather/ETFeatherMaskBase.h"

namespace ET {

class ETEffect_4_10_1_mxFeather final : public ETFeatherMaskBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Iterations -> m_blurInerations, _Scale -> m_blurDownSampleScaling; others to the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    std::int32_t m_blurDownSampleScaling = 1;

protected:
    void FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) override;
    void SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) override;

    void dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                          std::int32_t blurIterations, std::int32_t blurDownSampleScale);
};

}  // namespace ET
