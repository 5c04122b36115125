/*
 * Draws a ripple whose position depends on all the speeds up to the current frame, so a speed
 * keyframe changes its pace instead of making it jump. Each draw fetches the keyframed speeds, has
 * the offset table sum them, combines the sum with the phase and hands the result to the shader
 * before the one pass runs. The offset table is the state carried from frame to frame.
 */
#include "effects/library/cat1_distort/stylise/1_46_TVDamage/ETEffect_1_46_0_TVDamage.h"

#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_46_0_TVDamage::GetEffectDescription() { return "<1_46_0>[电视波纹]"; }
std::int32_t ETEffect_1_46_0_TVDamage::GetVersion() { return 20231007; }

ETEffectParamList ETEffect_1_46_0_TVDamage::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.1", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amount", ETParamType::Double, "2", "数量", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Range", ETParamType::Double, "0.1", "范围", CreateSliderStyle(0, 1));
    // The ripple's position comes from this row's keyframes, which GetValue reads as a whole
    // table, not from its value at the current frame.
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "拼贴",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"无", "0"}, {"镜像", "1"}, {"平铺", "2"}}));
    AddParamDesc(list, "_Width", ETParamType::Double, "1.0", "宽度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Height", ETParamType::Double, "1.0", "随机宽度", CreateSliderStyle(0.1, 5));
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    return list;
}

ETEffect_1_46_0_TVDamage::FrameTable ETEffect_1_46_0_TVDamage::GetValue() const {
    if (!cacheSpeed.empty()) return cacheSpeed;
    return FindParamAllKeyFrameValues<double>(ETShaderFactory::S_Speed);
}

double ETEffect_1_46_0_TVDamage::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    return offsets_.ComputeOneFrameDisplacement(GetValue(), nrfi, TotalFrame(), tpf(), EffectName());
}

ETRenderStatus ETEffect_1_46_0_TVDamage::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Comes first because a failed lookup throws here, before the material is changed or anything
    // is drawn.
    const double d = ComputeOneFrameDisplacement(nrfi);
    // The result goes to a value of its own, leaving "_Phase" as it was, so drawing a frame again
    // gives the same picture. With speed 1 at 30 fps, frame 29 has d = 30 / 30 = 1, and a phase of
    // 0.25 gives -1.25.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, -(d + static_cast<double>(GetMatFloat(F::P_Phase))));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_46_0_TVDamage);

}  // namespace ET
