#pragma once
// ETEffect_4_133_5_channelblur: each channel blurred by its own radius (_RadiusR.._RadiusA) through
// the Gaussian 4_0_8 (_Mode 0 horizontal, 1 vertical) or the dual Kawase 4_6_5 (_Mode 2). Where the
// device has R8 render textures each channel is extracted (3_8_1) into one and blurred there,
// otherwise whole RGBA copies are blurred and one channel taken from each (ETChannelBlurExtract.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_1_extractColor.h"

namespace ET {

class ETEffect_4_133_5_channelblur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // DoBlit_R8 where COMTextureHelper::SupportsR8Texture, else DoBlit_RGBA.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    ETRenderStatus DoBlit_R8(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t passIndex, const ExtProducer& ext = {});
    ETRenderStatus DoBlit_RGBA(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                               std::int32_t passIndex, const ExtProducer& ext = {});

    // The children in the child cache, under their own keys; created on first use.
    std::shared_ptr<ETEffect> GetEffect_4_0_8();
    std::shared_ptr<ETEffect> GetEffect_4_6_6();
    std::shared_ptr<ETEffect_3_8_1_extractColor> Get3_8_0();

private:
    // texture blurred into outputTex by iradius; a radius not above 0 copies.
    void RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                       const RenderTexturePtr& outputTex, float iradius, std::int32_t dir,
                       const std::function<std::string()>& tag);
    ETRenderStatus RunPath(bool singleChannel, std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                           const ExtProducer& ext);
};

}  // namespace ET
