#pragma once
// The colour emboss versions 4_116_0 … 4_116_4: the schema of the plain versions, and the strobe
// versions' drive of their plain child with a height and an angle drawn per frame.
//   - 4_116_0, 4_116_2: a coloured relief, each colour channel embossed from its values one pixel
//     back and one forward along "_Rotation", one pass of the shader of 4_116_0;
//   - 4_116_4: the same on premultiplied alpha (that shader with ORVIK_EMBOSS_PREMULTIPLIED);
//   - 4_116_1, 4_116_3: strobe versions drawing their child 4_116_0 / 4_116_2 (ETEmbossStrobe).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

namespace emboss {

// _InputTex, _Height (slider -15..15), _Contrast (0..2), _Rotation (0..360), _Intensity (0..1).
void AddColorEmbossRows(ETEffectParamList& list);
// _InputTex, _Contrast, _Intensity (no styles).
void AddStrobeRows(ETEffectParamList& list);

// The seed's value as a 32-bit integer: truncated toward zero and taken modulo 2^32 (two's
// complement); a value that is not finite, or too large to truncate, gives 0.
std::int32_t SeedFromValue(double s);

// The height in 0..110 and the angle, an integer in -180..179, drawn in this order from the
// platform's generator seeded with `seed`.
struct StrobeDraw {
    float height = 0;
    std::int32_t rotation = 0;
};
StrobeDraw DrawStrobe(std::int32_t seed);

// Steps 1, 3 to 5 of a strobe version: reads _InputTex, _Contrast and _Intensity from `parent`,
// writes them with the drawn height and angle to its child `childKey` through the child's setters
// and returns the child's pass 0 into output.
ETRenderStatus RenderStrobe(ETEffect& parent, const std::string& childKey, std::int32_t seed, std::int64_t rfi,
                            std::int64_t nrfi, const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext);

// The schema of 4_116_0, 4_116_2 and 4_116_4.
ETEffectParamList ColorParameters();
// The schema of 4_116_1 and 4_116_3.
ETEffectParamList StrobeParameters();

}  // namespace emboss

ET_EFFECT_VARIANT(ETEffect_4_116_0_embossColor, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_116_2_embossColor, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_116_4_embossColor, ETEffect);

// A strobe version: draws its child ChildKey() with a pseudo-random height (0..110) and angle
// (-180..179) seeded from the render time in 1/30 s steps (StrobeSeed).
class ETEmbossStrobe : public ETEffect {
public:
    // The seed of the current frame context (0 without a frame rate, FPS below 1).
    virtual std::int32_t StrobeSeed() const = 0;
    // Passes "_InputTex", "_Contrast", "_Intensity" and the drawn "_Height" and "_Rotation" to the
    // child and returns the child's pass 0 into output. passIndex is ignored.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    virtual const char* ChildKey() const = 0;
};

// Child 4_116_0; seed (|tpf x (ClipEndIndex - ClipStartIndex)| + (RFI / FPS - tpf x ClipStartIndex)) x 30.
class ETEffect_4_116_1_embossColor2 final : public ETEmbossStrobe {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    std::int32_t StrobeSeed() const override;

protected:
    const char* ChildKey() const override { return "4_116_0"; }
};

// Child 4_116_2; seed (|tpf x TotalFrame| + CurrentFrame / FPS (an integer division)) x 30.
class ETEffect_4_116_3_embossColor2 final : public ETEmbossStrobe {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    std::int32_t StrobeSeed() const override;

protected:
    const char* ChildKey() const override { return "4_116_2"; }
};

}  // namespace ET
