/*
 * Registers the effect and feeds one shader pass that draws both the sun and the ground. The
 * parameter list holds two parallel sets of values, one for the sun and one for the ground, which
 * share the layer, the glow and the horizon. InitEffect has to come before the first DoBlit, since
 * it gives both speed helpers their keyframe source. Each DoBlit then turns the two speeds into
 * two evolutions, puts them on the material and has the base class draw.
 */
#include "effects/library/cat5_key/5_93_SunGrid/ETEffect_5_93_0_SunGrid.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_5_93_0_SunGrid::GetEffectDescription() { return "<5_93_0>[太阳网格]"; }

std::int32_t ETEffect_5_93_0_SunGrid::GetVersion() { return 20240829; }

ETEffectParamList ETEffect_5_93_0_SunGrid::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "0.8, 0, 1, 1", "颜色1");
    AddParamDesc(list, "_ColorA", ETParamType::Color, "0.7, 0.6, 1, 1", "颜色2");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Speed", ETParamType::Double, "2.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // The ground's set starts here. Its labels repeat the sun's ("_Color2" is labelled like
    // "_Color1"), so only the names tell the two sets apart.
    AddParamDesc(list, "_Color2", ETParamType::Color, "0.3, 0.3, 0.8, 1", "颜色1");
    AddParamDesc(list, "_ColorB", ETParamType::Color, "0, 0, 0.2, 1", "颜色2");
    AddParamDesc(list, "_Scale1", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Stretch1", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Offset1", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Angle1", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Speed1", ETParamType::Double, "2.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase1", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Opacity1", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "10", "发光", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Height", ETParamType::Double, "0.2", "地平线", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_93_0_SunGrid::InitEffect() {
    // The lambda holds a bare this, so it is valid only while this effect lives; the helper is a
    // member and goes with it.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    _speedHelper1.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed1"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_93_0_SunGrid::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Summing the speed over the frames, instead of multiplying the current speed by the time,
    // keeps the motion free of jumps when the speed is keyframed. At 25 fps, frame 25 with speed 2
    // and "_Phase" 1.5 gives 2 + 1.5 = 3.5.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, _speedHelper.GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase));
    SetupDoubleValue(F::S_Evolution1, F::P_Evolution1, _speedHelper1.GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase1));
    // Both evolutions have to be set by now, as this call draws. It draws pass 0 whichever pass
    // index was asked for.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_93_0_SunGrid);

}  // namespace ET
