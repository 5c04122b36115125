/*
 * Declares the parameters of the zone squeeze and draws it in one pass, once the zone, mode and
 * centre have been set.
 */
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETSqueezeZone.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETSqueezeZoneBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "挤压程度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 0, 0, 1", "背景色");
    return list;
}

ETRenderStatus ETSqueezeZoneBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Must be set before prepareEffectZoneInfo, which then applies the layer scale: at 0.5 a
    // whole-canvas zone becomes (0.25, 0.25, 0.75, 0.75).
    adaptScale = AfterTheMotionTile();
    prepareEffectZoneInfo(nrfi);
    SetupIntegerValue(F::S_Mode, F::P_Mode, AfterTheMotionTile() ? 1 : 0);
    SetupVector4Value(F::S_Center, F::P_Center, _center);
    // Comes last because the draw uses the values set above.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
