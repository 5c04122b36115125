/*
 * Blurs the red, green, blue and alpha channels of a picture by separate radii and puts them back
 * together. Two schedules do this: one extracts each channel into its own R8 texture and merges
 * them in a single pass, the other blurs whole RGBA pictures and replaces one channel per pass.
 * Both reach the effect only through a set of hooks, which RunPath binds to the material, the
 * temporaries and the child effects. The blur itself is left to BlurChannel.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurExtract.h"

#include <stdexcept>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"

namespace ET::channel_blur_extract {

using F = ETShaderFactory;
using Mode = ETEffect_3_8_1_extractColor::Mode;
using orvik::gpu::RenderTextureFormat;

// The row order is part of the contract: RunRGBA draws pass i + 1 for row i, so moving a row would
// pair a channel with another channel's pass. The table is built once and lives until the program
// ends, so references to its rows stay valid.
const std::array<ChannelRow, 4>& Channels() {
    static const std::array<ChannelRow, 4> rows = {{
        {"_RadiusR", F::P_RadiusR, "_InputTexR", F::P_InputTexR, Mode::输入RGBA_to_R, 8, "红色"},
        {"_RadiusG", F::P_RadiusG, "_InputTexG", F::P_InputTexG, Mode::输入RGBA_to_G, 4, "绿色"},
        {"_RadiusB", F::P_RadiusB, "_InputTexB", F::P_InputTexB, Mode::输入RGBA_to_B, 2, "蓝色"},
        {"_RadiusA", F::P_RadiusA, "_InputTexA", F::P_InputTexA, Mode::输入RGBA_to_A, 1, "透明"},
    }};
    return rows;
}

// The family's schema with the labels of the balanced versions.
ETEffectParamList Parameters() { return channel_blur::Parameters(/*intRadii=*/false, /*balancedLabels=*/true); }

// Compares exactly with zero, so a negative radius counts as non-zero here. The schedules then
// treat it as no blur, because they test for radius > 0.
bool AllRadiiZero(const std::function<float(std::int32_t id)>& matFloat) {
    for (const ChannelRow& row : Channels()) {
        if (matFloat(row.radiusID) != 0.0f) return false;
    }
    return true;
}

// Radii of 8, 0, 2 and -1 send red and blue through S and the blur, while green and alpha are
// extracted straight into their own textures.
ETRenderStatus RunSingleChannel(const Hooks& h, const RenderTexturePtr& output) {
    if (AllRadiiZero(h.matFloat)) return h.copy();
    const TexturePtr input = h.matTexture(F::P_InputTex);
    const std::int32_t dir = h.matInteger(F::P_Mode);
    // One scratch texture serves all four channels: each extraction into S is consumed by the blur
    // before the next one overwrites it. The results in C must all survive until the merge, so
    // they need a texture each.
    const RenderTexturePtr S = h.take(RenderTextureFormat::R8);
    std::array<RenderTexturePtr, 4> C;
    for (auto& c : C) c = h.take(RenderTextureFormat::R8);
    for (size_t i = 0; i < 4; ++i) {
        const ChannelRow& row = Channels()[i];
        const float radius = h.matFloat(row.radiusID);
        if (radius > 0.0f) {
            h.extract(row, input, S);
            h.renderChannel(S, C[i], radius, dir, row);
        } else {
            h.extract(row, input, C[i]);
        }
    }
    // The channel textures are bound only after the loop, when all four are finished, and pass 0
    // then merges them into the output.
    for (size_t i = 0; i < 4; ++i) h.setChannelTexture(Channels()[i], C[i]);
    h.pass(0, output);
    for (const auto& c : C) h.release(c);
    h.release(S);
    return ETRenderStatus::Rendered;
}

// Needs two full-format temporaries in place of five R8 ones, at the price of four merging passes.
ETRenderStatus RunRGBA(const Hooks& h, const RenderTexturePtr& output) {
    if (AllRadiiZero(h.matFloat)) return h.copy();
    // The source is fetched before the loop because setInput rebinds _InputTex for each pass,
    // while every blur must still start from the untouched picture.
    const TexturePtr I = h.matTexture(F::P_InputTex);
    const std::int32_t dir = h.matInteger(F::P_Mode);
    const RenderTexturePtr Q = h.take(RenderTextureFormat::Default);
    const RenderTexturePtr M = h.take(RenderTextureFormat::Default);
    // Pass n + 1 takes channel n from its source into a copy of _InputTex: I -> M -> output -> M -> output.
    const std::array<TexturePtr, 4> bases = {I, M, output, M};
    // Each base is the previous target, so replaced channels accumulate, and no pass reads the
    // texture it writes. The even number of passes makes the last one end in the output.
    const std::array<RenderTexturePtr, 4> targets = {M, output, M, output};
    for (size_t i = 0; i < 4; ++i) {
        const ChannelRow& row = Channels()[i];
        const float radius = h.matFloat(row.radiusID);
        // A channel without blur is taken from the source picture itself, which saves a blur and
        // leaves Q unused for that step.
        TexturePtr source = I;
        if (radius > 0.0f) {
            h.renderChannel(I, Q, radius, dir, row);
            source = Q;
        }
        h.setChannelTexture(row, source);
        h.setInput(bases[i]);
        h.pass(static_cast<std::int32_t>(i) + 1, targets[i]);
    }
    h.release(Q);
    h.release(M);
    return ETRenderStatus::Rendered;
}

}  // namespace ET::channel_blur_extract

namespace ET {

using F = ETShaderFactory;
namespace cbe = channel_blur_extract;

std::shared_ptr<ETEffect> ETChannelBlurExtractBase::GetEffect_4_0_8() { return GetOrCreateCacheEffect("4_0_8"); }
std::shared_ptr<ETEffect> ETChannelBlurExtractBase::GetEffect_4_6_6() { return GetOrCreateCacheEffect("4_6_5"); }
// The cast gives access to the typed SetupParams of the extractor. A cached effect of another
// class, or none at all, yields null and is reported with this effect's key instead of failing
// later at the call.
std::shared_ptr<ETEffect_3_8_1_extractColor> ETChannelBlurExtractBase::Get3_8_0() {
    auto child = std::dynamic_pointer_cast<ETEffect_3_8_1_extractColor>(GetOrCreateCacheEffect("3_8_1"));
    if (!child) {
        throw std::logic_error(std::string("效果 key=") + Key() + ": 子效果 3_8_1 不是 ETEffect_3_8_1_extractColor");
    }
    return child;
}

void ETChannelBlurExtractBase::BlitChild(ETEffect& child, std::int64_t rfi, std::int64_t nrfi,
                                         const TexturePtr& texture, const RenderTexturePtr& outputTex,
                                         const std::function<std::string()>& tag) {
    // Asked once, so the input and output dumps are written as a pair or not at all. The tag
    // callback runs only when dumping, which spares ordinary frames the string building.
    const bool dumps = ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit);
    if (dumps) {
        const std::string type = tag() + "_channel_0_in.png";
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [type] { return type; }, {}), texture, true, false);
    }
    child.DoBlit(rfi, nrfi, outputTex, 0);
    if (dumps) {
        const std::string type = tag() + "_channel_0_out.png";
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [type] { return type; }, {}), outputTex, true, false);
    }
}

ETRenderStatus ETChannelBlurExtractBase::RunPath(bool singleChannel, std::int64_t rfi, std::int64_t nrfi,
                                                 const RenderTexturePtr& output, const ExtProducer& ext) {
    // Runs before any hook reads the material, so values a subclass changes here are seen by the
    // schedule.
    BeforeExtractPaths();
    // The hooks capture output and ext by reference and must not outlive this call; both schedules
    // finish with them before it returns.
    cbe::Hooks h;
    h.matFloat = [this](std::int32_t id) { return GetMatFloat(id); };
    h.matInteger = [this](std::int32_t id) { return GetMatInteger(id); };
    h.matTexture = [this](std::int32_t id) { return GetMatTexture(id); };
    h.setChannelTexture = [this](const cbe::ChannelRow& row, const TexturePtr& t) {
        SetupUrlInputValue(row.textureKey, row.textureID, t, "");
    };
    h.setInput = [this](const TexturePtr& t) { SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, ""); };
    // Temporaries take the size of the output, not that of the input texture.
    h.take = [this, &output](orvik::gpu::RenderTextureFormat format) {
        return GetTemporary(output->width(), output->height(), 0, format, RenderTextureReadWrite::Default, 1, false);
    };
    h.release = [this](const RenderTexturePtr& rt) { ReleaseTemporary(rt); };
    h.pass = [this, rfi, nrfi, &ext](std::int32_t pass, const RenderTexturePtr& target) {
        // The qualified name picks the base class's single draw. A virtual call would reach a
        // subclass's DoBlit override and could start the whole schedule again.
        ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
    };
    h.copy = [this, &output, &ext] { return DoBlitByShaderID(F::P_InputTex, output, ext); };
    h.extract = [this, rfi, nrfi, &ext](const cbe::ChannelRow& row, const TexturePtr& input,
                                        const RenderTexturePtr& target) {
        auto extractor = Get3_8_0();
        // The extractor comes from the cache and is shared by the channels, so its input and mode
        // must be set immediately before each draw.
        extractor->SetupParams(input, row.mode);
        extractor->DoBlit(rfi, nrfi, target, 0, ext);
    };
    h.renderChannel = [this, rfi, nrfi](const TexturePtr& source, const RenderTexturePtr& target, float radius,
                                        std::int32_t dir, const cbe::ChannelRow& row) {
        BlurChannel(rfi, nrfi, source, target, radius, dir, row);
    };
    return singleChannel ? cbe::RunSingleChannel(h, output) : cbe::RunRGBA(h, output);
}

// The two entry points differ only in the schedule they select; the pass index has no effect,
// since the schedule numbers its own passes.
ETRenderStatus ETChannelBlurExtractBase::DoBlit_R8(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return RunPath(true, rfi, nrfi, output, ext);
}

ETRenderStatus ETChannelBlurExtractBase::DoBlit_RGBA(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    return RunPath(false, rfi, nrfi, output, ext);
}

}  // namespace ET
