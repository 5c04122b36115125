/*
 * Draws a retro TV picture in two steps: a cached child effect renders grain into a temporary
 * texture, then this effect's own pass reads that texture beside the input and writes the output.
 * DoBlit drives both steps and derives the line width and time value the pass needs. The temporary
 * is taken and released within one DoBlit call, so no grain texture is held between frames.
 */
#include "effects/library/cat1_distort/stylise/1_40_CRTTV/ETEffect_1_40_0_CRTTV.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_40_0_CRTTV::GetEffectDescription() { return "<1_40_0>[复古TV]"; }
std::int32_t ETEffect_1_40_0_CRTTV::GetVersion() { return 20220906; }

// DoBlit reads "_Frequency" back as an integer, so its key and Int type must stay in step with
// that read.
ETEffectParamList ETEffect_1_40_0_CRTTV::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Frequency", ETParamType::Int, "2", "纹理宽度", CreateSliderStyle(2, 100));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.001", "隔行强度", CreateSliderStyle(0, 0.01));
    // The default lies above the slider's maximum; a new effect starts with it.
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.025", "干扰条速度", CreateSliderStyle(0, 0.01));
    AddParamDesc(list, "_Distance", ETParamType::Double, "1.0", "干扰条周期", CreateSliderStyle(1, 2));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.025", "干扰条强度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_TileSize", ETParamType::Double, "0.15", "干扰条宽度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amount", ETParamType::Int, "1", "干扰条数量", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Affect", ETParamType::Double, "1.0", "条纹强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "1.0", "频闪", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Tonal", ETParamType::Double, "1.0", "频闪色调", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "颜色条纹强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "0", "色散", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_Noise", ETParamType::Double, "1", "杂色", CreateSliderStyle(0, 1));
    return list;
}

// The first call creates the child; later calls return the same instance, so it is not rebuilt for
// each frame.
std::shared_ptr<ETEffect> ETEffect_1_40_0_CRTTV::noiseEffect() { return GetOrCreateCacheEffect("6_1_1", "6_1_1"); }

void ETEffect_1_40_0_CRTTV::noiseRender(const RenderTexturePtr& outputTex) {
    using F = ETShaderFactory;
    const std::shared_ptr<ETEffect> noise = noiseEffect();
    noise->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);
    noise->SetupIntegerValue(F::S_Type, F::P_Type, 0);
    // A moving grain takes its phase from nrfi / TotalFrame: -1 in a clip of 100 frames gives
    // -0.01 at every frame. Passing the real index here would make the grain change from frame to
    // frame.
    noise->DoBlit(-1, -1, outputTex, 0, {});
}

ETRenderStatus ETEffect_1_40_0_CRTTV::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const RenderTexturePtr noise = GetTemporary(output->width(), output->height());
    noiseRender(noise);
    // The line width follows the output's height, 480 rows being the reference.
    const double lines = std::floor(static_cast<double>(output->height()) / 480.0 *
                                    static_cast<double>(GetMatInteger(F::P_Frequency)));
    // The product is rounded, not the ratio: 720 rows at frequency 7 give 1.5 x 7 = 10.5, sent as
    // 10. On low outputs the floor can reach 0, as with 200 rows at frequency 2 (0.83), and the
    // maximum then keeps the width at 1.
    SetupIntegerValue(F::S_Frequency, F::P_Frequency, static_cast<std::int32_t>(std::max(lines, 1.0)));
    // The index goes in undivided, as a frame count and not as seconds: frame 37 is sent as 37.
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, static_cast<double>(nrfi));
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, noise, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // Released only after the pass has been drawn, because that pass samples the grain through
    // "_InputTex1".
    ReleaseTemporary(noise);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_40_0_CRTTV);

}  // namespace ET
