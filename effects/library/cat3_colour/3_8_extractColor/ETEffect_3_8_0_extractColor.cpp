/*
 * Draws a single pass picked by the material's "_Mode", whatever pass index the caller hands down.
 * Schema, setters and pass choice come from helpers shared with 3_8_1, and this class adds its own
 * mode list and pass count.
 */
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_0_extractColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETExtractColorShared.h"

namespace ET {

std::string ETEffect_3_8_0_extractColor::GetEffectDescription() { return "<3_8_0>[提取颜色]"; }
std::int32_t ETEffect_3_8_0_extractColor::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_3_8_0_extractColor::GetParameters() {
    // Each enumerator's number becomes the list value and later the pass drawn, so renumbering one
    // also means reordering the shader's passes.
    return ETExtractColorParameters(ETEffectParamStyle::ListItem::GetEnumItems<Mode>({
        {"输入RGBA_to_R", Mode::输入RGBA_to_R},
        {"输入RGBA_to_G", Mode::输入RGBA_to_G},
        {"输入RGBA_to_B", Mode::输入RGBA_to_B},
        {"输入RGBA_to_A", Mode::输入RGBA_to_A},
        {"输入RGBA_to_Luminance单通道", Mode::输入RGBA_to_Luminance单通道},
        {"输入R_to_RGB_A使用1代替", Mode::输入R_to_RGB_A使用1代替},
    }));
}

void ETEffect_3_8_0_extractColor::SetupParams(const TexturePtr& input, Mode mode) {
    ETExtractColorSetup(*this, input, static_cast<std::int32_t>(mode));
}

ETRenderStatus ETEffect_3_8_0_extractColor::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The count 6 is one more than the highest Mode. The pass is worked out before the base call
    // starts, so a bad mode throws with nothing drawn.
    ETEffect::DoBlit(rfi, nrfi, output, ETExtractColorPass(*this, 6), ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_8_0_extractColor);

}  // namespace ET
