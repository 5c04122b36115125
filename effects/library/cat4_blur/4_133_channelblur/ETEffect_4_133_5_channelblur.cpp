/*
 * Blurs each channel by its own radius on the extraction paths of the base class, choosing the
 * single-channel path where R8 textures are supported and the RGBA path otherwise. Either path
 * comes back through BlurChannel to RenderChannel, which picks the child effect by direction.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_5_channelblur.h"

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;
namespace cbe = channel_blur_extract;

std::string ETEffect_4_133_5_channelblur::GetEffectDescription() { return "<4_133_5>[AE][通道模糊][使用双重模糊]"; }
std::int32_t ETEffect_4_133_5_channelblur::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_133_5_channelblur::GetParameters() { return cbe::Parameters(); }

void ETEffect_4_133_5_channelblur::RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                                                 const RenderTexturePtr& outputTex, float iradius, std::int32_t dir,
                                                 const std::function<std::string()>& tag) {
    // A radius that is not above 0, NaN included, costs one copy and needs no child.
    if (!(iradius > 0.0f)) {
        Blit(texture, outputTex);
        return;
    }
    std::shared_ptr<ETEffect> child;
    // Direction 2 goes to the child 4_6_6, whose own _Mode is then set to 0; directions 0 and 1
    // reach 4_0_8 unchanged.
    if (dir == 2) {
        child = GetEffect_4_6_6();
        dir = 0;
    } else {
        child = GetEffect_4_0_8();
    }
    // _Mode first: the dual Kawase child maps _Intensity by its current _Mode.
    child->SetupIntegerValue(F::S_Mode, F::P_Mode, dir);
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(iradius));
    BlitChild(*child, rfi, nrfi, texture, outputTex, tag);
}

void ETEffect_4_133_5_channelblur::BlurChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                                               const RenderTexturePtr& target, float radius, std::int32_t dir,
                                               const cbe::ChannelRow& row) {
    // The producer captures its own copy of the tag, so it does not depend on row staying alive.
    const std::string tag = row.tag;
    RenderChannel(rfi, nrfi, source, target, radius, dir, [tag] { return tag; });
}

ETRenderStatus ETEffect_4_133_5_channelblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t passIndex, const ExtProducer& ext) {
    // The check runs on each draw, and both paths take the same arguments.
    if (COMTextureHelper::SupportsR8Texture()) return DoBlit_R8(rfi, nrfi, output, passIndex, ext);
    return DoBlit_RGBA(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_133_5_channelblur);

}  // namespace ET
