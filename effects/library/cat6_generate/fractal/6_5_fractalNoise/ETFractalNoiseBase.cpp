/*
 * Holds the render logic shared by the fractal noises: a one-pass draw for the plain ones, and for
 * the evolving ones the speed integration, the octave loop, the curve brightness and the complete
 * render over a noise picture's lattice. Values travel through the material: setters write
 * properties, and the draws and helpers read them back. In the lattice render two temporaries
 * alternate as source and target, and ApplyCurveBrightness reduces them to one result that the
 * caller must release. Evolution has to be written before the lattice is drawn, and the lattice
 * must exist before the octaves.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

using F = ETShaderFactory;

double FractalOctaveAmplitude(std::int32_t i, double iterations, double falloff) {
    // The first octave keeps full weight even for a complexity below 1, such as 0.4.
    if (i == 1) return 1.0;
    // A complexity of 2.5 gives octave 2 the factor 1 (2.5 - 1 = 1.5) and octave 3 the factor 0.5.
    // A whole complexity of 3 still gives octave 3 the factor 1, because 3 - 2 meets the limit
    // exactly.
    const double f = iterations - static_cast<double>(i - 1) >= 1.0 ? 1.0 : iterations - std::floor(iterations);
    // For that third octave the weight is 0.5 * 0.25 * 0.64 = 0.08. The clamp takes effect from
    // octave 7, where 1.18 - 1.26 would turn negative; later octaves are still drawn, with weight
    // 0.
    return f * falloff * std::max(1.18 - 0.18 * static_cast<double>(i), 0.0);
}

// ---- one-pass noises ---------------------------------------------------------------------------

void ETFractalNoisePlainBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Matched by the shader ID, not by the key. The mapping happens on every write, so the
    // material holds the mapped complexity.
    if (shaderID == F::P_Iterations) value = curve_.Map(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETFractalNoisePlainBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [this] { return "<" + EffectName() + "> 分形杂色：没有输出纹理"; });
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // Copied from "_Anchor" at each draw, so the components follow a vector changed between
    // renders.
    if (writesAnchorComponents_) {
        SetupDoubleValue(F::S_AnchorX, F::P_AnchorX, static_cast<double>(anchor.x));
        SetupDoubleValue(F::S_AnchorY, F::P_AnchorY, static_cast<double>(anchor.y));
    }
    ETEffect::DoBlit(rfi, nrfi, output, mode != 0 ? 1 : 0, ext);
    return ETRenderStatus::Rendered;
}

// ---- noises with integrated evolution ------------------------------------------------------------

void ETFractalNoiseEvolvingBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Iterations) value = curve_.Map(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETFractalNoiseEvolvingBase::SpeedMap ETFractalNoiseEvolvingBase::GetValue() const {
    // Tests for the presence of a table, not its content: an empty one handed over by a parent
    // still hides the keyframes.
    if (cacheSpeed) return *cacheSpeed;
    return FindParamAllKeyFrameValues<double>(F::S_Speed);
}

double ETFractalNoiseEvolvingBase::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    // The table is fetched anew on each call, so a changed parent table or keyframe set reaches
    // the integration.
    return speedTable_.ComputeOneFrameDisplacement(GetValue(), nrfi, TotalFrame(), tpf(), EffectName());
}

std::shared_ptr<ETEffect> ETFractalNoiseEvolvingBase::GetEffect_3_2002_1() {
    return GetOrCreateCacheEffect("3_2002_1", "3_2002_1");
}

void ETFractalNoiseEvolvingBase::SetupEvolution(std::int64_t nrfi) {
    const double displacement = ComputeOneFrameDisplacement(nrfi);
    // The phase acts as a constant shift: a displacement of 30 and a phase of 90 give 120.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, displacement + static_cast<double>(GetMatFloat(F::P_Phase)));
}

ETEffect::RenderTexturePtr ETFractalNoiseEvolvingBase::RenderTextureInput(const char* what) const {
    // The cast yields null both for an unset texture and for one of another kind, so the single
    // assertion covers both; callers rely on the result for size and format.
    auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    ETDebug::Assert(input != nullptr, [this, what] {
        return "<" + EffectName() + "> " + what + "：输入 _InputTex 不是 RenderTexture";
    });
    return input;
}

void ETFractalNoiseEvolvingBase::RunOctaves(double iterations, RenderTexturePtr& accumulation, RenderTexturePtr& target,
                                            const std::function<void(std::int32_t, double)>& beforeDraw,
                                            const std::function<void(const RenderTexturePtr&)>& draw,
                                            const std::function<void(std::int32_t, double)>& afterDraw) {
    // Written as a negated comparison so that NaN returns here too; with <= it would pass and the
    // do loop would draw one octave.
    if (!(iterations > 0.0)) return;
    double falloff = 1.0;
    std::int32_t i = 1;
    do {
        SetupDoubleValue(F::S_Amplitude, F::P_Amplitude, FractalOctaveAmplitude(i, iterations, falloff));
        beforeDraw(i, falloff);
        // The octave reads the previous picture from "_InputTexBottom", so the caller must have
        // bound the accumulation there before the first round.
        draw(target);
        afterDraw(i, falloff);
        // Done before the swap, while target still names the texture just drawn; this makes it the
        // source of the next octave.
        SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, target, "");
        // Incremented before the loop test, which therefore compares with the number of octaves
        // drawn: 2.5 runs three, as 2.5 > 2 holds and 2.5 > 3 does not, and 3.0 also stops after
        // three.
        ++i;
        falloff *= 0.5;
        // Both are references, so the caller's own variables are exchanged and accumulation names
        // the newest picture on return.
        std::swap(accumulation, target);
    } while (iterations > static_cast<double>(i - 1));
}

ETEffect::RenderTexturePtr ETFractalNoiseEvolvingBase::ApplyCurveBrightness(std::int64_t rfi, std::int64_t nrfi,
                                                                            double brightness,
                                                                            const RenderTexturePtr& result,
                                                                            const RenderTexturePtr& spare,
                                                                            bool copyWhenZero, const ExtProducer& ext) {
    // Negative values also go through the curves; only exactly 0 skips them.
    if (brightness != 0.0) {
        const auto curves = GetEffect_3_2002_1();
        curves->SetupAutoCreateInputValue(F::S_InputTexCurveMin, F::P_InputTexCurveMin);
        curves->SetupAutoCreateInputValue(F::S_InputTexCurveMax, F::P_InputTexCurveMax);
        curves->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, result, "");
        curves->SetupDoubleValue(F::S_Intensity, F::P_Intensity, brightness);
        curves->DoBlit(rfi, nrfi, spare, 0, ext);
        // Released only after the child has drawn from it. The caller must not use the passed
        // result again on this path.
        ReleaseTemporary(result);
        return spare;
    }
    if (copyWhenZero) {
        Blit(result, spare);
        ReleaseTemporary(result);
        return spare;
    }
    // Here the spare goes back and the result stays valid, so callers should continue with the
    // returned texture only.
    ReleaseTemporary(spare);
    return result;
}

ETRenderStatus ETFractalNoiseEvolvingBase::RenderOverPictureLattice(std::int64_t rfi, std::int64_t nrfi,
                                                                    const RenderTexturePtr& output, bool withUseAlpha,
                                                                    const ExtProducer& ext) {
    using orvik::gpu::RenderTextureFormat;
    ETDebug::Assert(output != nullptr, [this] { return "<" + EffectName() + "> 分形杂色：没有输出纹理"; });
    // 0 block, 1 linear, 2 soft linear, 3 spline: the lattice pass is 4 + fade (R8) or 8 + fade.
    const std::int32_t fade = ETCheckedPassChoice(*this, "_Fade", GetMatInteger(F::P_Fade), 0, 3);
    // Precedes the lattice pass so that the lattice is drawn with this frame's evolution in the
    // material.
    SetupEvolution(nrfi);
    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const RenderTextureFormat latticeFormat = r8 ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    const auto temporary = [&](std::int32_t w, std::int32_t h, RenderTextureFormat format) {
        return GetTemporary(w, h, 0, format, RenderTextureReadWrite::Default, 1, false);
    };

    // The lattice layer of this evolution from the noise picture.
    // The picture must have been given for this render (the material otherwise holds the shader's
    // default, or the black texture bound when the last render ended).
    const TexturePtr picture = GetMatTexture(F::P_InputTex1);
    ETDebug::Assert(picture != nullptr && BoundInputIDs().count(F::P_InputTex1) != 0,
                    [this] { return "<" + EffectName() + "> 分形杂色：没有噪声图 _InputTex1"; });
    // Changes the filter mode on the supplied picture itself, and it is not restored here.
    picture->setFilterMode(orvik::gpu::FilterMode::Point);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, picture, "");
    const RenderTexturePtr lattice = temporary(picture->width(), picture->height(), latticeFormat);
    // The block type needs hard cell edges, so it samples without blending; the other types let
    // the hardware interpolate between cells.
    lattice->setFilterMode(fade == 0 ? orvik::gpu::FilterMode::Point : orvik::gpu::FilterMode::Bilinear);
    ETEffect::DoBlit(rfi, nrfi, lattice, fade + (r8 ? 4 : 8), ext);

    // Each round draws lattice to half and half back to lattice, so the smoothed picture ends in
    // lattice. The radius grows from 1.5 to 7.5 over the rounds, and the separate texture avoids
    // reading and writing the same one.
    if (fade == 3) {  // spline: five rounds of smoothing along x and y
        const RenderTexturePtr half = temporary(lattice->width(), lattice->height(), lattice->format());
        for (std::int32_t i = 1; i <= 5; ++i) {
            SetupDoubleValue(F::S_Radius, F::P_Radius, 1.5 * i);
            SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, lattice, "");
            ETEffect::DoBlit(rfi, nrfi, half, r8 ? 12 : 14, ext);
            SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, half, "");
            ETEffect::DoBlit(rfi, nrfi, lattice, r8 ? 13 : 15, ext);
        }
        ReleaseTemporary(half);
    }

    // Replaces the noise picture with the lattice drawn from it, so this must follow the lattice
    // pass, which needs the picture in this property.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, lattice, "");
    const RenderTexturePtr input = RenderTextureInput("分形杂色");
    const bool r8Input = input->format() == RenderTextureFormat::R8;
    std::int32_t w = std::min(input->width(), output->width());
    std::int32_t h = std::min(input->height(), output->height());
    // Overrides the smaller-of-both size: a 512 x 512 R8 input with a 1920 x 1080 output is worked
    // on at 1920 x 1080.
    if (withUseAlpha && r8Input) {
        w = output->width();
        h = output->height();
    }
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));

    RenderTexturePtr accumulation = temporary(w, h, withUseAlpha ? lattice->format() : latticeFormat);
    // The octaves build on a copy of the input, which is also the result when the complexity is 0
    // or less.
    Blit(input, accumulation);
    const double iterations = GetMatFloat(F::P_Iterations);
    double scale = GetMatFloat(F::P_Scale);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    SetupVector4Value(F::S_Offset, F::P_Offset, anchor);
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, accumulation, "");
    RenderTexturePtr target = temporary(w, h, accumulation->format());

    double ox = anchor.x, oy = anchor.y;
    RunOctaves(
        iterations, accumulation, target, [](std::int32_t, double) {},
        [&](const RenderTexturePtr& into) { ETEffect::DoBlit(rfi, nrfi, into, r8 ? 2 : 3, ext); },
        [&](std::int32_t, double falloff) {
            // Only the perspective mode moves the offset: an anchor of 0.5 gives 0.5, 1.5, 2.0 and
            // 2.25 for the first four octaves.
            if (GetMatInteger(F::P_Mode) != 0) {
                ox += falloff;
                oy += falloff;
                SetupVector4Value(F::S_Offset, F::P_Offset,
                                  orvik::Vector4(static_cast<float>(ox), static_cast<float>(oy), anchor.z, anchor.w));
            }
            // Runs after the draw, so the first octave uses the original scale; 1.0 then becomes
            // about 0.472 and 0.222. The material keeps the last value.
            scale = scale / 2.12;
            SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
        });
    ReleaseTemporary(lattice);

    // Without copyWhenZero a zero brightness costs no extra blit: the accumulation itself is
    // returned and target is released.
    const RenderTexturePtr result =
        ApplyCurveBrightness(rfi, nrfi, GetMatFloat(F::P_Brightness0), accumulation, target, false, ext);
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, result, "");
    std::int32_t pass = 1;
    // Tested first, so an R8 input on an R8 device takes pass 0 whatever "_UseAlpha" says.
    if (r8Input && r8) pass = 0;
    else if (withUseAlpha && GetMatInteger(F::P_UseAlpha) != 1) pass = 16;
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    ReleaseTemporary(result);
    return ETRenderStatus::Rendered;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_6_5_0_fractalNoiseBase, "<6_5_0>[分形杂色云]", 20220620, FractalCloudPlainSchema(false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_5_1_fractalNoiseTurbulence, "<6_5_1>[分形杂色湍流]", 20220620,
                         FractalTurbulencePlainSchema(1, "6.0"));

}  // namespace ET
