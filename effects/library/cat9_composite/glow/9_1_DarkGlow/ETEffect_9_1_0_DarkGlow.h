#pragma once
// ETEffect_9_1_0_DarkGlow: the dark glow. The picture is luma-keyed (what is brighter than
// "_Threshold" becomes transparent), the key blurred into a soft glow ("_Diffusion"), the glow
// filled with "_Color", the tinted glow laid over the glow with the normal blend ("_Opacity") and
// that laid onto the picture with multiply ("_OpacityBottom"). Every step is a cached child; the
// look has no pass of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_9_1_0_DarkGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Threshold" to the key as it is; "_Diffusion" v: the key's "_EdgeFeather" v, the blur's
    // "_Mode" 1 and then "_Intensity" v x 0.5; "_Opacity": the first blend's "_Mode" 0 and
    // "_UseAlpha" 1, then the opacity; "_OpacityBottom": the second blend's "_Mode" 11, then its
    // "_Opacity". Other doubles: base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Color" only to the fill; other colours: base.
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    // Key into the output, blur it into A, fill A into the output, output over A into B (normal),
    // B onto the picture into the output (multiply). Returns the last blend's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children, created on first use and kept with the look.
    std::shared_ptr<ETEffect> Effect_5_3_2();   // luma key
    std::shared_ptr<ETEffect> Effect_4_6_5();   // dual Kawase blur
    std::shared_ptr<ETEffect> Effect_3_0_1();   // fill
    std::shared_ptr<ETEffect> Effect_2_999_0(); // blend: tinted glow over the glow
    std::shared_ptr<ETEffect> Effect_2_999_1(); // blend: the glow onto the picture (effect 2_999_0)
};

}  // namespace ET
