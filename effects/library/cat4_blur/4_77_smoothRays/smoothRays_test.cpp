// Smooth rays 4_77_0: schema, canvas enlargement, the one pass the base draws, rays of a bright
// pixel against hand-computed values in each direction, a flat image staying flat, no rays without
// brightness, and the ray pass against a CPU reference of its documented formula (bilinear reads,
// widening rays, translucent layer).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_77_smoothRays/ETEffect_4_77_0_smoothRays.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace smooth_rays_test {
namespace {

using namespace cat4test;
using ET::ETParamType;

void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

struct Rays {
    double brightness = 0.2, opacity = 0.5, fade = 0.5, angle = 0, length = 1, scale = 1;
    int iterations = 50;
    orvik::Color color{1, 1, 1, 1};
};

void Apply(ET::ETEffect& e, const Rays& r) {
    SetDouble(e, "_Brightness", r.brightness);
    SetDouble(e, "_Opacity", r.opacity);
    SetDouble(e, "_Fade", r.fade);
    SetDouble(e, "_Angle", r.angle);
    SetDouble(e, "_Length", r.length);
    SetDouble(e, "_Scale", r.scale);
    SetInt(e, "_Iterations", r.iterations);
    SetColor(e, "_Color", r.color);
}

// CPU reference of the documented pass on an output of the input's size: n samples at f = i / n,
// q = c + (p - c) / (1 + (scale - 1) f) - dir L f (L = length x 0.25 x the shorter side, pixels),
// bilinear reads, transparent outside the image, weight 1 - fade f; the light
// brightness x colour.rgb x colour.a x opacity x the mean added in premultiplied space.
Image ReferenceRays(const Image& in, const Rays& r) {
    const double W = in.w, H = in.h;
    const double a = r.angle * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    const double len = std::max(r.length, 0.0) * 0.25 * std::min(W, H);
    const int n = std::clamp(r.iterations, 1, 1024);
    const double fade = std::clamp(r.fade, 0.0, 1.0);
    return ReferenceImage(in.w, in.h, [&](double u, double v) -> Rgba {
        const Rgba src = SampleBilinear(in, u, v);
        const double px = u * W, py = v * H;
        double sum[3] = {0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const double f = double(i) / n;
            const double k = std::max(1.0 + (r.scale - 1.0) * f, 0.001);
            const double qx = W / 2 + (px - W / 2) / k - dx * len * f;
            const double qy = H / 2 + (py - H / 2) / k - dy * len * f;
            const double su = qx / W, sv = qy / H;
            if (su < 0 || su > 1 || sv < 0 || sv > 1) continue;
            const Rgba s = SampleBilinear(in, su, sv);
            for (int c = 0; c < 3; ++c) sum[c] += s[static_cast<size_t>(c)] * s[3] * (1.0 - fade * f);
        }
        const double tint[3] = {r.color.r, r.color.g, r.color.b};
        double light[3];
        for (int c = 0; c < 3; ++c)
            light[c] = std::max(r.brightness * tint[c] * r.color.a * r.opacity * sum[c] / n, 0.0);
        const double la = std::max({light[0], light[1], light[2]});
        if (!(la > 0)) return src;
        const double alpha = std::min(la + src[3], 1.0);
        Rgba out{};
        for (int c = 0; c < 3; ++c)
            out[static_cast<size_t>(c)] = std::clamp(std::min(light[c] + src[static_cast<size_t>(c)] * src[3], 1.0) / alpha, 0.0, 1.0);
        out[3] = alpha;
        return out;
    });
}

// ---- schema and canvas ------------------------------------------------------------------------

TEST(SmoothRaysSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"4_77_0", &ET::ETEffect_4_77_0_smoothRays::GetEffectDescription, "<4_77_0>[光滑射线]", 20240815,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                           {"_Brightness", ETParamType::Double, "0.2", "亮度", Style::Slider, 0, 2},
                           {"_Opacity", ETParamType::Double, "0.5", "不透明度", Style::Slider, 0, 1},
                           {"_Fade", ETParamType::Double, "0.5", "渐隐", Style::Slider, 0, 1},
                           {"_Angle", ETParamType::Double, "0", "方向", Style::Slider, -360, 360},
                           {"_Length", ETParamType::Double, "1", "长度", Style::Slider, 0, 5},
                           {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 1, 2},
                           {"_Iterations", ETParamType::Int, "50", "迭代次数", Style::Slider, 10, 200}}});
}

TEST(SmoothRaysExpand, DoublesTheUnexpandedSize) {
    const struct { int w, h, ew, eh; } cases[] = {{1080, 1920, 2160, 3840}, {7, 3, 14, 6}};
    for (const auto& c : cases) {
        auto effect = MakeLoaded("4_77_0");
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

TEST(SmoothRaysDraw, HostedItDrawsPassZeroOnceStraightIntoTheOutput) {
    auto effect = MakeLoaded("4_77_0");
    auto input = MakeTexture(BrightPixelFixture());
    SetTexture(*effect, "_InputTex", input);
    auto out = MakeTarget(32, 16);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*effect, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_4_77_0_smoothRays");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_Angle"), 0.0f);  // degrees, as the host set it
    EXPECT_EQ(rec[0].Int("_Iterations"), 50);
}

// ---- a bright pixel, by hand --------------------------------------------------------------------

// 32 x 32 opaque black with a white pixel at (8, 16). Length 1 is 0.25 x 32 = 8 pixels; with 8
// samples they lie 0, 1, ..., 7 pixels upstream, so the pixel k steps downstream of the white one
// (k = 0 .. 7) gets brightness x (1 - fade x k / 8) / 8 of white, and nothing else gets light.
struct DotCase {
    double angle;
    int sx, sy;  // one step downstream
};

TEST(SmoothRaysDot, StretchesABrightPixelAlongTheAngleByTheHandComputedAmounts) {
    const std::vector<DotCase> cases = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {270, 0, -1}, {360, 1, 0}};
    const Image in = BrightPixelFixture(32, 32, 8, 16);
    for (const auto& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        Rays r;
        r.brightness = 2;
        r.opacity = 1;
        r.fade = 0.5;
        r.angle = c.angle;
        r.length = 1;
        r.iterations = 8;
        auto effect = MakeLoaded("4_77_0");
        Apply(*effect, r);
        const Image out = RenderRoot(*effect, in);
        int lit = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int want = 0;
                for (int k = 0; k < 8; ++k)
                    if (x == 8 + k * c.sx && y == 16 + k * c.sy)
                        want = k == 0 ? 255 : static_cast<int>(std::lround(255.0 * 2.0 * (1.0 - 0.5 * k / 8.0) / 8.0));
                if (want > 0) ++lit;
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(out.at(x, y, ch), want, 1) << x << "," << y << " channel " << ch;
                ASSERT_EQ(out.at(x, y, 3), 255) << x << "," << y;
            }
        EXPECT_EQ(lit, 8);
    }
}

TEST(SmoothRaysDot, ColourOpacityAndFadeScaleTheRay) {
    // One step downstream (k = 1) and the last (k = 7) along +x; 8 samples over 8 pixels.
    const struct {
        const char* what;
        double brightness, opacity, fade;
        orvik::Color color;
        std::array<int, 3> at1, at7;
    } cases[] = {
        // 2 x (1 - 0.5 / 8) / 8 x 255 = 59.8; 2 x (1 - 3.5 / 8) / 8 x 255 = 35.9
        {"white", 2, 1, 0.5, {1, 1, 1, 1}, {60, 60, 60}, {36, 36, 36}},
        // no fade: 2 / 8 x 255 = 63.75 all along
        {"no fade", 2, 1, 0, {1, 1, 1, 1}, {64, 64, 64}, {64, 64, 64}},
        // opacity 0.5 halves: 29.9, 17.9
        {"half opacity", 2, 0.5, 0.5, {1, 1, 1, 1}, {30, 30, 30}, {18, 18, 18}},
        // tint (1, 0.5, 0) at alpha 0.5: red 29.9 / 17.9, green half of that, blue none
        {"tinted", 2, 1, 0.5, {1, 0.5f, 0, 0.5f}, {30, 15, 0}, {18, 9, 0}},
        // full fade reaches 1 - 7 / 8 at the end: 2 x 0.125 / 8 x 255 = 8.0
        {"full fade", 2, 1, 1, {1, 1, 1, 1}, {56, 56, 56}, {8, 8, 8}},
    };
    const Image in = BrightPixelFixture(32, 32, 8, 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rays r;
        r.brightness = c.brightness;
        r.opacity = c.opacity;
        r.fade = c.fade;
        r.color = c.color;
        r.iterations = 8;
        auto effect = MakeLoaded("4_77_0");
        Apply(*effect, r);
        const Image out = RenderRoot(*effect, in);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_NEAR(out.at(9, 16, ch), c.at1[static_cast<size_t>(ch)], 1) << ch;
            EXPECT_NEAR(out.at(15, 16, ch), c.at7[static_cast<size_t>(ch)], 1) << ch;
            EXPECT_EQ(out.at(16, 16, ch), 0) << ch;  // beyond the ray's length
            EXPECT_EQ(out.at(7, 16, ch), 0) << ch;   // upstream
        }
    }
}

TEST(SmoothRaysDot, NoBrightnessOrNoOpacityLeavesTheLayerExactly) {
    const Image in = GradientFixture();  // colours with an alpha pattern
    for (const auto& [brightness, opacity] : std::vector<std::pair<double, double>>{{0, 0.5}, {1, 0}}) {
        Rays r;
        r.brightness = brightness;
        r.opacity = opacity;
        r.length = 2;
        r.scale = 1.5;
        auto effect = MakeLoaded("4_77_0");
        Apply(*effect, r);
        const Image out = RenderRoot(*effect, in);
        EXPECT_EQ(MaxDifference(out, in), 0) << brightness << " " << opacity;
    }
}

TEST(SmoothRaysFlat, AFlatImageStaysFlatWhereTheWholeRayLiesInside) {
    // Grey 100 everywhere, brightness 1, no fade, 8 samples over 8 pixels along +x: where all the
    // samples fall inside (x >= 7) the light is the mean 100, so the pixel is 100 + 100 = 200; the
    // first column sees one sample: 100 + 100 / 8 = 112.5.
    Rays r;
    r.brightness = 1;
    r.opacity = 1;
    r.fade = 0;
    r.iterations = 8;
    auto effect = MakeLoaded("4_77_0");
    Apply(*effect, r);
    const Image out = RenderRoot(*effect, Flat(32, 32, {100, 100, 100, 255}));
    for (int y = 0; y < 32; ++y)
        for (int x = 7; x < 32; ++x)
            for (int ch = 0; ch < 3; ++ch) ASSERT_NEAR(out.at(x, y, ch), 200, 1) << x << "," << y;
    EXPECT_NEAR(out.at(0, 10, 0), 112, 1);
    EXPECT_LT(out.at(3, 10, 0), out.at(4, 10, 0));  // the light builds up from the upstream edge
}

TEST(SmoothRaysDot, RaysOfATransparentLayerCarryTheirOwnAlpha) {
    // A white pixel on transparent black: the ray pixels are white at the light's strength as alpha.
    const Image in = MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        if (x == 8 && y == 16) return {255, 255, 255, 255};
        return {0, 0, 0, 0};
    });
    Rays r;
    r.brightness = 2;
    r.opacity = 1;
    r.fade = 0;
    r.iterations = 8;
    auto effect = MakeLoaded("4_77_0");
    Apply(*effect, r);
    const Image out = RenderRoot(*effect, in);
    EXPECT_NEAR(out.at(12, 16, 3), 64, 1);  // 2 / 8
    for (int ch = 0; ch < 3; ++ch) EXPECT_GE(out.at(12, 16, ch), 254);
    EXPECT_EQ(out.at(12, 17, 3), 0);
    EXPECT_EQ(out.at(16, 16, 3), 0);
}

// ---- against the reference ----------------------------------------------------------------------

// 24 x 20, transparent border of 2 pixels, translucent coloured blocks inside.
Image Blobs() {
    return MakeImage(24, 20, [](int x, int y) -> std::array<int, 4> {
        if (x < 2 || y < 2 || x >= 22 || y >= 18) return {0, 0, 0, 0};
        if (x >= 4 && x < 8 && y >= 5 && y < 9) return {250, 240, 60, 255};
        if (x >= 13 && x < 16 && y >= 10 && y < 15) return {80, 200, 255, 180};
        if ((x + y) % 5 == 0) return {180, 40, 90, 120};
        return {20, 30, 40, 60};
    });
}

TEST(SmoothRaysReference, MatchesTheDocumentedPassAtOddAnglesAndScales) {
    std::vector<std::pair<const char*, Rays>> cases;
    {
        Rays r;  // the defaults
        cases.push_back({"defaults", r});
    }
    {
        Rays r;
        r.brightness = 1.5;
        r.opacity = 0.8;
        r.fade = 0.3;
        r.angle = 30;
        r.length = 0.7;
        r.iterations = 23;
        r.color = orvik::Color(1, 0.6f, 0.3f, 0.9f);
        cases.push_back({"slanted", r});
    }
    {
        Rays r;  // widening rays, upward-left
        r.brightness = 2;
        r.opacity = 1;
        r.fade = 0.8;
        r.angle = -135;
        r.length = 0.4;
        r.scale = 1.8;
        r.iterations = 40;
        cases.push_back({"widening", r});
    }
    {
        Rays r;  // rays by the size alone: they fan out from the centre
        r.brightness = 1;
        r.opacity = 1;
        r.length = 0;
        r.scale = 2;
        r.iterations = 31;
        cases.push_back({"fanning", r});
    }
    const Image in = Blobs();
    for (const auto& [what, rays] : cases) {
        SCOPED_TRACE(what);
        auto effect = MakeLoaded("4_77_0");
        Apply(*effect, rays);
        const Image out = RenderRoot(*effect, in);
        ExpectNearPremultiplied(out, ReferenceRays(in, rays), 2);
    }
}

}  // namespace
}  // namespace smooth_rays_test
