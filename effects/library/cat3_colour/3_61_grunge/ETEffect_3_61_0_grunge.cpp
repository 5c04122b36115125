/*
 * Picks a grunge texture, works out how large one tile of it is on the input, and has the base
 * class draw the composite. The "_Type" value steers both DoBlit, which takes either a preset or
 * the layer's image, and the answer given to the host about blanking the layer input. DoBlit
 * stores the texture and the size in the material first, because the shader pass reads them from
 * there.
 */
#include "effects/library/cat3_colour/3_61_grunge/ETEffect_3_61_0_grunge.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;
using ListItems = std::vector<std::pair<std::string, std::string>>;

std::string ETEffect_3_61_0_grunge::GetEffectDescription() { return "<3_61_0>[污渍]"; }

std::int32_t ETEffect_3_61_0_grunge::GetVersion() { return 20240826; }

ETEffectParamList ETEffect_3_61_0_grunge::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "纹理");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "FX_Nuvrel_Grunge1.png", "纹理1");
    AddParamDesc(list, "_InputTex2", ETParamType::UrlInput, "FX_Nuvrel_Grunge2.png", "纹理2");
    AddParamDesc(list, "_InputTex3", ETParamType::UrlInput, "FX_Nuvrel_Grunge3.png", "纹理2");
    AddParamDesc(list, "_InputTex4", ETParamType::UrlInput, "FX_Nuvrel_Grunge4.png", "纹理2");
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.1", "边缘", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.1", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 0, 0, 1", "颜色");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1", "伽马", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0", "阴影", CreateSliderStyle(-360, 360));
    // The strings are the mode numbers stored in "_BlendMode", not positions in the list: the
    // second entry stores 20. Entries can be reordered, but their numbers must stay those the
    // shader knows.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "模式",
                 CreateListStyle(ListItems{{"正常", "0"},
                                  {"相加", "20"},
                                  {"叠加", "30"},
                                  {"正片叠底", "11"},
                                  {"柔光", "31"},
                                  {"强光", "32"},
                                  {"亮光", "34"},
                                  {"颜色加深", "13"}}));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "纹理预设", CreateSliderStyle(1, 16));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "自定义", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(ListItems{{"平铺", "0"}, {"镜像", "1"}, {"无", "2"}}));
    return list;
}

std::optional<orvik::Color> ETEffect_3_61_0_grunge::WillOverWriteEngineLayerInput() {
    // The same threshold as in DoBlit. Change both together, or the host could blank the input
    // while a preset is meant to lie over it.
    if (GetMatInteger(F::P_Type) < 1) return std::nullopt;
    return orvik::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

std::int32_t ETEffect_3_61_0_grunge::PresetForStyle(std::int32_t style) {
    // There is no lower bound, so the default 0 and negative styles also give 1. The result stays
    // within 1 to 4 for any style, which DoBlit relies on for its array index.
    if (style <= 3) return 1;
    if (style <= 6) return 2;
    if (style <= 9) return 3;
    return 4;
}

orvik::Vector4 ETEffect_3_61_0_grunge::PatternSize(float scale, const orvik::Vector4& stretch, float r, float g) {
    // Only the axis on which the texture would fall short is reduced, so neither factor exceeds 1.
    // On a 32 x 18 input (r = 1.778) a square texture gets fx = 1 / 1.778 = 0.5625 and fy = 1; a
    // 16 x 4 texture (g = 4) gets fx = 1 and fy = 1.778 / 4 = 0.444.
    const float fx = g >= r ? 1.0f : g / r;
    const float fy = g >= r ? r / g : 1.0f;
    return {scale * stretch.x * fx, scale * stretch.y * fy, r, g};
}

ETRenderStatus ETEffect_3_61_0_grunge::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // Without an input the size counts as 1 x 1, which gives an aspect of 1 and avoids reading
    // through a null pointer.
    const std::int32_t a = input ? input->width() : 1;
    const std::int32_t b = input ? input->height() : 1;
    const std::int32_t style = GetMatInteger(F::P_Style);
    const std::int32_t type = GetMatInteger(F::P_Type);

    TexturePtr grunge;
    if (type < 1) {
        static const std::int32_t kPresets[] = {F::P_InputTex1, F::P_InputTex2, F::P_InputTex3, F::P_InputTex4};
        // Presets count from 1 and the array from 0: style 5 gives preset 2, index 1,
        // "_InputTex2".
        grunge = GetMatTexture(kPresets[PresetForStyle(style) - 1]);
    } else {
        grunge = LayerType() == ETClipType::AdjustmentLayer ? input : GetLayerInputTexture();
        // With style 0 the shader takes luma times alpha as the grey value, where the preset
        // styles read one colour channel or a mean of several.
        SetupIntegerValue(F::S_Style, F::P_Style, 0);
    }
    // A host binds the shared black texture for an image it could not give.
    if (!grunge || grunge == orvik::gpu::Texture2D::blackTexture())
        throw std::runtime_error("GetLayerInputTexture 获取到 null");
    // Comes after the check above, so the size reads below have a texture to work on.
    SetupUrlInputValue(F::S_InputTexB, F::P_InputTexB, grunge, "");

    // The casts come before the division because whole-number division would turn an 18 x 32
    // picture's aspect into 0 instead of 0.5625.
    const float g = static_cast<float>(grunge->width()) / static_cast<float>(grunge->height());
    const float r = static_cast<float>(a) / static_cast<float>(b);
    SetupVector4Value(F::S_Size, F::P_Size, PatternSize(GetMatFloat(F::P_Scale), GetMatVector(F::P_Stretch), r, g));
    // Pass 1 lays the grunge over the input, while pass 0 would draw the grunge alone. The
    // caller's pass index is ignored.
    return ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_61_0_grunge);

}  // namespace ET
