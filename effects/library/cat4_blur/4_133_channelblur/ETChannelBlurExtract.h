#pragma once
// What the channel blurs 4_133_5 and 4_133_6 share: their schema, the per-channel table (radius
// key, texture input of their own shader, extraction mode, colour-write mask, debug tag), and the
// two ways of blurring each channel by its own radius and assembling the result:
//  - single-channel: each channel is extracted (premultiplied by alpha, 3_8_1) into an R8 texture,
//    blurred there when its radius is above 0, and pass 0 puts the four back together;
//  - RGBA: one blurred RGBA copy per channel, and passes 1 to 4 take one channel of each in turn.
// The two paths take what a class can do (temporaries, its own passes, the blur of one channel)
// as hooks; ETChannelBlurExtractBase wires those hooks once for both classes, which then state only
// their key, their blur of one channel and, for 4_133_6, their own DoBlit.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_1_extractColor.h"
#include "platform/gpu/Texture.h"

namespace ET::channel_blur_extract {

struct ChannelRow {
    const char* radiusKey;
    std::int32_t radiusID;
    const char* textureKey;
    std::int32_t textureID;
    ETEffect_3_8_1_extractColor::Mode mode;
    std::int32_t colorMask;  // red 8, green 4, blue 2, alpha 1
    const char* tag;         // debug dumps
};

// R, G, B, A in this order.
const std::array<ChannelRow, 4>& Channels();

// The six keys of the family: _InputTex, the four radii (0..200), _Mode ("水平", "垂直", "平衡").
ETEffectParamList Parameters();

using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

struct Hooks {
    std::function<float(std::int32_t id)> matFloat;
    std::function<std::int32_t(std::int32_t id)> matInteger;
    std::function<TexturePtr(std::int32_t id)> matTexture;
    std::function<void(const ChannelRow& row, const TexturePtr& t)> setChannelTexture;
    std::function<void(const TexturePtr& t)> setInput;
    // A temporary of the output's size in the format, and its release.
    std::function<RenderTexturePtr(orvik::gpu::RenderTextureFormat format)> take;
    std::function<void(const RenderTexturePtr& rt)> release;
    // One draw of the effect's own shader.
    std::function<void(std::int32_t pass, const RenderTexturePtr& target)> pass;
    // The plain copy of _InputTex into the output.
    std::function<ETRenderStatus()> copy;
    // The extraction child: `row`'s channel of the input into target.
    std::function<void(const ChannelRow& row, const TexturePtr& input, const RenderTexturePtr& target)> extract;
    // The blur of source into target by radius in direction dir (the class's RenderChannel).
    std::function<void(const TexturePtr& source, const RenderTexturePtr& target, float radius, std::int32_t dir,
                       const ChannelRow& row)>
        renderChannel;
};

// Whether all four radii are exactly 0.
bool AllRadiiZero(const std::function<float(std::int32_t id)>& matFloat);

ETRenderStatus RunSingleChannel(const Hooks& h, const RenderTexturePtr& output);
ETRenderStatus RunRGBA(const Hooks& h, const RenderTexturePtr& output);

}  // namespace ET::channel_blur_extract

namespace ET {

class ETChannelBlurExtractBase : public ETEffect {
public:
    // The single-channel and RGBA paths of ETChannelBlurExtract.h on this effect.
    ETRenderStatus DoBlit_R8(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t passIndex, const ExtProducer& ext = {});
    ETRenderStatus DoBlit_RGBA(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                               std::int32_t passIndex, const ExtProducer& ext = {});

    // The children in the child cache, under their own keys; created on first use.
    std::shared_ptr<ETEffect> GetEffect_4_0_8();
    std::shared_ptr<ETEffect> GetEffect_4_6_6();
    std::shared_ptr<ETEffect_3_8_1_extractColor> Get3_8_0();

protected:
    // The class's own key, named in its error texts.
    virtual const char* Key() const = 0;
    // Called first by DoBlit_R8 and DoBlit_RGBA.
    virtual void BeforeExtractPaths() {}
    // The blur of source into target by radius in direction dir for row's channel.
    virtual void BlurChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                             const RenderTexturePtr& target, float radius, std::int32_t dir,
                             const channel_blur_extract::ChannelRow& row) = 0;
    // child->DoBlit(rfi, nrfi, outputTex, 0), with texture and outputTex dumped around it when
    // blit dumps are on ("<tag>_channel_0_in.png", "<tag>_channel_0_out.png").
    void BlitChild(ETEffect& child, std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                   const RenderTexturePtr& outputTex, const std::function<std::string()>& tag);

private:
    ETRenderStatus RunPath(bool singleChannel, std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                           const ExtProducer& ext);
};

}  // namespace ET
