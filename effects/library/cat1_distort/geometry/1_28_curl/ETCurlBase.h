#pragma once
// Curl: the layer bent from one of its edges like a strip of paper, on a canvas grown 3.3 times so
// the bent layer has room. The versions differ only in the turning sense of "_Angle": this base
// holds the schema they share, the canvas growth and the layer's corners that the shader bends.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETCurlBase : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // The parameters both versions share, in order.
    static ETEffectParamList CurlParameters();

    // "_Angle" (by key text) arrives in degrees and is stored in radians: divided by
    // AngleDivisor(). Every other key is stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's render size (oriRenderSize) times 3.3 in single precision, each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The layer's corners A (bottom left), B (top left), C (bottom right), D (top right) as
    // "_Position1" = (A, B) and "_Position2" = (C, D) in the canvas's UV, with "_RatioWtoH",
    // "_RatioHtoW", "_ScaleX", "_ScaleY" and "_RotationZ": from the expand-size record (or the whole
    // canvas without one), or on a vector layer outside a motion tile from its on-screen corners and
    // rotation. Then pass 0 into the output, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Degrees per radian, negative in the version that turns the other way.
    virtual double AngleDivisor() const = 0;
};

// "_Angle" in degrees, positive counter-clockwise.
class ETCurlCounterClockwise : public ETCurlBase {
protected:
    double AngleDivisor() const override { return 57.29577951308232; }
};

// "_Angle" turning the other way: positive clockwise.
class ETCurlClockwise : public ETCurlBase {
protected:
    double AngleDivisor() const override { return -57.29577951308232; }
};

ET_EFFECT_VARIANT(ETEffect_1_28_0_curl, ETCurlCounterClockwise);
ET_EFFECT_VARIANT(ETEffect_1_28_1_curl, ETCurlClockwise);

}  // namespace ET
