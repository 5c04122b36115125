#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_0_warpChroma.h"

#include <numbers>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_20_0_warpChroma::GetEffectDescription() { return "<4_20_0>[色度模糊][AE_S_WarpChroma]"; }
std::int32_t ETEffect_4_20_0_warpChroma::GetVersion() { return 20231019; }
ETEffectParamList ETEffect_4_20_0_warpChroma::GetParameters() { return warpchroma::Parameters(); }

void ETEffect_4_20_0_warpChroma::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Angle" ? value * std::numbers::pi / (-180.0) : value);
}

std::shared_ptr<ETEffect_0_100_0_showPoints> ETEffect_4_20_0_warpChroma::EffectShowPoints() {
    return std::dynamic_pointer_cast<ETEffect_0_100_0_showPoints>(GetOrCreateCacheEffect("0_100_0"));
}

ETRenderStatus ETEffect_4_20_0_warpChroma::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_20_0> 色度模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_20_0> 色度模糊：没有输出纹理"); });
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    ETEffect::SetupDoubleValue("_RatioWtoH", F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    if (GetMatInteger(F::P_StepSize) < 3) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const RenderTextureFormat mapFormat =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr a = GetTemporary(w, h, 0, mapFormat);
    ETEffect::DoBlit(rfi, nrfi, a, 6, ext);
    SetupUrlInputValue(F::S_InputTexA, F::P_InputTexA, a, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");

    if (GetMatInteger(F::P_Balance) >= 1) {
        const orvik::Color c1 = GetMatColor(F::P_ColorRed), c2 = GetMatColor(F::P_ColorGreen), c3 = GetMatColor(F::P_ColorBlue);
        const auto b = warpchroma::WhiteBalance({{{c1.r, c1.g, c1.b}, {c2.r, c2.g, c2.b}, {c3.r, c3.g, c3.b}}});
        const auto& k = b.colours;
        SetupColorValue(F::S_ColorRed, F::P_ColorRed, orvik::Color(k[0][0], k[0][1], k[0][2], c1.a));
        SetupColorValue(F::S_ColorGreen, F::P_ColorGreen, orvik::Color(k[1][0], k[1][1], k[1][2], c2.a));
        SetupColorValue(F::S_ColorBlue, F::P_ColorBlue, orvik::Color(k[2][0], k[2][1], k[2][2], c3.a));
    }

    if (ShowUIDots()) {
        const RenderTexturePtr b = GetTemporary(w, h);
        ETEffect::DoBlit(rfi, nrfi, b, 7, ext);
        auto points = std::make_shared<ETEffect_0_100_0_showPoints::PointsDict>();
        points->Add("Anchor", GetMatVector(F::P_Anchor));
        auto show = EffectShowPoints();
        ETDebug::Assert(show != nullptr, [] { return std::string("<4_20_0> 色度模糊：子效果 0_100_0 不是显示点效果"); });
        show->SetupParams(b, points);
        show->DoBlit(rfi, nrfi, output, 0, ext);
        ReleaseTemporary(b);
    } else {
        ETEffect::DoBlit(rfi, nrfi, output, 7, ext);
    }
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_20_0_warpChroma);

}  // namespace ET
