#pragma once
// ETEffect_1_13_2_mxWiggle: a layer-transform generator that shakes its layer along a direction
// with a sine of the clip time; a loose wiggle also swings the direction itself, and the scale can
// breathe with the same wave. It draws nothing: the transform-effect layer asks it per frame for
// "_Position", "_Scale" and "_Rotation" (always neutral).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_13_2_mxWiggle final : public ETEffect, public Modrel::IMdSptrEffect {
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

    // The values of frame n by type text. Frequencies up to 0.001 give the neutral values.
    // Otherwise, with rnd the first draw of the generator seeded Seed(_RandomLevel) (the same for
    // every frame) and the wave over the period P = 1 / f,
    //   a = fmod(P (_Evolution / (180 pi) + rnd) + tpf n, P), part = a / P, value = sin(2 pi part),
    //   l = _Loose + 1, angle = _Angle in radians (+ sin(2 pi l part) when l > 1),
    //   r = _Intensity l value, position = (sin(angle) r, cos(angle) r, 0, 0) in single precision,
    //   scale = 1 + _ScaleZ l value / 2 in every component, rotation = (0, 0, 0, 0).
    std::map<std::string, ETPackageParameterKeyframeValueEntity> ComputeOneFrame(std::int32_t n);

private:
    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;
    sptr::FrameRecords cacheRotation;
};

}  // namespace ET
