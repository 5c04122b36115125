/*
 * Renders the bokeh blur in two stages joined by a float temporary: pass 4 writes the prepared
 * layer into it, then either pass 3 maps it straight to the output or the shared component loop
 * blurs it. The setters and the kernel and release methods hand the effect itself to
 * ETBokehFileBlur, a friend that can reach its private fields. DoBlit relies on that shared state,
 * so it calls CreateSVD before it tests _svdTxt.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_4_bokehBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehFileBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_4_4_bokehBlur::GetEffectDescription() { return "<4_4_4>[散景模糊]"; }

std::int32_t ETEffect_4_4_4_bokehBlur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_4_4_bokehBlur::GetParameters() { return ETBokehFileBlur::ParametersOfVersion4(); }

void ETEffect_4_4_4_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETBokehFileBlur::SetupDouble(*this, key, shaderID, value);
}

void ETEffect_4_4_4_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    ETBokehFileBlur::SetupUrlData(*this, key, value);
}

ETRenderStatus ETEffect_4_4_4_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const std::int32_t rank = GetMatInteger(F::P_Rank);
    const float s = GetMatFloat(F::P_BlurSigma);
    // The gamma has to be in the material before pass 4 draws with it.
    SetMatFloat(F::P_Exposure, static_cast<float>(_exposure));
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    const RenderTexturePtr source =
        GetTemporary(layer->width(), layer->height(), 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
    ETEffect::DoBlit(rfi, nrfi, source, 4);
    CreateSVD();
    // CreateSVD may leave no kernel, so the pointer is tested only after that call. The sigma test
    // is an exact comparison with 0, so a tiny value still goes through the loop.
    if (rank <= 0 || s == 0.0f || !_svdTxt) {
        // Pass 3 gets the reciprocal of the gamma set for pass 4: 4 there becomes 0.25 here.
        SetMatFloat(F::P_Exposure, static_cast<float>(1.0 / _exposure));
        // From here _InputTex is the prepared image, no longer the layer, so pass 3 reads the
        // result of pass 4.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
        ETEffect::DoBlit(rfi, nrfi, output, 3);
        ReleaseTemporary(source);
        return ETRenderStatus::Rendered;
    }
    ETBokehFileBlur::RunLoop(*this, rank, source, kBlurSize, output, rfi, nrfi);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_4_4_bokehBlur::DoRelease() { ETBokehFileBlur::Release(*this); }

void ETEffect_4_4_4_bokehBlur::CreateSVD() { ETBokehFileBlur::CreateSVD(*this); }

void ETEffect_4_4_4_bokehBlur::clearSVD() { ETBokehFileBlur::ClearSVD(*this); }

std::vector<std::uint8_t> ETEffect_4_4_4_bokehBlur::SubByte(const std::vector<std::uint8_t>& srcBytes,
                                                            std::int32_t startIndex, std::int32_t length) {
    return ETBokehKernel::SubByte(srcBytes, startIndex, length);
}

ET_REGISTER_EFFECT(ETEffect_4_4_4_bokehBlur);

}  // namespace ET
