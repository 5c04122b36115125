#pragma once
// Input stage of an effect chain: mirrors, turns by a multiple of 90 degrees and takes
// premultiplied input back to straight colours. "_Premultiplied" stays in the effect and only
// selects the pass (0 straight, 1 premultiplied). Without flip, turn or premultiplication the
// input is copied unchanged.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_0_0_input final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Premultiplied" is kept in the effect; every other integer goes to the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // One pass (pass _Premultiplied, whatever passIndex says) when a flip, a rotation other than
    // 0 and 360 or premultiplied input asks for it; else a plain copy of "_InputTex".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t Premultiplied() const { return _Premultiplied; }

private:
    std::int32_t _Premultiplied = 0;
};

}  // namespace ET
