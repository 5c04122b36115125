/*
 * Scatters layers of coloured elements over the input picture. The parameters feed one shader
 * pass, and DoBlit adds three values computed per draw: the evolution, the output's aspect ratio
 * and a style index that packs colour count and palette mode. InitEffect has to come first, since
 * it connects _speedHelper to the "_Speed" keyframes behind the evolution.
 */
#include "effects/library/cat1_distort/stylise/1_60_scatterField/ETEffect_1_60_0_scatterField.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_60_0_scatterField::GetEffectDescription() { return "<1_60_0>[散射场]"; }
std::int32_t ETEffect_1_60_0_scatterField::GetVersion() { return 20240704; }

ETEffectParamList ETEffect_1_60_0_scatterField::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位置");
    // At 0 no elements appear and the picture comes through unchanged.
    AddParamDesc(list, "_Amount", ETParamType::Double, "0.3", "数量", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Size", ETParamType::Double, "0.5", "大小", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    // Layers also set the depth steps: with 15 layers at evolution 0 the nearest lies at depth 1 /
    // 15, so the depth mode mixes red and blue there to about (238, 0, 17).
    AddParamDesc(list, "_Count", ETParamType::Int, "15", "层数", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_Fade", ETParamType::Double, "1", "雾", CreateSliderStyle(0, 1));
    // This label and the next two repeat those of "_Position", "_Size" and "_Angle"; only the keys
    // tell them apart.
    AddParamDesc(list, "_RandomOffset", ETParamType::Double, "0", "位置", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSize", ETParamType::Double, "0", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomAngle", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 1000));
    // At 1 the elements take the palette colours, at 0 the picture's own colours.
    AddParamDesc(list, "_Fill", ETParamType::Double, "1.0", "填充颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1, 0, 1, 1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1, 1, 0, 1", "颜色2");
    AddParamDesc(list, "_Color3", ETParamType::Color, "0, 1, 1, 1", "颜色3");
    // The option values are numbers that DoBlit multiplies by 3 for "_Style", so renumbering them
    // selects different styles.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"随机", "0"}, {"深度", "1"}, {"深度+随机", "2"}}));
    AddParamDesc(list, "_Luma", ETParamType::Int, "0", "固定亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Saturation", ETParamType::Int, "0", "固定饱和度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "色彩空间",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"}, {"HSV", "1"}}));
    AddParamDesc(list, "_Number", ETParamType::Int, "1", "数量", CreateSliderStyle(1, 3));
    return list;
}

void ETEffect_1_60_0_scatterField::InitEffect() {
    // The helper gets a callback instead of a copy of the keyframes; it captures this, which is
    // sound because the helper belongs to the same object.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_60_0_scatterField::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double d = _speedHelper.GetParam(nrfi, tpf());
    // Phase is added after the summing, so it shifts the whole animation evenly: speed 2 at 30 fps
    // with phase 1.25 gives 2 * 45 / 30 + 1.25 = 4.25 at frame 45.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, d + static_cast<double>(GetMatFloat(F::P_Phase)));
    // The ratio follows the output's size, not the input's, and the casts keep the fraction: 30 x
    // 12 gives 2.5.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // Each mode owns three consecutive styles, one per colour count: 1 colour in mode 0 gives 0,
    // and 3 colours in mode 2 give 3 + 6 - 1 = 8. The count must stay within 1 to 3, as 4 in mode
    // 0 would give 3, the style of 1 colour in mode 1.
    SetupIntegerValue(F::S_Style, F::P_Style, GetMatInteger(F::P_Number) + 3 * GetMatInteger(F::P_Mode) - 1);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_60_0_scatterField);

}  // namespace ET
