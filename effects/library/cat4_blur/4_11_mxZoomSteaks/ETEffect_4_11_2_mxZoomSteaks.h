#pragma once
// Zoom streaks, version 2: the faster variant of version 0 with one temporary. The passes draw
// in pairs, into the output and into the temporary, each taking the source scaled about
// `_Anchor` by a factor 4^(-e) that runs evenly in the exponent; the blend dispatcher 2_999_0
// then mixes the temporary over the source. The dispatcher gets its mode, alpha switch and
// opacity only when `_Opacity` is written (SetupDoubleValue).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_11_2_mxZoomSteaks final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Key text "_Opacity": the blend child gets "_Mode" 0, "_UseAlpha" 0, then the value; this
    // effect's material does not. Other keys as the base stores them.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // 0 when edge > x, else 1.
    static std::int32_t Step(float edge, float x) { return edge > x ? 0 : 1; }

    // The blend dispatcher child (cache key "2_999_0"), fetched from the child cache at every
    // call and created on first use.
    std::shared_ptr<ETEffect> Effect_2_999_0();

private:
    friend struct cat4_streaks::ETStreakAccess;
};

}  // namespace ET
