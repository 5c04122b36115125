#pragma once
// What the four-colour families (the sunlight 3_24 and the gradients 3_25 and 3_26) share.
//
// Version 0 (ETFourColourGradient: 3_24_0, 3_25_0, 3_26_0) draws pass 0 of its shader with the
// points "_Position1" … "_Position4" moved into an enlarged canvas and "_RatioWtoH" set to the
// output's aspect. Version 1 (ETFourColourAdapter: 3_24_1, 3_25_1, 3_26_1) takes each point as an
// X and a Y slider, keeps them in its own material and draws through its version-0 child, which it
// hands the assembled points.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

namespace four_colour {

// Each of "_Position1" … "_Position4" with x and y mapped into the effect tree's enlarged canvas
// (0.5 - (0.5 - p) / (expanded / original) per axis), z and w kept; nothing without a record.
void MapPointsIntoCanvas(ETEffect& effect);
// "_RatioWtoH" = output width / output height.
void SetAspect(ETEffect& effect, const ETEffect::RenderTexturePtr& output);

// Schemas. Version 0: per point "_PositionN" (vector), its colour and, with radii, "_RadiusN"
// (the sunlight), then "_Intensity"; with an input "_InputTex" comes first.
ETEffectParamList PointParameters(bool withInput, bool withRadii);
// Version 1 of the sunlight: per point "_PositionNX", "_PositionNY", its colour and radius, then
// "_Intensity".
ETEffectParamList SunlightSliderParameters();
// Version 1 of the gradients: "_InputTex", then per point its colour, "_PositionNX" and
// "_PositionNY", then "_Intensity" on a slider 0..intensityMax; with a level "_Level" follows
// "_InputTex".
ETEffectParamList GradientSliderParameters(bool withLevel, double intensityMax);

}  // namespace four_colour

class ETFourColourGradient : public ETEffect {
public:
    using ETEffect::ETEffect;

    // Maps the points, sets the aspect and draws pass passIndex into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETFourColourAdapter : public ETEffect {
public:
    using ETEffect::ETEffect;

    // Forwarded unchanged to the child, for every key.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    // The child's doubles (ChildTakesDouble) go to it; every other stays in this material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Hands the child "_PositionN" = (_PositionNX, _PositionNY, 0, 0) for N = 1 … 4 and returns
    // the child's DoBlit with the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The version-0 child that draws.
    virtual std::shared_ptr<ETEffect> DrawingChild() = 0;
    // Whether the double of this property goes to the child.
    virtual bool ChildTakesDouble(std::int32_t shaderID) const = 0;
};

}  // namespace ET
