/*
 * Draws a line pattern modulated by the picture into a temporary texture, then hands that texture
 * and the picture to a cached blend child that writes the output. The material carries the values
 * between the steps: the pattern table has to be set before the first draw, and the mode, opacity
 * and picture are read back from it for the child. The temporary is borrowed for one DoBlit call
 * and returned on both the normal and the throwing path.
 */
#include "effects/library/cat1_distort/stylise/1_56_Money/ETEffect_1_56_0_Money.h"

#include <utility>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_1_56_0_Money::GetEffectDescription() { return "<1_56_0>[纸币纹]"; }
std::int32_t ETEffect_1_56_0_Money::GetVersion() { return 20240104; }

ETEffectParamList ETEffect_1_56_0_Money::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "0.01", "振幅", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "14.0", "频率", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0.0", "对比度", CreateSliderStyle(-1, 3));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "2.3", "演化", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    // The strings are the blend child's own mode numbers, passed on unchanged, so they need not be
    // consecutive and must match modes that child knows.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"正常", "0"}, {"正片叠底", "11"}, {"滤色", "22"}, {"相加", "20"}, {"叠加", "30"}, {"柔光", "31"}}));
    return list;
}

const std::vector<float>& ETEffect_1_56_0_Money::Pattern() {
    // Triple i sits at 3i, 3i + 1 and 3i + 2. The first sets a diagonal with density 3, so at the
    // default "_Frequency" of 14 there are 14 x 3 = 42 line periods per picture height along it,
    // before wave and brightness bend them.
    static const std::vector<float> pattern = {-0.7071f, 0.7071f, 3.0f, 0.0f, 1.0f, 0.6f, 0.0f, 1.0f, 0.5f,
                                               1.0f,     0.0f,    0.4f, 1.0f, 0.0f, 0.3f, 0.0f, 1.0f, 0.2f};
    return pattern;
}

std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_1_56_0_Money::m_blendEffect() {
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0"));
}

ETRenderStatus ETEffect_1_56_0_Money::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupFloatArrayValue(F::S_Pattern, F::P_Pattern, Pattern());
    const RenderTexturePtr pattern = GetTemporary(output->width(), output->height());
    ETRenderStatus status = ETRenderStatus::Rendered;
    try {
        // The qualified call runs the base draw instead of recursing into this override. The pass
        // is fixed at 0 because passIndex is meant for the blend child.
        ETEffect::DoBlit(rfi, nrfi, pattern, 0, ext);
        const auto blend = m_blendEffect();
        ETDebug::Assert(blend != nullptr, [] { return std::string("<1_56_0> 纸币纹：子效果 2_999_0 类型不对"); });
        // Opacity is applied here and not in the pattern pass, so it fades the pattern against the
        // untouched picture.
        blend->SetupParams(GetMatInteger(F::P_BlendMode), 1, pattern, GetMatTexture(F::P_InputTex),
                           static_cast<double>(GetMatFloat(F::P_Opacity)));
        status = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
    } catch (...) {
        ReleaseTemporary(pattern);
        throw;
    }
    ReleaseTemporary(pattern);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_1_56_0_Money);

}  // namespace ET
