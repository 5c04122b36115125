#pragma once
// What the deep glows share. 3_27_0, 3_27_1, 3_27_6 and 3_27_10 keep classes of their own; the
// other keys are declared at the end of this header. The classes derive from these bases:
//   - ETDeepGlowBase: the drawing helpers of a render (set a key, draw one pass of the own shader,
//     the step loop of the blur chain, the keys of the composition pass);
//   - ETDeepGlowCountedBase: the versions that keep the iteration count and the three stage
//     indices in fields (`iterations`, `x1`..`x3`) as well as in the material;
//   - ETDeepGlowStepChainBase: the chain with four output-sized working textures, the output
//     serving as the target of each step's first blur pass (3_27_4 and the keys built on it);
//   - ETDeepGlowReducedBase: the chain at 0.67 of the picture's size with every value read back
//     from the material (3_27_5 and the keys built on it).
#include <array>
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowSchedule.h"
#include "platform/math/Color.h"

namespace ET {

namespace deep_glow {

// The schema of the first versions (3_27_0 and 3_27_1), 29 keys.
ETEffectParamList FirstParameters();

// The schema of 3_27_2 to 3_27_5: the 24 keys with the defaults of that version's column (3_27_5
// has the first 21 only). `version` is 2, 3, 4 or 5.
ETEffectParamList LaterParameters(int version);

}  // namespace deep_glow

class ETDeepGlowBase : public ETEffect {
protected:
    // The 21 keys every typed setup of the glows begins with, from _InputTex to _OpacityColor, each
    // through the setup slot of its kind (so the counted keys also reach a version's fields).
    void SetupGlowKeys(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth, std::int32_t _Iterations,
                       double _BlurSize, double _Intensity, std::int32_t _X1, double _Y1, double _Intensity1,
                       std::int32_t _X2, double _Y2, double _Intensity2, std::int32_t _X3, double _Y3,
                       double _Intensity3, double _Ratio, double _AspectAngle, double _Strength, std::int32_t _SetGlowCol,
                       const orvik::Color& _Color, double _OpacityColor);

    // The pass sizes of step i: the first and the second blur pass.
    struct PassSizes {
        double first = 0;
        double second = 0;
    };

    // The textures of a chain: T (the working texture, holding each step's result), the target
    // of each first blur pass and the three stage snapshots S1, S2, S3.
    struct Chain {
        RenderTexturePtr working;
        RenderTexturePtr scratch;
        std::array<RenderTexturePtr, 3> stages;
    };

    TexturePtr Input() const;  // _InputTex; a render without one fails
    void SetTexture(std::int32_t id, const char* key, const TexturePtr& t);
    void SetDouble(std::int32_t id, const char* key, double v);
    // _RatioWtoH = w / h (double).
    void SetRatioWtoH(std::int32_t w, std::int32_t h);
    // The pass sizes of the versions with _Ratio: ratio x s_i and (2 - ratio) x s_i.
    static auto RatioSizes(double ratio, float stepSize) {
        return [ratio, stepSize](std::int32_t i) {
            return PassSizes{deep_glow::FirstPassSize(ratio, i, stepSize),
                             deep_glow::SecondPassSize(ratio, i, stepSize)};
        };
    }
    // One pass of the own shader into target.
    void DrawPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target, std::int32_t pass);
    // A pool texture of w x h: no depth, format Default, default read/write mode, one sample, not
    // cleared.
    RenderTexturePtr Take(std::int32_t w, std::int32_t h);

    // The steps 0 .. count - 1: pass 1 reads T into the scratch target, pass 2 reads the scratch
    // target into T; after step i, T is copied into S3, S2, S1 (in this order) when i is that
    // stage's step (its index clamped to the last step). `sizes(i)` gives the two pass sizes.
    template <class Sizes>
    void RunSteps(std::int64_t rfi, std::int64_t nrfi, const Chain& chain, std::int32_t count,
                  const std::array<std::int32_t, 3>& stageIndex, Sizes sizes) {
        for (std::int32_t i = 0; i < count; ++i) {
            const PassSizes s = sizes(i);
            StepPass(rfi, nrfi, chain.working, s.first, chain.scratch, 1);
            StepPass(rfi, nrfi, chain.scratch, s.second, chain.working, 2);
            for (int k = 2; k >= 0; --k)
                if (i == deep_glow::StageStep(stageIndex[static_cast<size_t>(k)], count))
                    Blit(chain.working, chain.stages[static_cast<size_t>(k)]);
        }
    }

    // The keys of the composition pass, in this order: _InputTexBottom = the input, _InputTexGlow
    // = S3, _InputTex2 = S2, _InputTex1 = S1, _InputTex = T.
    void SetComposeKeys(const TexturePtr& input, const Chain& chain);

private:
    void StepPass(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, double size,
                  const RenderTexturePtr& target, std::int32_t pass);
};

class ETDeepGlowCountedBase : public ETDeepGlowBase {
public:
    // _Iterations, _X1, _X2 and _X3 are also kept in `iterations`, `x1`, `x2`, `x3`; every integer
    // reaches the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    std::int32_t downSample = 1;
    std::int32_t iterations = 8;
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
    std::int32_t x3 = 0;

protected:
    std::array<std::int32_t, 3> StageFields() const { return {x1, x2, x3}; }

    // The chain on five textures of the input's size over downSample (T, U, S1, S2, S3): pass 0
    // into T, each step blurs T through U into T, pass 3 composes into the output. With
    // `scaledStages` the stage indices scale with the count and no step (or no step size) copies
    // the input; otherwise the indices are the fields and no step or a _BlurSize not above 0
    // copies it.
    ETRenderStatus RenderInputSized(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                    bool scaledStages);

    // The first versions' render: the five input-sized textures and pass 0 into T come first;
    // with steps (and a step size) the chain runs with both passes of step i at b' x (i + 1) and
    // pass 3 composes into U, otherwise pass 0 is drawn into U; then `beforeFinish` runs and pass
    // 4 finishes U into the output.
    template <class BeforeFinish>
    ETRenderStatus RenderFirst(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                               BeforeFinish beforeFinish) {
        const Chain chain = RenderFirstChain(rfi, nrfi, output);
        beforeFinish();
        return FinishFirst(rfi, nrfi, output, chain);
    }

private:
    Chain TakeInputSized(const TexturePtr& input);
    void ReleaseChain(const Chain& chain);
    Chain RenderFirstChain(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output);
    ETRenderStatus FinishFirst(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const Chain& chain);
};

class ETDeepGlowStepChainBase : public ETDeepGlowCountedBase {
public:
    // Sets each key of the same name, in this order, through the setup slots (no value converted).
    void SetupParams(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth, std::int32_t _Iterations,
                     double _BlurSize, double _Intensity, std::int32_t _X1, double _Y1, double _Intensity1,
                     std::int32_t _X2, double _Y2, double _Intensity2, std::int32_t _X3, double _Y3,
                     double _Intensity3, double _Ratio, double _AspectAngle, double _Strength, std::int32_t _SetGlowCol,
                     const orvik::Color& _Color, double _OpacityColor, std::int32_t _Requied4Alpha, double _Opacity,
                     const orvik::Color& _BgColor);

    // count and b' from the output's shorter side, the stage indices scaled with the count. No
    // step (or no step size) copies the input. Otherwise four textures of the output's size over
    // downSample: T gets pass 0, each step blurs T through the output into T, the stages are
    // copied out, and pass 3 composes into the output. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETDeepGlowReducedBase : public ETDeepGlowBase {
public:
    // The first 21 keys of ETDeepGlowStepChainBase::SetupParams, in the same order and manner.
    void SetupParams(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth, std::int32_t _Iterations,
                     double _BlurSize, double _Intensity, std::int32_t _X1, double _Y1, double _Intensity1,
                     std::int32_t _X2, double _Y2, double _Intensity2, std::int32_t _X3, double _Y3,
                     double _Intensity3, double _Ratio, double _AspectAngle, double _Strength, std::int32_t _SetGlowCol,
                     const orvik::Color& _Color, double _OpacityColor);

    // The iteration count and the stage indices come from the material. The chain runs on
    // trunc(min(input, output) x 0.67) per axis; _AspectAngle goes to the shader in radians.
    // No step (or no step size) copies the input. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 3_27_2 and 3_27_3: deep glow that splits each step's size between its two blur passes by
// _Ratio on five input-sized textures; a _BlurSize not above 0 or no step copies the input. The
// stage indices scale with the step count in 3_27_3 (kScaledStages), not in 3_27_2.
template <bool kScaledStages>
class ETDeepGlowInputSized : public ETDeepGlowCountedBase {
public:
    // RenderInputSized. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                          const ExtProducer& /*ext*/ = {}) override {
        return RenderInputSized(rfi, nrfi, output, kScaledStages);
    }
};
using ETDeepGlowUnscaledStages = ETDeepGlowInputSized<false>;
using ETDeepGlowScaledStages = ETDeepGlowInputSized<true>;

ET_EFFECT_VARIANT(ETEffect_3_27_2_deepGlow, ETDeepGlowUnscaledStages);
ET_EFFECT_VARIANT(ETEffect_3_27_3_deepGlow, ETDeepGlowScaledStages);
// The chain with four working textures: each step's first blur pass draws into the output, which
// the composition overwrites at the end. One shader, that of 3_27_4, blurring each pass as wide as
// 7 binomial taps; 3_27_8 as 5 binomial taps, 3_27_9 with the pairs of those 5 taps read at their
// centres (ORVIK_DEEP_GLOW_BLUR); each in 3 linear-filtered reads.
ET_EFFECT_VARIANT(ETEffect_3_27_4_deepGlow, ETDeepGlowStepChainBase);
ET_EFFECT_VARIANT(ETEffect_3_27_8_deepGlow, ETDeepGlowStepChainBase);
ET_EFFECT_VARIANT(ETEffect_3_27_9_deepGlow, ETDeepGlowStepChainBase);
// The chain at 0.67 of the picture's size, every value read back from the material (21 keys, no
// alpha treatment or opacity); 3_27_7's shader takes the glow source over each working pixel's
// footprint (3_27_10 draws with it too).
ET_EFFECT_VARIANT(ETEffect_3_27_5_deepGlow, ETDeepGlowReducedBase);
ET_EFFECT_VARIANT(ETEffect_3_27_7_deepGlow, ETDeepGlowReducedBase);

}  // namespace ET
