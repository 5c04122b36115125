#pragma once
// ETEffect_1_28_0_curl: the curl with "_Angle" in degrees, positive counter-clockwise.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/geometry/1_28_curl/ETCurlBase.h"

namespace ET {

class ETEffect_1_28_0_curl final : public ETCurlBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double AngleDivisor() const override { return 57.29577951308232; }
};

}  // namespace ET
