#pragma once
// The lookup adjustments of category 3 (highlights, shadows, tint, colour temperature): the
// colour lookup 3_2000_0 run as a child (cache key and effect key "3_2000_0") with a lookup
// image loaded once from the application's resources by the class's own name (texKey) and kept
// as a persistent texture of the root effect under that name. _Intensity v picks the lookup's
// direction and strength: the child receives _ParamData = fiParam and _ParamControl = (secParam1
// for v > 0, else secParam2; w = |v|).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETLookupAdjustmentBase : public ETEffect {
public:
    // For _InputTexLut: loads the lookup texture when it is missing or no longer alive (a missing
    // resource throws "不应该 没有找到 " + texKey + " 资源"), then binds it as the child's
    // _InputTexLut. Other properties go to the base.
    void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) override;
    // For _Intensity: sets the child's _ParamData and _ParamControl (nothing in the effect's own
    // material). Other keys go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The child draws pass 0 of the texture bound to this effect's _InputTex into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Frees the persistent lookup texture when it is alive, forgets it, then the base release.
    void DoRelease() override;

    // The colour lookup child.
    std::shared_ptr<ETEffect> LookupEffect();

    orvik::Vector4 fiParam{63.0f, 0.125f, 8.0f, 0.001953125f};
    orvik::Vector4 secParam1{0.5f, 0.5f, 0.0f, -999.0f};
    orvik::Vector4 secParam2{0.5f, 0.0f, 0.0f, -999.0f};
    std::string texKey;
    RenderTexturePtr _tex;

protected:
    explicit ETLookupAdjustmentBase(std::string lookupName) : texKey(std::move(lookupName)) {}
};

}  // namespace ET
