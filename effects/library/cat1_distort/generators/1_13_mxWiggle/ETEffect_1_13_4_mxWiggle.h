#pragma once
// ETEffect_1_13_4_mxWiggle: a layer-transform generator that shakes its layer with a sine over the
// running phase sum of the keyframed frequency; every cycle of the wave takes a random amplitude
// and a random turn of the direction, drawn once per cycle in the order the cycles are first
// reached. It draws nothing: the transform-effect layer asks it per frame for "_Position",
// "_Scale" and "_Rotation" (always neutral).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

class ETEffect_1_13_4_mxWiggle final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;
    using RecordPtr = std::shared_ptr<Record>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of frame nrfi for "_Position", "_Scale" or "_Rotation"; null for any other type.
    // A frame that was never reloaded is a caller error: std::out_of_range naming the effect, the
    // type and the frame (nothing is inserted).
    RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Computes frame nrfi and copies x, y and z of each value into the frame's cached record
    // (created at the neutral value on first use; w keeps its neutral value). The token is not read.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // The values of frame n by type text. S = the running phase sum of frame n (k = 2 pi, starting
    // at "_Evolution", radians); cycle c = trunc(S / 2 pi) takes its pair (ra, rb), drawn on first
    // reach from randAmplitude (seed Seed(_RandomLevel) + 233) and then randLoose (+ 222):
    //   angle = _Angle in radians + _Loose 2 pi rb pi, m = sin(S) _Intensity ra / 4,
    //   position = (10 m sin(angle), 10 m cos(angle), 0, 0) in single precision,
    //   scale = 1 + sin(S) _ScaleZ rb ra in every component, rotation = (0, 0, 0, 0).
    std::map<std::string, ETPackageParameterKeyframeValueEntity> ComputeOneFrame(std::int32_t n);

    // Always throws "多变换效果，不能使用DoBlit": the generator has nothing to draw.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    // The random pair of cycle c, drawn on its first request.
    const std::pair<double, double>& CycleValues(std::int64_t c, double randomLevel);

    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;
    sptr::FrameRecords cacheRotation;
    // The running phase sum per frame.
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
    // Cycle index -> (amplitude draw, loose draw).
    std::unordered_map<std::int64_t, std::pair<double, double>> rvalues;
    // Created at the first computation, then kept with the instance.
    std::optional<orvik::SeededRandom> randAmplitude;
    std::optional<orvik::SeededRandom> randLoose;
};

}  // namespace ET
