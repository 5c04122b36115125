#pragma once
// The version adapters of the gradient ramp. Each drives a 3_6_0 child (cached under "3_6_0"),
// which draws; the adapters only turn their own parameters into the child's two points:
//   3_6_1  the points as four sliders (start X/Y, end X/Y);
//   3_6_2  the four sliders with a scale, a rotation and an X/Y offset about the middle of the
//          points (in a frame of picture heights);
//   3_6_3  the points as vectors with a scale, a rotation and an offset about the centre of the
//          output, in pixels; 3_6_5 is the same effect under a later version;
//   3_6_4  like 3_6_3's parameters, turned about the middle of the points a quarter turn further,
//          so that by default the ramp runs from the top down.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/3_6_aeGradientRamp/ETEffect_3_6_0_aeGradientRamp.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

namespace gradient_ramp {
// Translation, then rotation about z by `degrees` (x towards y), then a uniform `scale`, as one
// matrix (applied to a point: scale first, translation last).
orvik::Matrix4x4 PlaneTurn(const orvik::Vector3& translation, float degrees, float scale);
}  // namespace gradient_ramp

// 3_6_1 and 3_6_2: the split sliders. The child is made in InitEffect; retain, texture, colour and
// integer values go to it unchanged.
class ETGradientRampSplitAdapter : public ETEffect {
public:
    const std::shared_ptr<ETEffect>& OwnEffect() const { return ownEffect_; }

    bool NeedRetain() override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

protected:
    void InitEffect() override;
    // Sets the child's "_Position" and "_Position2" and returns the child's DoBlit.
    ETRenderStatus DrawChild(const orvik::Vector4& start, const orvik::Vector4& end, std::int64_t rfi, std::int64_t nrfi,
                             const RenderTexturePtr& output, std::int32_t passIndex, const ExtProducer& ext);

private:
    std::shared_ptr<ETEffect> ownEffect_;
};

class ETEffect_3_6_1_aeGradientRamp final : public ETGradientRampSplitAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_PositionX", "_PositionY", "_AnchorX" and "_AnchorY" (by property) stay in this effect's
    // material; every other value goes to the child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child's points: (_PositionX, _PositionY, 0, 0) and (_AnchorX, _AnchorY, 0, 0).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_3_6_2_aeGradientRamp final : public ETGradientRampSplitAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Degree", "_Scale", "_X1" and "_Y1" (by key) are kept in the fields below; every other
    // value, the four point sliders included, goes to the child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child's four sliders, y divided by w / h, scaled and turned about their middle, moved by
    // (x1, y1) and y multiplied back: the child's two points.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    float scale = 0;
    float degree = 0;
    float x1 = 0;
    float y1 = 0;
};

// 3_6_3 and 3_6_5: every value stays in this effect's material; each draw hands the child the
// points scaled and turned about the centre of the output in pixels and moved by _Offset.
class ETGradientRampTurnEffect : public ETEffect {
public:
    // The child under "3_6_0", made on first use.
    std::shared_ptr<ETEffect_3_6_0_aeGradientRamp> OwnEffect();

    // Sets the nine values on this effect, in this order: the input (no name), _Position,
    // _Color, _Position2, _ColorTo, _Opacity, _Scale, _Degree and _Offset.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position, const orvik::Color& _Color,
                     const orvik::Vector4& _Position2, const orvik::Color& _ColorTo, double _Opacity, double _Scale,
                     double _Degree, const orvik::Vector4& _Offset);

    // A _Degree that is a whole number of half turns (0 included) turns by 0.001 degree more.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

ET_EFFECT_VARIANT(ETEffect_3_6_3_aeGradientRamp, ETGradientRampTurnEffect);
ET_EFFECT_VARIANT(ETEffect_3_6_5_aeGradientRamp, ETGradientRampTurnEffect);

class ETEffect_3_6_4_aeGradientRamp final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child under "3_6_0", made on first use.
    std::shared_ptr<ETEffect> OwnEffect();

    bool NeedRetain() override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    // "_Offset" (by property) is kept in `offset`; the points go to the child.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    // "_Degree" and "_Scale" (by key) are kept in `degree` and `scale`; the rest goes to the child.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child's points, y divided by w / h, scaled, turned by degree + 90 and moved by offset
    // about their middle, y multiplied back. The child's points are overwritten, so they must be
    // set again before the next draw (the host's parameter application does).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    float scale = 0;
    float degree = 0;
    orvik::Vector4 offset{};
};

}  // namespace ET
