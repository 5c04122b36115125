#pragma once
// The textures of the render-texture pool in use (taken and not given back), read from the pool's
// own listing.
#include <sstream>
#include <string>
#include <vector>

#include "render/ZRTempRTManager.h"

namespace orvik::testing_support {

// One listing line per texture in use.
inline std::vector<std::string> PoolNamesInUse() {
    std::istringstream lines(ZRTempRTManager::Instance().GetStrTemp());
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line.find("-Release,") == std::string::npos) names.push_back(line);
    return names;
}

inline int PoolTexturesInUse() { return static_cast<int>(PoolNamesInUse().size()); }

}  // namespace orvik::testing_support
