/*
 * Computes a swinging displacement from a running phase sum, with intensity and frequency read
 * through callables instead of directly from the parameters. The short Reload wraps the effect's
 * own parameters in two such readers and passes them to the longer one, which checks them and
 * stores the result of ComputeOneFrame for GetSptr. Phase sums and random numbers persist between
 * frames, so the result for a cycle depends on which cycles were reached before it.
 */
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_3_mxRandomDisplacement.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_17_3_mxRandomDisplacement::GetEffectDescription() {
    return "<1_17_3>[MX][多变换-随机位移][沿用1_17_2]";
}

std::int32_t ETEffect_1_17_3_mxRandomDisplacement::GetVersion() { return 20230628; }

ETEffectParamList ETEffect_1_17_3_mxRandomDisplacement::GetParameters() { return random_displacement::Parameters(); }

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_17_3_mxRandomDisplacement::GetSptr(
    const std::string& type, std::int32_t /*nrfi*/) {
    return random_displacement::Lookup(cacheOneFrameValue, type);
}

void ETEffect_1_17_3_mxRandomDisplacement::Reload(std::int32_t nrfi, const std::string& tokenGuid) {
    Reload(static_cast<std::int64_t>(nrfi), tokenGuid,
           [this](std::int32_t i) { return FindParam<double>("_Intensity", i); },
           [this](std::int32_t i) { return FindParam<double>("_Frequency", i); });
}

void ETEffect_1_17_3_mxRandomDisplacement::Reload(std::int64_t nrfi, const std::string& /*tokenGuid*/,
                                                  FrameReader _Intensity, FrameReader _Frequency) {
    // The check runs before anything is computed, so a throw leaves the previous record, the sums
    // and the random numbers as they were. If both readers are empty, the message names
    // _Intensity.
    if (!_Intensity || !_Frequency)
        throw std::invalid_argument("<1_17_3> Reload: the " + std::string(!_Intensity ? "_Intensity" : "_Frequency") +
                                    " reader is empty");
    cacheOneFrameValue = ComputeOneFrame(static_cast<std::int32_t>(nrfi), _Intensity, _Frequency);
}

random_displacement::OneFrameValues ETEffect_1_17_3_mxRandomDisplacement::ComputeOneFrame(
    std::int32_t n, const FrameReader& _Intensity, const FrameReader& _Frequency) {
    using random_displacement::kTwoPi;
    // Leaving here calls neither reader and creates no generator, so the seed is still taken from
    // the first frame computed with a valid rate.
    if (FPS() <= 0) return random_displacement::PositionOnly({0.0f, 0.0f, 0.0f, 0.0f});

    const double I = _Intensity(n);
    auto frequencyAt = [&](std::int64_t i) { return _Frequency(static_cast<std::int32_t>(i)); };
    const double S = random_displacement::RunningPhaseSum(cacheOneFrameDisplacement, n, 10.0, 0.0, tpf(), frequencyAt);
    const double len = I * std::sin(S);
    const std::int32_t cidx = random_displacement::TruncateToInt32(S / kTwoPi);

    // The generator must exist before the lookup below can draw from it. Its seed is the first
    // cycle reached, so starting in cycle 3 gives other directions than playing from cycle 0.
    if (!randLoose) {
        COMDebug::LogWarning("⚠️randLoose为空，重新new一个");
        randLoose.emplace(cidx);
    }
    auto it = rvalues.find(cidx);
    // The draw happens even when len is 0, so the intensity has no influence on which number a
    // cycle receives. The warning appears once for each new cycle.
    if (it == rvalues.end()) {
        COMDebug::LogWarning("⚠️没找到，重新加入一个");
        it = rvalues.emplace(cidx, randLoose->NextDouble()).first;
    }
    const double angle = kTwoPi * it->second;
    const orvik::Vector4 pos(static_cast<float>(std::sin(angle) * len), static_cast<float>(len * std::cos(angle)),
                             0.0f, 0.0f);
    random_displacement::LogFrameWarnings(len, cidx, angle, pos);
    return random_displacement::PositionOnly(pos);
}

ET_REGISTER_EFFECT(ETEffect_1_17_3_mxRandomDisplacement);

// The same program as 1_17_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_17_3_mxRandomDisplacement, "ETEffect_1_17_1_mxRandomDisplacement");

}  // namespace ET
