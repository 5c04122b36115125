// Contour gradient 4_76_0: schema, canvas enlargement, the band vector `_Iterations` and the two
// draws through the distance map (its format on devices with and without two-channel targets),
// the band against hand-computed pixels on a square matte and against a CPU reference of the
// documented distance and band formulas on a disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_76_contourGrad/ETEffect_4_76_0_contourGrad.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace contour_grad_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::GraphicsFormat;

// Makes SupportsRG16Texture answer `rg16` until the test ends.
struct RG16Override {
    explicit RG16Override(std::optional<bool> rg16) { COMTextureHelper::OverrideSupportsRG16TextureForTesting(rg16); }
    ~RG16Override() { COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt); }
};

void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

constexpr std::array<int, 4> kContent = {200, 50, 30, 255};

// 32 x 32, transparent, with an opaque square of kContent over columns and rows 8 .. 23.
Image Square() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        if (x >= 8 && x < 24 && y >= 8 && y < 24) return kContent;
        return {0, 0, 0, 0};
    });
}

// 48 x 48, transparent, with an opaque disc of radius 12 about (24, 24): a pixel is inside when its
// centre lies within 12 pixels. Its alpha is 255 inside and 0 outside.
Image Disc() {
    return MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - 24.0, dy = y + 0.5 - 24.0;
        if (dx * dx + dy * dy <= 144.0) return kContent;
        return {0, 0, 0, 0};
    });
}

struct Band {
    double size = 10, intensity = 0, opacity = 1, fill = 1;
    int fade = 1;
    orvik::Color c1{0.98f, 0.91f, 0.39f, 1.0f}, c2{0.94f, 0.40f, 0.31f, 1.0f};
};

void Apply(ET::ETEffect& e, const Band& b) {
    SetDouble(e, "_Size", b.size);
    SetDouble(e, "_Intensity", b.intensity);
    SetDouble(e, "_Opacity", b.opacity);
    SetDouble(e, "_Fill", b.fill);
    SetInt(e, "_Fade", b.fade);
    SetColor(e, "_Color1", b.c1);
    SetColor(e, "_Color2", b.c2);
}

// CPU reference of the documented band on an image of the output's size. Width w = (s + e) *
// max(W, H) / 480 in floats, outward share o = e / (s + e) (0 for s + e = 0), reach K = trunc w + 1,
// cap C = K + 1. The shape is alpha >= 0.5; beyond the image all is outside. dist = the smallest
// centre distance to a pixel of the other side with |dx|, |dy| <= K (else C); s = +-(dist - 0.5).
Image ReferenceBand(const Image& in, const Band& b) {
    const float sum = static_cast<float>(b.size) + static_cast<float>(b.intensity);
    const float wf = sum * static_cast<float>(std::max(in.w, in.h)) / 480.0f;
    const double w = wf;
    const double o = sum == 0.0f ? 0.0 : std::clamp(static_cast<double>(static_cast<float>(b.intensity) / sum), 0.0, 1.0);
    const int K = static_cast<int>(std::trunc(wf)) + 1;
    const double C = K + 1;
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= in.w || y >= in.h) return false;
        return in.at(x, y, 3) / 255.0 >= 0.5;
    };
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const Rgba c{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0, in.at(x, y, 3) / 255.0};
            Rgba result{};
            if (!(w > 0.0)) {
                result = {c[0], c[1], c[2], c[3] * b.fill};
            } else {
                const bool me = inside(x, y);
                double dist = C;
                // Beyond the image all is outside, so nothing past the first pixel beyond it is nearer.
                for (int dy = std::max(-K, -y - 1); dy <= std::min(K, in.h - y); ++dy)
                    for (int dx = std::max(-K, -x - 1); dx <= std::min(K, in.w - x); ++dx)
                        if (inside(x + dx, y + dy) != me) dist = std::min(dist, std::sqrt(double(dx * dx + dy * dy)));
                const double s = me ? dist - 0.5 : -(dist - 0.5);
                const double outer = o * w;
                const double cov =
                    std::clamp(s + outer + 0.5, 0.0, 1.0) * std::clamp(w - outer - s + 0.5, 0.0, 1.0);
                const double t = std::clamp((s + outer) / w, 0.0, 1.0);
                const double extent = s > 0 ? w - outer : outer;
                const double u = std::clamp(std::abs(s) / std::max(extent, 1e-4), 0.0, 1.0);
                const double keep = 1.0 - std::clamp(b.fade, 0, 1) * u;
                const Rgba col{b.c1.r + (b.c2.r - b.c1.r) * t, b.c1.g + (b.c2.g - b.c1.g) * t,
                               b.c1.b + (b.c2.b - b.c1.b) * t, b.c1.a + (b.c2.a - b.c1.a) * t};
                // The band over the content kept at alpha times fill.
                const double oa = std::clamp(cov * keep, 0.0, 1.0) * col[3] * b.opacity;
                const double ca = c[3] * b.fill;
                const double a = oa + ca * (1 - oa);
                for (int k = 0; k < 3; ++k)
                    result[static_cast<size_t>(k)] =
                        a > 0 ? (col[static_cast<size_t>(k)] * oa + c[static_cast<size_t>(k)] * ca * (1 - oa)) / a : 0.0;
                result[3] = a;
            }
            for (int k = 0; k < 4; ++k)
                out.at(x, y, k) = Byte(static_cast<int>(std::lround(result[static_cast<size_t>(k)] * 255.0)));
        }
    return out;
}

// ---- schema and canvas ------------------------------------------------------------------------

TEST(ContourGradSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"4_76_0", &ET::ETEffect_4_76_0_contourGrad::GetEffectDescription, "<4_76_0>[轮廓梯度]", 20240624,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color1", ETParamType::Color, "RGBA(0.98, 0.91, 0.39, 1)", "开始色"},
                           {"_Color2", ETParamType::Color, "RGBA(0.94, 0.4, 0.31, 1)", "结束色"},
                           {"_Size", ETParamType::Double, "10", "宽度", Style::Slider, 0, 100},
                           {"_Intensity", ETParamType::Double, "0", "外凸", Style::Slider, 0, 100},
                           {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Fill", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1},
                           {"_Fade", ETParamType::Int, "1", "褪色", Style::Slider, 0, 1}}});
}

TEST(ContourGradExpand, DoublesTheUnexpandedSize) {
    const struct { int w, h, ew, eh; } cases[] = {{1080, 1920, 2160, 3840}, {7, 3, 14, 6}};
    for (const auto& c : cases) {
        auto effect = MakeLoaded("4_76_0");
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_NE(expanding, nullptr);
        Modrel::MdExpandSizeEntity entity;
        entity.oriRenderSize = {c.w, c.h};
        entity.expandedSize = {c.w * 3, c.h * 3};  // not what it scales
        const orvik::Vector2Int got = expanding->Expand(0, entity);
        EXPECT_EQ(got.x, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.eh) << c.w << "x" << c.h;
    }
}

// ---- the band vector and the two draws ---------------------------------------------------------

struct VectorCase {
    std::optional<double> size, intensity;  // unset: the schema's default
    int W, H;
    float x, y, w;
};

TEST(ContourGradDraws, WritesTheBandVectorThenDrawsTheMapAndTheBand) {
    // d = (s + e) x max(W, H) / 480 in floats: 10 x 1920 / 480 = 40; 15 x 1920 / 480 = 60 with
    // 5 / 15 outward; 7 x 100 / 480 = 1.4583334; 12 x 48 / 480 = 1.2 with 9 / 12 outward; a band of
    // no width has no outward share (0, where 0 / 0 has no value).
    const std::vector<VectorCase> cases = {
        {std::nullopt, std::nullopt, 1920, 1080, 40.0f, 40.0f, 0.0f},
        {10.0, 5.0, 1080, 1920, 60.0f, 60.0f, 5.0f / 15.0f},
        {0.0, 0.0, 64, 48, 0.0f, 0.0f, 0.0f},
        {7.0, 0.0, 100, 60, 7.0f * 100.0f / 480.0f, 1.0f, 0.0f},
        {3.0, 9.0, 48, 48, 12.0f * 48.0f / 480.0f, 1.0f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " size " + std::to_string(c.size.value_or(-1)) +
                     " intensity " + std::to_string(c.intensity.value_or(-1)));
        auto effect = MakeLoaded("4_76_0");
        if (c.size) SetDouble(*effect, "_Size", *c.size);
        if (c.intensity) SetDouble(*effect, "_Intensity", *c.intensity);
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(8, 8, {0, 0, 0, 0})));
        auto out = MakeTarget(c.W, c.H);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);
        ASSERT_EQ(rec.size(), 2u);
        const auto draws = rec.DrawsOf("ETEffect_4_76_0_contourGrad");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_EQ(draws[1].pass, 1);
        const orvik::Vector4 v = draws[0].Vector("_Iterations");
        EXPECT_FLOAT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.z, 1.0f);
        EXPECT_FLOAT_EQ(v.w, c.w);
        EXPECT_FALSE(std::isnan(v.w));
        // The map: a temporary of the output's size, what the band pass reads as _InputTex1.
        EXPECT_NE(draws[0].target.id, out.get());
        EXPECT_EQ(draws[0].target.width, c.W);
        EXPECT_EQ(draws[0].target.height, c.H);
        EXPECT_EQ(draws[1].target.id, out.get());
        EXPECT_EQ(draws[1].Texture("_InputTex1").id, draws[0].target.id);
    }
}

TEST(ContourGradDraws, TheMapIsTwoChannelWhereTheDeviceHasItElseEightBitRgba) {
    // The device's own answer first, then both forced.
    const bool own = COMTextureHelper::SupportsRG16Texture();
    for (std::optional<bool> rg16 : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
        RG16Override o(rg16);
        const bool supported = rg16.value_or(own);
        auto effect = MakeLoaded("4_76_0");
        SetDouble(*effect, "_Size", 60);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Square());
        const auto draws = rec.DrawsOf("ETEffect_4_76_0_contourGrad");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].target.format, supported ? GraphicsFormat::R8G8_UNorm : GraphicsFormat::R8G8B8A8_UNorm)
            << "rg16 " << supported;
    }
}

TEST(ContourGradDraws, ABandOfNoWidthLeavesTheLayerAsItIsAndFillScalesItsAlpha) {
    for (double fill : {1.0, 0.5}) {
        auto effect = MakeLoaded("4_76_0");
        SetDouble(*effect, "_Size", 0);
        SetDouble(*effect, "_Intensity", 0);
        SetDouble(*effect, "_Fill", fill);
        const Image in = Disc();
        const Image out = RenderRoot(*effect, in);
        if (fill == 1.0) {
            EXPECT_EQ(MaxDifference(out, in), 0);
        } else {
            EXPECT_EQ(out.at(24, 24, 0), 200);
            EXPECT_NEAR(out.at(24, 24, 3), 128, 1);  // 255 x 0.5
            EXPECT_EQ(out.at(0, 0, 3), 0);
        }
    }
}

// ---- the band on a square matte, by hand -------------------------------------------------------

struct SquareCase {
    const char* what;
    Band band;
    int x;                    // pixel (x, 16) of the 32 x 32 square (columns 8 .. 23 inside)
    std::array<int, 4> want;  // rgba
};

// On the 32 x 32 square, (s + e) = 60 gives w = 60 x 32 / 480 = 4 pixels. Along row 16 the outline
// lies between columns 23 and 24: column 23 - j is s = j + 0.5 inside, column 24 + j is s = -(j + 0.5).
// Red start colour, blue end colour: colour = (1 - t, 0, t) with t = (s + o w) / w.
TEST(ContourGradBand, PaintsTheHandComputedBandOnASquare) {
    Band inward;
    inward.size = 60;
    inward.intensity = 0;
    inward.fade = 0;
    inward.c1 = orvik::Color(1, 0, 0, 1);
    inward.c2 = orvik::Color(0, 0, 1, 1);
    Band outward = inward;
    outward.size = 0;
    outward.intensity = 60;
    Band inwardFading = inward;
    inwardFading.fade = 1;
    Band outwardFading = outward;
    outwardFading.fade = 1;
    Band outwardHalfNoFill = outward;
    outwardHalfNoFill.opacity = 0.5;
    outwardHalfNoFill.fill = 0;
    Band straddling = inward;  // s = 30, e = 30: 2 pixels out, 2 in
    straddling.size = 30;
    straddling.intensity = 30;

    const std::vector<SquareCase> cases = {
        // inward (o = 0): t = s / 4 from the outline in, the content beyond, nothing outside
        {"inward edge", inward, 23, {223, 0, 32, 255}},   // t = 0.125
        {"inward deep", inward, 20, {32, 0, 223, 255}},   // s = 3.5, t = 0.875
        {"inward past", inward, 19, kContent},            // s = 4.5: beyond the inner end
        {"inward centre", inward, 16, kContent},
        {"inward outside", inward, 24, {0, 0, 0, 0}},
        // outward (o = 1): t = (s + 4) / 4, the band ends 4 pixels out
        {"outward edge", outward, 24, {32, 0, 223, 255}},  // s = -0.5, t = 0.875
        {"outward far", outward, 27, {223, 0, 32, 255}},   // s = -3.5, t = 0.125
        {"outward past", outward, 28, {0, 0, 0, 0}},       // s = -4.5
        {"outward away", outward, 31, {0, 0, 0, 0}},
        {"outward inside", outward, 23, kContent},
        // fade: alpha 1 - |s| / 4 on the band's side; 0.875 over the opaque content inward
        {"inward fading", inwardFading, 23, {220, 6, 32, 255}},
        {"inward fading deep", inwardFading, 20, {179, 44, 54, 255}},  // s = 3.5, u = 0.875: alpha 0.125
        {"outward fading", outwardFading, 24, {32, 0, 223, 223}},
        {"outward fading far", outwardFading, 27, {223, 0, 32, 32}},
        // opacity 0.5, fill 0: the band at half alpha, no content
        {"no fill band", outwardHalfNoFill, 24, {32, 0, 223, 128}},
        {"no fill inside", outwardHalfNoFill, 16, {0, 0, 0, 0}},
        // 2 pixels each side: t = (s + 2) / 4
        {"straddling out", straddling, 25, {223, 0, 32, 255}},  // s = -1.5, t = 0.125
        {"straddling in", straddling, 22, {32, 0, 223, 255}},   // s = 1.5, t = 0.875
        {"straddling past out", straddling, 26, {0, 0, 0, 0}},  // s = -2.5
        {"straddling past in", straddling, 21, kContent},       // s = 2.5
    };
    for (bool rg16 : {true, false}) {
        RG16Override o(rg16);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rg16 ? " (RG map)" : " (RGBA map)"));
            auto effect = MakeLoaded("4_76_0");
            Apply(*effect, c.band);
            const Image out = RenderRoot(*effect, Square());
            EXPECT_NEAR(out.at(c.x, 16, 3), c.want[3], 1);
            if (c.want[3] > 0) {
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(out.at(c.x, 16, k), c.want[k], 1) << k;
            }
            // A corner pixel is more than the reach away from the square: untouched.
            EXPECT_EQ(out.at(0, 0, 3), 0);
        }
    }
}

// ---- the band on a disc, against the CPU reference --------------------------------------------

TEST(ContourGradBand, MatchesTheDistanceReferenceOnADisc) {
    std::vector<std::pair<const char*, Band>> cases;
    {
        Band b;  // default colours and fade; w = 60 x 48 / 480 = 6 inward
        b.size = 60;
        cases.push_back({"inward six", b});
    }
    {
        Band b;  // w = 6, o = 2 / 3: 4 pixels out, 2 in
        b.size = 20;
        b.intensity = 40;
        b.fade = 0;
        cases.push_back({"mostly outward", b});
    }
    {
        Band b;  // fractional width 2.5, half opacity, partial fill, custom colours
        b.size = 25;
        b.opacity = 0.5;
        b.fill = 0.3;
        b.c1 = orvik::Color(0.1f, 0.8f, 0.2f, 1.0f);
        b.c2 = orvik::Color(0.9f, 0.1f, 0.6f, 0.5f);
        cases.push_back({"thin translucent", b});
    }
    {
        Band b;  // wider than the disc's radius: the whole inside is band
        b.size = 150;
        b.intensity = 20;
        cases.push_back({"wide", b});
    }
    {
        Band b;  // w = 600: the map's range is far beyond 255 steps, the outline must stay in place
        b.size = 6000;
        b.fade = 0;
        cases.push_back({"very wide", b});
    }
    for (bool rg16 : {true, false}) {
        RG16Override o(rg16);
        for (const auto& [what, band] : cases) {
            SCOPED_TRACE(std::string(what) + (rg16 ? " (RG map)" : " (RGBA map)"));
            auto effect = MakeLoaded("4_76_0");
            Apply(*effect, band);
            const Image in = Disc();
            const Image out = RenderRoot(*effect, in);
            ExpectNearPremultiplied(out, ReferenceBand(in, band), 2);
        }
    }
}

TEST(ContourGradBand, OutwardBandRingsTheDiscAndReachesNoFurther) {
    // w = 40 x 48 / 480 = 4 pixels, all outward, no fade: a ring of the band colour around the disc.
    Band b;
    b.size = 0;
    b.intensity = 40;
    b.fade = 0;
    auto effect = MakeLoaded("4_76_0");
    Apply(*effect, b);
    const Image in = Disc();
    const Image out = RenderRoot(*effect, in);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Distance of the pixel centre from the disc's rim.
            const double r = std::hypot(x + 0.5 - 24.0, y + 0.5 - 24.0) - 12.0;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (r <= 0) {
                EXPECT_EQ(out.at(x, y, 0), 200);  // the content stays inside
                EXPECT_EQ(out.at(x, y, 3), 255);
            } else if (r < 2.5) {
                EXPECT_EQ(out.at(x, y, 3), 255);  // the ring
                EXPECT_GE(out.at(x, y, 0), 239);  // between the start (250) and end (240) reds
            } else if (r > 5.5) {
                EXPECT_EQ(out.at(x, y, 3), 0);  // far away: nothing
            }
        }
}

}  // namespace
}  // namespace contour_grad_test
