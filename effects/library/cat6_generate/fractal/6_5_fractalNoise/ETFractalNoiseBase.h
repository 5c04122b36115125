#pragma once
// The shared parts of the fractal noise generators.
//
// ETFractalNoisePlainBase: the one-pass noises. "_Iterations" passes through the complexity curve
// (ETFractalComplexityCurve); DoBlit writes "_RatioWtoH" (output width / height) and, unless the
// shader takes the anchor as a vector, "_AnchorX" / "_AnchorY" from "_Anchor", and draws pass 1
// for a non-zero "_Mode", pass 0 otherwise.
//
// ETFractalNoiseEvolvingBase: the noises whose evolution follows a keyframed speed. The speed
// table is a parent's (SetupParams) or the effect's own "_Speed" keyframes; it is integrated
// with the frame's own speed included (ETFrameSpeedTable) and "_Evolution" = that displacement +
// "_Phase". The brightness through tone curves is the child "3_2002_1", made on first use. It
// also holds the octave loop of the lattice versions: the octave weights, the ping-pong between
// the accumulation and the target, and the curve-brightness step.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETFrameSpeedTable.h"
#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"

namespace ET {

// The weight of octave i (from 1) of a complexity of `iterations` octaves, `falloff` being the
// halving factor of that octave (0.5^(i-1)): 1 for the first, then f * falloff * max(1.18 - 0.18 i,
// 0), f = 1 for a whole octave and the fractional part of `iterations` for a last, partial one.
double FractalOctaveAmplitude(std::int32_t i, double iterations, double falloff);

class ETFractalNoisePlainBase : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETFractalComplexityCurve& ComplexityCurve() { return curve_; }

protected:
    explicit ETFractalNoisePlainBase(bool writesAnchorComponents) : writesAnchorComponents_(writesAnchorComponents) {}

private:
    bool writesAnchorComponents_;
    ETFractalComplexityCurve curve_;
};

// The plain noises that write the anchor's components (the noise children of the roughen-edges,
// turbulent displacement and saber effects): one pass of their shader, pass 1 the perspective
// variant; the complexity passes through the complexity curve.
class ETFractalNoiseChildBase : public ETFractalNoisePlainBase {
public:
    ETFractalNoiseChildBase() : ETFractalNoisePlainBase(true) {}
};

// Fractal cloud noise.
ET_EFFECT_VARIANT(ETEffect_6_5_0_fractalNoiseBase, ETFractalNoiseChildBase);
// Fractal turbulence noise.
ET_EFFECT_VARIANT(ETEffect_6_5_1_fractalNoiseTurbulence, ETFractalNoiseChildBase);

class ETFractalNoiseEvolvingBase : public ETEffect {
public:
    using SpeedMap = ETFrameSpeedTable::SpeedMap;

    // "_Iterations" through the complexity curve; every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The parent's speed table when one was handed over, else the "_Speed" keyframes.
    SpeedMap GetValue() const;
    // The integrated speed at frame nrfi (frame nrfi's own speed included).
    double ComputeOneFrameDisplacement(std::int64_t nrfi);
    // The tone-curve brightness child, created on first use.
    std::shared_ptr<ETEffect> GetEffect_3_2002_1();

    const std::optional<SpeedMap>& CacheSpeed() const { return cacheSpeed; }
    const ETFrameSpeedTable& SpeedTable() const { return speedTable_; }

protected:
    ETFractalNoiseEvolvingBase() = default;

    void StoreSpeed(std::optional<SpeedMap> speed) { cacheSpeed = std::move(speed); }
    // Writes "_Evolution" = the displacement of frame nrfi + the material's "_Phase".
    void SetupEvolution(std::int64_t nrfi);

    // The layer input as a render texture; fails the render otherwise.
    RenderTexturePtr RenderTextureInput(const char* what) const;

    // Runs the octaves i = 1, 2, ... while iterations > i - 1, from the accumulation `accumulation`
    // into `target`: "_Amplitude" is written, then `beforeDraw(i, falloff)` sets the octave's other
    // properties, `draw(target)` draws it and `afterDraw(i, falloff)` moves on (falloff = 0.5^(i-1));
    // then "_InputTexBottom" = the target and the two swap. Nothing runs for iterations <= 0.
    // Afterwards `accumulation` holds the result and `target` is the spare texture.
    void RunOctaves(double iterations, RenderTexturePtr& accumulation, RenderTexturePtr& target,
                    const std::function<void(std::int32_t, double)>& beforeDraw,
                    const std::function<void(const RenderTexturePtr&)>& draw,
                    const std::function<void(std::int32_t, double)>& afterDraw);

    // When brightness is not 0 the child "3_2002_1" draws `result` at that intensity into `spare`,
    // `result` is released and `spare` becomes the result; otherwise, with copyWhenZero, `result`
    // is copied into `spare`, released, and `spare` becomes the result, or without it `spare` is
    // released. Returns the result.
    RenderTexturePtr ApplyCurveBrightness(std::int64_t rfi, std::int64_t nrfi, double brightness,
                                          const RenderTexturePtr& result, const RenderTexturePtr& spare,
                                          bool copyWhenZero, const ExtProducer& ext);

    // The render over the lattice of a noise picture ("_InputTex1"), shared by the cloud noises
    // that take one; withUseAlpha selects the variant that sizes the octaves of a single-channel
    // input at the output and finishes opaque (pass 16) unless "_UseAlpha" is 1.
    ETRenderStatus RenderOverPictureLattice(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            bool withUseAlpha, const ExtProducer& ext);

private:
    ETFractalComplexityCurve curve_;
    std::optional<SpeedMap> cacheSpeed;
    ETFrameSpeedTable speedTable_;
};

}  // namespace ET
