#pragma once
// Input stage with a mask: as the plain input stage, and the alpha is scaled by the mask's red
// times its alpha. Always one pass of its shader (pass _Premultiplied); no copy shortcut.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_0_2_input final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Premultiplied" is kept in the effect; every other integer goes to the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // One pass with the pass index _Premultiplied, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t Premultiplied() const { return _Premultiplied; }

private:
    std::int32_t _Premultiplied = 0;
};

}  // namespace ET
