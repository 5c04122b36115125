/*
 * Holds the parameter list, the colour maths and the two-pass drawing shared by the warp chroma
 * effects. DoBlit renders a map of the input into a temporary texture, lets the subclass rewrite
 * the colours through SetupColours, then draws the blur with that map bound. Subclasses build
 * their colour step from MatColours, Balanced and SetupColour, which pass values through the
 * material. When UI dots are shown, the blur goes through a second temporary so that the anchor
 * point can be drawn over it.
 */
#include "effects/library/cat4_blur/4_20_warpChroma/ETWarpChromaShared.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"

namespace ET::warpchroma {

ETEffectParamList Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_ColorRed", ETParamType::Color, "1, 0, 0, 1", "颜色1");
    ETEffect::AddParamDesc(list, "_ColorGreen", ETParamType::Color, "0, 1, 0, 1", "颜色2");
    ETEffect::AddParamDesc(list, "_ColorBlue", ETParamType::Color, "0, 0, 1, 1", "颜色3");
    // The slider starts at 3 because DoBlit merely copies the input for smaller values.
    ETEffect::AddParamDesc(list, "_StepSize", ETParamType::Int, "3", "程度", ETEffect::CreateSliderStyle(3, 100));
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "位置");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_ScaleZ", ETParamType::Double, "1", "距离", ETEffect::CreateSliderStyle(0.01, 10));
    ETEffect::AddParamDesc(list, "_Balance", ETParamType::Int, "0", "白平衡", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

namespace {
// Sums each channel over the three colours; d is how far each sum falls short of the largest, so
// it is never negative for finite input and is 0 for the largest channel.
void Measure(const std::array<Rgb, 3>& c, Rgb& sums, float& m, Rgb& d) {
    for (int ch = 0; ch < 3; ++ch) sums[ch] = (c[0][ch] + c[1][ch]) + c[2][ch];
    m = std::max({sums[0], sums[1], sums[2]});
    for (int ch = 0; ch < 3; ++ch) d[ch] = m - sums[ch];
}
}  // namespace

BalanceResult WhiteBalance(const std::array<Rgb, 3>& colours, std::int32_t maxIterations) {
    BalanceResult r;
    std::array<Rgb, 3> c = colours;
    Rgb d{};
    Measure(c, r.sums, r.m, d);
    // Stops once the channel sums lie within 0.01 of each other; maxIterations bounds the loop
    // when the cap of 1 per component keeps them apart.
    while (r.iterations < maxIterations && std::max({d[0], d[1], d[2]}) > 0.01f) {
        for (int ch = 0; ch < 3; ++ch) {
            const float t = d[ch];
            const float c1 = std::min(c[0][ch] + t / 3.0f, 1.0f);
            const float t1 = t + (c1 - c[0][ch]);
            const float c2 = std::min(c[1][ch] + t1 * 0.5f, 1.0f);
            const float t2 = t1 + (c2 - c[1][ch]);
            c[0][ch] = c1;
            c[1][ch] = c2;
            c[2][ch] = std::min(c[2][ch] + t2, 1.0f);
        }
        ++r.iterations;
        // The loop condition reads d, so it must be measured again after c changes.
        Measure(c, r.sums, r.m, d);
    }
    r.undivided = c;
    r.colours = c;
    // Dividing by the largest sum brings that channel's total to 1: three whites have m = 3 and
    // each component becomes 1/3. Black input has m = 0 and stays undivided.
    if (r.m != 0.0f) {
        for (auto& colour : r.colours)
            for (float& v : colour) v = v / r.m;
    }
    return r;
}

// Sorts the components by comparison so that qx is the largest, then offsets the hue by the sector
// it lies in. Hue is a fraction of a turn: pure blue takes pz = -1 and pw = 2/3, then qz = 2/3,
// giving chroma 1 and hue 2/3.
orvik::Vector4 RgbToHcv(const orvik::Color& c) {
    float px, py, pz, pw;
    if (c.g < c.b) {
        px = c.b, py = c.g, pz = -1.0f, pw = 2.0f / 3.0f;
    } else {
        px = c.g, py = c.b, pz = 0.0f, pw = -1.0f / 3.0f;
    }
    float qx, qy, qz, qw;
    if (c.r < px) {
        qx = px, qy = py, qz = pw, qw = c.r;
    } else {
        qx = c.r, qy = py, qz = pz, qw = px;
    }
    const float chroma = qx - std::min(qw, qy);
    // The offset can be negative, as for pure green at -1/3, so abs brings the hue back to 1/3.
    // For greys the numerator is 0 and 1e-10 avoids 0 / 0, giving hue 0.
    const float hue = std::abs((qw - qy) / (6.0f * chroma + 1e-10f) + qz);
    return orvik::Vector4(hue, chroma, qx, 0.0f);
}

orvik::Vector4 RgbToHsv(const orvik::Color& c) {
    const orvik::Vector4 hcv = RgbToHcv(c);
    return orvik::Vector4(hcv.x, hcv.y / (hcv.z + 1e-10f), hcv.z, c.a);
}

}  // namespace ET::warpchroma

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

void ETWarpChromaBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Turns "_Angle" from degrees into radians with the sign flipped, so 90 is stored as -pi/2;
    // other keys pass through unchanged.
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Angle" ? value * std::numbers::pi / (-180.0) : value);
}

std::shared_ptr<ETEffect_0_100_0_showPoints> ETWarpChromaBase::EffectShowPoints() {
    // The cast yields null when the cached effect has another type, which DoBlit asserts against.
    return std::dynamic_pointer_cast<ETEffect_0_100_0_showPoints>(GetOrCreateCacheEffect("0_100_0"));
}

std::array<orvik::Color, 3> ETWarpChromaBase::MatColours() const {
    return {GetMatColor(F::P_ColorRed), GetMatColor(F::P_ColorGreen), GetMatColor(F::P_ColorBlue)};
}

std::array<orvik::Color, 3> ETWarpChromaBase::Balanced(const std::array<orvik::Color, 3>& c) {
    const auto b = warpchroma::WhiteBalance({{{c[0].r, c[0].g, c[0].b}, {c[1].r, c[1].g, c[1].b}, {c[2].r, c[2].g, c[2].b}}});
    std::array<orvik::Color, 3> out;
    // Balancing works on red, green and blue alone, so alpha is carried over from the input.
    for (int i = 0; i < 3; ++i) out[i] = orvik::Color(b.colours[i][0], b.colours[i][1], b.colours[i][2], c[i].a);
    return out;
}

void ETWarpChromaBase::SetupColour(int i, const orvik::Color& value) {
    // Both tables follow the order of MatColours, and i must be 0 to 2.
    const std::int32_t ids[3] = {F::P_ColorRed, F::P_ColorGreen, F::P_ColorBlue};
    const std::string keys[3] = {F::S_ColorRed, F::S_ColorGreen, F::S_ColorBlue};
    SetupColorValue(keys[i], ids[i], value);
}

ETRenderStatus ETWarpChromaBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [this] { return std::string(tag_) + " 色度模糊：没有输入纹理 _InputTex"; });
    ETDebug::Assert(output != nullptr, [this] { return std::string(tag_) + " 色度模糊：没有输出纹理"; });
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    ETEffect::SetupDoubleValue("_RatioWtoH", F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    // Returns before a temporary is taken or SetupColours runs, so there is nothing to release and
    // the colours stay as set.
    if (GetMatInteger(F::P_StepSize) < 3) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    // The map needs one channel; ARGB32 stands in where R8 is not supported.
    const RenderTextureFormat mapFormat =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr a = GetTemporary(w, h, 0, mapFormat);
    ETEffect::DoBlit(rfi, nrfi, a, mapPass_, ext);
    SetupUrlInputValue(F::S_InputTexA, F::P_InputTexA, a, "");
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");

    // Has to come before the drawPass_ draw, which uses the colours written here.
    SetupColours();

    if (ShowUIDots()) {
        // The blur goes to b first because the point effect takes it as input and writes to
        // output.
        const RenderTexturePtr b = GetTemporary(w, h);
        ETEffect::DoBlit(rfi, nrfi, b, drawPass_, ext);
        auto points = std::make_shared<ETEffect_0_100_0_showPoints::PointsDict>();
        points->Add("Anchor", GetMatVector(F::P_Anchor));
        auto show = EffectShowPoints();
        ETDebug::Assert(show != nullptr, [this] { return std::string(tag_) + " 色度模糊：子效果 0_100_0 不是显示点效果"; });
        show->SetupParams(b, points);
        show->DoBlit(rfi, nrfi, output, 0, ext);
        ReleaseTemporary(b);
    } else {
        ETEffect::DoBlit(rfi, nrfi, output, drawPass_, ext);
    }
    // Released last, since the map stays bound as an input while drawPass_ runs.
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
