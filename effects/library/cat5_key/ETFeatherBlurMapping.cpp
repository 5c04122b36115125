/*
 * Maps a feather value to blur settings with a stateless piecewise formula.
 */
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"

#include <algorithm>
#include <cmath>

namespace ET {

ETFeatherBlur ETFeatherToBlur(double feather) {
    if (!(feather > 0.0)) return {1, 0.0};
    if (feather >= 1.0) return {4, feather};
    const double m = std::max(std::ceil(4.0 * feather), 1.0);
    double k = 1.0;
    double c = 0.0;
    if (m < 4.0) {
        const double lo = (m - 1.0) * 0.25;
        // For feather 0.5, m = 2 and lo = 0.25, so k ≈ 4.386, c ≈ -0.847 and the size ≈ 2.255.
        k = (0.5 * std::log(m) + 1.0 - lo) / (m * 0.25 - lo);
        c = lo * (1.0 - k);
    }
    return {static_cast<std::int32_t>(m), c + k * std::sqrt(feather)};
}

}  // namespace ET
