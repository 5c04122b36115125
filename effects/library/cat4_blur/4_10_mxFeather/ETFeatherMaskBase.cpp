/*
 * Renders a feather mask in three steps and then draws the layer with it, leaving the two blurs to
 * the derived classes. DoBlit owns the order and the two temporaries; the steps pass their result
 * on through these textures. Each step that uses a child effect sets the child's texture and
 * parameters first and runs it last. Settings reach the steps by two routes, fields filled by the
 * setters and values read back from the material, so a new parameter has to be stored where its
 * step looks for it.
 */
#include "effects/library/cat4_blur/4_10_mxFeather/ETFeatherMaskBase.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

// A key caught here is absent from the material, so GetMatFloat would not find the value set; code
// that needs the blur amount has to read m_blurIntensity. A derived override has to forward to
// this version, as 4_10_3 does, or both fields keep their old values.
void ETFeatherMaskBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Midtone) {
        m_colorLevelMidtione = value;
    } else if (key == F::S_BlurSize) {
        m_blurIntensity = value;
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETFeatherMaskBase::SetChildTexture(ETEffect& child, const TexturePtr& tex) {
    child.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tex, "");
}

void ETFeatherMaskBase::RunChild(ETEffect& child, const RenderTexturePtr& target) { child.DoBlit(-1, -1, target, 0); }

void ETFeatherMaskBase::colorLevelRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex) {
    auto child = GetOrCreateCacheEffect("3_12_0");
    SetChildTexture(*child, inputTex);
    child->SetupIntegerValue(F::S_Channel, F::P_Channel, 16);
    // Stored as an integer on the material but passed on as a double, since the child is given its
    // levels values through the double setter. With the default 128, levels send inputs up to 128
    // to black and stretch 128 to 255 over the output range, which cuts off the faint outer part
    // of the first blur.
    child->SetupDoubleValue(F::S_InputShadow, F::P_InputShadow, static_cast<double>(GetMatInteger(F::P_InputShadow)));
    child->SetupDoubleValue(F::S_OutputShadow, F::P_OutputShadow, 0.0);
    child->SetupDoubleValue(F::S_Midtone, F::P_Midtone, m_colorLevelMidtione);
    child->SetupDoubleValue(F::S_InputHighlight, F::P_InputHighlight, 255.0);
    child->SetupDoubleValue(F::S_OutputHighlight, F::P_OutputHighlight,
                            static_cast<double>(GetMatInteger(F::P_OutputHighlight)));
    RunChild(*child, outputTex);
}

void ETFeatherMaskBase::kawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                                     std::int32_t blurIterations, std::int32_t blurDownSampleScale) {
    auto child = GetOrCreateCacheEffect("4_6_0");
    SetChildTexture(*child, inputTex);
    child->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    child->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurIterations);
    child->SetupIntegerValue(F::S_Scale, F::P_Scale, blurDownSampleScale);
    child->SetupIntegerValue(F::S_Channel, F::P_Channel, 15);
    RunChild(*child, outputTex);
}

void ETFeatherMaskBase::gaussRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                    std::int32_t blurSize, std::int32_t blurInteration) {
    auto child = GetOrCreateCacheEffect("4_0_4");
    SetChildTexture(*child, inputTex);
    child->SetupIntegerValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    child->SetupDoubleValue(F::S_BlurSigma, F::P_BlurSigma, 3.0);
    child->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurInteration);
    child->SetupIntegerValue(F::S_StepSize, F::P_StepSize, GetMatInteger(F::P_StepSize));
    child->SetupIntegerValue(F::S_Channel, F::P_Channel, 15);
    RunChild(*child, outputTex);
}

ETRenderStatus ETFeatherMaskBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("羽化没有输入纹理 _InputTex"); });
    // Sized after the output and not the input, so an enlarged canvas gives the blur its extra
    // room. Two textures are enough, because the first blur in a is no longer needed once the
    // levels are in b.
    const RenderTexturePtr a = GetTemporary(output->width(), output->height());
    const RenderTexturePtr b = GetTemporary(output->width(), output->height());
    FirstBlur(input, a);
    colorLevelRender(a, b);
    SecondBlur(b, a);
    // Bound only after SecondBlur, when a holds the finished mask. _InputTex still points to the
    // untouched layer, so the last pass has both.
    SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, a, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // Released after the draw, because the pass above samples a; the status is kept in a local so
    // that the release can come before the return.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return status;
}

}  // namespace ET
