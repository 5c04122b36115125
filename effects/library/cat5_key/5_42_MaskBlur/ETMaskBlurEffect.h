#pragma once
// The mask blur 5_42_0 ("遮罩模糊"): the shape mask child's cut, sharp, over a Gaussian-blurred copy
// of the input through the blend dispatcher ("_Mode" 1), or the cut alone ("_Mode" 0).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_4_0_3_guassBlur;
class ETEffect_2_999_0_blend;
class ETEffect_5_39_0_形状蒙版;

class ETEffect_5_42_0_MaskBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Two temporaries A and B of the output's size: the shape mask cuts "_InputTex" into A (its
    // status is the result); with "_Mode" not 0 the input blurred ("_Intensity", both directions)
    // into B and A blended normally (with alpha, opacity 1) over B into the output (the blend's
    // status is the result; the blur's is logged once when it fails); with "_Mode" 0 A is copied
    // into the output. A missing child (a cached child of another class) fails the frame.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children by effect key; none when the cached child is of another class.
    std::shared_ptr<ETEffect_5_39_0_形状蒙版> m_shapeMaskEffect();
    std::shared_ptr<ETEffect_4_0_3_guassBlur> m_gaussBlurEffect();
    std::shared_ptr<ETEffect_2_999_0_blend> m_blendEffect();

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
