#pragma once
// ETEffect_1_29_0_curlCircle: the curl circle; on a vector layer it follows the layer's rotation, also in a
// motion tile.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETCurlCircleBase.h"

namespace ET {

class ETEffect_1_29_0_curlCircle final : public ETCurlCircleBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // On every vector layer.
    bool FollowsRotation(std::int64_t nrfi) const override;
};

}  // namespace ET
