/*
 * Draws a particle field with one shader pass, then either leaves it as the result or hands it to
 * a cached blend child together with the layer's picture. Parameter names link the parts:
 * InitEffect looks up the "_Speed" keyframes by name, and DoBlit reads "_BlendMode" and
 * "_InputTex" back from the material. InitEffect has to run before the first DoBlit, because
 * speedHelper gets its keyframe source there.
 */
#include "effects/library/cat8_mesh/8_10_MX3D2/ETEffect_8_10_0.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_8_10_0_MX3D粒子2::GetEffectDescription() { return "<8_10_0>[MX][3D粒子2]"; }

std::int32_t ETEffect_8_10_0_MX3D粒子2::GetVersion() { return 20240722; }

ETEffectParamList ETEffect_8_10_0_MX3D粒子2::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "Color BG");
    AddParamDesc(list, "_Progress", ETParamType::Double, "50", "progress", CreateSliderStyle(-10, 1000));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.4", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸[0.1-10]", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Pattern", ETParamType::Int, "0", "new", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Autop", ETParamType::Int, "0", "auto_progress", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Autor", ETParamType::Int, "0", "auto_rotation", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    // The strings are the numbers DoBlit reads back, so "999" must stay equal to kParticlesAlone.
    // The others go unchanged to the blend child, so a new entry needs a blend effect for its
    // number, or drawing with it throws.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateListStyle(Items{{"正常", "0"},
                                       {"透明", "999"},
                                       {"相加", "20"},
                                       {"滤色", "22"},
                                       {"叠加", "30"},
                                       {"正片叠底", "11"},
                                       {"柔光", "31"},
                                       {"强光", "32"},
                                       {"亮光", "34"},
                                       {"颜色加深", "13"}}));
    return list;
}

void ETEffect_8_10_0_MX3D粒子2::InitEffect() {
    speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_8_10_0_MX3D粒子2::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // At 30 frames a second, speed 1 for 15 frames and then 3 for 15 gives (15 + 45) / 30 = 2 at
    // frame 30, while the current speed times the elapsed second would give 3.
    const double time = speedHelper.GetParam(nrfi, tpf());
    const std::int32_t mode = GetMatInteger(F::P_BlendMode);
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    // Set before the mode is tested, since both branches draw with it.
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, time);

    if (mode == kParticlesAlone) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }

    // Taken outside the try: if this call throws, there is no temporary to give back yet.
    const RenderTexturePtr T = GetTemporary(output->width(), output->height(), 0,
                                            orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default,
                                            1, false);
    try {
        ETEffect::DoBlit(rfi, nrfi, T, 0, ext);
        const auto blend = ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
        // The particles are the top picture and the layer the bottom one.
        blend->SetupParams(mode, 1, T, in, 1.0);
        blend->DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        // A mode without a blend effect fails with the registry's error; the temporary goes back.
        ReleaseTemporary(T);
        throw;
    }
    // The blend reads T while it draws, so T can go back only now.
    ReleaseTemporary(T);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_8_10_0_MX3D粒子2);

}  // namespace ET
