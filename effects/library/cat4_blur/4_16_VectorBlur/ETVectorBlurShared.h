#pragma once
// Shared helpers of the vector blurs (4_16_x): the schema, the working size of the map passes,
// the map format and the dual Kawase (4_6_8) render every version declares.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;

namespace vector_blur {

// The longer side of the working resolution of versions 2 and 3.
inline constexpr double kWorkingSide = 960.0;

// The seven rows; the smoothness slider starts at smoothMin (0 for versions 0 and 1, 0.01 after).
ETEffectParamList Parameters(double smoothMin);

// The longer side becomes 960, the other scaled by the same ratio (double precision, truncated).
orvik::Vector2Int WorkingSize(std::int32_t w, std::int32_t h);

// R8 when the device supports R8 render textures, else 8-bit RGBA.
orvik::gpu::RenderTextureFormat MapFormat();

// The child under "4_6_8": SetupParams (input, intensity, mode 0), DoBlit (-1, -1, output, 0).
// RenderingError without drawing when the cached child is of another class.
ETRenderStatus DualKawaseRender(ETEffect& owner, const ETEffect::TexturePtr& inputTex,
                                const ETEffect::RenderTexturePtr& outputTex, double blurIntensity);

// The child under "4_6_7" as its class, or none.
std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> BlurEffect(ETEffect& owner);

// (_Feather - 4) formed in single precision, widened for the double-precision products.
inline double FeatherAboveMin(float feather) { return static_cast<double>(feather - 4.0f); }

}  // namespace vector_blur
}  // namespace ET
