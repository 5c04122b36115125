/*
 * Declares the settings of an animated streak generator, registers the class and chooses between
 * two ways of drawing it. DoBlit first stores the phase for the current frame, because pass 0
 * draws from it on both paths. A negative blend mode then sends pass 0 straight to the output,
 * while other modes go through the inherited BlendOverInput.
 */
#include "effects/library/cat6_generate/trail/6_32_meteors/ETEffect_6_32_0.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_32_0_MX流星::GetEffectDescription() { return "<6_32_0>[MX][流星]"; }
std::int32_t ETEffect_6_32_0_MX流星::GetVersion() { return 20240830; }

ETEffectParamList ETEffect_6_32_0_MX流星::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,0,1,1", "颜色");
    AddParamDesc(list, "_Contort", ETParamType::Vector4, "0,0,0,0", "扭曲");
    AddParamDesc(list, "_Length", ETParamType::Double, "10.0", "长度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "0.8", "频率", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // The default -1 shows the meteors without the layer. The list only guides the choice: DoBlit
    // tests the sign and does not check the number against the list.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "-1", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::ValueMinus1, GeneratorScreenItem::Without));
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "0,0,0,0", "背景颜色");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "3.0", "硬度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_MirrorX", ETParamType::Int, "0", "镜像X", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_MirrorY", ETParamType::Int, "1", "镜像Y", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_32_0_MX流星::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTex"));
    const std::int32_t blendMode = GetMatInteger(orvik::gpu::Shader::PropertyToID("_BlendMode"));
    // Must come before both branches; a draw made first would use the phase left from an earlier
    // frame.
    WritePhase("_Progress", "_Phase", nrfi);
    if (blendMode < 0) {
        // The qualified call runs the base class's blit instead of this override, so it does not
        // recurse. The input plays no part on this path.
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    // The blend's own status is returned, so a mode without a blend effect, such as 7777, is
    // reported as a failure and does not fall back to the plain picture.
    return BlendOverInput(rfi, nrfi, output, ext, input, blendMode);
}

ET_REGISTER_EFFECT(ETEffect_6_32_0_MX流星);

}  // namespace ET
