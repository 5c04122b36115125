#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_2_VectorBlur.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_16_2_VectorBlur::GetEffectDescription() { return "<4_16_2>[矢量模糊]"; }
std::int32_t ETEffect_4_16_2_VectorBlur::GetVersion() { return 20240116; }
ETEffectParamList ETEffect_4_16_2_VectorBlur::GetParameters() { return vector_blur::Parameters(0.01); }

std::shared_ptr<ETEffect> ETEffect_4_16_2_VectorBlur::m_dualKawaseEffect() { return GetOrCreateCacheEffect("4_6_8"); }

ETRenderStatus ETEffect_4_16_2_VectorBlur::dualKawaseRender(const TexturePtr& inputTex,
                                                            const RenderTexturePtr& outputTex, double blurIntensity) {
    return vector_blur::DualKawaseRender(*this, inputTex, outputTex, blurIntensity);
}

std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_4_16_2_VectorBlur::blurEffect() {
    return vector_blur::BlurEffect(*this);
}

void ETEffect_4_16_2_VectorBlur::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Amount,
                                             double _Rotation, double _SmoothIntensity, std::int32_t _Channel,
                                             double _Feather) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_Channel, F::P_Channel, _Channel);
    SetupDoubleValue(F::S_Amount, F::P_Amount, _Amount);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, _SmoothIntensity);
    SetupDoubleValue(F::S_Feather, F::P_Feather, _Feather);
}

ETRenderStatus ETEffect_4_16_2_VectorBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_16_2> 矢量模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_16_2> 矢量模糊：没有输出纹理"); });
    if (GetMatFloat(F::P_Amount) == 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t type = GetMatInteger(F::P_Type);
    // A type outside the two listed ones has no final pass: nothing is drawn.
    if (type < 0 || type > 1) return ETRenderStatus::RenderingError;
    const orvik::Vector2Int wk = vector_blur::WorkingSize(input->width(), input->height());
    const RenderTextureFormat mapFormat = vector_blur::MapFormat();
    const double feather = vector_blur::FeatherAboveMin(GetMatFloat(F::P_Feather));
    auto A = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    auto B = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, A, 2, ext);
    dualKawaseRender(A, B, feather * 0.8);
    ReleaseTemporary(A);
    auto C = GetTemporary(wk.x, wk.y, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, B, "");
    ETEffect::DoBlit(rfi, nrfi, C, 3, ext);
    ReleaseTemporary(B);
    auto D = GetTemporary(wk.x, wk.y, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    if (auto blur = blurEffect()) {
        blur->SetupParams(C, feather * 0.01, 4);
        blur->DoBlit(rfi, nrfi, D, 0, ext);
    } else {
        Blit(C, D);  // a foreign child under "4_6_7": the guide goes on unsoftened
    }
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, D, "");
    ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    ReleaseTemporary(C);
    ReleaseTemporary(D);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_16_2_VectorBlur);

}  // namespace ET
