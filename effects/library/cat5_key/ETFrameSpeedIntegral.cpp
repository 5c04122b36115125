#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

#include <algorithm>
#include <stdexcept>

namespace ET {

double ETFrameSpeedDisplacement(const std::string& key, const ETFrameSpeedMap& speeds, std::int64_t nrfi,
                                std::int64_t totalFrames, double tpf, ETFrameSpeedMap& cacheSpeed,
                                ETFrameSpeedMap& cacheDisplacement) {
    if (totalFrames <= 0)
        throw std::out_of_range("speed " + key + ": the clip has no frame (TotalFrame=" + std::to_string(totalFrames) +
                                ") for frame " + std::to_string(nrfi));
    const std::int64_t frame = std::clamp<std::int64_t>(nrfi, 0, totalFrames - 1);
    if (cacheSpeed == speeds) {
        const auto hit = cacheDisplacement.find(frame);
        if (hit != cacheDisplacement.end()) return hit->second;
    }
    cacheSpeed = speeds;
    cacheDisplacement.clear();
    double sum = 0.0;
    for (std::int64_t i = 0; i < totalFrames; ++i) {
        const auto speed = speeds.find(i);
        if (speed == speeds.end())
            throw std::out_of_range("speed " + key + " has no value at frame " + std::to_string(i) +
                                    " (TotalFrame=" + std::to_string(totalFrames) + ")");
        sum += speed->second * tpf;
        cacheDisplacement[i] = sum;
    }
    return cacheDisplacement.at(frame);
}

}  // namespace ET
