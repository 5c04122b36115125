#pragma once
// What the keys of this family do alike, besides the pass schedule of ETGuassBlurEngine.h. Every
// key keeps a class of its own (the factory binds each by name); two kinds of them share a base:
//   - the 0..200 slider wrappers 4_0_1, 4_0_3 and 4_0_8, which turn the slider into the
//     iterations and intensity of an engine child (ETEffect_4_0_3_guassBlur::GetIterAndIntensity)
//     and hand the mode and every texture to it;
//   - the engines with a radius factor, 4_0_2 and 4_0_7, which differ only in their kernel (the
//     shader) and in the size of their temporaries.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

namespace guass_blur {

// The schema of the slider wrappers (4_0_1, 4_0_3, 4_0_6, 4_0_8): _InputTex, _Mode (0 横, 1 竖,
// 2 横竖, default 2) and _Intensity (default 100, a 0..200 slider).
ETEffectParamList SliderParameters();

}  // namespace guass_blur

class ETGuassBlurSliderWrapper : public ETEffect {
public:
    // _Intensity (a 0..200 slider) becomes the engine's _Intensity and _Iterations through
    // ETEffect_4_0_3_guassBlur::GetIterAndIntensity; other doubles stay on this material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Mode goes to the engine; other integers stay on this material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // Every texture goes to the engine unchanged.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

protected:
    // The engine the slider drives.
    virtual std::shared_ptr<ETEffect> SliderEngine() = 0;
};

class ETGuassBlurRadiusEngine : public ETEffect {
public:
    // _InputTex, _Mode, _Intensity (0..1), _Iterations (default 5), _Radius (default 1, 0..15),
    // _BlurImageSize.
    static ETEffectParamList GetParameters();

    // Values come from the effect's own material. Iterations, intensity or radius not above zero
    // copy the input (with the blit debug hook); a mode outside 0..2 copies it plainly.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Writes, in this order, _InputTex, _Mode, _Intensity, _Iterations, _Radius and
    // _BlurImageSize through the effect's own setup slots.
    void SetupParams(const TexturePtr& input, std::int32_t mode, double intensity, std::int32_t iterations, double radius,
                     std::int32_t blurImageSize);

protected:
    // Whether the temporaries take, per axis, the smaller of the output's and the input's size
    // (4_0_7) rather than the output's (4_0_2); either is then divided by _BlurImageSize.
    virtual bool TemporariesWithinInput() const = 0;
    // Tap pairs of a pass either side of the centre: 3 (7 taps, 4_0_2) or 2 (5 taps, 4_0_7).
    virtual std::int32_t TapPairs() const = 0;
};

}  // namespace ET
