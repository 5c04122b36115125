#pragma once
// The star glow 3_42_0 / 3_42_1: the bright parts of the layer, at a reduced size, drawn out in
// streaks along eight directions 45 degrees apart; each streak is tinted with "_ColorA" whose hue
// is shifted by a seeded random amount, the eight are summed and laid over the layer by
// "_BlendMode". 3_42_1 adds a mode that draws the eight streaks in one pass from a parameter
// array, and outside "正常" takes "_Iterations" from the length. The shader documents the pass math.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETStarGlowEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // "_Ratio", "_Length", "_Angle" and "_Random" (as floats) stay in the effect and never reach
    // the material; every other key goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Mode" and "_Seed" stay in the effect; every other key goes to the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_ColorA" stays in the effect; every other key goes to the base.
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;

    // Working size: the input's size (or the output's, when the input has more pixels) times
    // "_Ratio", truncated (at least 1 x 1). Threshold (pass 1 into R8, else pass 0) into Tt; for
    // each direction idx 0..7 the streak of Tt (pass 3 from R8, else 2) into Ts, added in the tint
    // of idx to the accumulator by pass 4 (ping-pong between A, cleared, and B, ending in A);
    // pass 5 lays A over the input into the output. No input: an error naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The random value of index i under seed: readRandom11(i + seed 100), cached for the
    // effect's life.
    double GetrValue(std::int32_t i, std::int32_t seed);
    // Streak idx's direction: (-1, -1) turned by 45 idx + angle degrees (the rotation record of
    // BuildRotateInfo), its y times w2h; z and w 0.
    static orvik::Vector4 CalculateDirector(std::int32_t idx, float angle, float w2h);
    // The rotation record of streak idx: BuildRotateInfo(angle + 45 idx + 45, 0, clockwise).
    static orvik::Vector4 StreakRotation(std::int32_t idx, float angle);
    // Streak idx's tint: "_ColorA"'s hue shifted by "_Random" GetrValue(idx, "_Seed"), back to
    // RGB unclamped, with "_ColorA"'s alpha.
    orvik::Color StreakColor(std::int32_t idx);

    float Ratio() const { return _ratio; }
    float Random() const { return _random; }
    float Length() const { return _length; }
    float Angle() const { return _angle; }
    std::int32_t Mode() const { return _mode; }
    std::int32_t Seed() const { return _seed; }
    const orvik::Color& ColorA() const { return _colorA; }

protected:
    // 3_42_1: "_Iterations" from the length outside mode 0, and the one-pass mode 2.
    virtual bool LaterModes() const = 0;

private:
    float _ratio = 1.0f;
    float _random = 0.0f;
    float _length = 0.0f;
    float _angle = 0.0f;
    std::int32_t _mode = 0;
    std::int32_t _seed = 0;
    orvik::Color _colorA{0, 0, 0, 0};
    std::map<std::int32_t, double> rValues;
};

class ETEffect_3_42_0_StarGlow final : public ETStarGlowEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETStarGlowEffect)

protected:
    bool LaterModes() const override { return false; }
};

class ETEffect_3_42_1_StarGlow final : public ETStarGlowEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETStarGlowEffect)

protected:
    bool LaterModes() const override { return true; }
};

namespace star_glow {
// The schema; `withOverlayMode` adds "叠加" = 2 to the "_Mode" list (3_42_1).
ETEffectParamList Parameters(bool withOverlayMode);
}  // namespace star_glow

}  // namespace ET
