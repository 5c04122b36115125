/*
 * Draws a glowing band sweeping over a layer, in one multi-pass routine that both keys share and
 * steer through two virtual hooks, one for the band size and one for the final pass. The output
 * texture doubles as scratch space: it first holds the smoothed layer the bands are cut from, and
 * the last draw overwrites it. Passes communicate through material properties, so each rebinding
 * must come just before the draw that reads it.
 */
#include "effects/library/cat3_colour/3_41_GlowScan/ETGlowScanEffects.h"

#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

namespace glow_scan {

ETEffectParamList Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    ETEffect::AddParamDesc(list, "_Range", ETParamType::Double, "0.1", "范围", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "10", "半径", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "0.1", "速度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_OpacityTop", ETParamType::Double, "1", "不透明度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "混合程度",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Opacity1", ETParamType::Double, "1.0", "不透明度2", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Smooth", ETParamType::Double, "30", "平滑", ETEffect::CreateSliderStyle(0, 100));
    // FinalPass accepts just the values 0 and 1 listed here, so a further blend mode needs its
    // range widened as well.
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "混合模式",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"滤色", "0"},
                                                                                                     {"相加", "1"}}));
    return list;
}

}  // namespace glow_scan

// One blur instance serves both the smoothing and the band blur, so its parameters must be set
// again before each use.
std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETGlowScanEffect::BlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

// Passes the whole speed map on each call, which lets the table notice an edited keyframe.
double ETGlowScanEffect::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    return displacements_.ComputeOneFrameDisplacement(FindParamAllKeyFrameValues<double>("_Speed"), nrfi, TotalFrame(), tpf(),
                                                      EffectName());
}

ETRenderStatus ETGlowScanEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The shared black texture counts as no input, whereas a layer that merely has black pixels
    // passes.
    ETDebug::Assert(input != nullptr && input != orvik::gpu::Texture2D::blackTexture(),
                    [&] { return "<" + EffectName() + "> 发光扫描：没有输入纹理 _InputTex"; });
    ETDebug::Assert(output != nullptr, [&] { return "<" + EffectName() + "> 发光扫描：没有输出纹理"; });
    const double range = GetMatFloat(F::P_Range);
    // Written as a negation so that NaN also takes the copy path. It returns before any speed is
    // looked up, so no keyframes are needed here.
    if (!(range > 0.0)) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t finalPass = FinalPass();  // checked before anything is drawn
    // Integer division truncates: a 33 x 17 input gives 16 x 8 bands.
    const std::int32_t w = HalfSizeBands() ? input->width() / 2 : input->width();
    const std::int32_t h = HalfSizeBands() ? input->height() / 2 : input->height();

    // Smoothing: the layer blurred into the output is what the band is cut from.
    const auto blur = BlurEffect();
    blur->SetupParams(input, static_cast<double>(GetMatFloat(F::P_Smooth)), 0);
    blur->DoBlit(rfi, nrfi, output, 0, ext);
    // Pass 0 now samples the smoothed layer; the local input still holds the original for the
    // final pass.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");

    // A band is a single intensity per pixel, so one channel is enough.
    const RenderTextureFormat format =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    // Evaluated before any temporary is taken, so a throw for a bad frame leaves none held. With
    // speed 0.6 at 30 fps, frame 1 and phase 0.25 give 0.6 * 2 / 30 + 0.25 = 0.29.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution,
                     ComputeOneFrameDisplacement(nrfi) + static_cast<double>(GetMatFloat(F::P_Phase)));

    const RenderTexturePtr t2 = GetTemporary(w, h, 0, format);
    ETEffect::DoBlit(rfi, nrfi, t2, 0, ext);

    const double blurSize = GetMatFloat(F::P_BlurSize);
    const RenderTexturePtr t3 = GetTemporary(w, h, 0, format);
    // Range 0.25 with blur size 40 becomes 0.2504.
    SetupDoubleValue(F::S_Range, F::P_Range, blurSize * 0.00001 + range);
    ETEffect::DoBlit(rfi, nrfi, t3, 0, ext);

    const RenderTexturePtr t4 = GetTemporary(w, h, 0, format);
    blur->SetupParams(t3, blurSize, 0);
    blur->DoBlit(rfi, nrfi, t4, 0, ext);

    // Moves _InputTex off the output, which this draw writes and so must not sample.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t2, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t4, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, finalPass, ext);
    // Released after the final draw, which still reads t2 and t4.
    ReleaseTemporary(t3);
    ReleaseTemporary(t2);
    ReleaseTemporary(t4);
    return ETRenderStatus::Rendered;
}

// Screen (0) gives pass 1 and add (1) gives pass 2.
std::int32_t ETEffect_3_41_1_GlowScan::FinalPass() const {
    return ETCheckedPassChoice(*this, "_Type", GetMatInteger(F::P_Type), 0, 1) + 1;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_41_0_GlowScan, "<3_41_0>[发光扫描]", 20231016, glow_scan::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_41_1_GlowScan, "<3_41_1>[发光扫描]", 20240403, glow_scan::Parameters());
// Goes together with FinalPass above: here the pass number picks the blend, while 3_41_0 stays on
// pass 1 for both types.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_41_1_GlowScan, "ETEffect_3_41_0_GlowScan", {"GLOW_SCAN_PASS_PICKS_BLEND", "1"});

}  // namespace ET
