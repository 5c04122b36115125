#pragma once
// ETEffect_5_58_0_ColorBackground_MX彩色背景 ("彩色背景"): an animated colour pattern driven by the
// integrated "_Speed", blurred by the dual Kawase child 4_6_8, laid behind the layer.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_58_0_ColorBackground_MX彩色背景 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed helper reads the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // "_Progress" = the integrated speed at nrfi + "_Offset"; pass 0 (the pattern) into output;
    // the 4_6_8 child blurs output by "_Intensity" (mode 0) into a temporary of output's size;
    // "_InputTex" = the layer again, "_InputTex1" = the temporary; pass 1 into output. The pass
    // index is not used; returns Rendered (a step that reports another status is logged once). A speed missing for a frame fails the draw with the
    // helper's error; a child of another class under "4_6_8" fails it with std::bad_cast.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
