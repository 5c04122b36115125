/*
 * Draws a two-colour tunnel look whose movement comes from one number, the distance. The parameter
 * list fixes names, defaults and slider ranges; speed is set up at initialisation, and each blit
 * adds the accumulated phase to `_Progress`, stores the sum on the material and hands the drawing
 * to the shared generated-look code. The distance has to be stored before that draw, since the
 * draw is what uses it.
 */
#include "effects/library/cat4_blur/4_30_GlowTunnelsMX/ETEffect_4_30_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using Look = cat4_generated_look::Access;

std::string ETEffect_4_30_0_GlowTunnelsMX发光隧道::GetEffectDescription() { return "<4_30_0>[MX][发光隧道]"; }
std::int32_t ETEffect_4_30_0_GlowTunnelsMX发光隧道::GetVersion() { return 20240814; }

ETEffectParamList ETEffect_4_30_0_GlowTunnelsMX发光隧道::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Progress", ETParamType::Double, "1", "进度", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "自动进度速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,1,1", "拉伸", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,0,0,0", "背景颜色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1,0,0", "前景颜色");
    // The default 999 is the list's transparent entry, so unless another mode is chosen the look
    // is shown without the source under it.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式", cat4_generated_look::BlendModeList(true));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 4));
    return list;
}

// Replaces the base initialisation, so it has to call it itself; the speed setup comes first.
void ETEffect_4_30_0_GlowTunnelsMX发光隧道::InitEffect() {
    Look::SetupSpeed(*this);
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_4_30_0_GlowTunnelsMX发光隧道::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                          const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                          const ExtProducer& ext) {
    using F = ETShaderFactory;
    // With the defaults, progress 1 and speed 1, frame 0 starts at distance 1, not 0. At 25 fps,
    // frame 50 has gathered a phase of 2, so a progress of -0.5 gives 1.5.
    const double distance = Look::Phase(*this, nrfi) + static_cast<double>(GetMatFloat(F::P_Progress));
    SetupDoubleValue(F::S_Distance, F::P_Distance, distance);
    return Look::DrawLook(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_30_0_GlowTunnelsMX发光隧道);

}  // namespace ET
