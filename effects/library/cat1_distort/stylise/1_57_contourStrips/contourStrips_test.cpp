// Contour strips 1_57_0: schema, the integrated speed ("_Evolution" = (d + phase) x 0.1), the blur
// child and its temporary, the doubled canvas, and the bands against a CPU reference on both
// fixtures (with BlurSize 0 the blur child copies, so the bands follow the picture itself).
//
// Bands (v the measure of the blurred picture, 1 - v inverted): f = v A + E, k = floor f,
// t = f - k; colour mix(C1, C2, fract(k / A + angle / 360)); the bevel 1 - smoothstep(0, depth A, t)
// turns it towards the highlight (s > 0) or shadow (s < 0) colour by min(|s|, 1), s = height
// (g / |g|) . (cos degree, sin degree), g the central differences of v over one texel; alpha = the
// picture's alpha times the band colour's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_57_contourStrips/ETEffect_1_57_0_contourStrips.h"
#include "effects/library/cat1_distort/testing/AnchorCanvasTestSupport.h"

namespace contour_strips_test {
namespace {

using namespace anchortest;
using ET::ETParamType;
using distorttest::SetColor;
using distorttest::Rgba;
using Contour = ET::ETEffect_1_57_0_contourStrips;

const char* const kShader = "ETEffect_1_57_0_contourStrips";

TEST(ContourStrips, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_57_0",
                   &Contour::GetEffectDescription,
                   "<1_57_0>[轮廓条]",
                   20240624,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Color1", ETParamType::Color, "RGBA(1, 0.6, 0.2, 1)", "开始色"},
                    {"_Color2", ETParamType::Color, "RGBA(0.66, 0.2, 0.6, 1)", "结束色"},
                    DoubleSlider("_Amount", "10", "数量", 0.5, 200),
                    DoubleSlider("_Height", "1", "高度", 0, 15),
                    DoubleSlider("_Angle", "0", "角度", -360, 360),
                    {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                    {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光色"},
                    {"_ColorB", ETParamType::Color, "RGBA(0.13, 0.2, 0.33, 1)", "阴影色"},
                    DoubleSlider("_Degree", "0", "光线角度", -360, 360),
                    DoubleSlider("_Depth", "0.005", "厚度", 0, 1),
                    {"_Mode", ETParamType::Int, "0", "通道", Style::List, 0, 0, {{"亮度", "0"}, {"Alpha", "1"}, {"色相", "2"}}},
                    DoubleSlider("_Speed", "0", "速度", 0, 10),
                    DoubleSlider("_Phase", "0", "初始值", 0, 10),
                    DoubleSlider("_BlurSize", "10", "模糊", 0, 100)}});
}

TEST(ContourStrips, ExpandDoublesTheLayersOwnSize) {
    struct Case {
        orvik::Vector2Int own, priv, want;
    };
    for (const Case& c : std::vector<Case>{{{720, 1280}, {720, 1280}, {1440, 2560}},
                                          {{1080, 1920}, {2000, 2000}, {2160, 3840}},
                                          {{7, 3}, {7, 3}, {14, 6}}}) {
        auto e = MakeLoadedAs<Contour>("1_57_0");
        Modrel::IMdExpandSizeEffect& expanding = *e;
        EXPECT_EQ(expanding.Expand(0, *Record(c.own, c.priv, c.priv)), c.want);
    }
}

// "_Evolution" = (the speed summed over the frames before, times 1 / fps, + phase) x 0.1.
TEST(ContourStrips, EvolutionIsTheIntegratedSpeedPlusThePhaseScaled) {
    struct Case {
        double speed, phase;
        int fps;
        std::int64_t frame;
        double want;
    };
    const std::vector<Case> cases = {
        {0.1, 0, 30, 0, 0.0},
        {0.1, 0, 30, 1, 0.1 / 30 * 0.1},
        {0.1, 2, 30, 30, (0.1 + 2) * 0.1},
        {3, 1.5, 25, 50, (3 * 2 + 1.5) * 0.1},
        {0, 7, 30, 12, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " speed " + std::to_string(c.speed));
        auto e = MakeLoaded("1_57_0");
        SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", ConstantKeyFrames(c.speed, 100));
        SetDouble(*e, "_Phase", c.phase);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        const auto draws = rec.DrawsOf(kShader);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].Float("_Evolution"), c.want, 1e-6);
    }
}

// The blur child writes into a temporary of the output's size, which the pass reads as
// "_InputTex1" beside the picture; with BlurSize 0 the child's draw is a plain copy.
TEST(ContourStrips, TheBlurChildFeedsThePass) {
    for (double blurSize : {0.0, 10.0}) {
        SCOPED_TRACE(blurSize);
        auto e = MakeLoadedAs<Contour>("1_57_0");
        SetDouble(*e, "_BlurSize", blurSize);
        const auto input = MakeTexture(distorttest::Smooth64x48());
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(64, 48);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // no temporary left
        ASSERT_TRUE(e->BlurEffect());
        ASSERT_GE(rec.size(), 2u);
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.shader, kShader);
        EXPECT_EQ(last.pass, 0);
        EXPECT_EQ(last.target.id, out.get());
        EXPECT_EQ(last.Texture("_InputTex").id, input.get());
        const auto* blurred = last.Texture("_InputTex1").id;
        EXPECT_NE(blurred, out.get());
        EXPECT_EQ(last.Texture("_InputTex1").width, 64);
        EXPECT_EQ(last.Texture("_InputTex1").height, 48);
        if (blurSize == 0) {
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_TRUE(rec[0].isCopy());
            EXPECT_EQ(rec[0].source.id, input.get());
            EXPECT_EQ(rec[0].target.id, blurred);
        } else {
            // The Kawase pyramid: several passes of the child, the last one into the temporary.
            EXPECT_GT(rec.size(), 2u);
            EXPECT_EQ(rec[rec.size() - 2].target.id, blurred);
            EXPECT_FALSE(rec[rec.size() - 2].isCopy());
        }
    }
}

struct BandCase {
    const char* name;
    double amount = 10, height = 1, angle = 0, degree = 0, depth = 0.005;
    int invert = 0, mode = 0;
    double phase = 0;
};

double Measure(const Image& in, int x, int y, int mode, int invert) {
    x = std::clamp(x, 0, in.w - 1);
    y = std::clamp(y, 0, in.h - 1);
    const double r = in.at(x, y, 0) / 255.0, g = in.at(x, y, 1) / 255.0, b = in.at(x, y, 2) / 255.0;
    double v = 0;
    if (mode == 1) {
        v = in.at(x, y, 3) / 255.0;
    } else if (mode == 2) {
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d > 0) {
            double h = mx == r ? (g - b) / d : (mx == g ? 2 + (b - r) / d : 4 + (r - g) / d);
            h /= 6;
            v = h - std::floor(h);
        }
    } else {
        v = 0.299 * r + 0.587 * g + 0.114 * b;
    }
    return invert == 1 ? 1 - v : v;
}

// Colours in levels 0..255; `skip` when the pixel sits on a band edge or a hue wrap.
Rgba Band(const Image& in, const BandCase& c, const std::array<double, 4>& c1, const std::array<double, 4>& c2,
          const std::array<double, 4>& ca, const std::array<double, 4>& cb, int x, int y, bool* skip) {
    const double v = Measure(in, x, y, c.mode, c.invert);
    const double f = v * c.amount + c.phase * 0.1;
    const double k = std::floor(f), t = f - k;
    const double rampRaw = k / c.amount + c.angle / 360;
    const double ramp = rampRaw - std::floor(rampRaw);
    const double gx = Measure(in, x + 1, y, c.mode, c.invert) - Measure(in, x - 1, y, c.mode, c.invert);
    const double gy = Measure(in, x, y + 1, c.mode, c.invert) - Measure(in, x, y - 1, c.mode, c.invert);
    const double len = std::hypot(gx, gy);
    // A ramp exactly on a whole number (a uniform measure) is no edge; one just off it may be.
    const double rampEdge = std::fabs(rampRaw - std::round(rampRaw));
    *skip = t < 2e-3 || t > 1 - 2e-3 || (rampEdge > 0 && rampEdge < 1e-3) || (len > 0 && len < 1e-3) || len > 0.5;
    const double a = c.degree * std::numbers::pi / 180;
    const double s = len > 1e-6 ? c.height * (gx * std::cos(a) + gy * std::sin(a)) / len : 0.0;
    const double thick = std::max(c.depth * c.amount, 1e-4);
    const double e = std::clamp(t / thick, 0.0, 1.0);
    const double bevel = 1 - e * e * (3 - 2 * e);
    Rgba out{};
    for (int i = 0; i < 3; ++i) {
        double band = c1[size_t(i)] + (c2[size_t(i)] - c1[size_t(i)]) * ramp;
        if (s > 0) band += (ca[size_t(i)] - band) * bevel * std::min(s, 1.0);
        else band += (cb[size_t(i)] - band) * bevel * std::min(-s, 1.0);
        out[size_t(i)] = band * 255;
    }
    out[3] = in.at(x, y, 3) * (c1[3] + (c2[3] - c1[3]) * ramp);
    return out;
}

TEST(ContourStrips, BandsFollowTheUnblurredPictureOnBothFixtures) {
    std::vector<BandCase> cases(5);
    cases[0].name = "defaults";
    cases[1] = {"many bands, thick lit bevels, light from above", 25, 3, 40, 90, 0.02, 0, 0, 4};
    cases[2] = {"inverted, light from the lower left", 6, 0.7, -100, 225, 0.05, 1, 0, 0};
    cases[3] = {"alpha", 8, 2, 0, 30, 0.03, 0, 1, 2};
    cases[4] = {"hue", 5, 1.5, 180, -60, 0.04, 0, 2, 0};
    const std::array<double, 4> c1 = {1, 0.6, 0.2, 1}, c2 = {0.66, 0.2, 0.6, 1}, ca = {1, 1, 1, 1},
                                cb = {0.13, 0.2, 0.33, 1};
    const std::array<double, 4> half2 = {0.1, 0.9, 0.3, 0.5};
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
        for (const BandCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            // The alpha case gets a half-transparent end colour.
            const std::array<double, 4>& end = c.mode == 1 ? half2 : c2;
            auto e = MakeLoaded("1_57_0");
            SetDouble(*e, "_BlurSize", 0);
            SetDouble(*e, "_Amount", c.amount);
            SetDouble(*e, "_Height", c.height);
            SetDouble(*e, "_Angle", c.angle);
            SetDouble(*e, "_Degree", c.degree);
            SetDouble(*e, "_Depth", c.depth);
            SetInt(*e, "_Invert", c.invert);
            SetInt(*e, "_Mode", c.mode);
            SetDouble(*e, "_Phase", c.phase);
            SetColor(*e, "_Color2", orvik::Color(float(end[0]), float(end[1]), float(end[2]), float(end[3])));
            const Image got = RenderRoot(*e, in);
            int checked = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    bool skip = false;
                    const Rgba want = Band(in, c, c1, end, ca, cb, x, y, &skip);
                    if (skip) continue;
                    ++checked;
                    for (int k = 0; k < 4; ++k)
                        ASSERT_NEAR(got.at(x, y, k), want[size_t(k)], 3.0) << "pixel " << x << ", " << y << " channel " << k;
                }
            EXPECT_GT(checked, in.w * in.h / 2);
        }
}

// At its defaults (BlurSize 10) the picture becomes bands of the start-to-end colours: colours
// change everywhere, the alpha stays the picture's.
TEST(ContourStrips, DefaultsReplaceThePicturesColoursByBands) {
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        auto e = MakeLoaded("1_57_0");
        const Image got = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(got, in), 60);
        int bandColours = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                ASSERT_NEAR(got.at(x, y, 3), in.at(x, y, 3), 1);
                // Between the start colour (255, 153, 51) and the end colour (168, 51, 153), away
                // from the bevels: red at least 168, green at least 51.
                bandColours += got.at(x, y, 0) >= 167 && got.at(x, y, 1) >= 50;
            }
        EXPECT_GT(bandColours, in.w * in.h * 3 / 4);
    }
}

}  // namespace
}  // namespace contour_strips_test
