#pragma once
// The glow scan 3_41_0 / 3_41_1: a glowing band that sweeps across the layer. The band's position
// "_Evolution" is the keyframed "_Speed" integrated over the clip's frames (frame n's own step
// included) plus "_Phase"; the band is drawn sharp and, slightly wider, blurred by the dual Kawase
// blur 4_6_8, and both are laid over the layer by screen or add. 3_41_1 draws the bands at half
// size and takes the final pass from "_Type". The shader documents the pass math.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETFrameSpeedTable.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETGlowScanEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // The displacement of frame nrfi: with speed[a] the "_Speed" of frame a (all keyframe values,
    // from the host), d(a) = (speed[0] + ... + speed[a]) tpf for a = 0 .. TotalFrame - 1. The
    // table is rebuilt only when the speeds differ from the last ones (entry by entry) or nrfi is
    // missing from it. A speed missing for a frame of the clip, or an nrfi outside the clip,
    // throws std::out_of_range naming the effect and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // "_Range" not above 0: a plain copy of "_InputTex". Otherwise: smooth the input (4_6_8,
    // "_Smooth", mode 0) into the output and read it as "_InputTex"; "_Evolution" := the
    // displacement + "_Phase"; pass 0 into T2 (the sharp band), "_Range" += "_BlurSize" 1e-5 and
    // pass 0 into T3, T3 blurred by 4_6_8 ("_BlurSize") into T4; with T2, T4 and the input on
    // "_InputTex", "_InputTex1" and "_InputTexBottom" the final pass into the output. T2..T4 are
    // R8 where the device renders R8, else BGRA32. No input: an error naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The cached blur child "4_6_8".
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();

    const std::map<std::int64_t, double>& CachedSpeeds() const { return displacements_.Speeds(); }
    const std::map<std::int64_t, double>& CachedDisplacements() const { return displacements_.Displacements(); }

protected:
    // The bands' temporaries are the input's size (3_41_0) or half of it (3_41_1).
    virtual bool HalfSizeBands() const = 0;
    // The final pass: always 1 (3_41_0), or "_Type" + 1 (3_41_1; a "_Type" outside 0..1 throws
    // std::out_of_range naming it, and the effect draws nothing).
    virtual std::int32_t FinalPass() const = 0;

private:
    ETFrameSpeedTable displacements_;
};

class ETEffect_3_41_0_GlowScan final : public ETGlowScanEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETGlowScanEffect)

protected:
    bool HalfSizeBands() const override { return false; }
    std::int32_t FinalPass() const override { return 1; }
};

class ETEffect_3_41_1_GlowScan final : public ETGlowScanEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETGlowScanEffect)

protected:
    bool HalfSizeBands() const override { return true; }
    std::int32_t FinalPass() const override;
};

namespace glow_scan {
// The schema both keys share.
ETEffectParamList Parameters();
}  // namespace glow_scan

}  // namespace ET
