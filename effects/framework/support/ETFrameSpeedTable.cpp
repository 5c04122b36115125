/*
 * Returns a frame's displacement from a stored table, and rebuilds the whole table in one pass
 * when the speeds differ or the frame is absent.
 */
#include "effects/framework/support/ETFrameSpeedTable.h"

#include <stdexcept>
#include <string>

namespace ET {

namespace {
[[noreturn]] void ThrowMissingFrame(std::string_view what, std::string_view effectKey, std::int64_t frame) {
    throw std::out_of_range("<" + std::string(effectKey) + "> " + std::string(what) + " frame=" +
                            std::to_string(frame));
}
}  // namespace

double ETFrameSpeedTable::ComputeOneFrameDisplacement(const SpeedMap& speeds, std::int64_t nrfi,
                                                      std::int64_t totalFrame, double tpf,
                                                      std::string_view effectKey) {
    if (speeds == cacheOneFrameSpeed) {
        if (const auto hit = cacheOneFrameDisplacement.find(nrfi); hit != cacheOneFrameDisplacement.end())
            return hit->second;
    }
    // Stored before summing, so after a failed build the same speeds still find the frames summed
    // so far.
    cacheOneFrameSpeed = speeds;
    if (rebuild_ == Rebuild::EmptyFirst) cacheOneFrameDisplacement.clear();
    ++buildCount_;
    double sum = 0.0;
    for (std::int64_t f = 0; f < totalFrame; ++f) {
        const auto speed = cacheOneFrameSpeed.find(f);
        if (speed == cacheOneFrameSpeed.end()) ThrowMissingFrame("速度表缺少这一帧的速度", effectKey, f);
        // Added before storing: speeds 2 and 4 with tpf 0.5 give 1 and 3.
        sum += speed->second * tpf;
        cacheOneFrameDisplacement[f] = sum;
    }
    // A frame at or past totalFrame is found only if an earlier, longer build left it.
    const auto it = cacheOneFrameDisplacement.find(nrfi);
    if (it == cacheOneFrameDisplacement.end()) ThrowMissingFrame("没有这一帧的位移", effectKey, nrfi);
    return it->second;
}

}  // namespace ET
