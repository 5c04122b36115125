/*
 * Applies ready-made lookup textures to the input by driving two child effects. DoBlit reads the
 * degree and picks a path: at exactly 0 or 1 a single lookup goes straight to DoLutBlit, otherwise
 * DoLutMixBlit blends both into a temporary that DoLutBlit then reads. BoundLookup decides whether
 * a lookup counts as present, and DoBlit makes its checks before it draws. The child values are
 * set again before each child draw, so a draw does not lean on what an earlier one left in them.
 */
#include "effects/library/cat3_colour/3_51_colorWheel/ETEffect_3_51_0_colorWheel.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_51_0_colorWheel::GetEffectDescription() {
    return "<3_51_0>[仿其他剪辑软件][一级校色轮(业务效果类，不是真实实现一级校色轮功能)]";
}

std::int32_t ETEffect_3_51_0_colorWheel::GetVersion() { return 20221013; }

ETEffectParamList ETEffect_3_51_0_colorWheel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "", "输入Lut素材");
    AddParamDesc(list, "_InputTexLut1", ETParamType::UrlInput, "", "输入另一个Lut素材");
    // The default of 1.0 selects the second lookup alone, so with untouched parameters
    // "_InputTexLut1" has to be bound or DoBlit returns RenderingError.
    AddParamDesc(list, "_Degree", ETParamType::Double, "1.0", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow_R", ETParamType::Double, "0.0", "暗部R", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_G", ETParamType::Double, "0.0", "暗部G", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_B", ETParamType::Double, "0.0", "暗部B", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_Y", ETParamType::Double, "0.0", "暗部Y", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_R", ETParamType::Double, "0.0", "中间调R", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_G", ETParamType::Double, "0.0", "中间调G", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_B", ETParamType::Double, "0.0", "中间调B", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_Y", ETParamType::Double, "0.0", "中间调Y", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Highlight_R", ETParamType::Double, "1.0", "高光R", CreateSliderStyle(0, 16));
    AddParamDesc(list, "_Highlight_G", ETParamType::Double, "1.0", "高光G", CreateSliderStyle(0, 16));
    AddParamDesc(list, "_Highlight_B", ETParamType::Double, "1.0", "高光B", CreateSliderStyle(0, 16));
    AddParamDesc(list, "_Highlight_Y", ETParamType::Double, "1.0", "高光Y", CreateSliderStyle(0, 16));
    AddParamDesc(list, "_Offset_R", ETParamType::Double, "25.0", "偏移R", CreateSliderStyle(-175, 225));
    AddParamDesc(list, "_Offset_G", ETParamType::Double, "25.0", "偏移G", CreateSliderStyle(-175, 225));
    AddParamDesc(list, "_Offset_B", ETParamType::Double, "25.0", "偏移B", CreateSliderStyle(-175, 225));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_3_51_0_colorWheel::m_lutMixEffect() { return GetOrCreateCacheEffect("3_5_0"); }
std::shared_ptr<ETEffect> ETEffect_3_51_0_colorWheel::m_lutEffect() { return GetOrCreateCacheEffect("3_33_0"); }

ETEffect::TexturePtr ETEffect_3_51_0_colorWheel::BoundLookup(std::int32_t id) const {
    TexturePtr t = GetMatTexture(id);
    // Compares texture identity, not content: the shared black texture is dropped only if its id
    // is absent from the bound inputs, so a host that binds black on purpose still gets it
    // applied. The null result is what DoBlit tests for.
    if (t == orvik::gpu::Texture2D::blackTexture() && !BoundInputIDs().count(id)) t = nullptr;
    return t;
}

ETRenderStatus ETEffect_3_51_0_colorWheel::DoLutMixBlit(const TexturePtr& lutTex, const TexturePtr& anotherLutTex,
                                                        const RenderTexturePtr& outputTex, double mixDegree) {
    const auto mix = m_lutMixEffect();
    mix->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, lutTex, "");
    // The slot order has to agree with DoBlit, which uses the first lookup alone at degree 0 and
    // the second alone at 1. Swapping the two would make the look jump as the degree leaves either
    // end.
    mix->SetupUrlInputValue(F::S_InputTexLut1, F::P_InputTexLut1, anotherLutTex, "");
    mix->SetupDoubleValue(F::S_Degree, F::P_Degree, mixDegree);
    return mix->DoBlit(-1, -1, outputTex, 0);
}

ETRenderStatus ETEffect_3_51_0_colorWheel::DoLutBlit(const TexturePtr& inputTex, const TexturePtr& lutTex,
                                                     const RenderTexturePtr& outputTex) {
    const auto lut = m_lutEffect();
    lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    lut->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, lutTex, "");
    // Full intensity is set on each call, as the degree has already been spent on choosing or
    // mixing the lookups.
    lut->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
    return lut->DoBlit(-1, -1, outputTex, 0);
}

ETRenderStatus ETEffect_3_51_0_colorWheel::DoBlit(std::int64_t /*rfi*/, std::int64_t /*nrfi*/,
                                                  const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                  const ExtProducer& /*ext*/) {
    // The wheel values are declared for the host's panel only; the look is in the lookups.
    const double d = static_cast<double>(GetMatFloat(F::P_Degree));
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const TexturePtr lut = BoundLookup(F::P_InputTexLut);
    const TexturePtr lut1 = BoundLookup(F::P_InputTexLut1);
    // Exact comparison is meant here: a float of 0 or 1 widens to double unchanged. At the ends
    // only the chosen lookup must be bound; a degree of 0.999 already takes the mixed path and
    // needs both.
    if (d == 0.0 || d == 1.0) {
        const TexturePtr chosen = d == 0.0 ? lut : lut1;
        if (!chosen) return ETRenderStatus::RenderingError;
        return DoLutBlit(input, chosen, output);
    }
    // Mixed: both lookups are needed, of one size, before anything is drawn.
    if (!lut || !lut1) return ETRenderStatus::RenderingError;
    if (lut->width() != lut1->width() || lut->height() != lut1->height()) return ETRenderStatus::RenderingError;
    // The temporary has the size of the lookups, not of the output, because it holds a mixed table
    // rather than a picture.
    const RenderTexturePtr mixed = GetTemporary(lut->width(), lut->height());
    DoLutMixBlit(lut, lut1, mixed, d);
    // The status is kept in a variable so that the temporary can go back on success and failure
    // alike, and only after the draw that reads it.
    const ETRenderStatus status = DoLutBlit(input, mixed, output);
    ReleaseTemporary(mixed);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_51_0_colorWheel);

}  // namespace ET
