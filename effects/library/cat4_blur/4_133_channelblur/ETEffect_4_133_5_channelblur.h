#pragma once
// ETEffect_4_133_5_channelblur: each channel blurred by its own radius (_RadiusR.._RadiusA) through
// the Gaussian 4_0_8 (_Mode 0 horizontal, 1 vertical) or the dual Kawase 4_6_5 (_Mode 2). Where the
// device has R8 render textures each channel is extracted (3_8_1) into one and blurred there,
// otherwise whole RGBA copies are blurred and one channel taken from each (ETChannelBlurExtract.h).
#include <cstdint>
#include <functional>
#include <string>

#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurExtract.h"

namespace ET {

class ETEffect_4_133_5_channelblur final : public ETChannelBlurExtractBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // DoBlit_R8 where COMTextureHelper::SupportsR8Texture, else DoBlit_RGBA.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    const char* Key() const override { return "4_133_5"; }
    void BlurChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, const RenderTexturePtr& target,
                     float radius, std::int32_t dir, const channel_blur_extract::ChannelRow& row) override;

private:
    // texture blurred into outputTex by iradius; a radius not above 0 copies.
    void RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                       const RenderTexturePtr& outputTex, float iradius, std::int32_t dir,
                       const std::function<std::string()>& tag);
};

}  // namespace ET
