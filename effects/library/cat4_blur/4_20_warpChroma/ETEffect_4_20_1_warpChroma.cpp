#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_1_warpChroma.h"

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

std::string ETEffect_4_20_1_warpChroma::GetEffectDescription() { return "<4_20_1>[色度模糊][性能优化]"; }
std::int32_t ETEffect_4_20_1_warpChroma::GetVersion() { return 20240422; }
ETEffectParamList ETEffect_4_20_1_warpChroma::GetParameters() { return warpchroma::Parameters(); }

void ETEffect_4_20_1_warpChroma::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Angle" ? value * std::numbers::pi / (-180.0) : value);
}

std::shared_ptr<ETEffect_0_100_0_showPoints> ETEffect_4_20_1_warpChroma::EffectShowPoints() {
    return std::dynamic_pointer_cast<ETEffect_0_100_0_showPoints>(GetOrCreateCacheEffect("0_100_0"));
}

ETRenderStatus ETEffect_4_20_1_warpChroma::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_20_1> 色度模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_20_1> 色度模糊：没有输出纹理"); });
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
    ETEffect::DoBlit(rfi, nrfi, a, 0, ext);
    SetupUrlInputValue(F::S_InputTexA, F::P_InputTexA, a, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");

    CountWhiteBlance();

    if (ShowUIDots()) {
        const RenderTexturePtr b = GetTemporary(w, h);
        ETEffect::DoBlit(rfi, nrfi, b, 1, ext);
        auto points = std::make_shared<ETEffect_0_100_0_showPoints::PointsDict>();
        points->Add("Anchor", GetMatVector(F::P_Anchor));
        auto show = EffectShowPoints();
        ETDebug::Assert(show != nullptr, [] { return std::string("<4_20_1> 色度模糊：子效果 0_100_0 不是显示点效果"); });
        show->SetupParams(b, points);
        show->DoBlit(rfi, nrfi, output, 0, ext);
        ReleaseTemporary(b);
    } else {
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    }
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

orvik::Vector4 ETEffect_4_20_1_warpChroma::CGRGB_to_HCV(const orvik::Color& c) { return warpchroma::RgbToHcv(c); }
orvik::Vector4 ETEffect_4_20_1_warpChroma::CGRGB_to_HSV(const orvik::Color& c) { return warpchroma::RgbToHsv(c); }

void ETEffect_4_20_1_warpChroma::CountWhiteBlance() {
    orvik::Color c[3] = {GetMatColor(F::P_ColorRed), GetMatColor(F::P_ColorGreen), GetMatColor(F::P_ColorBlue)};
    if (GetMatInteger(F::P_Balance) >= 1) {
        const auto b = warpchroma::WhiteBalance({{{c[0].r, c[0].g, c[0].b}, {c[1].r, c[1].g, c[1].b}, {c[2].r, c[2].g, c[2].b}}});
        for (int i = 0; i < 3; ++i) c[i] = orvik::Color(b.colours[i][0], b.colours[i][1], b.colours[i][2], c[i].a);
    }
    const std::int32_t ids[3] = {F::P_ColorRed, F::P_ColorGreen, F::P_ColorBlue};
    const std::string keys[3] = {F::S_ColorRed, F::S_ColorGreen, F::S_ColorBlue};
    for (int i = 0; i < 3; ++i) {
        // Same saturation as CGRGB_to_HSV, formed from the hue / chroma / value.
        const orvik::Vector4 hcv = CGRGB_to_HCV(c[i]);
        SetupColorValue(keys[i], ids[i], orvik::Color(hcv.x, hcv.y / (hcv.z + 1e-10f), hcv.z, c[i].a));
    }
    const orvik::Vector4 sum((c[0].r + c[1].r) + c[2].r, (c[0].g + c[1].g) + c[2].g, (c[0].b + c[1].b) + c[2].b,
                             (c[0].a + c[1].a) + c[2].a);
    SetupVector4Value("_Col", F::P_Col, sum);
}

ET_REGISTER_EFFECT(ETEffect_4_20_1_warpChroma);

}  // namespace ET
