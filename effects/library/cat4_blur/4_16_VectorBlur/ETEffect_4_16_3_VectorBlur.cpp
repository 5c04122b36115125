#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_3_VectorBlur.h"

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

std::string ETEffect_4_16_3_VectorBlur::GetEffectDescription() { return "<4_16_3>[矢量模糊][性能优化]"; }
std::int32_t ETEffect_4_16_3_VectorBlur::GetVersion() { return 20240428; }
ETEffectParamList ETEffect_4_16_3_VectorBlur::GetParameters() { return vector_blur::Parameters(0.01); }

std::shared_ptr<ETEffect> ETEffect_4_16_3_VectorBlur::m_dualKawaseEffect() { return GetOrCreateCacheEffect("4_6_8"); }

ETRenderStatus ETEffect_4_16_3_VectorBlur::dualKawaseRender(const TexturePtr& inputTex,
                                                            const RenderTexturePtr& outputTex, double blurIntensity) {
    return vector_blur::DualKawaseRender(*this, inputTex, outputTex, blurIntensity);
}

std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_4_16_3_VectorBlur::blurEffect() {
    return vector_blur::BlurEffect(*this);
}

void ETEffect_4_16_3_VectorBlur::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Amount,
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

ETRenderStatus ETEffect_4_16_3_VectorBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_16_3> 矢量模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_16_3> 矢量模糊：没有输出纹理"); });
    const float amount = GetMatFloat(F::P_Amount);
    if (amount == 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t T = GetMatInteger(F::P_Type);
    // A type outside the two listed ones has no final pass: nothing is drawn.
    if (T < 0 || T > 1) return ETRenderStatus::RenderingError;
    const orvik::Vector2Int wk = vector_blur::WorkingSize(input->width(), input->height());
    const RenderTextureFormat mapFormat = vector_blur::MapFormat();
    const float featherValue = GetMatFloat(F::P_Feather);
    const double feather = vector_blur::FeatherAboveMin(featherValue);
    auto P = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    auto Q = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, P, 2, ext);
    dualKawaseRender(P, Q, feather * 0.8);
    ReleaseTemporary(P);
    // The feather in working pixels.
    const double featherPx = static_cast<double>(featherValue) * 0.25 / 1920.0 * W;
    auto C = GetTemporary(wk.x, wk.y, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    auto D = GetTemporary(wk.x, wk.y, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, Q, "");
    if (featherPx >= 4.0) {
        ETEffect::DoBlit(rfi, nrfi, C, 4, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, C, "");
        ETEffect::DoBlit(rfi, nrfi, D, 5, ext);
    } else {
        ETEffect::DoBlit(rfi, nrfi, D, 3, ext);
    }
    ReleaseTemporary(Q);
    if (auto blur = blurEffect()) {
        blur->SetupParams(D, feather * 0.01, 4);
        blur->DoBlit(rfi, nrfi, C, 0, ext);
    } else {
        Blit(D, C);  // a foreign child under "4_6_7": the guide goes on unsoftened
    }
    ReleaseTemporary(D);
    const double M = static_cast<double>(std::max(output->width(), output->height()));
    const double L = std::clamp(std::fabs(static_cast<double>(amount)) / 1920.0 * M, 1.0, 100.0);
    const double S = std::clamp(L / 30.0, 1.0, 3.0);
    SetupVector4Value(F::S_Iterations, F::P_Iterations,
                      orvik::Vector4(static_cast<float>(L), static_cast<float>(S * (T + 1)), 0.0f, 0.0f));
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, C, "");
    ETEffect::DoBlit(rfi, nrfi, output, T, ext);
    ReleaseTemporary(C);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_16_3_VectorBlur);

}  // namespace ET
