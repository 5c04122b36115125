/*
 * Integrates the frequency into a phase sum, takes the sine of that sum as the swing and picks one
 * fixed direction for each whole turn of it. ComputeOneFrame advances two stores that outlive the
 * frame, the sums by frame and the random numbers by cycle, while Reload replaces the record that
 * GetSptr reads.
 */
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_2_mxRandomDisplacement.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_17_2_mxRandomDisplacement::GetEffectDescription() {
    return "<1_17_2>[MX][多变换-随机位移][频率k帧]";
}

std::int32_t ETEffect_1_17_2_mxRandomDisplacement::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_1_17_2_mxRandomDisplacement::GetParameters() { return random_displacement::Parameters(); }

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_17_2_mxRandomDisplacement::GetSptr(
    const std::string& type, std::int32_t /*nrfi*/) {
    return random_displacement::Lookup(cacheOneFrameValue, type);
}

void ETEffect_1_17_2_mxRandomDisplacement::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    cacheOneFrameValue = ComputeOneFrame(nrfi);
}

random_displacement::OneFrameValues ETEffect_1_17_2_mxRandomDisplacement::ComputeOneFrame(std::int32_t n) {
    using random_displacement::kTwoPi;
    if (FPS() <= 0) return random_displacement::PositionOnly({0.0f, 0.0f, 0.0f, 0.0f});

    const double I = FindParam<double>("_Intensity", n);
    auto frequencyAt = [this](std::int64_t i) { return FindParam<double>("_Frequency", i); };
    const double S = random_displacement::RunningPhaseSum(cacheOneFrameDisplacement, n, 10.0, 0.0, tpf(), frequencyAt);
    const double v = std::sin(S);
    // The sine and the cycle index come from the same sum, so a direction changes only where the
    // swing is zero. A sum of 7.854 is 1.25 turns, giving cycle 1 and v close to 1.
    const std::int32_t c = random_displacement::TruncateToInt32(S / kTwoPi);

    if (!randLoose) randLoose.emplace(c);
    auto it = rvalues.find(c);
    if (it == rvalues.end()) it = rvalues.emplace(c, randLoose->NextDouble()).first;
    // The random number is a fraction of a full turn: 0.25 gives a quarter turn, so an intensity
    // of 100 at v = 1 moves the layer by about (100, 0).
    const double theta = kTwoPi * it->second;

    return random_displacement::PositionOnly(
        {static_cast<float>(I * v * std::sin(theta)), static_cast<float>(I * v * std::cos(theta)), 0.0f, 0.0f});
}

ET_REGISTER_EFFECT(ETEffect_1_17_2_mxRandomDisplacement);

// The same program as 1_17_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_17_2_mxRandomDisplacement, "ETEffect_1_17_1_mxRandomDisplacement");

}  // namespace ET
