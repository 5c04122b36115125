/*
 * Draws a colour stamp from the input's luma and, for modes of zero and up, lays it over the input
 * through a cached blend child. DoBlit first renders the stamp into a temporary of the output's
 * size, then the child combines that with the input into the output. Negative modes skip the child
 * and draw the stamp straight into the output.
 */
#include "effects/library/cat3_colour/3_50_LumaStamper/ETEffect_3_50_0_LumaStamper.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_3_50_0_LumaStamper::GetEffectDescription() { return "<3_50_0>[亮度打印器]"; }
std::int32_t ETEffect_3_50_0_LumaStamper::GetVersion() { return 20221024; }

ETEffectParamList ETEffect_3_50_0_LumaStamper::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0, 0.3, 0.4, 1", "颜色");
    AddParamDesc(list, "_Start", ETParamType::Double, "0", "开始", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_EndA", ETParamType::Double, "0", "结束", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1.0", "伽马", CreateSliderStyle(0.01, 9.99));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"正常", "0"}, {"遮罩", "60"}, {"透明", "-1"}, {"相加", "20"}, {"叠加", "30"}}));
    return list;
}

std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_3_50_0_LumaStamper::m_blendEffect() {
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
}

ETRenderStatus ETEffect_3_50_0_LumaStamper::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t mode = GetMatInteger(F::P_BlendMode);
    const RenderTexturePtr stamp = GetTemporary(output->width(), output->height());
    ETRenderStatus status;
    // The test takes any negative mode, not just the -1 of the list. On this path the blend child
    // isn't even created.
    if (mode < 0) {
        status = ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    } else {
        ETEffect::DoBlit(rfi, nrfi, stamp, passIndex, ext);
        const auto blend = m_blendEffect();
        // The stamp is the top layer and the input the bottom one, at full opacity. The order
        // matters: mode 60 cuts the input to the stamp's alpha, and swapped layers would cut the
        // stamp to the input's.
        blend->SetupParams(mode, 1, stamp, GetMatTexture(F::P_InputTex), 1.0);
        status = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
    }
    // The temporary goes back only after the blend has read it. Both branches meet here, so
    // neither leaves it held.
    ReleaseTemporary(stamp);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_50_0_LumaStamper);

}  // namespace ET
