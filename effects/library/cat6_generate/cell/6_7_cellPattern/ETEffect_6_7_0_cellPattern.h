#pragma once
// ETEffect_6_7_0_cellPattern: the animated cell pattern (bubbles, crystals, printed board,
// crystallise, tubes) at the cell size the parameters give, whatever the layer's canvas.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETCellPatternEffect.h"

namespace ET {

class ETEffect_6_7_0_cellPattern final : public ETCellPatternEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
