#pragma once
// ETEffect_1_17_3_mxRandomDisplacement: the motion of 1_17_2 (a random direction per cycle of the
// running phase sum, 10 radians per frequency unit and second) with intensity and frequency
// supplied as readers of a frame index, so that other effects can drive it. It draws nothing and
// serves only "_Position" (one-frame dictionary).
//
// Two ways in: the transform-effect layer calls Reload(nrfi, token), which reads the effect's own
// "_Intensity" and "_Frequency"; composite effects create it as a child and call the second
// Reload with readers of their own parameters, then GetSptr("_Position", n), which answers with a
// record after every Reload. The directions come from one seeded generator created at the first
// computation with the cycle of that frame as its seed; cycles receive their directions in the
// order they are first reached. Every computation logs its warnings through COMDebug.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/RandomDisplacementSupport.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

class ETEffect_1_17_3_mxRandomDisplacement final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using FrameReader = random_displacement::FrameReader;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of type from the last Reload (the frame argument is not used); null for any
    // type but "_Position" and before the first Reload.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Computes frame nrfi with the readers i -> FindParam("_Intensity", i) and
    // i -> FindParam("_Frequency", i); the token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;
    // Computes frame nrfi (narrowed to 32 bits) with the given readers and replaces the one-frame
    // dictionary; the token is not used. An empty reader throws std::invalid_argument naming the
    // effect, before anything changes.
    void Reload(std::int64_t nrfi, const std::string& tokenGuid, FrameReader _Intensity, FrameReader _Frequency);

    // A fresh dictionary holding "_Position" of frame n: intensity _Intensity(n), the running
    // phase sum over _Frequency(i). Without a frame rate (FPS 0 or less) the position is the rest
    // position and neither the sum nor the directions advance.
    random_displacement::OneFrameValues ComputeOneFrame(std::int32_t n, const FrameReader& _Intensity,
                                                        const FrameReader& _Frequency);

private:
    random_displacement::OneFrameValues cacheOneFrameValue;
    std::map<std::int32_t, double> rvalues;                    // cycle index -> random number
    std::optional<orvik::SeededRandom> randLoose;              // created on first use
    std::map<std::int64_t, double> cacheOneFrameDisplacement;  // frame index -> running phase sum
};

}  // namespace ET
