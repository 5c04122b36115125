#pragma once
// What the colour-loop maps (3_19_0 to 3_19_3) share: their schema, the six settings of their
// SetupParams, and ETSpctralMapSpeedBase, the base of the keys whose colour offset runs with a
// keyframed speed (3_19_1, 3_19_2, 3_19_3).
//
// Pixel math (spctral_map.glsl): the pixel's Rec. 601 luma plus _Offset, wrapped into [0, 1),
// picks a colour on a closed loop through _Gradient0, _Gradient2 and _Gradient4; _Intensity mixes
// the input back in.
//
// Speed: D(k) = tpf * (S[0] + ... + S[k]), the speed of frame k included, built for every frame of
// the clip at once and rebuilt only when the speed map differs from the one it was built from.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Color.h"

namespace ET::spctral_map {

using SpeedMap = std::map<std::int64_t, double>;

// _InputTex, _Gradient0, _Gradient2, _Gradient4, _Offset (labelled offsetLabel), _Speed when
// withSpeed, _Intensity, _Opacity when withOpacity.
ETEffectParamList Parameters(const std::string& offsetLabel, bool withSpeed, bool withOpacity);

// Binds the input (SetupUrlInputValue, name ""), then the three colours (SetupColorValue) and
// _Offset and _Intensity (SetupDoubleValue), in this order.
void SetupColours(ETEffect& effect, const ETEffect::TexturePtr& input, const orvik::Color& gradient0,
                  const orvik::Color& gradient2, const orvik::Color& gradient4, double offset, double intensity);

// frac(frac(offset) + f) with f = frac(displacement) narrowed to single precision, frac(x) =
// x - floor(x), the sum in single precision: a value in [0, 1).
float WrapOffset(float offset, double displacement);

}  // namespace ET::spctral_map

namespace ET {

class ETSpctralMapSpeedBase : public ETEffect {
public:
    using SpeedMap = spctral_map::SpeedMap;

    // The schema of 3_19_1 and 3_19_2.
    static ETEffectParamList GetParameters();

    // The six settings of spctral_map::SetupColours, then cacheSpeed = _speed (none: the effect's
    // own "_Speed" keyframes are integrated).
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Gradient0, const orvik::Color& _Gradient2,
                     const orvik::Color& _Gradient4, double _Offset = 0, double _Intensity = 0,
                     std::optional<SpeedMap> _speed = std::nullopt);

    // The displacement of frame nrfi. A frame 0 .. TotalFrame - 1 without a speed, or an nrfi
    // without a displacement, throws std::out_of_range with the map's missing-key text naming
    // that frame; after such a failure nothing of the attempt is kept, so it fails again.
    double ComputeOffset(std::int64_t nrfi);
    // cacheSpeed when one was handed in, else the "_Speed" value of every keyframed frame.
    SpeedMap GetValue() const;
    // How often the displacement table has been built (diagnostics and tests).
    std::int32_t DisplacementRebuildCount() const { return rebuildCount; }

    // Writes the wrapped _Offset of frame nrfi (failing before any draw, see ComputeOffset), then
    // draws the pass asked for.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // D = ComputeOffset(nrfi); _Offset = WrapOffset(material's _Offset, D) through SetupDoubleValue.
    void WriteFrameOffset(std::int64_t nrfi);

private:
    std::optional<SpeedMap> cacheSpeed;
    SpeedMap cacheOneFrameDisplacement;
    SpeedMap cacheOneFrameSpeed;
    std::int32_t rebuildCount = 0;
};

// 3_19_1 and 3_19_2: the speed-driven colour-loop map as it is, drawn with the 3_19_0 shader.
ET_EFFECT_VARIANT(ETEffect_3_19_1_spctralMap, ETSpctralMapSpeedBase);
ET_EFFECT_VARIANT(ETEffect_3_19_2_spctralMap, ETSpctralMapSpeedBase);

}  // namespace ET
