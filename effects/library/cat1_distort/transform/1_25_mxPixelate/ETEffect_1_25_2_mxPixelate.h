#pragma once
// ETEffect_1_25_2_mxPixelate: 1_25_1 with its own shader, tuned for the composite look 9_18_2.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"

namespace ET {

class ETEffect_1_25_2_mxPixelate final : public ETMxPixelateBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the parameters in argument order: the picture through the virtual SetupUrlInputValue
    // (empty name), _Size, _Angle and _EdgeShape through this effect's SetupIntegerValue (so
    // converted as there), _Stretch and _Offset through SetupVector4Value, _Pattern through
    // SetupDoubleValue. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Size, const orvik::Vector4& _Stretch,
                     const orvik::Vector4& _Offset, std::int32_t _Angle, double _Pattern, std::int32_t _EdgeShape);

protected:
    double AngleSign() const override { return -1.0; }
};

}  // namespace ET
