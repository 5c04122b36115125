/*
 * Turns a frame number into a position offset that stays constant within a cycle. Reload runs
 * ComputeOneFrame, which refills a list of cycle starts and then a frame-to-random-value table
 * built from that list, and scales the frame's value along a direction. Only the position reaches
 * the per-frame cache that GetSptr reads, so a frame has to be reloaded before it is asked for.
 * Since both tables are rebuilt on each computation, its cost grows with the layer's length.
 */
#include "effects/library/cat1_distort/generators/1_18_mxRandomJitter/ETEffect_1_18_1_mxRandomJitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

std::string ETEffect_1_18_1_mxRandomJitter::GetEffectDescription() { return "<1_18_1>[MX][多变换-随机抖动]"; }
std::int32_t ETEffect_1_18_1_mxRandomJitter::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_18_1_mxRandomJitter::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(1, 30));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "运动角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Loose", ETParamType::Double, "0", "松弛", CreateSliderStyle(0, 1));
    return list;
}

bool ETEffect_1_18_1_mxRandomJitter::IsCyclePoint(std::int64_t frameIndex, double freq, double fps) {
    if (frameIndex == 0) return true;
    // Frames per cycle, which need not be whole: 30 fps at frequency 20 gives 1.5, so the
    // remainders of frames 1 to 4 are 1, 0.5, 0, 1 and cycles start at 2 and 3 but not at 4.
    const double b = (1.0 / freq) * fps;
    const double i = static_cast<double>(frameIndex);
    const double c = std::fmod(i, b);
    const double d = std::fmod(i - 1.0, b);
    // fmod keeps the sign of its first operand, so below zero the remainders run the other way and
    // the comparison is mirrored.
    return frameIndex >= 1 ? c <= d : c >= d;
}

void ETEffect_1_18_1_mxRandomJitter::GenerateCycleInfo() {
    const double fps = static_cast<double>(FPS());
    for (std::int64_t i = -1; i < TotalFrame(); ++i) {
        // Each frame is judged by its own frequency alone; nothing accumulates across a keyframed
        // change.
        const double f = FindParam<double>("_Frequency", i);
        if (IsCyclePoint(i, f, fps)) cycleInfos.push_back(i);
    }
}

void ETEffect_1_18_1_mxRandomJitter::GenerateRandom() {
    // The generator before the first seed change is unseeded; it only serves when the first seed
    // is -1, so it is made only then.
    std::optional<orvik::SeededRandom> random;
    std::int32_t lastSeed = -1;
    double value = -1.0;
    for (std::int64_t i = -1; i <= TotalFrame(); ++i) {
        const std::int32_t seed = sptr::Seed(FindParam<double>("_RandomLevel", i));
        // Tested before the cycle points, so a frame that is both a seed change and a cycle start
        // draws once, not twice.
        if (seed != lastSeed) {
            random.emplace(seed);
            value = random->NextDouble() - 0.5;
            lastSeed = seed;
        } else if (std::binary_search(cycleInfos.begin(), cycleInfos.end(), i)) {
            if (!random) random.emplace();
            value = random->NextDouble() - 0.5;
        }
        randValues.insert_or_assign(i, value);
    }
}

std::map<std::string, ETPackageParameterKeyframeValueEntity> ETEffect_1_18_1_mxRandomJitter::ComputeOneFrame(
    std::int32_t n) {
    // GenerateCycleInfo only appends, and the binary search in GenerateRandom needs ascending
    // entries, so the old list must go first. Clearing randValues drops frames left from a longer
    // layer.
    cycleInfos.clear();
    randValues.clear();
    GenerateCycleInfo();
    GenerateRandom();

    const double intensity = FindParam<double>("_Intensity", n);
    const double angleDegrees = FindParam<double>("_Angle", n);
    const double loose = FindParam<double>("_Loose", n);
    const auto found = randValues.find(n);
    if (found == randValues.end())
        throw std::out_of_range(GetEffectDescription() + " randValues: The given key '" + std::to_string(n) +
                                "' was not present in the dictionary.");
    const double r = found->second;

    const double l = loose + 1.0;
    double angle = angleDegrees / 180.0 * std::numbers::pi;
    // The tilt is the same for all cycles while _Loose is constant: 0.75 gives l = 1.75 and
    // sin(3.5 pi) = -1 radian, while 0.5 gives about 0.
    if (l > 1.0) angle += std::sin(l * 2.0 * std::numbers::pi);
    // Signed: a negative r puts the layer on the opposite side. Intensity 0.2, l 1.75 and r -0.4
    // give -0.14.
    const float a = static_cast<float>(intensity * l * r);

    std::map<std::string, ETPackageParameterKeyframeValueEntity> result;
    // Sine feeds x and cosine y, so angle 0 moves along y and 90 along x.
    result["_Position"].pkgValue_Vector4 = ETVector4Entity(static_cast<float>(std::sin(angle)) * a,
                                                           static_cast<float>(std::cos(angle)) * a, 0.0, 0.0);
    result["_Scale"].pkgValue_Vector4 = sptr::NeutralScale();
    result["_Rotation"].pkgValue_Vector4 = sptr::NeutralRotation();
    return result;
}

void ETEffect_1_18_1_mxRandomJitter::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    const auto frame = ComputeOneFrame(nrfi);
    const ETVector4Entity& position = frame.at("_Position").pkgValue_Vector4;
    sptr::StoreXYZ(cachePosition, nrfi, sptr::NeutralPosition(), position);
}

std::shared_ptr<ETEffect_1_18_1_mxRandomJitter::Record> ETEffect_1_18_1_mxRandomJitter::GetSptr(
    const std::string& type, std::int32_t nrfi) {
    // Returns before the cache lookup, so other types give null even for a frame that was never
    // reloaded.
    if (type != "_Position") return nullptr;
    return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
}

ET_REGISTER_EFFECT(ETEffect_1_18_1_mxRandomJitter);

}  // namespace ET
