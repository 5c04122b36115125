#pragma once
// What the oriented-offset directional blurs 4_135_4 to 4_135_7 share. Each of them hands its
// shader the rotation by _Angle degrees about the view axis (_Rotation); the shader turns the
// horizontal into that direction and samples along it only.
//   - 4_135_4, 4_135_6 and 4_135_7 run the multi-pass Gaussian schedule of the 4_0 engines in
//     that one direction (ETOrientedGaussDirectionBlur below; only their kernels differ): the
//     0..200 slider maps to iterations and intensity, the work scales with the input's shorter
//     side, the steps ping-pong between the output and one temporary of the input's size.
//   - 4_135_5 runs a box blur through a chain of shrinking temporaries (its own class).
// All four enlarge the layer's canvas (IMdExpandSizeEffect). 4_135_4, 4_135_6 and 4_135_7 are
// declared below; they draw the shader file of 4_135_4 (4_135_6 with its 7-tap kernel,
// ORVIK_ORIENTED_GAUSS).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

namespace oriented_direction_blur {

// The rotation by `degrees` about the view axis (z), no translation, unit scale: it turns the
// horizontal (1, 0) into (cos, sin).
orvik::Matrix4x4 RotationAboutViewAxis(double degrees);

// Steps of the one-direction Gaussian schedule for N iterations on an input whose shorter side
// is s: count = N + trunc((s / 480 - 1) N 0.8) (the product in single precision, x 0.8 in double),
// k = (s / 480) (N / count) in single precision.
struct GaussSchedule {
    std::int32_t count = 0;
    float k = 0.0f;
};
GaussSchedule GaussScheduleFor(std::int32_t iterations, std::int32_t shorterSide);

}  // namespace oriented_direction_blur

class ETOrientedGaussDirectionBlur : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    using IterAndIntensity = ETEffect_4_0_3_guassBlur::IterAndIntensity;

    // _InputTex, _Angle (default 45, 0..360), _Intensity (default 100, a 0..200 slider).
    static ETEffectParamList GetParameters();
    // The slider mapping of the Gaussian wrappers (ETEffect_4_0_3_guassBlur::GetIterAndIntensity).
    static IterAndIntensity GetIterAndIntensity(double value);

    // _Intensity (the slider) becomes this effect's own _Intensity and _Iterations through the
    // slider mapping; every other key is written unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Writes _Rotation, then, unless the mapped intensity and the iterations are both positive,
    // copies _InputTex into output. Otherwise step j (spread k (I j)) draws pass 0 alternately
    // into output and into one temporary of the input's size; an odd count ends with one more
    // step (index count - 1) into output, an even count copies the temporary into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's expandedSize times 1 + 1.5 (v / 200), v the effect's own slider value (before
    // the mapping), each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

ET_EFFECT_VARIANT(ETEffect_4_135_4_directionblur, ETOrientedGaussDirectionBlur);
ET_EFFECT_VARIANT(ETEffect_4_135_6_directionblur, ETOrientedGaussDirectionBlur);
ET_EFFECT_VARIANT(ETEffect_4_135_7_directionblur, ETOrientedGaussDirectionBlur);

}  // namespace ET
