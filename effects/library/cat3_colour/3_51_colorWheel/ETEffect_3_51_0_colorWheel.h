#pragma once
// ETEffect_3_51_0_colorWheel: the colour wheel as a business effect. It declares the wheel controls
// (shadows, midtones, highlights, offsets) but never reads them: it applies the host's lookup
// texture "_InputTexLut" ("_Degree" 0) or "_InputTexLut1" ("_Degree" 1) through the LUT-64 child
// 3_33_0, and for any other "_Degree" first mixes the two (which must have one size) through the
// lookup-mix child 3_5_0 into a temporary of that size. A missing lookup (either one in the mixed
// case) or lookups of different sizes give RenderingError and draw nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_51_0_colorWheel final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // (1 - mixDegree) lutTex + mixDegree anotherLutTex into outputTex, through the lookup-mix child.
    ETRenderStatus DoLutMixBlit(const TexturePtr& lutTex, const TexturePtr& anotherLutTex,
                                const RenderTexturePtr& outputTex, double mixDegree);
    // inputTex through the lookup lutTex at full intensity into outputTex, through the LUT-64 child.
    ETRenderStatus DoLutBlit(const TexturePtr& inputTex, const TexturePtr& lutTex, const RenderTexturePtr& outputTex);

private:
    std::shared_ptr<ETEffect> m_lutMixEffect();
    std::shared_ptr<ETEffect> m_lutEffect();
    // The lookup bound to the property, or none when nothing was bound (the black texture the end of
    // every frame leaves there counts as none unless it was bound this frame).
    TexturePtr BoundLookup(std::int32_t id) const;
};

}  // namespace ET
