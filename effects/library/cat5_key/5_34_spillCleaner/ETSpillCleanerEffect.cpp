/*
 * Removes key-colour spill by estimating the colour on a reduced copy of the picture and applying
 * the correction at output size. DoBlit derives the working size first and the radius from it, and
 * that radius decides between a plain copy and the multi-pass chain. Two temporaries carry the
 * intermediate results, and the material's texture slots are rebound between passes, so the order
 * of the steps matters. A failed pass is noted and the chain carries on.
 */
#include "effects/library/cat5_key/5_34_spillCleaner/ETSpillCleanerEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

// ---- 5_34_0 ----------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_34_0_spillCleaner::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    // Zero, the slider's lower end, makes the radius 0 and turns the effect into a plain copy.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.02", "强度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "模式-0:YCbCr,1:HSL", CreateSliderStyle(0, 1));
    return list;
}
std::string ETEffect_5_34_0_spillCleaner::GetEffectDescription() { return "<5_34_0>[键溢出清除器]"; }
std::int32_t ETEffect_5_34_0_spillCleaner::GetVersion() { return 20240611; }

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_5_34_0_spillCleaner::BlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

void ETEffect_5_34_0_spillCleaner::WorkingSize(std::int32_t w, std::int32_t h, std::int32_t& workW,
                                               std::int32_t& workH) {
    // The cap of 1 prevents enlargement: 1920x1080 gives s = 0.25 and 480x270, while 320x240 stays
    // as it is.
    const double s = std::min(480.0 / static_cast<double>(std::max(w, h)), 1.0);
    workW = static_cast<std::int32_t>(s * w);
    workH = static_cast<std::int32_t>(s * h);
}

std::int32_t ETEffect_5_34_0_spillCleaner::SpillRadius(std::int32_t workW, std::int32_t workH, float intensity) {
    // Rounding up keeps small intensities active: 480 * 0.1 * 0.5 * 0.02 = 0.48 becomes 1. At 480
    // pixels, intensity 2 gives 48, so the limit of 100 only matters for values beyond the slider.
    const double r = std::ceil(static_cast<double>(std::max(workW, workH)) * 0.1 * 0.5 * intensity);
    return static_cast<std::int32_t>(std::min(r, 100.0));
}

ETRenderStatus ETEffect_5_34_0_spillCleaner::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Fetched before the input slot is rebound below; the final pass needs this original texture
    // again.
    const TexturePtr src = GetMatTexture(F::P_InputTex);
    const float intensity = GetMatFloat(F::P_Intensity);
    std::int32_t workW = 0, workH = 0;
    WorkingSize(output->width(), output->height(), workW, workH);
    const std::int32_t radius = SpillRadius(workW, workH, intensity);
    // Leaves before any temporary is taken, so there is nothing to release here.
    if (radius < 1) {
        Blit(src, output);
        return ETRenderStatus::Rendered;
    }
    // 0 YCbCr, 1 HSL: the final pass is 2 + mode.
    const std::int32_t mode = ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 1);
    SetupIntegerValue(F::S_Radius, F::P_Radius, radius);

    const auto a = GetTemporary(workW, workH, 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1, false);
    statusNote_.Note(EffectName(), "key colour", ETEffect::DoBlit(rfi, nrfi, a, 0, ext));

    // A second target is needed because the blur reads a while writing b, and the refine pass then
    // reads b while overwriting a.
    const auto b = GetTemporary(workW, workH, 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1, false);
    if (const auto blur = BlurEffect()) {
        blur->SetupParams(a, 100.0f * intensity, 0);
        statusNote_.Note(EffectName(), "blur", blur->DoBlit(rfi, nrfi, b, 0, ext));
    } else {
        // No dual Kawase blur under "4_6_8": the key colours go on unblurred.
        Blit(a, b);
        statusNote_.Note(EffectName(), "blur", ETRenderStatus::RenderingError);
    }

    // Grows linearly with intensity: 0.02 gives 1.04 and 2 gives 5.
    SetupDoubleValue(F::S_StepSize, F::P_StepSize, static_cast<double>(intensity) * 2 + 1);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, b, "");
    statusNote_.Note(EffectName(), "refine", ETEffect::DoBlit(rfi, nrfi, a, 1, ext));

    // Puts the layer input back; otherwise the final pass would take the blurred key colours as
    // its picture.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, src, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, b, "");
    statusNote_.Note(EffectName(), "spill removal", ETEffect::DoBlit(rfi, nrfi, output, mode + 2, ext));

    // Both stay in use until the final pass has been issued; a return added above would have to
    // release them too.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_34_0_spillCleaner);

}  // namespace ET
