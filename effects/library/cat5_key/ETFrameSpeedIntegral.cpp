/*
 * Clamps the frame index to the clip and leaves summing and caching to the caller's table.
 */
#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ET {

double ETClipFrameDisplacement(ETFrameSpeedTable& table, const ETFrameSpeedTable::SpeedMap& speeds, std::int64_t nrfi,
                               std::int64_t totalFrames, double tpf, std::string_view key) {
    // Checked before the clamp, because zero frames would give std::clamp an upper bound of -1,
    // below its lower bound 0.
    if (totalFrames <= 0)
        throw std::out_of_range("<" + std::string(key) + "> 片段没有帧 TotalFrame=" + std::to_string(totalFrames) +
                                " frame=" + std::to_string(nrfi));
    const std::int64_t frame = std::clamp<std::int64_t>(nrfi, 0, totalFrames - 1);
    return table.ComputeOneFrameDisplacement(speeds, frame, totalFrames, tpf, key);
}

}  // namespace ET
