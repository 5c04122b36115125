/*
 * Turns a frame number into one position record: CircleValue gives the phase within the cycle and
 * its sine, and ComputeOneFrame scales the sine by the intensity and bends the direction by the
 * cycle's stored random factor. Reload keeps the result in cacheOneFrameValue, from which GetSptr
 * answers, so a Reload has to precede each read of a new frame.
 */
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_1_mxRandomDisplacement.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_17_1_mxRandomDisplacement::GetEffectDescription() { return "<1_17_1>[MX][多变换-随机位移]"; }

std::int32_t ETEffect_1_17_1_mxRandomDisplacement::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_1_17_1_mxRandomDisplacement::GetParameters() { return random_displacement::Parameters(); }

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_17_1_mxRandomDisplacement::GetSptr(
    const std::string& type, std::int32_t /*nrfi*/) {
    return random_displacement::Lookup(cacheOneFrameValue, type);
}

void ETEffect_1_17_1_mxRandomDisplacement::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    cacheOneFrameValue = ComputeOneFrame(nrfi);
}

// With tpf() 0.04, f 2 and n 15, the time is 0.6 and the period 0.5, so a is 0.1, part is 0.2 and
// the sine is about 0.95.
std::pair<double, double> ETEffect_1_17_1_mxRandomDisplacement::CircleValue(std::int64_t n, double f) const {
    const double period = 1.0 / f;  // infinite at f = 0: a = tpf x n, part = 0
    const double a = std::fmod(tpf() * static_cast<double>(n), period);
    const double part = a / period;
    return {part, std::sin(part * random_displacement::kTwoPi)};
}

random_displacement::OneFrameValues ETEffect_1_17_1_mxRandomDisplacement::ComputeOneFrame(std::int32_t n) {
    using random_displacement::TruncateToInt32;
    if (FPS() <= 0) return random_displacement::PositionOnly({0.0f, 0.0f, 0.0f, 0.0f});

    const double I = FindParam<double>("_Intensity", n);
    const double f = FindParam<double>("_Frequency", n);
    const auto [part, value] = CircleValue(n, f);
    const std::int32_t c = TruncateToInt32(f * (tpf() * static_cast<double>(n)));

    if (!randLoose) randLoose.emplace(TruncateToInt32(c * 0.5 * 10000.0));
    auto it = rvalues.find(c);
    // A stored factor is reused, so seeking back into a cycle repeats its path.
    if (it == rvalues.end()) it = rvalues.emplace(c, randLoose->NextDouble()).first;
    const double r = it->second;

    // Since theta stays within one radian, cos(theta) is at least about 0.54 and the push keeps a
    // strong second component. A new cycle restarts theta at 0, which shows no jump because rho is
    // 0 there too.
    const double theta = std::sin(part * random_displacement::kTwoPi * r);  // radians, within -1 .. 1
    const float rho = static_cast<float>(I * value);
    return random_displacement::PositionOnly(
        {static_cast<float>(std::sin(theta)) * rho, static_cast<float>(std::cos(theta)) * rho, 0.0f, 0.0f});
}

ET_REGISTER_EFFECT(ETEffect_1_17_1_mxRandomDisplacement);

}  // namespace ET
