#pragma once
// Deep glow from four dual Kawase blurs of the glow source (the child 4_6_5 at four radii)
// instead of a chain of blur steps; single-channel inputs keep a single-channel path.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_3_27_6_deepGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child blur, cached under "4_6_5".
    std::shared_ptr<ETEffect> BlurEffect();

    // Sets _InputTex, _Threshold, _ThresholdSmooth, _BlurSize, _Radius, _Intensity, _RadiusA, _Y1,
    // _Intensity1, _RadiusB, _Y2, _Intensity2, _RadiusC, _Y3, _Intensity3, _Strength, _SetGlowCol,
    // _Color and _OpacityColor, in this order, through the overridable setters.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, double _Threshold = 0.6,
                     double _ThresholdSmooth = 0.2, double _BlurSize = 1.0, double _Radius = 4.0,
                     double _Intensity = 1.67, double _RadiusA = 1.0, double _Y1 = 1.0, double _Intensity1 = 1.0,
                     double _RadiusB = 0.27, double _Y2 = 1.0, double _Intensity2 = 1.0, double _RadiusC = 0.11,
                     double _Y3 = 1.0, double _Intensity3 = 1.21, double _Strength = 1.0, std::int32_t _SetGlowCol = 1,
                     double _OpacityColor = 1.0);

    // The input must be a render texture (else the render fails). Pass p (2 for an R8 input, else
    // 0) draws the glow source into the output; the child blurs it, at 4 iterations and
    // _BlurSize x each radius, into four textures of min(input, output) per axis in the input's
    // format; pass p + 1 composes them with the input into the output. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
