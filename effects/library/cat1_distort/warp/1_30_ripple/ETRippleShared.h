#pragma once
// What the ripple classes 1_30_0 … 1_30_4 share: their parameter lists, the eased wave width (one
// Bezier curve sampled once per instance), the travel of the waves integrated from a per-frame
// speed table (1_30_1 on), and the ripple that follows the layer behind a motion tile
// (1_30_2 on).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/ETWarpCentre.h"
#include "platform/math/Vector.h"

namespace ET {

// The parameter list of one ripple version: 0 is 1_30_0; 1 and 2 (1_30_1, 1_30_2) put the speed
// on the slider 0 to 10 and drop "_RatioWtoH"; 3 adds the highlight's "_Opacity" (0 to 1.6) and
// "_Angle"; 4 is 3 with "_Opacity" on 0 to 5 and the inner radius "_RadiusA" after "_InputTex".
ETEffectParamList ETRippleParameterList(int version);

// Every ripple: the easing curve of the wave width (its control points, the sampling step and
// the samples, built at the first width that needs them and kept for the life of the instance).
class ETRippleBase : public ETEffect {
public:
    float step = 0.001f;
    std::vector<orvik::Vector2> points = {{0.0f, 0.0f}, {0.5f, 0.1f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;

protected:
    // The y of the easing curve at x = value: the sample at value or the last one below it (the
    // first at or below 0, the last above 1). Samples the curve on the first call.
    double EaseWidth(double value);
    // "_RatioWtoH" = W / H of the output, the three motion-tile properties 0.
    void SetRatioAndMotionTileOff(const RenderTexturePtr& output);
};

// 1_30_1 … 1_30_4: the waves travel by the speed integrated over the clip, frame by frame.
class ETRippleTravelBase : public ETRippleBase {
public:
    using SpeedTable = std::map<std::int64_t, double>;

    // Speed per frame given through SetupParams; from then on it replaces the keyframed
    // "_WaveSpeed" for good.
    std::optional<SpeedTable> cacheSpeed;
    // The speed table the displacement table was built from, and the displacement per frame.
    SpeedTable cacheOneFrameSpeed;
    SpeedTable cacheOneFrameDisplacement;

    // The speeds per frame: cacheSpeed when set, else every frame's value of "_WaveSpeed".
    SpeedTable GetValue() const;
    // The travel at frame nrfi: the running sum over frames 0 … nrfi of speed * tpf * 1000 (the
    // frame's own speed included). The table is rebuilt over the whole clip (frames 0 …
    // TotalFrame - 1) only when the speeds differ from the ones it was built from; entries of an
    // earlier, longer clip stay. A frame missing from the speeds or from the table throws
    // std::out_of_range naming the key. Without a frame rate (FPS 0 or less) no time passes:
    // the travel is 0 and the table is left alone.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

protected:
    // Sets, in this order, through this effect's own value operations: "_InputTex" (empty
    // name), "_Anchor", "_Radius", the integer "_Type", "_WaveWidth", "_WaveHeight", "_Feather",
    // "_Phase"; then keeps the speed table in cacheSpeed.
    void SetupRippleParams(const TexturePtr& input, const orvik::Vector4& anchor, double radius, std::int32_t type,
                           double waveWidth, double waveHeight, double feather, double phase, const SpeedTable& waveSpeed);
};

// 1_30_2 … 1_30_4: the ripple behind a motion tile follows the layer (ETWarpCentreFollower): its
// centre is scaled about the canvas middle by the layer scale and moved to the layer centre the
// package layer passes, its sizes follow the layer's vertical scale.
class ETRippleWarpBase : public ETRippleTravelBase, public ETWarpCentreFollower {
public:
    // The eased wave width: the curve's y at value plus 0.01, in single precision.
    float MappintValue(double value);

    // Radius 0: copy-through. Otherwise "_Phase" += the travel of the frame, the sizes, centre and
    // ratio of the layer (behind a motion tile: scaled, "_Mode" 1), the eased width, the motion
    // tile off, (with a highlight) "_Rotation" = (90 - "_Angle") in radians; draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    ETRippleWarpBase(bool highlight, bool innerRadius) : highlight_(highlight), innerRadius_(innerRadius) {}

private:
    bool highlight_;
    bool innerRadius_;
};

}  // namespace ET
