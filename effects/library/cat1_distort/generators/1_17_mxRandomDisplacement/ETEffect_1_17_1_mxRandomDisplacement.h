#pragma once
// ETEffect_1_17_1_mxRandomDisplacement: a layer-transform generator that pushes its layer back and
// forth by time and frequency along a direction that wobbles within each cycle by a random factor
// drawn per cycle. It draws nothing and serves only "_Position" (one-frame dictionary).
//
// The random factors come from one seeded generator, created at the first computation with the
// seed (cycle of that frame) x 5000; cycles receive their factors in the order they are first
// reached and keep them for the life of the instance.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/RandomDisplacementSupport.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

class ETEffect_1_17_1_mxRandomDisplacement final : public ETEffect, public Modrel::IMdSptrEffect {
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

    // (part, value) of frame n at frequency f: a = fmod(tpf x n, 1 / f), part = a / (1 / f),
    // value = sin(part x 2 pi). Frequency 0 gives (0, 0).
    std::pair<double, double> CircleValue(std::int64_t n, double f) const;
    double CirclePart(std::int64_t n, double f) const { return CircleValue(n, f).first; }

    // A fresh dictionary holding "_Position" of frame n. Without a frame rate (FPS 0 or less)
    // the position is the rest position and no random number is drawn.
    random_displacement::OneFrameValues ComputeOneFrame(std::int32_t n);

private:
    random_displacement::OneFrameValues cacheOneFrameValue;
    std::map<std::int32_t, double> rvalues;       // cycle index -> random factor
    std::optional<orvik::SeededRandom> randLoose;  // created on first use
};

}  // namespace ET
