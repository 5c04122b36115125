#pragma once
// The pixel expansions 3_43_0 and 3_43_1: the input displaced by itself along "_Angle" through a
// displacement-map child of category 1, then drawn by the own pass with a palette of two to six
// colours ("_Color1", the enabled "_Color2" to "_Color5", "_Color6"). The two keys differ only in
// the child (1_22_2, or its faster 1_22_4) and their version; both draw the 3_43_0 shader.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Color.h"

namespace ET {

namespace omino_diffusion {

// The schema both keys share.
ETEffectParamList Parameters();

// The palette of the switches: colour 1, then colours 2 to 5 whose switch (enables[0] for colour
// 2, ..., enables[3] for colour 5) is above 0, then colour 6. colours holds "_Color1" to "_Color6".
std::vector<orvik::Color> BuildPalette(const orvik::Color (&colours)[6], const std::int32_t (&enables)[4]);

}  // namespace omino_diffusion

class ETOminoDiffusionEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // Displaces the input by itself into a temporary of the output's size (child DisplaceKey()),
    // binds that as the own "_InputTex" ("置换图的结果"), sets "_Palette" = palette size + 10 and
    // writes the palette back compacted into "_Color1" …, then draws pass 0 into the output and
    // returns that pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The effect key of the displacement child, also its cache key.
    virtual const char* DisplaceKey() const = 0;
};

class ETEffect_3_43_0_OminoDiffusion final : public ETOminoDiffusionEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETOminoDiffusionEffect)

protected:
    const char* DisplaceKey() const override { return "1_22_2"; }
};

class ETEffect_3_43_1_OminoDiffusion final : public ETOminoDiffusionEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETOminoDiffusionEffect)

protected:
    const char* DisplaceKey() const override { return "1_22_4"; }
};

}  // namespace ET
