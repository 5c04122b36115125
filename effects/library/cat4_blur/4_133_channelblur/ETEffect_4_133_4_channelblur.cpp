/*
 * Blurs the four channels together in one ping-pong chain instead of running a chain per channel.
 * DoBlit turns each radius into a step count and intensity (GetIterAndIntensity), then adapts
 * count and spacing to the output's size (GetScale). For each step, GroupChannels gathers the
 * channels with equal spacing, and the result goes to the shader as a keyword, offsets and masks.
 * The material carries this state from draw to draw, so values must be set before the pass that
 * reads them and are reset at the end.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_4_channelblur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "common/NumberText.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"
#include "platform/gpu/Shader.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_133_4_channelblur::GetEffectDescription() { return "<4_133_4>[AE][通道模糊 5x5 一次blit]"; }

std::int32_t ETEffect_4_133_4_channelblur::GetVersion() { return 20230222; }

ETEffectParamList ETEffect_4_133_4_channelblur::GetParameters() { return channel_blur::Parameters(false); }

void ETEffect_4_133_4_channelblur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Only the four radii are range-checked; the offsets and intensities that DoBlit stores
    // through this same override pass straight on. NaN fails the check as well.
    if (shaderID == F::P_RadiusR || shaderID == F::P_RadiusG || shaderID == F::P_RadiusB || shaderID == F::P_RadiusA) {
        ETDebug::Assert(value >= 0.0 && value <= 200.0, [&] {
            return "[外部设置参数错误] " + key + " 参数必须在 0-200， 现在它的值是：" +
                   orvik::NumberText::FormatShortest(value);
        });
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_133_4_channelblur::SetupIntegerValue(const std::string& key, std::int32_t shaderID,
                                                     std::int32_t value) {
    if (shaderID == F::P_Mode) {
        ETDebug::Assert(value >= 0 && value <= 2, [&] {
            return "[外部设置参数错误] " + key + " 参数必须在 0-2， 现在它的值是：" + std::to_string(value);
        });
    } else if (shaderID == F::P_Iterations) {
        ETDebug::Assert(value >= 0, [&] {
            return "[外部设置参数错误] " + key + " 参数必须 >= 0， 现在它的值是：" + std::to_string(value);
        });
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// Examples: 25 gives (5, 0.5), 50 gives (5, 1), 75 gives (10, 0.765) and 100 gives (10, 1). For
// 150, b is 0.5 and 17.5 rounds to 18, so c is 13 / 18 and the result about (18, 0.722); 200 gives
// (20, 0.75).
ETEffect_4_133_4_channelblur::IterAndIntensity ETEffect_4_133_4_channelblur::GetIterAndIntensity(double value) {
    if (value <= 50.0) return {5, value / 50.0};
    if (value <= 100.0) return {10, (value - 50.0) / 50.0 * 0.47 + 0.53};
    const double b = (value - 100.0) / 100.0;
    const auto n = static_cast<std::int32_t>(std::nearbyint(b * 5.0 + 15.0));  // ties to even
    const double c = static_cast<double>(n - 5) / static_cast<double>(n);
    return {n, c + (value - (b + 1.0) * 100.0) / 100.0 * (1.0 - c)};
}

// Splits the resolution factor between more steps and wider steps, so that count times scale stays
// s x bI. With bI = 10 and a 1920 x 1080 output, s is 2.25, x is trunc(12.5 x 0.8) = 10, and the
// result is (20, 1.125); 20 x 1.125 = 22.5 = 2.25 x 10.
ETEffect_4_133_4_channelblur::IterAndScale ETEffect_4_133_4_channelblur::GetScale(const RenderTexturePtr& output,
                                                                                  std::int32_t bI) {
    if (!output) throw std::invalid_argument("通道模糊: the output texture is null");
    const float m = static_cast<float>(std::min(output->width(), output->height()));
    const float s = m / 480.0f;
    const float xs = (s - 1.0f) * static_cast<float>(bI);
    // Below 480 pixels x is negative and the count shrinks: 240 pixels with bI = 10 gives x = -4
    // and n = 6. The factor 0.8 keeps n at 1 or more for the counts of GetIterAndIntensity, which
    // start at 5, so the division below never meets zero.
    const auto x = static_cast<std::int32_t>(std::trunc(static_cast<double>(xs) * 0.8));
    const std::int32_t n = bI + x;
    return {n, s * (static_cast<float>(bI) / static_cast<float>(n))};
}

// Example: offsets {2, 1, 2, 0} with all channels blurring give count 2, offsets 2 and 1, and
// masks (1, 0, 1, 0) and (0, 1, 0, 0); alpha joins no group.
ETEffect_4_133_4_channelblur::TapGroups ETEffect_4_133_4_channelblur::GroupChannels(
    const std::array<float, 4>& offsets, const std::array<bool, 4>& blurring) {
    TapGroups groups;
    for (size_t c = 0; c < 4; ++c) {
        if (!blurring[c] || offsets[c] == 0.0f) continue;
        // Looks for a group with exactly this spacing; ending at count means there is none yet.
        // Four channels open at most four groups, so g stays within the arrays.
        size_t g = 0;
        while (g < static_cast<size_t>(groups.count) && groups.offsets[g] != offsets[c]) ++g;
        if (g == static_cast<size_t>(groups.count)) {
            groups.offsets[g] = offsets[c];
            ++groups.count;
        }
        groups.masks[g][c] = 1.0f;
    }
    return groups;
}

namespace {

// Entry g stands for g + 1 groups; useGroups relies on that order.
const char* const kGroupKeywords[4] = {"ORVIK_CHANNEL_GROUPS_1", "ORVIK_CHANNEL_GROUPS_2", "ORVIK_CHANNEL_GROUPS_3",
                                       "ORVIK_CHANNEL_GROUPS_4"};

// The function-local static looks the id up once, on first use, rather than during static
// initialisation.
std::int32_t GroupOffsetsID() {
    static const std::int32_t id = orvik::gpu::Shader::PropertyToID("_GroupOffsets");
    return id;
}

std::int32_t GroupMaskID(size_t g) {
    static const std::array<std::int32_t, 4> ids{
        orvik::gpu::Shader::PropertyToID("_GroupMask0"), orvik::gpu::Shader::PropertyToID("_GroupMask1"),
        orvik::gpu::Shader::PropertyToID("_GroupMask2"), orvik::gpu::Shader::PropertyToID("_GroupMask3")};
    return ids[g];
}

}  // namespace

ETRenderStatus ETEffect_4_133_4_channelblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("通道模糊: the output texture is null");
    const std::array<float, 4> radii{GetMatFloat(F::P_RadiusR), GetMatFloat(F::P_RadiusG), GetMatFloat(F::P_RadiusB),
                                     GetMatFloat(F::P_RadiusA)};
    // With every radius 0 no tap group would ever form, so the chain is skipped for a single copy.
    if (std::all_of(radii.begin(), radii.end(), [](float r) { return r == 0.0f; }))
        return DoBlitByShaderID(F::P_InputTex, output, ext);

    std::array<IterAndIntensity, 4> base{};
    for (size_t c = 0; c < 4; ++c) base[c] = GetIterAndIntensity(static_cast<double>(radii[c]));
    std::array<IterAndScale, 4> scaled{};
    for (size_t c = 0; c < 4; ++c) scaled[c] = GetScale(output, base[c].iterations);

    // Fetched before the loop because the loop rebinds _InputTex to its intermediate targets; the
    // same handle is put back at the end.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    std::int32_t loops = 0;
    // A channel with radius 0 still counts here with its 5 base steps before scaling, although its
    // zero spacing keeps it out of the groups.
    for (const auto& s : scaled) loops = std::max(loops, s.iterations);
    std::vector<std::int32_t> passes;
    if (mode == 0 || mode == 2) passes.push_back(0);
    if (mode == 1 || mode == 2) passes.push_back(1);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0,
                                            orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default,
                                            1, false);
    // The counts are the scaled ones but the intensities are not: the resolution scale enters only
    // through the offsets.
    SetupIntegerValue(F::S_Iterations_R, F::P_Iterations_R, scaled[0].iterations);
    SetupIntegerValue(F::S_Iterations_G, F::P_Iterations_G, scaled[1].iterations);
    SetupIntegerValue(F::S_Iterations_B, F::P_Iterations_B, scaled[2].iterations);
    SetupIntegerValue(F::S_Iterations_A, F::P_Iterations_A, scaled[3].iterations);
    SetupDoubleValue(F::S_IntensityRed, F::P_IntensityRed, base[0].intensity);
    SetupDoubleValue(F::S_IntensityGreen, F::P_IntensityGreen, base[1].intensity);
    SetupDoubleValue(F::S_IntensityBlue, F::P_IntensityBlue, base[2].intensity);
    SetupDoubleValue(F::S_IntensityAlpha, F::P_IntensityAlpha, base[3].intensity);

    // Spacing grows linearly with the step. Radius 25 on a 480-pixel output has intensity 0.5 and
    // scale 1, so its five steps use 0.5, 1, 1.5, 2 and 2.5.
    auto offset = [&](size_t c, std::int32_t i) {
        return base[c].intensity * static_cast<double>(i + 1) * static_cast<double>(scaled[c].scale);
    };
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("通道模糊: the effect has no material");
    auto useGroups = [&](const TapGroups& groups) {
        // At most one keyword stays on, the one matching count; a count of 0 turns all four off.
        for (size_t g = 0; g < 4; ++g) {
            if (static_cast<std::int32_t>(g) + 1 == groups.count)
                material->EnableKeyword(kGroupKeywords[g]);
            else
                material->DisableKeyword(kGroupKeywords[g]);
        }
        SetMatVector(GroupOffsetsID(),
                     orvik::Vector4{groups.offsets[0], groups.offsets[1], groups.offsets[2], groups.offsets[3]});
        for (size_t g = 0; g < 4; ++g) {
            const auto& m = groups.masks[g];
            SetMatVector(GroupMaskID(g), orvik::Vector4{m[0], m[1], m[2], m[3]});
        }
    };
    TexturePtr source = input;
    bool intoTemp = true;
    std::int64_t drawn = 0;
    for (std::int32_t i = 0; i < loops; ++i) {
        SetupDoubleValue(F::S_Offset_R, F::P_Offset_R, offset(0, i));
        SetupDoubleValue(F::S_Offset_G, F::P_Offset_G, offset(1, i));
        SetupDoubleValue(F::S_Offset_B, F::P_Offset_B, offset(2, i));
        SetupDoubleValue(F::S_Offset_A, F::P_Offset_A, offset(3, i));
        SetupIntegerValue(F::S_Iterations, F::P_Iterations, i);
        std::array<float, 4> spacing{};  // as the material holds _Offset_c
        std::array<bool, 4> blurring{};
        for (size_t c = 0; c < 4; ++c) {
            // Narrowed to float before grouping, so spacings are compared at the precision the
            // shader receives.
            spacing[c] = static_cast<float>(offset(c, i));
            blurring[c] = i < scaled[c].iterations;
        }
        useGroups(GroupChannels(spacing, blurring));
        // In mode 2 both passes of a step share its offsets and groups, the second reading what
        // the first wrote.
        for (const std::int32_t pass : passes) {
            const RenderTexturePtr target = intoTemp ? t : output;
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
            ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
            source = target;
            intoTemp = !intoTemp;
            ++drawn;
        }
    }
    // Draws alternate between the temporary, which comes first, and the output. Five steps in mode
    // 0 make 5 draws and end in the temporary, so they need this copy; mode 2 draws in pairs and
    // ends in the output.
    if (drawn % 2 == 1) Blit(t, output);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");  // never leave the temporary bound
    // An empty grouping switches the keywords off and zeroes the vectors, so the material keeps
    // nothing from the last step.
    useGroups(TapGroups{});
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_133_4_channelblur);

}  // namespace ET
