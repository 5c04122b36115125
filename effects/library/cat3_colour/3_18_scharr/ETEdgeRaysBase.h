#pragma once
// What the edge rays 3_18_2 and 3_18_3 share: the edge detector's values given to the effect
// reach its edge-detection child too, so the detector child sees exactly what the effect holds.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEdgeRaysBase : public ETEffect {
public:
    // "_Threshold", "_Brightness", "_Contrast" and "_EdgeShape" go to the edge child first; every
    // key then goes to this effect's own material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Invert" goes to the edge child first; every key then goes to this effect's material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // The edge-detection child, created on first use and cached under its effect key.
    std::shared_ptr<ETEffect> EdgeEffect() { return GetOrCreateCacheEffect(EdgeEffectKey()); }

protected:
    // "3_18_0" or "4_75_0".
    virtual std::string EdgeEffectKey() const = 0;
};

}  // namespace ET
