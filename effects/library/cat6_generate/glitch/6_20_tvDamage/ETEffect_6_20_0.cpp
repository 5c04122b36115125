/*
 * Defines the schema of the damaged television picture and two ways to draw it. DoBlit writes
 * "_Wave" and draws pass 0 from the input as it stands. DoBlit_TV first runs pass 1 into a
 * temporary, binds that as the input, and then draws pass 0 from it. Both take the phase from
 * "_Speed" and "_CamProgress", and both need it in the material before pass 0 runs.
 */
#include "effects/library/cat6_generate/glitch/6_20_tvDamage/ETEffect_6_20_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
// Shortens the lookup of property ids, which the setters and getters below take.
std::int32_t Id(const char* key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

std::string ETEffect_6_20_0_MX电视损坏和扫描线::GetEffectDescription() { return "<6_20_0>[MX][电视损坏和扫描线]"; }
std::int32_t ETEffect_6_20_0_MX电视损坏和扫描线::GetVersion() { return 20240807; }

ETEffectParamList ETEffect_6_20_0_MX电视损坏和扫描线::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ScalinesOptb", ETParamType::Int, "800", "数量", CreateSliderStyle(500, 1500));
    AddParamDesc(list, "_ScalinesOpta", ETParamType::Double, "0.35", "不透明度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_WidthLine", ETParamType::Double, "0", "宽度-白线", CreateSliderStyle(-3, 3));
    AddParamDesc(list, "_BottomStaticOpt", ETParamType::Double, "0", "杂色-底部错误", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_HorzFuzzOpt", ETParamType::Double, "0", "强度-大小", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "0", "宽度", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_ScalinesOpt", ETParamType::Double, "1", "扫描线-隐藏-1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RGBOffsetOpt", ETParamType::Double, "0", "RGB偏移-隐藏-0", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Ggg", ETParamType::Double, "0.1", "波", CreateSliderStyle(0.1, 2));
    AddParamDesc(list, "_Hardoff", ETParamType::Double, "1", "硬偏移", CreateSliderStyle(0.1, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_6_20_0_MX电视损坏和扫描线::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    // At 30 fps, frame 45, speed 1 and initial value 0, this writes 1 x 45 / 30 + 0 = 1.5.
    WritePhase("_Wave", "_CamProgress", nrfi);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETEffect_6_20_0_MX电视损坏和扫描线::DoBlit_TV(std::int64_t rfi, std::int64_t nrfi,
                                                            const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                            const ExtProducer& ext) {
    // Summed before the temporary is taken, so an exception here leaves nothing to release.
    const double v = IntegratedSpeed(nrfi);
    const RenderTexturePtr t = OutputSizedTemporary(output);
    // Any exception from the draws or the setters gives the temporary back before it travels on;
    // the normal path releases it after the block, so each path does so once.
    try {
        ETEffect::DoBlit(rfi, nrfi, t, 1, ext);
        // Pass 0 now reads the prepared picture. The binding is not put back afterwards, so a
        // caller that draws the effect again sets "_InputTex" first.
        SetupUrlInputValue("_InputTex", Id("_InputTex"), t, "");
        // Adds the initial value to the sum taken earlier: 0.25 + 8 x 0.5 / 10 = 0.65 for frame 8
        // at 10 fps and speed 0.5.
        WritePhaseValue("_Wave", v, GetMatFloat(Id("_CamProgress")));
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        ReleaseTemporary(t);
        throw;
    }
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_20_0_MX电视损坏和扫描线);

}  // namespace ET
