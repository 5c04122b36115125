/*
 * Drives a sine by a running sum of the frequency, so the phase carries on from earlier frames
 * when the frequency changes. ComputeOneFrame gets the phase, turns it into a cycle index and asks
 * CycleValues for that cycle's random pair, which sets the strength and direction of the motion.
 * Reload copies the result into the per-frame caches that GetSptr reads. The phase sums, the pairs
 * and the two generators last as long as the instance, whatever the token, so results depend on
 * the order in which frames are first computed.
 */
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_4_mxWiggle.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

namespace {
constexpr double kWiggleV4Pi = 3.141592653589793;
constexpr double kWiggleV4TwoPi = 2.0 * kWiggleV4Pi;

// The cycle index of a phase: S / 2 pi truncated toward zero. A phase that is not a finite
// number (a frame rate of 0 makes the frame time infinite) has no cycle: it counts as cycle 0
// instead of an undefined conversion, and huge phases saturate.
std::int64_t WiggleV4Cycle(double phase) {
    // Phase 21.44 gives 3.41 and so cycle 3. Truncation puts all phases between -2 pi and 2 pi
    // into cycle 0.
    const double q = std::trunc(phase / kWiggleV4TwoPi);
    // NaN fails both comparisons below and would reach the cast, so it is caught first. An
    // infinite q is not NaN and ends at one of the limits.
    if (std::isnan(q)) return 0;
    // Just under 2^63 (about 9.223e18), so whatever passes both checks fits the integer type.
    constexpr double kLimit = 9.2e18;
    if (q >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (q <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(q);
}
}  // namespace

std::string ETEffect_1_13_4_mxWiggle::GetEffectDescription() { return "<1_13_4>[MX][多变换-自动摇动][频率k帧]"; }

std::int32_t ETEffect_1_13_4_mxWiggle::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_13_4_mxWiggle::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "1.2", "演化", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "运动角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Loose", ETParamType::Double, "0", "松弛", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ScaleZ", ETParamType::Double, "0", "Z摇动[缩放]", CreateSliderStyle(0, 0.5));
    return list;
}

const std::pair<double, double>& ETEffect_1_13_4_mxWiggle::CycleValues(std::int64_t c, double randomLevel) {
    // The seed level counts only on the first call; later values are ignored. Both generators are
    // created together, so testing one is enough. Level 0.5 gives the seeds 5233 and 5222.
    if (!randAmplitude) {
        randAmplitude.emplace(sptr::Seed(randomLevel) + 233);
        randLoose.emplace(sptr::Seed(randomLevel) + 222);
    }
    // The lookup must precede the draws: a known cycle takes nothing from the generators,
    // otherwise the pairs of later cycles would shift.
    if (const auto it = rvalues.find(c); it != rvalues.end()) return it->second;
    const double ra = randAmplitude->NextDouble();
    const double rb = randLoose->NextDouble();
    // References to elements of an unordered_map survive rehashing, so the returned one stays
    // valid as more cycles are added.
    return rvalues.emplace(c, std::make_pair(ra, rb)).first->second;
}

std::map<std::string, ETPackageParameterKeyframeValueEntity> ETEffect_1_13_4_mxWiggle::ComputeOneFrame(std::int32_t n) {
    const double evolution = FindParam<double>("_Evolution", n);
    const double intensity = FindParam<double>("_Intensity", n);
    const double loose = FindParam<double>("_Loose", n);
    (void)FindParam<double>("_Frequency", n);  // read again, frame by frame, by the phase sum
    const double degrees = FindParam<double>("_Angle", n);
    const double scaleZ = FindParam<double>("_ScaleZ", n);
    const double rl = FindParam<double>("_RandomLevel", n);

    // The frequency is passed as a callback so that the sum can read it at whichever frame it
    // needs. With frequency 2 at 30 fps each frame adds about 0.419 radians.
    const double phase = sptr::RunningPhaseSum(cacheOneFrameDisplacement, n, kWiggleV4TwoPi, evolution, tpf(),
                                               [this](std::int64_t i) { return FindParam<double>("_Frequency", i); });
    // The pair changes where the phase crosses a multiple of 2 pi. The sine is 0 there, so neither
    // position nor scale jumps although strength and direction switch at once.
    const auto [ra, rb] = CycleValues(WiggleV4Cycle(phase), rl);

    // rb is fixed within a cycle, so the direction holds until the next one. _Loose 0.4 with rb =
    // 0.5 turns it by about 3.95 radians.
    const double angle = degrees / 180.0 * kWiggleV4Pi + loose * kWiggleV4TwoPi * rb * kWiggleV4Pi;
    const double wave = std::sin(phase);
    const double m = wave * intensity * ra * 0.25;
    // The factors 0.25 and 10 combine to 2.5: intensity 0.4 with ra = 0.8 peaks at a displacement
    // of 0.8.
    const float px = static_cast<float>(10.0 * m * std::sin(angle));
    const float py = static_cast<float>(10.0 * m * std::cos(angle));
    const double s = 1.0 + wave * scaleZ * rb * ra;

    std::map<std::string, ETPackageParameterKeyframeValueEntity> result;
    result["_Position"].pkgValue_Vector4 = ETVector4Entity(px, py, 0.0, 0.0);
    result["_Scale"].pkgValue_Vector4 = ETVector4Entity(s, s, s, s);
    result["_Rotation"].pkgValue_Vector4 = sptr::NeutralRotation();
    return result;
}

// Each call computes again and may draw a new random pair, so the order of reloads matters. The
// token clears nothing here.
void ETEffect_1_13_4_mxWiggle::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    const auto values = ComputeOneFrame(nrfi);
    sptr::StoreXYZ(cachePosition, nrfi, sptr::NeutralPosition(), values.at("_Position").pkgValue_Vector4);
    sptr::StoreXYZ(cacheScale, nrfi, sptr::NeutralScale(), values.at("_Scale").pkgValue_Vector4);
    sptr::StoreXYZ(cacheRotation, nrfi, sptr::NeutralRotation(), values.at("_Rotation").pkgValue_Vector4);
}

ETEffect_1_13_4_mxWiggle::RecordPtr ETEffect_1_13_4_mxWiggle::GetSptr(const std::string& type, std::int32_t nrfi) {
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ETRenderStatus ETEffect_1_13_4_mxWiggle::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t,
                                                const ExtProducer&) {
    throw std::runtime_error("多变换效果，不能使用DoBlit");
}

ET_REGISTER_EFFECT(ETEffect_1_13_4_mxWiggle);

// The same program as 1_13_2's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_13_4_mxWiggle, "ETEffect_1_13_2_mxWiggle");

}  // namespace ET
