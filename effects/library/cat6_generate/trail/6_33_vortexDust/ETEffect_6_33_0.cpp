/*
 * Declares the settings of an animated dust generator, registers the class and draws it either
 * alone or over the layer. DoBlit stores the phase for the current frame first, then lets the sign
 * of the blend mode pick the path: below zero pass 0 goes directly to the output, otherwise
 * BlendOverInput combines it with the input.
 */
#include "effects/library/cat6_generate/trail/6_33_vortexDust/ETEffect_6_33_0.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_33_0_MX涡流粉尘::GetEffectDescription() { return "<6_33_0>[MX][涡流粉尘]"; }
std::int32_t ETEffect_6_33_0_MX涡流粉尘::GetVersion() { return 20240830; }

ETEffectParamList ETEffect_6_33_0_MX涡流粉尘::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Amount", ETParamType::Double, "5", "数量", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Seed", ETParamType::Double, "1", "种子", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Pan", ETParamType::Double, "2.8", "全景", CreateSliderStyle(0, 100));
    // 0 leaves the dust whole and 1 clears it toward the centre. The fade follows the scaled
    // radius, so a larger "_Scale" also widens the cleared area: at scale 2, 0.1 of the shorter
    // side counts as 0.05.
    AddParamDesc(list, "_Mask", ETParamType::Double, "0", "蒙版", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "前景颜色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0,0,0,0", "背景颜色");
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    // The default 0 is the normal blend, so new dust lies over the layer; the transparent choice
    // in this list is -1.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::ValueMinus1, GeneratorScreenItem::With));
    return list;
}

ETRenderStatus ETEffect_6_33_0_MX涡流粉尘::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTex"));
    const std::int32_t blendMode = GetMatInteger(orvik::gpu::Shader::PropertyToID("_BlendMode"));
    // Needed on both paths, so it stands before the branch; without it the swirl would not follow
    // "_Speed" or "_CamProgress".
    WritePhase("_Progress", "_CamProgress", nrfi);
    // Any negative number counts, so -4 gives the same picture as -1.
    if (blendMode < 0) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    // A mode without a blend effect, such as 4444, fails here and the caller gets that status.
    return BlendOverInput(rfi, nrfi, output, ext, input, blendMode);
}

ET_REGISTER_EFFECT(ETEffect_6_33_0_MX涡流粉尘);

}  // namespace ET
