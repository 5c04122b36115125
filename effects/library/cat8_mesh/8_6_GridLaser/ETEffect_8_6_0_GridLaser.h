#pragma once
// ETEffect_8_6_0_GridLaser: the card (ETRayCardEffect) with laser grid lines that light up over
// the card as it turns.
#include <cstdint>
#include <string>

#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ET {

class ETEffect_8_6_0_GridLaser final : public ETRayCardEffect {
public:
    ETEffect_8_6_0_GridLaser() : ETRayCardEffect("<8_6_0>", ETRayMeshCache::Layout::Grid) {}

    static ETEffectParamList GetParameters() { return CardParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Destroys every cached mesh, then the base behaviour.
    void DoRelease() override;
};

}  // namespace ET
