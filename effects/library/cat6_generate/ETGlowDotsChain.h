#pragma once
// The glow chain of the dot generators (circle tails, rotating dots): the dots of pass 0 in a
// temporary R, the glow source of pass 1 (read from R), the fast glow 3_77_0 of that source
// (colour white, threshold 1), its black made transparent by the unmultiply 2_3_0 and laid over
// the dots with the normal blend (2_999_0 mode 0, use-alpha 1). With the blend mode 999
// ("transparent") that is the result; with any other mode the same blend instance lays it over
// the layer's input with that mode. Two output-sized temporaries, released within the render.
#include <cstdint>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

// What the chain reads from the material before anything is written.
struct ETGlowDotsInputs {
    ETEffect::TexturePtr input;         // _InputTex
    std::int32_t blendMode = 0;  // _BlendMode (999: the dots and their glow alone)
    double glowIntensity = 0;   // _Intensity
    double glowStrength = 0;    // _Strength (the glow's range)
};

template <class Base>
class ETGlowDotsChain : public Base {
public:
    using Base::Base;

    static constexpr std::int32_t kTransparentMode = 999;

protected:
    ETGlowDotsInputs ReadGlowDotsInputs() const;
    // The chain above into output; returns Rendered. The temporaries go back to the pool, also
    // when a child fails.
    ETRenderStatus RenderGlowDots(std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                  const ETEffect::ExtProducer& ext, const ETGlowDotsInputs& in);

private:
    void RunGlow(std::int64_t rfi, std::int64_t nrfi, const ETEffect::TexturePtr& source,
                 const ETEffect::RenderTexturePtr& target, const ETEffect::ExtProducer& ext,
                 const ETGlowDotsInputs& in);
    void RunUnMult(std::int64_t rfi, std::int64_t nrfi, const ETEffect::TexturePtr& source,
                   const ETEffect::RenderTexturePtr& target, const ETEffect::ExtProducer& ext);
};

extern template class ETGlowDotsChain<ETGeneratorEffect>;
extern template class ETGlowDotsChain<ETSpeedGeneratorEffect>;

}  // namespace ET
