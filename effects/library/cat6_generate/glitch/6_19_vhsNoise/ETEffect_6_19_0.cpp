/*
 * Defines the schema of the tape noise and draws it as a layer of its own that is then blended
 * over the input. DoBlit collects the input texture and blend mode, writes the phase into
 * "_Progress", and passes everything to BlendOverInput. That helper draws the noise into a
 * temporary and a blend shader combines it with the input in the output, so the phase has to be in
 * the material before the helper runs.
 */
#include "effects/library/cat6_generate/glitch/6_19_vhsNoise/ETEffect_6_19_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

std::string ETEffect_6_19_0_MXVHS噪波::GetEffectDescription() { return "<6_19_0>[MX][VHS噪波]"; }
std::int32_t ETEffect_6_19_0_MXVHS噪波::GetVersion() { return 20240726; }

ETEffectParamList ETEffect_6_19_0_MXVHS噪波::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Scale1", ETParamType::Double, "0.5", "噪波scale", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Scale2", ETParamType::Double, "0.5", "扫描线scale", CreateSliderStyle(0.1, 50));
    // The position style names the vector components used as x and y: here 0 and 1.
    AddParamDesc(list, "_Position1", ETParamType::Vector4, "0,0,0,0", "offset", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Position2", ETParamType::Vector4, "0,0,0,0", "offset", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch1", ETParamType::Vector4, "1,1,1,1", "stretch", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch2", ETParamType::Vector4, "1,1,1,1", "stretch", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.5", "brightness", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    // Alpha 0 keeps the background see-through by default, so the layer shows where the noise is
    // weak.
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,0,0,0", "color_bg");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1,1,1", "color_fg");
    // The two generator options decide which entries the list offers; the schema test holds the
    // resulting labels and numbers.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::None, GeneratorScreenItem::Without));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 10));
    return list;
}

ETRenderStatus ETEffect_6_19_0_MXVHS噪波::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using orvik::gpu::Shader;
    const TexturePtr input = GetMatTexture(Shader::PropertyToID("_InputTex"));
    const std::int32_t blendMode = GetMatInteger(Shader::PropertyToID("_BlendMode"));
    // With "_CamProgress" 0.5, speed 1 and frame 7 at 10 fps this writes 0.5 + 7 x 1 / 10 = 1.2.
    WritePhase("_Progress", "_CamProgress", nrfi);
    return BlendOverInput(rfi, nrfi, output, ext, input, blendMode);
}

ET_REGISTER_EFFECT(ETEffect_6_19_0_MXVHS噪波);

}  // namespace ET
