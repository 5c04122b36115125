// Lens 1_32_0: schema, the canvas growth of Expand (the layer's diagonal both ways), the values its
// draw sends ("_Size" shrunk by the growth ratio, "_Intensity" times 1.12), and the pixels against
// a CPU reference of the lens of fisheye.glsl.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_32_lens/ETEffect_1_32_0_lens.h"
#include "support/EffectFamilyTestSupport.h"

namespace lens_test {
namespace {

using namespace efftest;
using ET::ETParamType;

TEST(Lens, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_32_0", &ET::ETEffect_1_32_0_lens::GetEffectDescription, "<1_32_0>[AE][镜头 Lens]", 20221212,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                    {"_Size", ETParamType::Double, "0.5", "半径大小", Style::Slider, 0, 5},
                    {"_Intensity", ETParamType::Double, "1", "强度", Style::Slider, -2, 1}}});
    // Creation by key gives a base pointer; the cast proves that the object also offers the canvas
    // growth interface.
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("1_32_0").get()), nullptr);
}

// ---- canvas growth ---------------------------------------------------------------------------------

// diagonal = sqrt(w^2 + h^2), ratio = diagonal / min(w, h), result ceil(w ratio) x ceil(h ratio);
// only the layer's own render size counts, whatever the chain has grown it to so far.
TEST(Lens, ExpandFitsTheDiagonalBothWays) {
    // The field own becomes oriRenderSize, and expanded fills the three other sizes, which must
    // not influence the result.
    struct Case {
        orvik::Vector2Int own, expanded;
        double diagonal, ratio;
        orvik::Vector2Int result;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, 2202.9071, 2.0397288, {3917, 2203}},
        {{1080, 1920}, {1080, 1920}, 2202.9071, 2.0397288, {2203, 3917}},
        {{1000, 1000}, {1000, 1000}, 1414.2136, 1.4142136, {1415, 1415}},
        {{1920, 1080}, {4000, 3000}, 2202.9071, 2.0397288, {3917, 2203}},  // an earlier effect grew it
        {{30, 40}, {30, 40}, 50.0, 50.0 / 30.0, {50, 67}},                 // 40 x 5/3 = 66.67 up to 67
        // Squares past the 32-bit range: sqrt(50000^2 + 30000^2) = 58309.519, ratio 1.9436506.
        {{50000, 30000}, {50000, 30000}, 58309.518948, 1.9436506316, {97183, 58310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own.x) + "x" + std::to_string(c.own.y));
        auto e = MakeLoadedAs<ET::ETEffect_1_32_0_lens>("1_32_0");
        // Each case takes a fresh effect, so the starting values of 1 can be checked before Expand
        // overwrites them.
        EXPECT_EQ(e->diagonal, 1.0);
        EXPECT_EQ(e->ratio, 1.0);
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.own;
        // In the fourth case these sizes differ from the layer's own. Had Expand used them, 4000 x
        // 3000 would give a diagonal of 5000, a ratio of 1.6667 and a canvas of 6667 x 5000
        // instead of 3917 x 2203.
        size.renderSize = c.expanded;
        size.expandedSize = c.expanded;
        size.privExpandedSize = c.expanded;
        const orvik::Vector2Int got = e->Expand(0, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
        EXPECT_NEAR(e->diagonal, c.diagonal, 1e-4);
        EXPECT_NEAR(e->ratio, c.ratio, 1e-7);
    }
}

// ---- values sent -------------------------------------------------------------------------------------

TEST(Lens, DrawSendsTheSizeShrunkByTheRatioAndTheIntensityTimes1_12) {
    struct Case {
        bool expanded;  // Expand of 1920 x 1080 first
        double size, intensity;
        float sentSize, sentIntensity;
    };
    // The ratio for 1920 x 1080 is 2.0397288, so 0.5 is sent as 0.24513 and 5 as 2.4513. The
    // intensity doesn't depend on the ratio: 0.25 * 1.12 = 0.28 in the expanded case, -0.5 * 1.12
    // = -0.56 in the other.
    const Case cases[] = {
        {true, 0.5, 1, 0.24513, 1.12f},
        {true, 0.5, -2, 0.24513, -2.24f},
        {true, 5, 0.25, 2.4513, 0.28f},
        {false, 0.5, 1, 0.5f, 1.12f},  // never expanded: the ratio is 1
        {false, 1.75, -0.5, 1.75f, -0.56f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expanded) + " " + std::to_string(c.size) + " " + std::to_string(c.intensity));
        auto e = MakeLoadedAs<ET::ETEffect_1_32_0_lens>("1_32_0");
        if (c.expanded) {
            Modrel::MdExpandSizeEntity size;
            size.oriRenderSize = size.expandedSize = size.privExpandedSize = {1920, 1080};
            // Called for the ratio it stores, not for the size it returns; it must come before
            // RenderRoot, whose draw divides by that ratio.
            e->Expand(0, size);
        }
        SetDouble(*e, "_Size", c.size);
        SetDouble(*e, "_Intensity", c.intensity);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(16, 9, {10, 20, 30, 255}));
        // A fatal check, because rec[0] below must not be read when no draw was recorded.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_1_32_0_lens");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float("_Size"), c.sentSize, 5e-5);
        EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), c.sentIntensity);
    }
}

// ---- pixels --------------------------------------------------------------------------------------------

Image SmoothFixture() {
    // The slopes are chosen to stay within a byte over 64 x 48: at the last pixel (63, 47) the
    // channels are 209, 218, 57 and 161, so nothing clips or wraps.
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 30 + y * 4, 230 - x * 2 - y, 255 - y * 2};
    });
}
Image CheckerFixture() {
    // Squares of 5 pixels give hard edges in colour and alpha, where a small error in the source
    // position shows up strongly. The slow drift with x or y inside the squares makes shifts
    // visible there too.
    return MakeImage(40, 56, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 5) + (y / 5)) % 2 == 0;
        return a ? std::array<int, 4>{230, 40 + y, 90, 255} : std::array<int, 4>{20 + x, 200, 160, 200};
    });
}

using Rgba = std::array<double, 4>;

// Bilinear read at a position in fractions of the image. Outside 0 to 1 it gives transparent
// black; inside, neighbours beyond the edge repeat the edge pixel.
Rgba Read(const Image& img, double u, double v) {
    if (u < 0 || v < 0 || u > 1 || v > 1) return {0, 0, 0, 0};
    // Pixel centres lie at half steps: u = (x + 0.5) / w gives tx = x and fx = 0, so a read at a
    // centre returns that pixel unblended.
    const double tx = u * img.w - 0.5, ty = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0, fy = ty - y0;
    auto at = [&](int x, int y, int c) {
        return img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c) / 255.0;
    };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                    fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return r;
}

// The documented lens: lengths in shorter sides; inside the disc of radius `size` the point at
// r = d / size reads from the point d / (1 + a (1 - r^2)) along the same ray, a = k (k >= 0) or
// k / 4.5; outside it reads itself.
struct LensUnits {
    // The centre is in fractions of the image and the size in shorter sides. The intensity is the
    // value the shader receives, already multiplied by 1.12.
    double ax, ay, size, intensity;
};

// Compares the output with the reference pixel by pixel and returns how many pixels differ from
// the input by more than 2 in some channel, so that the caller can demand a visible effect.
int ExpectLensMatches(const Image& in, const Image& out, const LensUnits& k) {
    const double m = std::min(in.w, in.h);
    int worst = 0, moved = 0, compared = 0, outsideSame = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            // Measuring both axes in shorter sides keeps the disc round on an oblong image: at 64
            // x 48 an offset of 0.25 in u is 16 pixels, or 16 / 48 = 0.333.
            const double px = (u - k.ax) * in.w / m, py = (v - k.ay) * in.h / m;
            const double d = std::hypot(px, py);
            double su = u, sv = v;
            // The centre pixel can be left out, since a zero offset reads itself whatever the
            // factor is.
            if (d > 0 && d < k.size) {
                const double r = d / k.size;
                // Without the division, an intensity of -2.24 would make the denominator below 1 -
                // 2.24 = -1.24 at the centre and flip the picture; divided, a is -0.498 and the
                // denominator stays positive.
                const double a = k.intensity >= 0 ? k.intensity : k.intensity / 4.5;
                // At r = 0.5, a = 1.12 gives f = 1 / 1.84 = 0.543, a source nearer the centre,
                // which magnifies; a = -0.498 gives f = 1.596, a source farther out, which
                // shrinks. At r = 1 the factor is 1, so the lens joins the untouched surroundings
                // without a step.
                const double f = 1.0 / (1.0 + a * (1 - r * r));
                su = k.ax + px * f * m / in.w;
                sv = k.ay + py * f * m / in.h;
            }
            const double mu = 0.01 / in.w, mv = 0.01 / in.h;
            // Read jumps from the edge colour to transparent at the image border. A source within
            // a hundredth of a pixel of it could fall on either side through rounding alone, so
            // such pixels are skipped.
            if (std::abs(su) < mu || std::abs(su - 1) < mu || std::abs(sv) < mv || std::abs(sv - 1) < mv) continue;
            const Rgba want = Read(in, su, sv);
            int change = 0;
            for (int c = 0; c < 4; ++c) {
                const int got = out.at(x, y, c);
                const int diff = std::abs(got - int(std::lround(want[static_cast<size_t>(c)] * 255)));
                // This is the distance from the input, not from the reference; it serves the
                // checks for untouched and moved pixels below.
                change = std::max(change, std::abs(got - int(in.at(x, y, c))));
                // A failure is reported only when it exceeds the worst so far, which keeps a
                // broken picture from printing a message for every pixel.
                if (diff > worst) {
                    worst = diff;
                    if (diff > 3) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << diff;
                }
            }
            // The small margin leaves out pixels on the rim, where single precision may decide
            // differently whether they are inside.
            if (d > k.size + 1e-4) {
                EXPECT_EQ(change, 0) << "pixel " << x << "," << y << " outside the lens";
                ++outsideSame;
            }
            if (change > 2) ++moved;
            ++compared;
        }
    EXPECT_LE(worst, 3);
    // Guards against the border skip hollowing out the test: at least nine tenths of the pixels
    // must really have been compared.
    EXPECT_GT(compared, in.w * in.h * 9 / 10);
    EXPECT_GT(outsideSame, 0);
    return moved;
}

// The pass sees "_Size" and "_Intensity" as DoBlit sends them: without Expand the size as given,
// the intensity times 1.12.
TEST(Lens, PixelsFollowTheLensOnBothFixtures) {
    struct Case {
        double ax, ay, size, intensity;
    };
    const Case cases[] = {{0.5, 0.5, 0.4, 1}, {0.4, 0.6, 0.35, -2}, {0.55, 0.45, 0.3, 0.5}};
    for (const Image& in : {SmoothFixture(), CheckerFixture()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(in.w) + " size " + std::to_string(c.size) + " k " + std::to_string(c.intensity));
            auto e = MakeLoaded("1_32_0");
            e->UpdateEffectParameterAsync(Param(
                "_Anchor", ETParamType::Vector4, orvik::Vector4{static_cast<float>(c.ax), static_cast<float>(c.ay), 0, 0}));
            SetDouble(*e, "_Size", c.size);
            SetDouble(*e, "_Intensity", c.intensity);
            const Image out = RenderRoot(*e, in);
            // Multiplied in single precision, as DoBlit does, so that the reference uses the same
            // strength as the draw.
            const double k = static_cast<double>(static_cast<float>(c.intensity) * 1.12f);
            // More than 40 moved pixels are required, so a lens that barely touches the picture
            // can't pass.
            EXPECT_GT(ExpectLensMatches(in, out, {c.ax, c.ay, c.size, k}), 40);
        }
    }
}

// Intensity 0 leaves the picture as it is.
TEST(Lens, ZeroIntensityLeavesThePicture) {
    // With intensity 0 the reference factor is 1 / (1 + 0) = 1 and each point reads itself; one
    // step of difference is left for rounding.
    for (const Image& in : {SmoothFixture(), CheckerFixture()}) {
        auto e = MakeLoaded("1_32_0");
        SetDouble(*e, "_Intensity", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

}  // namespace
}  // namespace lens_test
