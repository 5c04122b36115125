/*
 * Declares the RGB glitch's parameters and picks one of four routes per draw: a plain copy, the
 * mirrored pass, the transparent pass on the input, or the transparent pass on a filled and
 * blended temporary. The last route uses the output as scratch space before overwriting it with
 * the final picture, so its three draws must keep their order.
 */
#include "effects/library/cat6_generate/glitch/6_14_rgbGlitch/ETEffect_6_14_0.h"

#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t Id(const char* key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

std::string ETEffect_6_14_0_MX故障RGB::GetEffectDescription() { return "<6_14_0>[MX][故障RGB]"; }
std::int32_t ETEffect_6_14_0_MX故障RGB::GetVersion() { return 20240716; }

ETEffectParamList ETEffect_6_14_0_MX故障RGB::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ProgressD", ETParamType::Double, "0.1", "size", CreateSliderStyle(0, 1.4));
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "0.5", "strength", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_ProgressA", ETParamType::Double, "0", "freq", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"透明", "0"}, {"镜像", "1"}}));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.5", "速度", CreateSliderStyle(0, 100));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_6_14_0_MX故障RGB::EffectFill() {
    std::shared_ptr<ETEffect> fill = GetOrCreateCacheEffect("3_0_1");
    if (!fill) throw std::runtime_error("6_14_0: the fill child 3_0_1 could not be created");
    return fill;
}

ETRenderStatus ETEffect_6_14_0_MX故障RGB::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The negated test also sends a NaN strength to the copy. Returning here leaves "_Progress"
    // unwritten.
    if (!(static_cast<double>(GetMatFloat(Id("_ProgressB"))) > 0.0001)) return DoBlitByShaderID(Id("_InputTex"), output, ext);

    const std::int32_t mode = GetMatInteger(Id("_Mode"));
    // Written ahead of the branches because every route below draws with it.
    WritePhase("_Progress", "_ProgressA", nrfi);
    // Mirroring is decided before the layer kind, so text and vector layers skip the fill here.
    if (mode != 0) return ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    if (!IsVectorLayer()) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const TexturePtr input = GetMatTexture(Id("_InputTex"));
    const RenderTexturePtr t = OutputSizedTemporary(output);
    try {
        // Fetched inside the try, so a failed creation still releases the temporary.
        const std::shared_ptr<ETEffect> fill = EffectFill();
        fill->SetupUrlInputValue("_InputTex", Id("_InputTex"), input, "");
        fill->SetupColorValue("_Color", Id("_Color"), orvik::Color(1, 1, 1, 1));
        fill->SetupIntegerValue("_Mode", Id("_Mode"), 0);
        fill->DoBlit(rfi, nrfi, output, 0, ext);

        const std::shared_ptr<ETEffect_2_999_0_blend> blend = EffectBlend();
        // The filled picture in output is the top and the untouched input the bottom.
        blend->SetupParams(0, 1, output, input, 0.0);
        blend->DoBlit(rfi, nrfi, t, 0, ext);

        // The last pass writes output, so it has to read the blend result from t instead.
        SetupUrlInputValue("_InputTex", Id("_InputTex"), t, "");
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        ReleaseTemporary(t);
        throw;
    }
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_14_0_MX故障RGB);

}  // namespace ET
