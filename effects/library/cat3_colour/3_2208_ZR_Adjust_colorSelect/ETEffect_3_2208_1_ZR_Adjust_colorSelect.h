#pragma once
// Selective colour with one scalar per colour range and process colour: "_ColorCyan1" ...
// "_ColorWhite4" are gathered into the nine vectors of a 3_2208_0 child, which does the drawing.
// Textures and every other scalar ("_Relative" among them) go to the child unchanged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"

namespace ET {

class ETEffect_3_2208_1_ZR_Adjust_colorSelect final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Every texture, the input included, goes unchanged to the child; this effect binds none.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_Color<range>1".."4" store the value in x, y, z or w of the range's field; any other key
    // goes unchanged to the child's SetupDoubleValue.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets the child's "_ColorCyan" ... "_ColorWhite" from the fields, then returns the child's
    // DoBlit with the same arguments.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The 3_2208_0 child, cached under its key.
    std::shared_ptr<ETEffect> GetHSLEffect();

    // In the order of the ranges: cyan, red, green, blue, yellow, magenta, black, grey, white.
    ETVector4Entity _Cyan, _Red, _Green, _Blue, _Yellow, _Magenta, _Black, _Gray, _White;

private:
    std::array<ETVector4Entity*, 9> Fields();
};

}  // namespace ET
