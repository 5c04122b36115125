#pragma once
// How many textures of the render-texture pool are in use (taken and not given back), read from
// the pool's own listing.
#include <sstream>
#include <string>

#include "render/ZRTempRTManager.h"

namespace orvik::testing_support {

inline int PoolTexturesInUse() {
    std::istringstream lines(ZRTempRTManager::Instance().GetStrTemp());
    std::string line;
    int inUse = 0;
    while (std::getline(lines, line))
        if (!line.empty() && line.find("-Release,") == std::string::npos) ++inUse;
    return inUse;
}

}  // namespace orvik::testing_support
