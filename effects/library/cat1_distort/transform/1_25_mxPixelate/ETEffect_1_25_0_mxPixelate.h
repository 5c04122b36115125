#pragma once
// ETEffect_1_25_0_mxPixelate: the picture as a grid of flat cells of one of five shapes; a positive _Angle turns the
// grid counter-clockwise.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"

namespace ET {

class ETEffect_1_25_0_mxPixelate final : public ETMxPixelateBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double AngleSign() const override { return 1.0; }
};

}  // namespace ET
