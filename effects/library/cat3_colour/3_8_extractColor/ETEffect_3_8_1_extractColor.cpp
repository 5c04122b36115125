/*
 * Works like 3_8_0 through the same shared helpers, but with one more mode and with colour results
 * multiplied by alpha. In the test's reference, red 0.8 at alpha 0.5 gives 0.4 in mode 0, while
 * modes 3, 5 and 6 take no extra alpha factor.
 */
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_1_extractColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETExtractColorShared.h"

namespace ET {

std::string ETEffect_3_8_1_extractColor::GetEffectDescription() {
    return "<3_8_1>[提取颜色, 返回的通道谍颜色都会预乘以alpha]";
}
std::int32_t ETEffect_3_8_1_extractColor::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_3_8_1_extractColor::GetParameters() {
    // The first six items keep the numbers they have in 3_8_0; the seventh is mode 6, which 3_8_0
    // rejects.
    return ETExtractColorParameters(ETEffectParamStyle::ListItem::GetEnumItems<Mode>({
        {"输入RGBA_to_R", Mode::输入RGBA_to_R},
        {"输入RGBA_to_G", Mode::输入RGBA_to_G},
        {"输入RGBA_to_B", Mode::输入RGBA_to_B},
        {"输入RGBA_to_A", Mode::输入RGBA_to_A},
        {"输入RGBA_to_Luminance单通道", Mode::输入RGBA_to_Luminance单通道},
        {"输入R_to_RGB_A使用1代替", Mode::输入R_to_RGB_A使用1代替},
        {"输入R_to_RGBA_RGB使用1代替_A使用R代替", Mode::输入R_to_RGBA_RGB使用1代替_A使用R代替},
    }));
}

void ETEffect_3_8_1_extractColor::SetupParams(const TexturePtr& input, Mode mode) {
    ETExtractColorSetup(*this, input, static_cast<std::int32_t>(mode));
}

ETRenderStatus ETEffect_3_8_1_extractColor::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The count 7 must grow with Mode, or a newly added last mode would throw instead of drawing.
    ETEffect::DoBlit(rfi, nrfi, output, ETExtractColorPass(*this, 7), ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_8_1_extractColor);

}  // namespace ET
