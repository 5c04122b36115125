/*
 * Draws drop ripples over the input picture by reducing the speed keyframes and the phase to one
 * evolution value for the shader. InitEffect has to run before the first DoBlit, because it gives
 * _speedHelper the keyframe source that DoBlit sums from. The names declared in GetParameters are
 * the keys that the later lookups use, so a rename must be made in both places.
 */
#include "effects/library/cat1_distort/stylise/1_58_rainDropsFloor/ETEffect_1_58_0_rainDropsFloor.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_58_0_rainDropsFloor::GetEffectDescription() { return "<1_58_0>[雨滴地面]"; }
std::int32_t ETEffect_1_58_0_rainDropsFloor::GetVersion() { return 20240617; }

ETEffectParamList ETEffect_1_58_0_rainDropsFloor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    // Ring radius in grid cells: the test's pixel model visits that many neighbouring cells on
    // each side, 3 x 3 cells at 1 and 9 x 9 at 4.
    AddParamDesc(list, "_Amount", ETParamType::Int, "1", "半径", CreateSliderStyle(1, 4));
    // New effects start at 100, above the slider's maximum.
    AddParamDesc(list, "_Size", ETParamType::Double, "100", "大小", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_58_0_rainDropsFloor::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_1_58_0_rainDropsFloor::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The comparison is strict, so 0.0099 copies and 0.01 draws; opacity is read at this frame, so
    // a keyframed value can switch between the two paths during a clip.
    if (FindParam<double>("_Intensity", nrfi) < 0.01) {
        Blit(GetMatTexture(F::P_InputTex), output);
        return ETRenderStatus::Rendered;
    }
    // A constant speed of 0.8 at 25 fps with phase 0.3 gives 0.8 * 50 / 25 + 0.3 = 1.9 at frame
    // 50.
    const double evolution = _speedHelper.GetParam(nrfi, tpf()) + FindParam<double>("_Phase", nrfi);
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, evolution);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_58_0_rainDropsFloor);

}  // namespace ET
