#pragma once
// The light sweep 3_7: a band of light placed by an anchor and a direction, with a shape, width,
// edge and colour, received by the picture in one of three ways (Add, Composite, Cutout).
//   3_7_0  the band's mask at the input's size in R8, its edge softened by the dual Kawase 4_6_4;
//   3_7_1  at the output's size, shape pass by "_Type", final pass by "_Fusion", the mask in R8
//          where the device renders it, softened by the dual Kawase 4_6_7;
//   3_7_2  3_7_1 with the mask at half the output's size.
// Parents (the composite looks) set the parameters by key through the typed setters below.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Vector.h"

namespace ET {

namespace light_sweep {
// The schema all three versions share.
ETEffectParamList Parameters();
}  // namespace light_sweep

class ETLightSweepEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // "_Direction" is stored negated; other keys as given.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Intensity", "_Width" and "_EdgeShape" are stored times 0.01, "_EdgeThin" times 0.05
    // (keys compared as texts); other keys as given.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The vector (0, -anchor.y) turned by `angle` degrees (θ = angle × 0.017453292 in float):
    // (anchor.y sin θ, -anchor.y cos θ). The anchor's x is not used.
    static orvik::Vector2 GenerateAnchorVector(const orvik::Vector2& anchor, std::int32_t angle);

protected:
    // Rewrites "_Anchor" (a) for a w × h picture: (a.x, a.y / (w / h), v.x, v.y) with
    // v = GenerateAnchorVector(a, "_Direction"), the quotient w / h in float.
    void WriteAnchor(std::int32_t w, std::int32_t h);

    // The blur child (cached under its key) blurs input into output: "_InputTex", "_BlurSize" and
    // "_Iterations" through its typed setters, then its draw; returns the child's status.
    ETRenderStatus dualKawaseRender(const std::string& blurKey, std::int64_t rfi, std::int64_t nrfi,
                                    const TexturePtr& input, const RenderTexturePtr& output, double blurSize,
                                    std::int32_t blurIterations, const ExtProducer& ext);

    // 3_7_1 and 3_7_2: "_Type" and "_Fusion" checked to be 0..2 (else an error naming the value,
    // nothing drawn), the anchor for the output's size, the shape pass "_Type" into a mask of
    // maskW × maskH (R8 where the device renders R8, else RGBA8), its blur by 4_6_7 (size
    // "_EdgeThin" × 2, 3 iterations), "_Position2" from "_EdgeThin", then pass 3 + "_Fusion" into
    // the output, whose status is the result.
    ETRenderStatus DrawAtMaskSize(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  std::int32_t maskW, std::int32_t maskH, const ExtProducer& ext);
};

ET_EFFECT_DRAWING_VARIANT(ETEffect_3_7_0_aeLightSweep, ETLightSweepEffect);
ET_EFFECT_DRAWING_VARIANT(ETEffect_3_7_1_aeLightSweep, ETLightSweepEffect);
ET_EFFECT_DRAWING_VARIANT(ETEffect_3_7_2_aeLightSweep, ETLightSweepEffect);

}  // namespace ET
