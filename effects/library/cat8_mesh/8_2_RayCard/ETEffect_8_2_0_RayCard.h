#pragma once
// ETEffect_8_2_0_RayCard: the card (ETRayCardEffect) shaded as a lit card.
#include <cstdint>
#include <string>

#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ET {

class ETEffect_8_2_0_RayCard final : public ETRayCardEffect {
public:
    ETEffect_8_2_0_RayCard() : ETRayCardEffect("<8_2_0>", ETRayMeshCache::Layout::Card) {}

    static ETEffectParamList GetParameters() { return CardParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Destroys every cached mesh, then the base behaviour.
    void DoClear() override;
};

}  // namespace ET
