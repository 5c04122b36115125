#pragma once
// The charged edge family 3_30: an electrified edge around the content of the picture, a sharp
// core line and a wider glow, both wobbled by a fractal noise (the shaders document the math).
//
// The picture's content is dilated by "_Distance", blurred ("_Radius", "_Iterations") and turned
// into an edge band (pass 0); the band is dilated or eroded by "_Size" and blurred four times (the
// glow blurs A to D); two noises (core and glow) are drawn over the input; pass 1 composes the
// result.
//
// ETSaberClassic is 3_30_0 to 3_30_3: it keeps the applied values in fields (its setters) and runs
// the children by key. 3_30_0 to 3_30_2 work at the input's size in six colour temporaries;
// 3_30_3 works single-channel at half size above 480 pixels. 3_30_4 (its own header) reads
// everything from the material.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET::saber {

// The schema of 3_30_0, 3_30_1 and 3_30_2.
ETEffectParamList ClassicParameters();
// 3_30_3: the classic schema without the texture slots that only the render binds.
ETEffectParamList LeanParameters();
// 3_30_4.
ETEffectParamList ReworkedParameters();

// The four glow blurs: radius and pass count of each.
struct GlowBlurs {
    std::array<double, 4> radius{};
    std::array<std::int32_t, 4> count{};
};

// The glow-size adaptation of 3_30_0 to 3_30_3 in double precision, r the "GlowSizeMultiplier":
// radii A to C times r, D times (r x 0.3); only when r < 1, a blur whose new radius is below 1 runs
// max(ceil(r x count), 1) passes.
GlowBlurs AdaptGlow(double r, const GlowBlurs& given);
// The same for 3_30_4 from the material's floats: A to C as float products, D as the float product
// r x D times 0.3 in double; the reduced counts computed in single precision.
GlowBlurs AdaptGlowSingle(float r, const std::array<float, 4>& radius, const std::array<std::int32_t, 4>& count);

// 3_30_3: the output's size when its longer side is below 481, else half of it (truncated).
orvik::Vector2Int HalvedWorkingSize(std::int32_t w, std::int32_t h);

// 3_30_4: from W x H (the smaller of output and input per side), k = 480 / max(W, H) held to
// [0.5, 1] and s = k mapped from [0.25, 1] onto [0.5, 1]; the working size is trunc(s W) x trunc(s H).
struct SmoothWorkingSize {
    double scale = 1.0;
    orvik::Vector2Int size;
};
SmoothWorkingSize SmoothWorking(std::int32_t W, std::int32_t H);

// The canvas of the expanding versions: base x (n x 0.25 + 1) in single precision, rounded up.
orvik::Vector2Int ExpandedCanvas(const orvik::Vector2Int& base, std::int32_t iterations0);

}  // namespace ET::saber

namespace ET {

class ETSaberClassic : public ETEffect {
public:
    // "_Size", "_Distance", "_Iterations", "_Iterations0" … "_Iterations3", "_Invert" and "_Type"
    // into their fields; every key also reaches the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Ratio", "_Radius", "_RadiusA" … "_RadiusD" and the two noises' values into their fields;
    // every key also reaches the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The render at the input's size in six colour temporaries taken at the start (the pass index
    // is ignored). No texture under "_InputTex": an error naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The values last applied (a render reads them and never writes them back).
    std::int32_t downSample = 1;
    std::int32_t distance = 0, edgesize = 0, iterations = 0;
    std::int32_t iterations0 = 0, iterations1 = 0, iterations2 = 0, iterations3 = 0;
    double radiusRatio = 0.0, radius = 0.0;
    double radius0 = 0.0, radius1 = 0.0, radius2 = 0.0, radius3 = 0.0;
    std::int32_t invertC = 0;
    double contrastC = 0.0, brightnessC = 0.0, rotationC = 0.0, scaleC = 0.0, complexC = 0.0, evolutionC = 0.0;
    std::int32_t invertG = 0;
    double contrastG = 0.0, brightnessG = 0.0, rotationG = 0.0, scaleG = 0.0, complexG = 0.0, evolutionG = 0.0;

protected:
    // The children's keys: 1_7_2, 4_6_2 and 6_5_1 unless a version says otherwise.
    virtual const char* DilateKey() const { return "1_7_2"; }
    virtual const char* BlurKey() const { return "4_6_2"; }

    std::shared_ptr<ETEffect> dilateEffect() { return GetOrCreateCacheEffect(DilateKey()); }
    std::shared_ptr<ETEffect> blurEffect() { return GetOrCreateCacheEffect(BlurKey()); }
    std::shared_ptr<ETEffect> noiseEffect() { return GetOrCreateCacheEffect("6_5_1"); }

    // The children's draws (frame indices -1, pass 0, no debug callback).
    void dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t intensity);
    void blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize,
                    std::int32_t blurIterations, std::int32_t blurDownSampleScale);
    void noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t invert, double contrast,
                     double brightness, double rotation, double scale, const orvik::Vector4& anchor, double complex,
                     double evolution);

    // The four glow blurs after the adaptation to "_Ratio" (locals of the render).
    saber::GlowBlurs AdaptedGlow() const;
    // The input bound to "_InputTex" (RequireInput of the category); none fails naming the key.
    TexturePtr RequireInput() const;
    // The seven bindings of the last pass: the input, the first blur, the three glow blurs and the
    // two noises.
    void BindComposite(const TexturePtr& input, const std::array<RenderTexturePtr, 4>& blurs,
                       const RenderTexturePtr& coreNoise, const RenderTexturePtr& glowNoise);
};

// 3_30_0, and 3_30_1 which also hands the shader the output's aspect ratio ("_RatioWtoH").
ET_EFFECT_VARIANT(ETEffect_3_30_0_saber, ETSaberClassic);
ET_EFFECT_DRAWING_VARIANT(ETEffect_3_30_1_saber, ETSaberClassic);

// 3_30_2: 3_30_0 on a canvas grown with "_Iterations0" (from the layer's unexpanded size).
class ETEffect_3_30_2_saber final : public ETSaberClassic, public Modrel::IMdExpandSizeEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETSaberClassic)

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x ("_Iterations0" x 0.25 + 1), rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

// 3_30_3: the lean render. Works at HalvedWorkingSize of the output in R8 temporaries taken at
// their first use, starts with pass 2 (the content, single-channel) and runs 1_7_4 and 4_6_4.
class ETEffect_3_30_3_saber final : public ETSaberClassic, public Modrel::IMdExpandSizeEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETSaberClassic)

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x ("_Iterations0" x 0.25 + 1), rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    const char* DilateKey() const override { return "1_7_4"; }
    const char* BlurKey() const override { return "4_6_4"; }
};

}  // namespace ET
