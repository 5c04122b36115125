#pragma once
// ETBlendOverInputEffect: an effect whose pass 0 is laid over its input "_InputTex" by the blend
// mode "_BlendMode" at "_Opacity" through the blend child 2_999_0, or drawn straight into the
// output at "_Opacity" when the mode is 999 ("透明"). The fill 3_0_3 and the four-colour gradient
// 3_26_2 draw so.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETBlendOverInputEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // The standard blend-mode list with "透明" = "999" inserted second.
    static std::shared_ptr<ETEffectParamStyle> ModeListWithTransparent();

protected:
    // Mode 999: pass 0 into the output with "_Opacity" as set, returning the pass's status.
    // Any other mode: pass 0 at "_Opacity" 1 into a temporary of the output's size (left at 1 in
    // the material), the 2_999_0 child blends it (top) over "_InputTex" (bottom) with alpha, the
    // set opacity and that mode into the output; the temporary goes back; Rendered.
    ETRenderStatus DrawOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                 const ExtProducer& ext);
};

}  // namespace ET
