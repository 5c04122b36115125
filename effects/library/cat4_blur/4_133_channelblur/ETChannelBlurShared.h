#pragma once
// What the channel blurs of this family share: their six-key schema and, for the versions that
// blur through a Gaussian child, the whole frame (ETChannelBlurByChild): the input blurred once per
// channel with that channel's radius into four temporaries, then the family's pass 0 takes red
// from the first, green from the second, blue from the third and alpha from the fourth.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::channel_blur {

// "_InputTex", "_RadiusR", "_RadiusG", "_RadiusB", "_RadiusA" (sliders 0..200, default "50"),
// "_Mode" (default "2"). intRadii: the radii are Int (else Double); balancedLabels: the "_Mode"
// label and list of the Dual Kawase versions ("水平"/"垂直"/"平衡"), else "横"/"竖"/"横竖".
ETEffectParamList Parameters(bool intRadii, bool balancedLabels = false);

}  // namespace ET::channel_blur

namespace ET {

class ETChannelBlurByChild : public ETEffect {
public:
    // Reads _InputTex, the four radii and _Mode; blurs each channel into a temporary of the
    // output's size (RenderChannel), binds them as _InputTexR.._InputTexA and draws pass 0 into
    // output; releases the four temporaries. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The Gaussian child of the version (from the child cache, created on first use).
    virtual std::shared_ptr<ETEffect> BlurChild() = 0;
    // Version 0 reads its radii as integers.
    virtual bool IntegerRadii() const { return false; }
    // Versions 2 and 3 raise every radius to at least 1, so every channel goes through the child.
    virtual bool RaiseRadiiToOne() const { return false; }

private:
    // Blurs texture into tmpTex with the child (_InputTex, _Mode = dir, _Intensity = iradius, its
    // pass 0), or copies it plainly when iradius is not above 0.
    void RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture, const RenderTexturePtr& tmpTex,
                       float iradius, std::int32_t dir, const ExtProducer& tag);
};

}  // namespace ET
