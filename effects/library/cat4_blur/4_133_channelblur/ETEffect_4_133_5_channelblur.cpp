#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_5_channelblur.h"

#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurExtract.h"

namespace ET {

using F = ETShaderFactory;
namespace cbe = channel_blur_extract;

std::string ETEffect_4_133_5_channelblur::GetEffectDescription() { return "<4_133_5>[AE][通道模糊][使用双重模糊]"; }
std::int32_t ETEffect_4_133_5_channelblur::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_133_5_channelblur::GetParameters() { return cbe::Parameters(); }

std::shared_ptr<ETEffect> ETEffect_4_133_5_channelblur::GetEffect_4_0_8() { return GetOrCreateCacheEffect("4_0_8"); }
std::shared_ptr<ETEffect> ETEffect_4_133_5_channelblur::GetEffect_4_6_6() { return GetOrCreateCacheEffect("4_6_5"); }
std::shared_ptr<ETEffect_3_8_1_extractColor> ETEffect_4_133_5_channelblur::Get3_8_0() {
    auto child = std::dynamic_pointer_cast<ETEffect_3_8_1_extractColor>(GetOrCreateCacheEffect("3_8_1"));
    if (!child) throw std::logic_error("效果 key=4_133_5: 子效果 3_8_1 不是 ETEffect_3_8_1_extractColor");
    return child;
}

void ETEffect_4_133_5_channelblur::RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                                                 const RenderTexturePtr& outputTex, float iradius, std::int32_t dir,
                                                 const std::function<std::string()>& tag) {
    if (!(iradius > 0.0f)) {
        Blit(texture, outputTex);
        return;
    }
    std::shared_ptr<ETEffect> child;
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
    const bool dumps = ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit);
    if (dumps) {
        const std::string type = tag() + "_channel_0_in.png";
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [type] { return type; }, {}), texture, true, false);
    }
    child->DoBlit(rfi, nrfi, outputTex, 0);
    if (dumps) {
        const std::string type = tag() + "_channel_0_out.png";
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [type] { return type; }, {}), outputTex, true, false);
    }
}

ETRenderStatus ETEffect_4_133_5_channelblur::RunPath(bool singleChannel, std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, const ExtProducer& ext) {
    cbe::Hooks h;
    h.matFloat = [this](std::int32_t id) { return GetMatFloat(id); };
    h.matInteger = [this](std::int32_t id) { return GetMatInteger(id); };
    h.matTexture = [this](std::int32_t id) { return GetMatTexture(id); };
    h.setChannelTexture = [this](const cbe::ChannelRow& row, const TexturePtr& t) {
        SetupUrlInputValue(row.textureKey, row.textureID, t, "");
    };
    h.setInput = [this](const TexturePtr& t) { SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, ""); };
    h.take = [this, &output](orvik::gpu::RenderTextureFormat format) {
        return GetTemporary(output->width(), output->height(), 0, format, RenderTextureReadWrite::Default, 1, false);
    };
    h.release = [this](const RenderTexturePtr& rt) { ReleaseTemporary(rt); };
    h.pass = [this, rfi, nrfi, &ext](std::int32_t pass, const RenderTexturePtr& target) {
        ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
    };
    h.copy = [this, &output, &ext] { return DoBlitByShaderID(F::P_InputTex, output, ext); };
    h.extract = [this, rfi, nrfi, &ext](const cbe::ChannelRow& row, const TexturePtr& input,
                                        const RenderTexturePtr& target) {
        auto extractor = Get3_8_0();
        extractor->SetupParams(input, row.mode);
        extractor->DoBlit(rfi, nrfi, target, 0, ext);
    };
    h.renderChannel = [this, rfi, nrfi](const TexturePtr& source, const RenderTexturePtr& target, float radius,
                                        std::int32_t dir, const cbe::ChannelRow& row) {
        const std::string tag = row.tag;
        RenderChannel(rfi, nrfi, source, target, radius, dir, [tag] { return tag; });
    };
    return singleChannel ? cbe::RunSingleChannel(h, output) : cbe::RunRGBA(h, output);
}

ETRenderStatus ETEffect_4_133_5_channelblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t passIndex, const ExtProducer& ext) {
    if (COMTextureHelper::SupportsR8Texture()) return DoBlit_R8(rfi, nrfi, output, passIndex, ext);
    return DoBlit_RGBA(rfi, nrfi, output, passIndex, ext);
}

ETRenderStatus ETEffect_4_133_5_channelblur::DoBlit_R8(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    return RunPath(true, rfi, nrfi, output, ext);
}

ETRenderStatus ETEffect_4_133_5_channelblur::DoBlit_RGBA(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    return RunPath(false, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_133_5_channelblur);

}  // namespace ET
