#pragma once
// What the four glows 3_75_0 to 3_75_3 share: their fields, typed setters and render. The bright
// parts of the input (a glow threshold child) are blurred by a Gaussian child, scaled by the colour
// intensity child 3_74_0 and, unless "_BlendMode" is -1, laid over the input by the blend child
// 2_999_0. The versions differ only in the child keys, the size of the temporaries, whether the
// colour intensity gets "_SmoothIntensity", and 3_75_3's schema and canvas capability.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Color.h"

namespace ET {

namespace glow {

// The schema of 3_75_0, 3_75_1 and 3_75_2; `sliders` gives 3_75_3's (slider styles, "_BlendMode"
// default 20 and its longer label).
ETEffectParamList Parameters(bool sliders);

}  // namespace glow

class ETGlowBase : public ETEffect {
public:
    // Each first lets the base write the material, then reads the value back into its field, so
    // a field holds what the material holds (doubles at float precision): doubles "_Radius",
    // "_Intensity", "_Threshold", "_MidPoint"; integers "_GlowColors", "_Iterations", "_Mode",
    // "_BlendMode"; colours "_ColorA", "_ColorB". Other keys only reach the base. The host's
    // per-frame parameter application comes through these, so the fields follow keyframes.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;

    // Threshold child into t1 (its values from the fields, the input bound); unless radius is
    // exactly 0, the Gaussian ("_Mode" 2, "_Intensity" = radius) from t1 into t2; the colour
    // intensity ("_Intensity" = intensity) from the last of them into the output when blendMode
    // is -1, else into t3, and the blend ("_Mode" = blendMode, "_Opacity" 1, t3 on top, the input
    // at the bottom) into the output. t1, t2, t3: output size times TemporaryScale, Default
    // format, returned also when a child fails. `iterations` takes no part.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double radius = 0.0;
    double intensity = 0.0;
    double threshold = 0.0;
    double midPoint = 0.0;
    orvik::Color colorA{0, 0, 0, 0};
    orvik::Color colorB{0, 0, 0, 0};
    std::int32_t iterations = 0;
    std::int32_t glowColors = 0;
    std::int32_t mode = 0;
    std::int32_t blendMode = 0;

protected:
    virtual const char* ThresholdKey() const { return "3_34_0"; }
    virtual const char* GaussKey() const = 0;
    // The factor of the temporaries' size (each side truncated to an integer).
    virtual double TemporaryScale(std::int32_t /*width*/, std::int32_t /*height*/) const { return 1.0; }
    // Called on the colour-intensity child before its "_Intensity" is set.
    virtual void BeforeIntensity(ETEffect& /*colorIntensity*/) {}
};

// 3_75_0 and 3_75_1: the glow with the threshold 3_34_0 and full-size temporaries, the Gaussian
// 4_0_1 (3_75_0) or 4_0_3 (no dark edges, 3_75_1). They draw nothing of their own. 3_75_2 and
// 3_75_3 have classes of their own (ETEffect_3_75_2_glow.h, ETEffect_3_75_3_glow.h).
class ETGlowGauss401 : public ETGlowBase {
public:
    using ETGlowBase::ETGlowBase;

protected:
    const char* GaussKey() const override { return "4_0_1"; }
};

class ETGlowGauss403 : public ETGlowBase {
public:
    using ETGlowBase::ETGlowBase;

protected:
    const char* GaussKey() const override { return "4_0_3"; }
};

ET_EFFECT_VARIANT(ETEffect_3_75_0_glow, ETGlowGauss401);
ET_EFFECT_VARIANT(ETEffect_3_75_1_glow, ETGlowGauss403);

}  // namespace ET
