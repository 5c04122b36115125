#pragma once
// The raindrops ("雨滴"): animated drops over the picture, which they refract; between the drops
// the picture, or a dual Kawase blur of it (child 4_6_3 under "4_6_3"), at "_Opacity".
//
//   1_50_0  one pass: the drops and the composite (pass 0), the blurred or copied input as
//           "_InputTexGauss".
//   1_50_1  the drop layer D at the working size min(input, output) per axis (pass 0), reduced by
//           s = max(1, max(w, h) / 1920 x 2.5) into M (pass 3 into R8 where the device renders R8,
//           pass 4 into a four-channel target otherwise), then the composite (pass 2 with the drop
//           layer as "_InputTexGauss" for "_Type" not 0, else pass 1 with the blurred input, or the
//           input itself when the blur size is 0).
//
// The drops' time "_Speed" is the speed times the frame index, without integration. Every
// temporary goes back within the call.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETRainDropsBase : public ETEffect {
public:
    // The blur child under "4_6_3" (created from "4_6_3" on first use).
    std::shared_ptr<ETEffect> blurEffect();
    // On the child: "_InputTex" = inputTex, "_BlurSize" = blurSize, "_Iterations" 4, "_Scale" 1, then
    // its pass 0 into outputTex (frame indices -1). A blur size of 0 or less is a plain copy.
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize);

protected:
    // "_Speed" = "_Speed" x rfi (single precision).
    void SetupDropTime(std::int64_t rfi);
};

ET_EFFECT_DRAWING_VARIANT(ETEffect_1_50_0_rainDrops, ETRainDropsBase);
ET_EFFECT_DRAWING_VARIANT(ETEffect_1_50_1_rainDrops, ETRainDropsBase);

}  // namespace ET
