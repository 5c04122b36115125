#pragma once
// ETEffect_9_2_0_HDR: the HDR look. The picture is blurred ("_Intensity"), the blurred copy's
// exposure changed ("_Exposure"), the picture subtracted from it into a detail layer, the layer
// filled with "_Color" and the fill laid over the detail layer with overlay. Every step is a cached
// child; the look has no pass of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_9_2_0_HDR final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Exposure" only to the exposure's "_Intensity"; other doubles ("_Intensity" too): base, so
    // the blur strength is read back from the look's material at render time.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Color" only to the fill; other colours: base.
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    // Blur the picture into A, expose A into the output, subtract (output over the picture) into B,
    // fill B into A, overlay A over B into the output; B and A released. Returns the overlay's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children, created on first use and kept with the look.
    std::shared_ptr<ETEffect> Effect_4_6_5();   // dual Kawase blur
    std::shared_ptr<ETEffect> Effect_3_22_1();  // gamma exposure
    std::shared_ptr<ETEffect> Effect_3_0_1();   // fill
    std::shared_ptr<ETEffect> Effect_2_999_0(); // blend: subtract
    std::shared_ptr<ETEffect> Effect_2_999_1(); // blend: overlay (effect 2_999_0)
};

}  // namespace ET
