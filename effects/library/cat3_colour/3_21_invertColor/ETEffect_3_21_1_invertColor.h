#pragma once
// ETEffect_3_21_1_invertColor: the invert of 3_21_0 with an alpha-only mode: the RGB mode leaves
// alpha, mode 4 inverts alpha alone (ETInvertColorModes.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_21_1_invertColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Mode read back from the material picks "_Channel" (set through SetupVector4Value) and the
    // pass to draw; the given pass index is not used. A mode outside the table fails with
    // "不支持这种mode=<mode>" and draws nothing.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
