#pragma once
// Brick mosaic: grades the input through a lookup texture (child 3_2101_0), then turns it into cells
// laid with two style textures (child 3_2102_0). The cell size follows the output's width.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/ETGradedCellLook.h"

namespace ET {

class ETEffect_3_2103_0_magicEffectLG final : public ETGradedCellLook {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The stored cell size ("_Size"), clamp(v, 0, 1) * 0.95 + 0.05.
    double _Size = 1;

protected:
    const char* CellChildKey() const override { return "3_2102_0"; }
    const char* CellSizeKey() const override;
    std::int32_t CellSizeID() const override;
    double& CellSize() override { return _Size; }
};

}  // namespace ET
