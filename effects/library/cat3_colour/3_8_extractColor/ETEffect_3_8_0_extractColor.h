#pragma once
// ETEffect_3_8_0_extractColor: one channel of the input (red, green, blue, alpha or the luma), or the
// red channel of a single-channel input spread to RGB; the pass is the "_Mode".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_8_0_extractColor final : public ETEffect {
public:
    // The extraction modes, in order; also the items of the "_Mode" list and the pass numbers.
    enum class Mode : std::int32_t {
        输入RGBA_to_R = 0,
        输入RGBA_to_G = 1,
        输入RGBA_to_B = 2,
        输入RGBA_to_A = 3,
        输入RGBA_to_Luminance单通道 = 4,
        输入R_to_RGB_A使用1代替 = 5,
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds input to "_InputTex", then sets "_Mode" to the mode's number (the effect's own setters).
    void SetupParams(const TexturePtr& input, Mode mode);

    // Draws the pass numbered by the material's "_Mode" (the given pass index is not used); a
    // "_Mode" outside 0..5 throws std::out_of_range naming the effect and the value.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
