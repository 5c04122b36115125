/*
 * Declares the inputs of a contour line generator and renders a frame in two steps: the motion
 * phase goes into the material, then pass 0 is drawn and blended over the layer. The order counts,
 * because the draw uses the phase written just before it. The names declared in GetParameters are
 * the ones DoBlit looks up, so a renamed parameter has to change in both places.
 */
#include "effects/library/cat6_generate/flow/6_18_contourLines/ETEffect_6_18_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_18_0_MX分形等值线::GetEffectDescription() { return "<6_18_0>[MX][分形等值线]"; }

std::int32_t ETEffect_6_18_0_MX分形等值线::GetVersion() { return 20240722; }

ETEffectParamList ETEffect_6_18_0_MX分形等值线::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "初始值", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.5", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Vector4, "1,1,1,1", "拉伸 0.01-10", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Hardness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    // An integer slider from 0 to 1 acts as a switch: 1 draws with "_Color1" and "_Color2", 0
    // leaves the background between the lines transparent.
    AddParamDesc(list, "_Gradmap", ETParamType::Int, "1", "自定义颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "0,0,0,0", "背景色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Size", ETParamType::Double, "0.11", "羽化", CreateSliderStyle(0.1001, 1));
    // With puts the screen mode (滤色, value 22) in the list; the stored value is the mode's number,
    // not its position.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::None, GeneratorScreenItem::With));
    return list;
}

ETRenderStatus ETEffect_6_18_0_MX分形等值线::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTex"));
    const std::int32_t mode = GetMatInteger(orvik::gpu::Shader::PropertyToID("_BlendMode"));
    // The distance is integrated because speed can be keyframed: speed times time would jump back
    // when the speed drops to 0, while the distance stays where it is. The zero keeps "_Progress"
    // out of the sum, or it would count twice; at speed 0 and "_Progress" 42 the value is 0.
    WritePhaseValue("_TimeDate", IntegratedSpeed(nrfi), 0.0f);
    return BlendOverInput(rfi, nrfi, output, ext, input, mode);
}

ET_REGISTER_EFFECT(ETEffect_6_18_0_MX分形等值线);

}  // namespace ET
