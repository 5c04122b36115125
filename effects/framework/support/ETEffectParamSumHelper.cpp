/*
 * Turns speeds into a displacement at a frame index, by a rule that the last Setup call selects. A
 * constant speed is multiplied out directly and a delegating helper forwards the call, while the
 * two map modes share cacheDisplacement, which GetParam extends through FillTo. Because that cache
 * is shared, it has to be emptied whenever the map mode or the speeds behind it change. In the
 * initial mode GetParam throws until a speed source has been set.
 */
#include "effects/framework/support/ETEffectParamSumHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ET {

void ETEffectParamSumHelper::SetupAllKeyFrameValues(SpeedSource block) {
    // Displacements integrated from another mode's speeds do not carry over.
    if (_setupType != SetupType::SetupAllKeyFrameValues) {
        cacheDisplacement.clear();
        cacheSpeed_BySetupAllKeyFrameValues.clear();
    }
    _setupType = SetupType::SetupAllKeyFrameValues;
    // Replacing the source within the same mode needs no clearing: GetParam compares the maps, so
    // a new source with equal speeds keeps the sums.
    cacheSpeed_BySetupAllKeyFrameValuesBlock = std::move(block);
}

void ETEffectParamSumHelper::SetupParam(SpeedMap speeds) {
    // The comparison has to precede the move below. Setting an equal map again in this mode keeps
    // the sums already built.
    if (_setupType != SetupType::SetupParams || speeds != cacheSpeed_BySetupParams) cacheDisplacement.clear();
    _setupType = SetupType::SetupParams;
    cacheSpeed_BySetupParams = std::move(speeds);
}

// Leaves cacheDisplacement filled, but this mode never reads it, and going back to a map mode
// clears it because the type then differs.
void ETEffectParamSumHelper::SetupValue(double value) {
    _setupType = SetupType::SetupValue;
    cacheSpeed_BySetupValue = value;
}

void ETEffectParamSumHelper::SetupHelper(const std::shared_ptr<ETEffectParamSumHelper>& helper) {
    // Catches only direct self-delegation; longer loops show up in GetParam. A null helper is
    // accepted here and makes GetParam throw.
    if (helper.get() == this) throw std::invalid_argument("ETEffectParamSumHelper::SetupHelper: a helper cannot delegate to itself");
    _setupType = SetupType::SetupHelper;
    _cacheHelper = helper;
}

double ETEffectParamSumHelper::GetParam(std::int64_t nrfi, double tpf) {
    switch (_setupType) {
        case SetupType::SetupValue:
            // Speed 2 at frame 15 with tpf 0.04 gives 1.2. This returns before the negative check
            // below, so negative frames are answered too.
            return cacheSpeed_BySetupValue * static_cast<double>(nrfi) * tpf;
        case SetupType::SetupHelper: {
            const auto helper = _cacheHelper.lock();
            if (!helper) throw std::logic_error("ETEffectParamSumHelper::GetParam: the helper it delegates to is gone");
            if (delegating_) throw std::logic_error("ETEffectParamSumHelper::GetParam: the helpers delegate in a cycle");
            // With A delegating to B and B to A, the second entry into A finds this flag set and
            // throws instead of recursing without end.
            delegating_ = true;
            try {
                const double value = helper->GetParam(nrfi, tpf);
                delegating_ = false;
                return value;
            } catch (...) {
                // Without this reset, one failed call would make every later one look like a
                // cycle.
                delegating_ = false;
                throw;
            }
        }
        case SetupType::SetupParams:
            break;
        case SetupType::SetupAllKeyFrameValues: {
            if (!cacheSpeed_BySetupAllKeyFrameValuesBlock)
                throw std::logic_error("ETEffectParamSumHelper::GetParam: no speed source was set up");
            SpeedMap speeds = cacheSpeed_BySetupAllKeyFrameValuesBlock();
            // Whole maps are compared, so a changed speed beyond nrfi also discards the sums.
            if (speeds != cacheSpeed_BySetupAllKeyFrameValues) {
                cacheSpeed_BySetupAllKeyFrameValues = std::move(speeds);
                cacheDisplacement.clear();
            }
            break;
        }
        default:
            throw std::out_of_range("ETEffectParamSumHelper::GetParam: unknown setup type " +
                                    std::to_string(static_cast<int>(_setupType)));
    }
    if (nrfi < 0)
        throw std::out_of_range("ETEffectParamSumHelper::GetParam: the frame index " + std::to_string(nrfi) +
                                " is negative");
    FillTo(nrfi, tpf);
    const auto it = cacheDisplacement.find(nrfi);
    if (it == cacheDisplacement.end()) throw std::out_of_range("超出cache的值 nrfi=" + std::to_string(nrfi));
    return it->second;
}

void ETEffectParamSumHelper::FillTo(std::int64_t nrfi, double tpf) {
    // Keys run from 0 without gaps, so the size is also the first frame not yet summed.
    const auto n = static_cast<std::int64_t>(cacheDisplacement.size());
    if (nrfi < n) return;
    const SpeedMap& speeds =
        _setupType == SetupType::SetupParams ? cacheSpeed_BySetupParams : cacheSpeed_BySetupAllKeyFrameValues;
    double sum = 0;
    // Starts at the last cached frame to pick up its sum. Speeds {0: 2, 1: 4} with tpf 0.5 give 0,
    // 1 and 3 for frames 0 to 2; frame 3 needs speed 2 and throws, while frames 0 to 2 stay
    // cached.
    for (std::int64_t i = std::max<std::int64_t>(0, n - 1); i <= nrfi; ++i) {
        if (const auto cached = cacheDisplacement.find(i); cached != cacheDisplacement.end()) {
            sum = cached->second;
            continue;
        }
        if (i == 0) {
            sum = 0;
        } else {
            const auto speed = speeds.find(i - 1);
            if (speed == speeds.end()) throw std::out_of_range("cacheSpeed 超出cache的Key值 nrfi=" + std::to_string(i));
            sum += speed->second * tpf;
        }
        cacheDisplacement.emplace(i, sum);
    }
}

bool ETEffectParamSumHelper::SequenceEqual(const SpeedMap& speeds) const {
    switch (_setupType) {
        // Compares with the map kept from the last GetParam; the source is not asked again.
        case SetupType::SetupAllKeyFrameValues: return speeds == cacheSpeed_BySetupAllKeyFrameValues;
        case SetupType::SetupParams: return speeds == cacheSpeed_BySetupParams;
        default: return false;
    }
}

}  // namespace ET
