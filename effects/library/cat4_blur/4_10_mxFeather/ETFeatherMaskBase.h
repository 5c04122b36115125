#pragma once
// ETFeatherMaskBase: the shared frame of the feathers 4_10_1 .. 4_10_3. Each frame blurs the layer
// into A (FirstBlur), maps A through levels into B (colorLevelRender on child 3_12_0), blurs B back
// into A (SecondBlur) and draws pass 0 with _InputTexGauss = A into the output. The blur amount,
// the first blur's iterations and the gamma of the levels live in fields, not on the material;
// _InputShadow and _OutputHighlight live on the material and are read back while rendering.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETFeatherMaskBase : public ETEffect {
public:
    // _Midtone -> m_colorLevelMidtione, _BlurSize -> m_blurIntensity (neither reaches the
    // material); every other key goes to the effect base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t m_blurInerations = 1;
    double m_blurIntensity = 0;
    double m_colorLevelMidtione = 1;

protected:
    virtual void FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) = 0;
    virtual void SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) = 0;

    // Levels on child 3_12_0: channel selector 16, input black = the material's _InputShadow,
    // output black 0, gamma m_colorLevelMidtione, input white 255, output white = the material's
    // _OutputHighlight.
    void colorLevelRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex);
    // Kawase child 4_6_0 (_InputTex, _BlurSize, _Iterations, _Scale, _Channel 15). No caller.
    void kawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                      std::int32_t blurIterations, std::int32_t blurDownSampleScale);
    // Gaussian child 4_0_4 (_InputTex, _BlurSize, _BlurSigma 3, _Iterations, _StepSize = the
    // material's _StepSize, _Channel 15). No caller.
    void gaussRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t blurSize,
                     std::int32_t blurInteration);

    // Sets the texture on a child through its own setter.
    static void SetChildTexture(ETEffect& child, const TexturePtr& tex);
    // The child's pass 0 into target, frame ids -1, no debug name.
    static void RunChild(ETEffect& child, const RenderTexturePtr& target);
};

}  // namespace ET
