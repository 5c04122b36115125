#pragma once
// HSL with one scalar per hue range and component: "_IntensityRed_H" ... "_IntensityMagenta_L"
// are gathered into the eight vectors of a 3_2201_0 child, which does the drawing. Textures go to
// the child; other scalars are dropped.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"

namespace ET {

class ETEffect_3_2201_1_ZR_Adjust_hsl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every texture, the input included, goes unchanged to the child; this effect binds none.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // A key of the schema stores the value in its range's field (_H x, _S y, _L z); any other key
    // is dropped.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets the child's "_IntensityRed" ... "_IntensityMagenta" from the fields (w stays 0), then
    // returns the child's DoBlit with the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The 3_2201_0 child, cached under its key.
    std::shared_ptr<ETEffect> GetHSLEffect();

    // In the order of the ranges: red, orange, yellow, green, cyan, blue, purple, magenta.
    ETVector4Entity _Red, _Orange, _Yellow, _Green, _Cyan, _Blue, _Purple, _Magenta;

private:
    std::array<ETVector4Entity*, 8> Fields();
};

}  // namespace ET
