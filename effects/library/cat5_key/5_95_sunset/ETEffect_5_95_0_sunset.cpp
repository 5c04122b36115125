/*
 * Draws the whole scene in one shader pass and derives the values that pass needs from friendlier
 * parameters. InitEffect gives the speed helper its keyframe source and so has to come before the
 * first DoBlit. Each DoBlit sums the speed into an evolution, splits "_Position" into an offset
 * and a scale, packs distance and view angle into one vector, and then has the base class draw.
 */
#include "effects/library/cat5_key/5_95_sunset/ETEffect_5_95_0_sunset.h"

#include "common/VectorExtension.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_5_95_0_sunset::GetEffectDescription() { return "<5_95_0>[日落]"; }

std::int32_t ETEffect_5_95_0_sunset::GetVersion() { return 20240906; }

ETEffectParamList ETEffect_5_95_0_sunset::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 0.6, 0, 1", "太阳");
    AddParamDesc(list, "_Color1", ETParamType::Color, "0.8, 0.5, 0.4, 1", "雾");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0.78, 0.6, 1, 1", "海");
    AddParamDesc(list, "_Progress", ETParamType::Double, "0.75", "日落", CreateSliderStyle(-1, 5));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "1.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Height", ETParamType::Double, "1.2", "起伏", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Strength", ETParamType::Double, "2.0", "光晕", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(0, 2));
    // Mixed use: x and y shift the view and z becomes "_Scale", hence the 1 in the default. DoBlit
    // does not use w.
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 1, 0", "位置");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "相机旋转");
    AddParamDesc(list, "_Distance", ETParamType::Double, "2", "焦距", CreateSliderStyle(0.1, 30));
    AddParamDesc(list, "_FOV", ETParamType::Double, "0", "视角", CreateSliderStyle(-2, 2));
    return list;
}

void ETEffect_5_95_0_sunset::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_95_0_sunset::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The phase is added after the summing, so it shifts the start without changing the pace. With
    // the defaults frame 0 starts at 1.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, _speedHelper.GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase));

    const orvik::Vector4 position = GetMatVector(F::P_Position);
    const orvik::Vector2 offset = VectorExtension::xy(position);
    SetupVector4Value(F::S_Offset, F::P_Offset, orvik::Vector4(offset.x, offset.y, 0.0f, 0.0f));
    SetupDoubleValue(F::S_Scale, F::P_Scale, position.z);

    const float distance = GetMatFloat(F::P_Distance);
    const float fov = GetMatFloat(F::P_FOV);
    // The distance goes in negated and the second component is fixed; the defaults, view angle 0
    // and distance 2, give (0, 0.2, -2, 0).
    SetupVector4Value(F::S_Position1, F::P_Position1, orvik::Vector4(fov, 0.2f, -distance, 0.0f));
    // Draws last, once the derived values are on the material.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_95_0_sunset);

}  // namespace ET
