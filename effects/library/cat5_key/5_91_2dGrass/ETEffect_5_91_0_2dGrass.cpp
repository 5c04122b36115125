/*
 * Publishes the grass effect's parameters and turns their values into the inputs of a single
 * shader draw. Double values pass through SetupDoubleValue, which gives three of them extra
 * handling before the base class takes them. DoBlit then adds the integrated speed to the kept
 * _phase and hands over to the base draw. "_Phase" therefore has to arrive before the draw that
 * uses it, and InitEffect has to connect the speed keyframes before DoBlit asks the helper for a
 * sum.
 */
#include "effects/library/cat5_key/5_91_2dGrass/ETEffect_5_91_0_2dGrass.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_5_91_0_2dGrass::GetEffectDescription() { return "<5_91_0>[草丛]"; }

std::int32_t ETEffect_5_91_0_2dGrass::GetVersion() { return 20240813; }

ETEffectParamList ETEffect_5_91_0_2dGrass::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 1, 0, 1", "颜色");
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "数量", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Affect", ETParamType::Vector4, "(0, 0, 0, 0)", "视角");
    // Ten times this range is 1 to 100, the span over which the mapping in SetupDoubleValue runs
    // from 0.1 to 10.
    AddParamDesc(list, "_Width", ETParamType::Double, "1.0", "粗细", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Height", ETParamType::Double, "0.5", "高度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "2.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "1", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"透明", "1"}}));
    AddParamDesc(list, "_Radian", ETParamType::Double, "0.5", "随机程度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_91_0_2dGrass::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

void ETEffect_5_91_0_2dGrass::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // No branch returns, so the base call at the end still stores the value under its own key: 90
    // sets "_Rotation" to about (0, -1, -1.5708, 90) and leaves "_Angle" at 90.
    if (shaderID == F::P_Angle) {
        SetupVector4Value(F::S_Rotation, F::P_Rotation,
                          ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 0.0f, true));
    } else if (shaderID == F::P_Phase) {
        _phase = value;
    } else if (shaderID == F::P_Width) {
        // The ends of the slider keep their value while the middle drops: 0.1 and 10 stay, 1.0
        // becomes about 0.152 and 5 about 0.977.
        value = static_cast<double>(static_cast<float>(ETMath::MapValue10TimesLinear(10.0 * value)));
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_91_0_2dGrass::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Has to come before the base DoBlit, which draws with it. P_Progress matches no branch of the
    // override, so the sum passes through unchanged. At 25 fps with speed 2 and phase 0.5, frame
    // 25 gets 2 + 0.5 = 2.5.
    SetupDoubleValue(F::S_Progress, F::P_Progress, _speedHelper.GetParam(nrfi, tpf()) + _phase);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_91_0_2dGrass);

}  // namespace ET
