/*
 * Declares the controls of a two-picture transition and computes the one shader value that
 * advances with the frames. InitEffect connects the speed helper to its keyframes; DoBlit adds the
 * summed speed to the start phase, then lets the base class draw.
 */
#include "effects/library/cat1_distort/stylise/1_67_gradientDiamondWave/ETEffect_1_67_0_gradientDiamondWave.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_67_0_gradientDiamondWave::GetEffectDescription() { return "<1_67_0>[梯度钻石波]"; }
std::int32_t ETEffect_1_67_0_gradientDiamondWave::GetVersion() { return 20240919; }

ETEffectParamList ETEffect_1_67_0_gradientDiamondWave::GetParameters() {
    const std::vector<std::pair<std::string, std::string>> tiling = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::RetainInput, "", "背面");
    AddParamDesc(list, "_Transition", ETParamType::Double, "0.5", "过渡", CreateSliderStyle(0, 1));
    // With no turn, |x| + |y| runs from 0 at a cell's centre to 1 at its corner, so an amount of 2
    // gives two ramps of the wave.
    AddParamDesc(list, "_Amount", ETParamType::Int, "2", "数量", CreateSliderStyle(2, 20));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Repeat", ETParamType::Int, "1", "拼贴方式", CreateListStyle(tiling));
    // Here the three choices act on the wave value, not on the cells: 0 mirrors it, 1 wraps it,
    // and 2 clamps it to 0..1 without making anything transparent.
    AddParamDesc(list, "_Style", ETParamType::Int, "1", "动画", CreateListStyle(tiling));
    AddParamDesc(list, "_Width", ETParamType::Double, "0", "宽度", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Angle1", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.1", "速度", CreateSliderStyle(0, 10));
    // A phase of 2 is one full period of the mirrored wave; the tiled wave already repeats after
    // 1.
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 2));
    return list;
}

void ETEffect_1_67_0_gradientDiamondWave::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_67_0_gradientDiamondWave::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                           const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                           const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double d = _speedHelper.GetParam(nrfi, tpf());
    // The phase is read back from the material as a float, so the material must already hold the
    // value for this frame. Phase 0.7 and speed 0.1 at 30 fps give 0.7 + 15 x 0.1 / 30 = 0.75 at
    // frame 15; a growing sum moves the rings outward.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, d + static_cast<double>(GetMatFloat(F::P_Phase)));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_67_0_gradientDiamondWave);

}  // namespace ET
