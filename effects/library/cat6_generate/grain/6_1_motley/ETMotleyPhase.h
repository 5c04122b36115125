#pragma once
// The moving grain phase of the colour grains 6_1_0 to 6_1_3: nrfi / totalFrame while moving
// (type 0), 0 while still (any other type). A clip of no frames has phase 0, not the infinity or
// undefined value of a division by zero.
#include <cstdint>

namespace ET::motley {

inline double MovingPhase(std::int32_t type, std::int64_t nrfi, std::int64_t totalFrame) {
    if (type != 0 || totalFrame == 0) return 0.0;
    return static_cast<double>(nrfi) / static_cast<double>(totalFrame);
}

}  // namespace ET::motley
