#pragma once
// Deep glow on a working size taken from the diagonal of the picture's aspect: the blur chain runs
// at 0.66 / getScaleRatio(input width / output height) of the smaller of input and output, and
// each stage step writes straight into a texture of its own (steps at the same index share one),
// so no stage is copied. The schema and the setters are those of 3_27_5; every value is read back
// from the material at render time.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

// The setters (SetupParams of 21 keys, the base SetupIntegerValue) are those of the reduced base;
// the render is its own.
class ETEffect_3_27_10_deepGlow final : public ETDeepGlowReducedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // max(L, L / r) with L = sqrt(r * r + 1), in single precision.
    static float getScaleRatio(float r);

    // A step count or step size not above 0 copies "_InputTex". Otherwise: pass 0 into T; for
    // each step pass 1 (source -> U) and pass 2 (U -> target), where the target is the step's
    // stage texture or T and the source the previous step's stage texture or T; pass 3 into the
    // output. Leaves "_AspectAngle" in radians. Fails without an "_InputTex" texture.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
