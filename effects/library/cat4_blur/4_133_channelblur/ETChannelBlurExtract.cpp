#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurExtract.h"

#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"

namespace ET::channel_blur_extract {

using F = ETShaderFactory;
using Mode = ETEffect_3_8_1_extractColor::Mode;
using orvik::gpu::RenderTextureFormat;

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

bool AllRadiiZero(const std::function<float(std::int32_t id)>& matFloat) {
    for (const ChannelRow& row : Channels()) {
        if (matFloat(row.radiusID) != 0.0f) return false;
    }
    return true;
}

ETRenderStatus RunSingleChannel(const Hooks& h, const RenderTexturePtr& output) {
    if (AllRadiiZero(h.matFloat)) return h.copy();
    const TexturePtr input = h.matTexture(F::P_InputTex);
    const std::int32_t dir = h.matInteger(F::P_Mode);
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
    for (size_t i = 0; i < 4; ++i) h.setChannelTexture(Channels()[i], C[i]);
    h.pass(0, output);
    for (const auto& c : C) h.release(c);
    h.release(S);
    return ETRenderStatus::Rendered;
}

ETRenderStatus RunRGBA(const Hooks& h, const RenderTexturePtr& output) {
    if (AllRadiiZero(h.matFloat)) return h.copy();
    const TexturePtr I = h.matTexture(F::P_InputTex);
    const std::int32_t dir = h.matInteger(F::P_Mode);
    const RenderTexturePtr Q = h.take(RenderTextureFormat::Default);
    const RenderTexturePtr M = h.take(RenderTextureFormat::Default);
    // Pass n + 1 takes channel n from its source into a copy of _InputTex: I -> M -> output -> M -> output.
    const std::array<TexturePtr, 4> bases = {I, M, output, M};
    const std::array<RenderTexturePtr, 4> targets = {M, output, M, output};
    for (size_t i = 0; i < 4; ++i) {
        const ChannelRow& row = Channels()[i];
        const float radius = h.matFloat(row.radiusID);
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
