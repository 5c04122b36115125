/*
 * Declares the inputs of the glowing fibres and registers the class, leaving the speed integral
 * and the drawing to the shared Look helpers. InitEffect connects the "_Speed" keyframes, which
 * DoBlit relies on when it asks for the phase at the current frame. That phase is written as
 * "_Distance" before DrawLook renders the fibres, alone or over the input.
 */
#include "effects/library/cat4_blur/4_28_fibersglowMX/ETEffect_4_28_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using Look = cat4_generated_look::Access;

std::string ETEffect_4_28_0_fibersglowMX发光纤维::GetEffectDescription() { return "<4_28_0>[MX][发光纤维]"; }
std::int32_t ETEffect_4_28_0_fibersglowMX发光纤维::GetVersion() { return 20240710; }

ETEffectParamList ETEffect_4_28_0_fibersglowMX发光纤维::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Colors", ETParamType::Color, "1,1,0.3,1", "线条色");
    AddParamDesc(list, "_Colors2", ETParamType::Color, "1,0.1,0.3,1", "背景色");
    // Adds to the phase: progress 1 at phase 0 shows the same picture as progress 0 at phase 1.
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "初始值", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,1,1", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Hardness", ETParamType::Double, "1", "hardness", CreateSliderStyle(1, 3));
    // Chooses the colour pair: 0 uses "_Colors" and "_Colors2", 1 uses "_Color1" and "_Color2".
    AddParamDesc(list, "_Gradmap", ETParamType::Int, "0", "伽马", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,0,0,0", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1.1,1,1", "颜色2");
    // The default 999 is not an entry of the list; with it the look is drawn alone, in one draw,
    // without the source.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式", cat4_generated_look::BlendModeList(false));
    return list;
}

void ETEffect_4_28_0_fibersglowMX发光纤维::InitEffect() {
    Look::SetupSpeed(*this);
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_4_28_0_fibersglowMX发光纤维::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Speed 2 at 30 fps gives 15 x 2 / 30 = 1 at frame 15. It must be set before DrawLook, which
    // issues the draw. passIndex is ignored.
    SetupDoubleValue(F::S_Distance, F::P_Distance, Look::Phase(*this, nrfi));
    return Look::DrawLook(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_28_0_fibersglowMX发光纤维);

}  // namespace ET
