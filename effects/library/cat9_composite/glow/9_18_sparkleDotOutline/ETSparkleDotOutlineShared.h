#pragma once
// What the three sparkle-dot outline looks (9_18_0, 9_18_1, 9_18_2, "闪点描边") share: the
// schema, the values read from the look's material at the start of a render, the twinkle seed,
// the settings handed to each child, and the look's own final pass (the glow laid over the layer).
// The three chains are in the classes' own files.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETLookupEdgeSingleChannel;
class ETEffect_4_74_7_lookupEdge;
class ETMxPixelateClockwise;
class ETEffect_2_999_0_blend;
class ETEffect_3_11_0_aeTritone;
class ETDeepGlowStepChainBase;
class ETEffect_3_27_10_deepGlow;
class ETEffect_3_27_4_deepGlow;

namespace sparkle_dot_outline {

// The schema of every version, in order.
ETEffectParamList Parameters();

// The dissolve seed of frame n of a clip of N frames at fps frames per second:
// ValueLerp(n, 0, N, 0, speed x (N / fps)), the product in single precision, truncated toward zero
// to a 32-bit integer. 0 when N is 0. A value outside the 32-bit range (or no number, as with an
// fps of 0) throws orvik::NumberOverflowError naming it.
double TwinkleSeed(std::int64_t n, std::int64_t N, std::int32_t fps, double speed);

}  // namespace sparkle_dot_outline

// The render of every version: every child renders pass 0 with the caller's frame indices and
// ext. It returns Rendered whatever the children and the own pass return; a child that cannot be
// created, or a cached child of another class (std::bad_cast), fails the render. An "_EdgeShape"
// outside 0..4 (the pixelate's passes) and a twinkle seed outside the 32-bit range fail it before
// anything is drawn or taken.
class ETSparkleDotOutlineLook : public ETEffect {
public:
    using ETEffect::ETEffect;

    // Every version: sparkle_dot_outline::Parameters().
    static ETEffectParamList GetParameters();

    // The children every version has, each cached under its key and cast to its class.
    std::shared_ptr<ETEffect_4_74_7_lookupEdge> Effect_4_74_7_查找边缘();
    std::shared_ptr<ETEffect_2_999_0_blend> Effect_2_999_0_混合模式();
    std::shared_ptr<ETEffect_3_11_0_aeTritone> Effect_3_11_0_三色调();

protected:
    // The look's values as a render reads them from its material.
    struct Values {
        TexturePtr input;
        float intensityBlur = 0;
        std::int32_t size = 0;
        std::int32_t edgeShape = 0;
        orvik::Vector4 offset;
        std::int32_t angle = 0;
        orvik::Color highlight, midtone, shadow;
        float blurSize = 0;
        float strength = 0;
        float opacityBottom = 0;
        float speed = 0;
        float opacity = 0;
    };
    Values ReadValues() const;
    // The seed of the current frame for the values' speed.
    double CurrentSeed(const Values& v) const;

    // A temporary of the output's size (depth 0, default format and read/write, one sample, not
    // cleared).
    RenderTexturePtr OutputSizedTemporary(const RenderTexturePtr& output);

    // Find edges of the layer: threshold 1, inverted (type 1), mode 0, opacity 0, smoothed by
    // intensityBlur (the look's for the thin line, 5.5 for the soft one).
    static void SetupEdges(ETLookupEdgeSingleChannel& edges, const TexturePtr& input, double intensityBlur);
    static constexpr double kSoftEdgeBlur = 5.5;
    // The cell shape picks the pixelate's pass: a shape it has no pass for (outside 0..4) throws
    // with the pixelate's own message, before anything is drawn or taken.
    static void CheckEdgeShape(const ETMxPixelateClockwise& pixelate, const Values& v);
    // Pixelate: the look's size, offset, angle and shape, stretch (1, 1, 0, 0), pattern 1.
    static void SetupPixelate(ETMxPixelateClockwise& pixelate, const TexturePtr& input, const Values& v);
    // Block dissolve: strength 0.7, size 0.18, stretch (19.8, 19.8, 0, 0), the seed, fade 0,
    // offset 0, feather 0.03.
    template <class Dissolve>
    static void SetupDissolve(Dissolve& dissolve, const TexturePtr& input, double seed) {
        dissolve.SetupParams(input, 0.7, 0.18, orvik::Vector4(19.8f, 19.8f, 0.0f, 0.0f), seed, 0,
                             orvik::Vector4(0, 0, 0, 0), 0.03);
    }
    // Normal blend with alpha (mode 0, use-alpha 1) of top over bottom at the look's opacity.
    static void SetupBlend(ETEffect_2_999_0_blend& blend, const TexturePtr& top, const TexturePtr& bottom,
                           const Values& v);
    // Tritone in the look's three colours, none of the input mixed back.
    static void SetupTritone(ETEffect_3_11_0_aeTritone& tritone, const TexturePtr& input, const Values& v);
    // The deep glow 3_27_4 of 9_18_0 and 9_18_1, and the lighter 3_27_10 of 9_18_2.
    static void SetupGlow(ETDeepGlowStepChainBase& glow, const TexturePtr& input, const Values& v);
    static void SetupLightGlow(ETEffect_3_27_10_deepGlow& glow, const TexturePtr& input, const Values& v);

    // The step after the twinkle: B blended over A into the output, then the tritone of the output
    // into toneTarget (each child pass 0).
    void BlendThenTone(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& b, const RenderTexturePtr& a,
                       const RenderTexturePtr& output, const RenderTexturePtr& toneTarget, const Values& v,
                       const ExtProducer& ext);

    // The inputs of the own final pass on this look: "_InputTexTop", "_InputTexBottom" (texture
    // setter, empty name) and "_OpacityBottom".
    void SetupFinalPass(const TexturePtr& top, const TexturePtr& bottom, double opacityBottom);
    // The own pass 0 into output.
    void RenderFinalPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext);
};

// What 9_18_0 and 9_18_1 share beyond that: the deep glow 3_27_4, the inputs of the own final
// pass as a setter, and their last steps.
class ETSparkleDotOutlineDeepGlowLook : public ETSparkleDotOutlineLook {
public:
    using ETSparkleDotOutlineLook::ETSparkleDotOutlineLook;

    // The own final pass's inputs: the two textures (empty name) and "_OpacityBottom".
    void SetupParams(const TexturePtr& _InputTexTop, const TexturePtr& _InputTexBottom, double _OpacityBottom);

    std::shared_ptr<ETEffect_3_27_4_deepGlow> Effect_3_27_4_深度发光();

protected:
    // The last steps: blend B over A -> output; tritone output -> C; glow C -> B; own pass (B over
    // the layer) -> output; C, A and B released.
    void GlowOverTheLayer(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& a, const RenderTexturePtr& b,
                          const RenderTexturePtr& c, const RenderTexturePtr& output, const Values& v,
                          const ExtProducer& ext);
};

}  // namespace ET
