#pragma once
// ETEffect_1_17_2_mxRandomDisplacement: a layer-transform generator that pushes its layer out and
// back along a random direction per oscillation cycle, over the running phase sum of the
// keyframed frequency (10 radians per frequency unit and second), so that a keyframed frequency
// plays without jumps. It draws nothing and serves only "_Position" (one-frame dictionary).
//
// Within one cycle (2 pi of the sum) the layer moves out along the cycle's direction, back through
// its rest position, out the opposite way and back; the direction changes where the sum passes a
// multiple of 2 pi, where the position passes through rest. The directions come from one seeded
// generator, created at the first computation with the cycle of that frame as its seed; cycles
// receive their directions in the order they are first reached.
//
// Playing forward costs one step per frame; a seek to a frame whose predecessor was never
// computed sums the current frequency over every earlier frame.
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

class ETEffect_1_17_2_mxRandomDisplacement final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of type from the last Reload (the frame argument is not used); null for any
    // type but "_Position" and before the first Reload.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Replaces the one-frame dictionary by the computation of frame nrfi; the token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // A fresh dictionary holding "_Position" of frame n. Without a frame rate (FPS 0 or less)
    // the position is the rest position and neither the sum nor the directions advance.
    random_displacement::OneFrameValues ComputeOneFrame(std::int32_t n);

private:
    random_displacement::OneFrameValues cacheOneFrameValue;
    std::map<std::int32_t, double> rvalues;                 // cycle index -> random number
    std::optional<orvik::SeededRandom> randLoose;           // created on first use
    std::map<std::int64_t, double> cacheOneFrameDisplacement;  // frame index -> running phase sum
};

}  // namespace ET
