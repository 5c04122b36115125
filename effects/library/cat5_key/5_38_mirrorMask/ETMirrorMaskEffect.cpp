/*
 * Declares the sliders of a mirror mask and leaves the drawing to the shared procedural-mask
 * routine, so no mask geometry is computed here.
 */
#include "effects/library/cat5_key/5_38_mirrorMask/ETMirrorMaskEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat5_key/ETLayerMasks.h"

namespace ET {

std::string ETEffect_5_38_0_镜面蒙版::GetEffectDescription() { return "<5_38_0>[镜面蒙版]"; }
std::int32_t ETEffect_5_38_0_镜面蒙版::GetVersion() { return 20240731; }
ETEffectParamList ETEffect_5_38_0_镜面蒙版::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Distance", ETParamType::Double, "0", "强度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-720, 720));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(0, 1));
    // An integer on a 0 to 1 slider, so it acts as a switch.
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_5_38_0_镜面蒙版::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Passes the effect itself along with the target; the requested pass index is not forwarded,
    // so it cannot influence the draw, and the routine's status is returned unchanged.
    return ETDrawProceduralMask(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_38_0_镜面蒙版);

}  // namespace ET
