#pragma once
// The radial wipe 5_21_0: a sweep about a centre whose edge is feathered by the dual Kawase blur
// 4_6_2.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_21_0_radialWipe : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Feather" is kept in blurSize and never reaches the material; other keys go to it.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 0 (the hard-edged sweep) into a temporary, the sweep blurred by 4_6_2 with the
    // feather-to-blur mapping of blurSize into a second one, then pass 1 (the picture cut by the
    // blurred sweep in "_InputTex1") into the output; both temporaries released. Returns Rendered;
    // a step that reports another status is logged once per instance with the key.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blur child: cache key "4_6_2", effect key "4_6_2", created on first use.
    std::shared_ptr<ETEffect> blurEffect();
    // Sets on the blur child "_InputTex" = inputTex, "_BlurSize", "_Iterations" and "_Scale" = 1
    // in this order, then draws it (rfi and nrfi -1, pass 0) into outputTex.
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);

    double blurSize = 0.0;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
