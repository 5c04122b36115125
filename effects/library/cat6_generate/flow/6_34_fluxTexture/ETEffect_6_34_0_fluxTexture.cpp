/*
 * Draws a flowing texture straight into the output, with no blend step and so no "_BlendMode"
 * among the parameters. For each frame DoBlit writes "_Evolution" and then lets the base class
 * draw; the other way round, the draw would miss this frame's phase.
 */
#include "effects/library/cat6_generate/flow/6_34_fluxTexture/ETEffect_6_34_0_fluxTexture.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_6_34_0_fluxTexture::GetEffectDescription() { return "<6_34_0>[流动纹理]"; }

std::int32_t ETEffect_6_34_0_fluxTexture::GetVersion() { return 20240903; }

ETEffectParamList ETEffect_6_34_0_fluxTexture::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Works as a switch: 0 gives grey and leaves the three colours unused, 1 runs from "_Color3"
    // through "_Color2" to "_Color1".
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "三色调", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "高光");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,0.5,0,1", "中间调");
    AddParamDesc(list, "_Color3", ETParamType::Color, "0.3,0.1,0,0", "阴影");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Amount", ETParamType::Int, "40", "数量", CreateSliderStyle(1, 50));
    return list;
}

ETRenderStatus ETEffect_6_34_0_fluxTexture::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Here the initial value is added before the shader sees it, unlike in 6_18_0: with "_Phase"
    // 125.5 and no distance travelled, "_Evolution" is 125.5.
    WritePhase("_Evolution", "_Phase", nrfi);
    // The qualified name calls the base version directly; a plain DoBlit would call this override
    // again without end. Pass 0 is drawn whatever pass index the caller gave.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_34_0_fluxTexture);

}  // namespace ET
