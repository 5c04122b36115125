/*
 * Declares the inputs of the dot tunnel, registers the class and prepares three derived shader
 * values for each draw. InitEffect connects the speed keyframes through the shared Look helpers,
 * and DoBlit turns them into a phase for the current frame. DoBlit also splits the "_Count" vector
 * into two whole numbers, one for the layers of the tunnel and one for the points of a ring. All
 * three must be set before DrawLook, which ends the method.
 */
#include "effects/library/cat4_blur/4_29_PointTunnelMX/ETEffect_4_29_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using Look = cat4_generated_look::Access;

std::string ETEffect_4_29_0_PointTunnelMX圆点隧道::GetEffectDescription() { return "<4_29_0>[MX][圆点隧道]"; }
std::int32_t ETEffect_4_29_0_PointTunnelMX圆点隧道::GetVersion() { return 20240813; }

ETEffectParamList ETEffect_4_29_0_PointTunnelMX圆点隧道::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "圆点颜色");
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "1,0,0,0", "背景颜色");
    // The range includes negative speeds, which make the phase fall from frame to frame and so run
    // the motion backwards.
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_Progress", ETParamType::Double, "5", "进度", CreateSliderStyle(5, 1000));
    AddParamDesc(list, "_Evo", ETParamType::Vector4, "1,1,1,1", "移动", CreatePostionStyle(0, 1));
    // x is the number of layers and y the number of points in a ring, 45 and 64 by default; DoBlit
    // does not read z and w.
    AddParamDesc(list, "_Count", ETParamType::Vector4, "45,64,0,0", "数量", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_PointSize", ETParamType::Double, "3.35", "圆点大小", CreateSliderStyle(-10, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.75", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,1,1", "拉伸", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Hardness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式", cat4_generated_look::BlendModeList(true));
    return list;
}

void ETEffect_4_29_0_PointTunnelMX圆点隧道::InitEffect() {
    // The phase taken in DoBlit rests on this setup.
    Look::SetupSpeed(*this);
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_4_29_0_PointTunnelMX圆点隧道::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                          const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                          const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Depends on the speeds of the frames before nrfi, not just on the current one, so changing an
    // early keyframe shifts all later frames.
    const double distance = Look::Phase(*this, nrfi);
    SetupDoubleValue(F::S_Distance, F::P_Distance, distance);
    const orvik::Vector4 count = GetMatVector(F::P_Count);
    // The cast drops the fraction and does not round, so a count of 45.9 gives 45 layers; a
    // keyframed count therefore changes in whole steps.
    SetupIntegerValue(F::S_TunnelLayers, F::P_TunnelLayers, static_cast<std::int32_t>(count.x));
    SetupIntegerValue(F::S_RingPoints, F::P_RingPoints, static_cast<std::int32_t>(count.y));
    // Comes last because the draw uses the phase and both counts set above; its status is returned
    // unchanged.
    return Look::DrawLook(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_29_0_PointTunnelMX圆点隧道);

}  // namespace ET
