#pragma once
// The water reflections 1_51_0 … 1_51_2: a strip at the bottom of the picture that mirrors what
// lies above it and ripples like water.
//
// The chain of one frame, at the working size w x H' (the smaller of picture and output by area),
// every temporary w x h with h the strip height:
//   A  own pass 0: the strip cut from the picture (mirrored, faded)
//   B  6_5_4: a stretched noise cloud over A, scrolled by the integrated _Speed (anchor y)
//   C  own pass 1: the ripple map shaped from that noise
//   D  1_41_1 (_Mode 1) or 1_41_2: the map displaced by a turbulence
//   B  1_20_2 (vector adaptation off): the strip A moved by the map D
//   D  1_34_0: the moved strip given its perspective by _Stretch
//   output  own pass 2: the picture with the finished strip over its bottom
// and the temporaries are given back in the order C, A, B, D. Every child receives a speed of 0 on
// every frame: the motion comes from the integrated offset alone.
//
// The versions differ in the strip height (1_51_0: H x _Offset; 1_51_1 and 1_51_2: in steps of a
// tenth of H, rounded up) and in the schema (1_51_2: two opacities more, another order).
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETFrameSpeedTable.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETWaterReflectionEffect : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    using SpeedMap = std::map<std::int64_t, double>;
    enum class StripRule { Exact, Tenths };
    // leftTop, rightTop, rightBottom, leftBottom as (x, y, 0, 0), y downwards.
    using Corners = std::array<orvik::Vector4, 4>;

    // The corners handed to the corner pin for the perspective s: s > 0 widens the bottom edge by
    // s on each side, s < 0 narrows the top edge by -s on each side, 0 the unit square.
    static Corners StretchCorners(float s);
    // The strip height for the working height H: Exact (int)(H x offset) in single precision;
    // Tenths (int)(ceil(10 x offset) x 0.1f x H), the ceiling in single precision, the product in
    // double.
    static std::int32_t StripHeight(StripRule rule, float offset, std::int32_t H);

    // _Iterations, _Offset_B, _Contrast, _Stretch (single precision), _Scale and _Intensity1 go to
    // their fields; the rest to the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Scale1 to its field.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    // _InputTex3 (the turbulence's noise picture) to its field.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // _Mode (1: the optimised turbulence 1_41_1) and _Style to their fields.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // The chain above; a strip lower than a pixel (or _Offset <= 0) copies the picture. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The canvas stays: privExpandedSize.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The integrated vertical offset of frame n (frame n's own speed included), cached until the
    // speed table changes.
    double ComputeOffsetVertical(std::int64_t nrfi);
    // The values of _Speed at every frame.
    SpeedMap GetSpeedValue() const;
    // Speed 0 at the frames 0 … TotalFrame - 1, rebuilt when the frame count changes.
    const SpeedMap& GetSpeedZeros();
    // The size of the smaller (by area) of the picture and the output; on a tie the picture's.
    orvik::Vector2Int renderSize(const RenderTexturePtr& output) const;

    const ETFrameSpeedTable& OffsetTable() const { return offsets_; }
    bool UsesOptimisedTurbulence() const { return _isOptTur; }

protected:
    explicit ETWaterReflectionEffect(StripRule rule) : rule_(rule) {}

private:
    StripRule rule_;
    ETFrameSpeedTable offsets_;
    SpeedMap _speedZeros;
    double _iterations = 0;
    double _offset_b = 0;
    orvik::Vector4 _scaleFrac{2.5f, 0.1f, 1, 1};
    double _contrast = 0;
    TexturePtr _noise;
    double _intensity1 = 0;
    float _stretch = 0;
    double _scale = 0;
    std::int32_t _style = 0;
    bool _isOptTur = true;
};

class ETWaterReflectionExactStrip : public ETWaterReflectionEffect {
public:
    ETWaterReflectionExactStrip() : ETWaterReflectionEffect(StripRule::Exact) {}
};
class ETWaterReflectionTenthStrip : public ETWaterReflectionEffect {
public:
    ETWaterReflectionTenthStrip() : ETWaterReflectionEffect(StripRule::Tenths) {}
};

ET_EFFECT_VARIANT(ETEffect_1_51_0_waterReflection, ETWaterReflectionExactStrip);
ET_EFFECT_VARIANT(ETEffect_1_51_1_waterReflection, ETWaterReflectionTenthStrip);
// 1_51_2: the opacity of the strip (_Opacity1) and the blend of the result with the picture
// (_Opacity2) in its passes.
ET_EFFECT_VARIANT(ETEffect_1_51_2_waterReflection, ETWaterReflectionTenthStrip);

}  // namespace ET
