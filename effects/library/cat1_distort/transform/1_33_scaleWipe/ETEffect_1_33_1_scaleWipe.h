#pragma once
// ETEffect_1_33_1_scaleWipe: the scale wipe of 1_33_0 (ETScaleWipeBase) without the canvas
// rule: the canvas stays as earlier effects made it.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETScaleWipeShared.h"

namespace ET {

class ETEffect_1_33_1_scaleWipe final : public ETScaleWipeBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
