/*
 * Draws a net of squares over a blurred copy of the input, with a cached child effect doing the
 * blur. The setters prepare both sides before a draw: the input goes to the child and to this
 * effect, while the size becomes a blur strength for the child and is kept unchanged here. The
 * draw runs the child into a temporary and hands that to the effect's own pass, so the child must
 * already hold its input and strength by then.
 */
#include "effects/library/cat5_key/5_16_halftoneNets/ETHalftoneNetsEffect.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_16_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_16_0_halftoneNets::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "center");
    AddParamDesc(list, "_Size", ETParamType::Double, "20.0", "大小", CreateSliderStyle(1, 255));
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "0.0, 0.0, 0.0, 1.0", "background color");
    AddParamDesc(list, "_BackgroundFill", ETParamType::Int, "0", "background fill",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"color", "0"}, {"tile", "1"}, {"source（tinted）", "2"}, {"knockout", "3"}}));
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "squares color");
    // The second string of each pair is the parameter's value. Value 2 differs between the two
    // fill lists: tinted source for the background, none for the squares.
    AddParamDesc(list, "_Fill", ETParamType::Int, "0", "squares fill",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"color", "0"}, {"tile", "1"}, {"none", "2"}, {"knockout", "3"}}));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}
std::string ETEffect_5_16_0_halftoneNets::GetEffectDescription() { return "<5_16_0>[半色调网格]"; }
std::int32_t ETEffect_5_16_0_halftoneNets::GetVersion() { return 20230703; }

std::shared_ptr<ETEffect> ETEffect_5_16_0_halftoneNets::Effect_4_6_5() { return GetOrCreateCacheEffect("4_6_5", "4_6_5"); }

void ETEffect_5_16_0_halftoneNets::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                      const TexturePtr& value, const std::string& name) {
    // The child draws from its own inputs, so it needs the texture as well. The match is exact, so
    // "_InputTexGauss" is not forwarded.
    if (key == "_InputTex") Effect_4_6_5()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_5_16_0_halftoneNets::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Larger squares get a smaller strength: 1 gives 409.7, 20 about 46.63 and 255 about 10.06.
    // The value must be above zero, because pow with a negative exponent is infinite at 0.
    if (key == "_Size")
        Effect_4_6_5()->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 406.0 * std::pow(value, -0.75) + 3.7);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_16_0_halftoneNets::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t passIndex,
                                                    const ExtProducer& ext) {
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height(), 0);
    Effect_4_6_5()->DoBlit(rfi, nrfi, temp, passIndex, ext);
    ETEffect::SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, temp, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    // The nets pass samples temp, so it is released only after that draw.
    ReleaseTemporary(temp);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_5_16_0_halftoneNets);

}  // namespace ET
