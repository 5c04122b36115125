#include "effects/library/cat1_distort/generators/1_18_mxRandomJitter/ETEffect_1_18_2_mxRandomJitter.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {
namespace {

// The entry of key, trying the newest (largest) key first: a forward play asks for it every time.
template <class Map>
auto FindRecent(Map& map, std::int64_t key) {
    if (!map.empty()) {
        const auto last = std::prev(map.end());
        if (last->first == key) return last;
    }
    return map.find(key);
}

}  // namespace

std::string ETEffect_1_18_2_mxRandomJitter::GetEffectDescription() {
    return "<1_18_2>[MX][多变换-随机抖动][频率k帧]";
}
std::int32_t ETEffect_1_18_2_mxRandomJitter::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_18_2_mxRandomJitter::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(1, 30));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "运动角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Loose", ETParamType::Double, "0", "松弛", CreateSliderStyle(0, 1));
    return list;
}

std::int64_t ETEffect_1_18_2_mxRandomJitter::CycleOf(double s) {
    using Limits = std::numeric_limits<std::int64_t>;
    const double c = std::floor(s);
    if (std::isnan(c)) return Limits::min();
    // 2^63 is exact in double; every double below it converts.
    if (c >= 9223372036854775808.0) return Limits::max();
    if (c < -9223372036854775808.0) return Limits::min();
    return static_cast<std::int64_t>(c);
}

std::map<std::string, std::shared_ptr<ETEffect_1_18_2_mxRandomJitter::Record>>
ETEffect_1_18_2_mxRandomJitter::ComputeOneFrame(std::int32_t n) {
    const double intensity = FindParam<double>("_Intensity", n);
    const double angleDegrees = FindParam<double>("_Angle", n);
    const double loose = FindParam<double>("_Loose", n);
    const double randomLevel = FindParam<double>("_RandomLevel", n);

    // The running sum sees only the entry of frame n - 1 (all it looks up), so a forward play does
    // not search the whole history; the history takes the new sum next to its newest entry.
    phaseStep.clear();
    if (const auto prev = FindRecent(cacheOneFrameDisplacement, std::int64_t{n} - 1);
        prev != cacheOneFrameDisplacement.end())
        phaseStep.emplace(prev->first, prev->second);
    // The frequency is read by the running sum, once per step.
    const double s = sptr::RunningPhaseSum(phaseStep, n, 1.0, 0.0, tpf(), [this](std::int64_t i) {
        return FindParam<double>("_Frequency", i);
    });
    cacheOneFrameDisplacement.insert_or_assign(cacheOneFrameDisplacement.end(), std::int64_t{n}, s);

    if (!randFreq) randFreq.emplace(sptr::Seed(randomLevel));
    if (!randLoose) randLoose.emplace(sptr::Seed(randomLevel + 222.0));

    const std::int64_t cycle = CycleOf(s);
    auto it = FindRecent(rvalues, cycle);
    if (it == rvalues.end()) {
        const double ra = randFreq->NextDouble();
        const double rb = randLoose->NextDouble();
        it = rvalues.emplace_hint(rvalues.end(), cycle, std::make_pair(ra, rb));
    }
    const auto [ra, rb] = it->second;

    const double angle = angleDegrees / 180.0 * std::numbers::pi + 2.0 * std::numbers::pi * loose * (2.0 * rb - 1.0);
    const double amplitude = intensity * (2.0 * ra - 1.0);

    std::map<std::string, std::shared_ptr<Record>> result;
    result.emplace("_Position", sptr::MakeRecord(ETVector4Entity(static_cast<float>(amplitude * std::sin(angle)),
                                                                 static_cast<float>(amplitude * std::cos(angle)),
                                                                 0.0, 0.0)));
    return result;
}

void ETEffect_1_18_2_mxRandomJitter::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    cacheOneFrameValue = ComputeOneFrame(nrfi);
}

std::shared_ptr<ETEffect_1_18_2_mxRandomJitter::Record> ETEffect_1_18_2_mxRandomJitter::GetSptr(
    const std::string& type, std::int32_t /*nrfi*/) {
    const auto it = cacheOneFrameValue.find(type);
    return it == cacheOneFrameValue.end() ? nullptr : it->second;
}

ET_REGISTER_EFFECT(ETEffect_1_18_2_mxRandomJitter);

// The same program as 1_18_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_18_2_mxRandomJitter, "ETEffect_1_18_1_mxRandomJitter");

}  // namespace ET
