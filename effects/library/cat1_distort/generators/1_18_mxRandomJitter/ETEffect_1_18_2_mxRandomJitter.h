#pragma once
// ETEffect_1_18_2_mxRandomJitter: a layer-transform generator that makes the layer jump whenever
// the running sum of a keyframable "_Frequency" passes a whole cycle: each cycle draws, in the
// order cycles are first reached, a random amplitude (from the seed "_RandomLevel") and a random
// tilt of the direction "_Angle" (from the seed "_RandomLevel" + 222, scaled by "_Loose"), kept
// for the life of the instance. Answers "_Position" from the dictionary of the last Reload (the
// frame argument is ignored), null for every other type or before the first Reload. Never draws.
//
// Playing forward costs the same per frame whatever the frame index: one step of the running sum
// and one lookup of the cycle's pair.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

class ETEffect_1_18_2_mxRandomJitter final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Record> GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Replaces the dictionary by the one of frame nrfi; the token is not read.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // "_Position" of frame n. Stores the running sum of frame n and, on a cycle's first visit,
    // its pair of random numbers.
    std::map<std::string, std::shared_ptr<Record>> ComputeOneFrame(std::int32_t n);

    // The cycle of a running sum: floor(S), saturated to the range of the key (a sum that is not a
    // number gives the lowest key), so a degenerate frame rate never makes an undefined key.
    static std::int64_t CycleOf(double s);

    const std::map<std::int64_t, double>& CacheOneFrameDisplacement() const { return cacheOneFrameDisplacement; }
    const std::map<std::int64_t, std::pair<double, double>>& RValues() const { return rvalues; }

private:
    std::map<std::string, std::shared_ptr<Record>> cacheOneFrameValue;
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
    std::map<std::int64_t, std::pair<double, double>> rvalues;
    std::optional<orvik::SeededRandom> randFreq;
    std::optional<orvik::SeededRandom> randLoose;
};

}  // namespace ET
