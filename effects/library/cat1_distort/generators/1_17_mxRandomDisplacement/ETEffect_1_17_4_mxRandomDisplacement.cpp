/*
 * Turns a frame index into a position that swings through the rest point along a straight line,
 * with a new line for each full turn of an accumulated phase. Both Reload overloads end in
 * ComputeOneFrame, whose result replaces the stored dictionary that GetSptr reads, so a Reload
 * must come before the query. Directions are kept per cycle index between frames.
 */
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_4_mxRandomDisplacement.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_17_4_mxRandomDisplacement::GetEffectDescription() {
    return "<1_17_4>[MX][多变换-随机位移][基于1_17_3]";
}

std::int32_t ETEffect_1_17_4_mxRandomDisplacement::GetVersion() { return 20230628; }

ETEffectParamList ETEffect_1_17_4_mxRandomDisplacement::GetParameters() { return random_displacement::Parameters(); }

std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> ETEffect_1_17_4_mxRandomDisplacement::GetSptr(
    const std::string& type, std::int32_t /*nrfi*/) {
    return random_displacement::Lookup(cacheOneFrameValue, type);
}

void ETEffect_1_17_4_mxRandomDisplacement::Reload(std::int32_t nrfi, const std::string& tokenGuid) {
    Reload(static_cast<std::int64_t>(nrfi), tokenGuid,
           [this](std::int32_t i) { return FindParam<double>("_Intensity", i); },
           [this](std::int32_t i) { return FindParam<double>("_Frequency", i); }, true);
}

void ETEffect_1_17_4_mxRandomDisplacement::Reload(std::int64_t nrfi, const std::string& /*tokenGuid*/,
                                                  FrameReader _Intensity, FrameReader _Frequency, bool isEqual) {
    if (!_Intensity || !_Frequency)
        throw std::invalid_argument("<1_17_4> Reload: the " + std::string(!_Intensity ? "_Intensity" : "_Frequency") +
                                    " reader is empty");
    // The assignment runs only once the computation has returned, so an exception from a reader or
    // the noise table leaves the previous position in place.
    cacheOneFrameValue = ComputeOneFrame(static_cast<std::int32_t>(nrfi), _Intensity, _Frequency, isEqual);
}

random_displacement::OneFrameValues ETEffect_1_17_4_mxRandomDisplacement::ComputeOneFrame(
    std::int32_t n, const FrameReader& _Intensity, const FrameReader& _Frequency, bool isEqual) {
    using random_displacement::kTwoPi;
    // Leaves before either reader is called and before the time per frame is used, which has no
    // finite value without a frame rate.
    if (FPS() <= 0) return random_displacement::PositionOnly({0.0f, 0.0f, 0.0f, 0.0f});

    const double I = _Intensity(n);
    auto frequencyAt = [&](std::int64_t i) { return _Frequency(static_cast<std::int32_t>(i)); };
    // Without isEqual the sum never continues from frame n - 1: it restarts at frame 0.
    const double S =
        random_displacement::RunningPhaseSum(cacheOneFrameDisplacement, n, 10.0, 0.0, tpf(), frequencyAt, isEqual);
    // The length is signed: in the second half of a cycle the sine is negative and the point lies
    // on the opposite side. It is zero at multiples of two pi, exactly where the direction
    // changes, so the turn causes no jump.
    const double len = I * std::sin(S);
    // At 2 Hz and 30 fps, frame 30 has S = 20, and 20 / 6.283 = 3.18 gives cycle 3, hence table
    // index 245. Truncation toward zero makes cycle 0 cover both sides of S = 0.
    const std::int32_t cidx = random_displacement::TruncateToInt32(S / kTwoPi);

    auto it = rvalues.find(cidx);
    if (it == rvalues.end()) {
        COMDebug::LogWarning("⚠️没找到，重新加入一个");
        // The table repeats every 65535 entries: an index beyond the 32-bit range reads the same
        // entry as its remainder.
        const std::int64_t index = static_cast<std::int64_t>(cidx) + 242;
        // For the largest cycle index, 2147483889 % 65535 = 33009.
        const int tableIndex = static_cast<int>(index > 2147483647 ? index % 65535 : index);
        it = rvalues.emplace(cidx, ETMath::readRandom11(tableIndex)).first;
    }
    // The angle is measured from the y axis: 0 points along +y, a quarter turn along +x.
    const double angle = kTwoPi * it->second;
    const orvik::Vector4 pos(static_cast<float>(std::sin(angle) * len), static_cast<float>(len * std::cos(angle)),
                             0.0f, 0.0f);
    random_displacement::LogFrameWarnings(len, cidx, angle, pos);
    return random_displacement::PositionOnly(pos);
}

ET_REGISTER_EFFECT(ETEffect_1_17_4_mxRandomDisplacement);

// The same program as 1_17_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_17_4_mxRandomDisplacement, "ETEffect_1_17_1_mxRandomDisplacement");

}  // namespace ET
