/*
 * Registers the effect and converts the three colours to hue, saturation and value in the step the
 * base class runs before its final pass.
 */
#include "effects/library/cat4_blur/4_20_warpChroma/ETEffect_4_20_1_warpChroma.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_20_1_warpChroma::GetEffectDescription() { return "<4_20_1>[色度模糊][性能优化]"; }
std::int32_t ETEffect_4_20_1_warpChroma::GetVersion() { return 20240422; }

orvik::Vector4 ETEffect_4_20_1_warpChroma::CGRGB_to_HCV(const orvik::Color& c) { return warpchroma::RgbToHcv(c); }
orvik::Vector4 ETEffect_4_20_1_warpChroma::CGRGB_to_HSV(const orvik::Color& c) { return warpchroma::RgbToHsv(c); }

void ETEffect_4_20_1_warpChroma::CountWhiteBlance() {
    std::array<orvik::Color, 3> c = MatColours();
    if (GetMatInteger(F::P_Balance) >= 1) c = Balanced(c);
    for (int i = 0; i < 3; ++i) {
        // Same saturation as CGRGB_to_HSV, formed from the hue / chroma / value.
        const orvik::Vector4 hcv = CGRGB_to_HCV(c[i]);
        // HCV leaves w at 0, so alpha comes from the source colour; 1e-10 keeps black at
        // saturation 0 instead of 0 / 0.
        SetupColour(i, orvik::Color(hcv.x, hcv.y / (hcv.z + 1e-10f), hcv.z, c[i].a));
    }
    // Summed from the RGB in c, not the converted values: opaque pure red, green and blue give (1,
    // 1, 1, 3).
    const orvik::Vector4 sum((c[0].r + c[1].r) + c[2].r, (c[0].g + c[1].g) + c[2].g, (c[0].b + c[1].b) + c[2].b,
                             (c[0].a + c[1].a) + c[2].a);
    SetupVector4Value("_Col", F::P_Col, sum);
}

ET_REGISTER_EFFECT(ETEffect_4_20_1_warpChroma);

}  // namespace ET
