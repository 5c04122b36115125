/*
 * Feathers a layer in repeated rounds, each of which derives a soft mask from the current image
 * and draws the image through it. DoBlit hands over to DoBlitEach, which drives two child effects,
 * first the transform and then the blur, and ends each round with the base class's own pass. The
 * rounds alternate between two temporaries and the last one draws into the output. The setters
 * have to run before DoBlit, because radius and iter are read there as plain fields.
 */
#include "effects/library/cat4_blur/4_10_mxFeather/ETEffect_4_10_0_mxFeather.h"

#include <algorithm>

#include "common/effects/COMNumber.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_10_0_mxFeather::GetEffectDescription() { return "<4_10_0>[羽化]"; }

std::int32_t ETEffect_4_10_0_mxFeather::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_10_0_mxFeather::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.2", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "迭代次数", CreateSliderStyle(1, 10));
    return list;
}

void ETEffect_4_10_0_mxFeather::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, value);
    radius = value;
}

void ETEffect_4_10_0_mxFeather::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    ETEffect::SetupIntegerValue(key, shaderID, value);
    // The floor of 1 makes the loop in DoBlitEach run at least once; with 0 rounds nothing would
    // be drawn into the output. There is no upper limit here, and the base call above still gets
    // the raw value.
    iter = std::max(1, value);
}

// Gives 1.0 for r = 0, 0.99 for the default 0.2 and 0.95 for 1, so within that range one round
// shrinks the image by at most 5 percent.
float ETEffect_4_10_0_mxFeather::ShrinkFactor(double r) {
    return static_cast<float>(1.0 - r) * 0.05f + 0.95f;
}

ETRenderStatus ETEffect_4_10_0_mxFeather::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    DoBlitEach(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_10_0_mxFeather::DoBlitEach(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Fetched before the loop, because the loop rebinds _InputTex to r1 or r2.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("羽化没有输入纹理 _InputTex"); });
    // Returns before any temporary is taken, so this path has nothing to release.
    if (COMNumber::Equals(radius, 0.0)) {
        Blit(input, output);
        return;
    }
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();
    const RenderTexturePtr t = GetTemporary(w, h);
    const RenderTexturePtr m = GetTemporary(w, h);
    const RenderTexturePtr r1 = GetTemporary(w, h);
    const RenderTexturePtr r2 = GetTemporary(w, h);
    Blit(input, r1);

    auto transform = GetOrCreateCacheEffect("1_1_0");
    auto blur = GetOrCreateCacheEffect("4_0_2");
    const float k = ShrinkFactor(radius);
    for (std::int32_t i = 0; i < iter; ++i) {
        // A round reads one texture and writes the other, so it never samples its own target. With
        // iter = 3 the path is r1 to r2, r2 to r1, then r1 to output.
        const RenderTexturePtr& s = (i % 2 == 0) ? r1 : r2;
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s, "");

        transform->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s, "");
        transform->SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4(k, k, 1.0f, 0.0f));
        transform->DoBlit(rfi, nrfi, t, 0, ext);

        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
        blur->SetupDoubleValue(F::S_Radius, F::P_Radius, radius * 10.0);
        blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
        blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
        blur->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
        blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 4);
        blur->DoBlit(rfi, nrfi, m, 0, ext);

        SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, m, "");
        if (i == iter - 1) {
            // The qualified call runs the base's pass; an unqualified DoBlit would enter this
            // class's override again.
            ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        } else if (i % 2 == 0) {
            ETEffect::DoBlit(rfi, nrfi, r2, 0, [] { return std::string("output t2"); });
        } else {
            ETEffect::DoBlit(rfi, nrfi, r1, 0, [] { return std::string("output t1"); });
        }
    }
    ReleaseTemporary(r1);
    ReleaseTemporary(r2);
    ReleaseTemporary(t);
    ReleaseTemporary(m);
}

ET_REGISTER_EFFECT(ETEffect_4_10_0_mxFeather);

}  // namespace ET
