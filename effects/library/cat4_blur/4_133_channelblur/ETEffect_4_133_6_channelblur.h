#pragma once
// ETEffect_4_133_6_channelblur: each channel blurred by its own radius straight into the output: the
// input is copied there, then the blur child (Gaussian 4_0_8 for _Mode 0 or 1, dual Kawase 4_6_5
// with its _Mode 0 for _Mode 2) redraws one channel at a time under a colour-write mask (red 8,
// green 4, blue 2, alpha 1); the other channels keep the copy. DoBlit_R8 and DoBlit_RGBA are the
// extraction paths of 4_133_5 with this class's blur (mask 15: they blur whole textures).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurExtract.h"

namespace ET {

class ETEffect_4_133_6_channelblur final : public ETChannelBlurExtractBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blur child the last DoBlit chose (and set the _Mode of); none before the first.
    std::shared_ptr<ETEffect> blurEffect;

protected:
    const char* Key() const override { return "4_133_6"; }
    // Called before any DoBlit there is no chosen child yet: chooses it as DoBlit would.
    void BeforeExtractPaths() override;
    // These paths blur whole textures: every channel is written (mask 15).
    void BlurChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, const RenderTexturePtr& target,
                     float radius, std::int32_t dir, const channel_blur_extract::ChannelRow& row) override;

private:
    // Chooses blurEffect for the mode and sets its _Mode (0 on the dual Kawase child).
    void ChooseBlur(std::int32_t mode);
    void RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                       const RenderTexturePtr& outputTex, float iradius, std::int32_t colorMask,
                       const std::function<std::string()>& tag);
};

}  // namespace ET
