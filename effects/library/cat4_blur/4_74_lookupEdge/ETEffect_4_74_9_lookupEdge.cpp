/*
 * Draws edges at a reduced working size and, if asked, converts the result between RGBA and one
 * channel. DoBlit turns the input format and _Mode into p and _ModeA into q, then uses both as
 * shader pass numbers. The picture goes from the input to T1, from T1 to the output and, when p
 * and q differ, through T2 back to the output. The steps share the _InputTex slot, which is
 * rebound before each later pass, so their order matters.
 */
#include "effects/library/cat4_blur/4_74_lookupEdge/ETEffect_4_74_9_lookupEdge.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/GpuTypes.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_74_9_lookupEdge::GetEffectDescription() { return "<4_74_9>[查找边缘]"; }

std::int32_t ETEffect_4_74_9_lookupEdge::GetVersion() { return 20240419; }

// Unlike the shared threshold schema, smoothing starts at 1.0 and the threshold at 0.2, so
// untouched settings already drop edge strengths below 0.2.
ETEffectParamList ETEffect_4_74_9_lookupEdge::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "1.0", "平滑化", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.2", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    // The list values must stay equal to the numbers of Format, since DoBlit uses them directly to
    // choose passes.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "去色", CreateListStyle(Items{{"彩色", "0"}, {"单色", "1"}}));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "去黑底");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原图混合", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ModeA", ETParamType::Int, "0", "输出类型", CreateListStyle(Items{{"RGBA", "0"}, {"R8", "1"}}));
    return list;
}

// Here opacity comes before unMult and the two formats come last, unlike the shared setup, where
// opacity is last. Numbers convert implicitly between int and double, so swapped arguments can
// still compile.
void ETEffect_4_74_9_lookupEdge::SetupParams(const TexturePtr& texture, double intensityBlur, double threshold,
                                             std::int32_t type, double opacity, std::int32_t unMult, Format mode,
                                             Format outputFormat) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, intensityBlur);
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, threshold);
    SetupIntegerValue(F::S_Type, F::P_Type, type);
    SetupIntegerValue(F::S_Mode, F::P_Mode, static_cast<std::int32_t>(mode));
    SetupIntegerValue(F::S_ModeA, F::P_ModeA, static_cast<std::int32_t>(outputFormat));
    SetupIntegerValue(F::S_Style, F::P_Style, unMult);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

ETRenderStatus ETEffect_4_74_9_lookupEdge::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Kept in a local because the _InputTex slot is overwritten below, while the original is still
    // needed as _InputTexBottom.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // Without a picture or a target there is nothing to size the work on.
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_74_9> 查找边缘：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_74_9> 查找边缘：没有输出纹理"); });

    const bool singleInput = input->graphicsFormat() == GraphicsFormat::R8_UNorm;
    // The formats are 0 RGBA and 1 R8: the edge passes are 0 and 1, the conversions 2 and 3. An
    // R8 input is always worked as a single channel, whatever _Mode says.
    const std::int32_t p = singleInput ? 1 : ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 1);
    // Read before any drawing, though it is used only after the edge pass.
    const std::int32_t q = ETCheckedPassChoice(*this, "_ModeA", GetMatInteger(F::P_ModeA), 0, 1);

    // The lower bound of 1 prevents enlargement. A 1280 x 720 output gives k = 720 / 480 = 1.5 and
    // a T1 of 853 x 480 (1280 / 1.5 truncated); a 400 x 300 output gives 0.625, raised to 1, and
    // keeps its size.
    const float k = std::max(static_cast<float>(std::min(output->width(), output->height())) / 480.0f, 1.0f);
    const auto w1 = static_cast<std::int32_t>(static_cast<float>(output->width()) / k);
    const auto h1 = static_cast<std::int32_t>(static_cast<float>(output->height()) / k);
    const RenderTextureFormat format1 =
        p == 1 && COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr t1 = GetTemporary(w1, h1, 0, format1);
    // A plain copy is enough when the input already has the layout that pass p reads. A colour
    // picture taken as one channel needs pass 3, because copying it into R8 would keep only red
    // instead of the luma. That pass reads the original from _InputTex, so it must run before the
    // slot is rebound.
    if (singleInput || p != 1) Blit(input, t1);
    else ETEffect::DoBlit(rfi, nrfi, t1, 3, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t1, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, p, ext);
    ReleaseTemporary(t1);
    // The edge pass has already written the requested layout, so no conversion is needed.
    if (p == q) return ETRenderStatus::Rendered;

    // The output is now the source, so the conversion draws into T2 and is copied back; a pass
    // should not read the texture it is writing.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    const RenderTextureFormat format2 =
        q == 1 && COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr t2 = GetTemporary(output->width(), output->height(), 0, format2);
    // With q = 0 this is pass 2, to RGBA; with q = 1 it is pass 3, to one channel.
    ETEffect::DoBlit(rfi, nrfi, t2, q + 2, ext);
    Blit(t2, output);
    ReleaseTemporary(t2);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_74_9_lookupEdge);

}  // namespace ET
