// The Scharr edge map 4_75_0: schema, the edge map on hand-computed steps and against a CPU
// reference of the Scharr gradient, the single-channel pass, the canvas growth and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat4_blur/4_75_scharr/ETEffect_4_75_0_scharr.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace scharr_test {
namespace {

using namespace cat4test;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RenderTextureFormat;
using Scharr = ET::ETEffect_4_75_0_scharr;

TEST(ScharrEdges, SchemaDescriptionAndVersion) {
    ExpectKeySpec({"4_75_0",
                   &Scharr::GetEffectDescription,
                   "<4_75_0>[边缘检测, 适配多特效(撑大)]",
                   20221102,
                   {{"_InputTex", ET::ETParamType::RetainInput, "null", "输入"},
                    {"_Threshold", ET::ETParamType::Double, "0.25", "发光阈值", Style::Slider, 0, 0.5},
                    {"_Brightness", ET::ETParamType::Double, "1", "亮度", Style::Slider, 0, 2},
                    {"_Contrast", ET::ETParamType::Double, "1", "对比度", Style::Slider, 0, 2},
                    {"_EdgeShape", ET::ETParamType::Double, "0.75", "边缘清晰度", Style::Slider, 0.5, 1},
                    {"_Invert", ET::ETParamType::Int, "0", "反相", Style::Slider, 0, 1}}});
}

std::shared_ptr<orvik::gpu::RenderTexture> TargetAs(const Image& img, RenderTextureFormat format) {
    auto rt = orvik::gpu::RenderTexture::Make(img.w, img.h, 0, format);
    rt->Create();
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

struct Values {
    double threshold = 0.25, brightness = 1, contrast = 1, edgeShape = 0.75;
    int invert = 0;
};

void Feed(ET::ETEffect& e, const Values& v) {
    SetDouble(e, "_Threshold", v.threshold);
    SetDouble(e, "_Brightness", v.brightness);
    SetDouble(e, "_Contrast", v.contrast);
    SetDouble(e, "_EdgeShape", v.edgeShape);
    SetInt(e, "_Invert", v.invert);
}

Image RenderScharr(const Image& in, const Values& v, RenderTextureFormat format = RenderTextureFormat::ARGB32) {
    auto e = MakeLoaded("4_75_0");
    Feed(*e, v);
    SetTexture(*e, "_InputTex", TargetAs(in, format));
    auto out = MakeTarget(in.w, in.h);
    RenderInto(*e, out);
    return ReadBack(*out);
}

// 16 x 8, opaque: black in columns 0..7, grey `level` in columns 8..15 (or the same across rows
// when `horizontal`: black in rows 0..3).
Image Step(int level, bool horizontal = false) {
    return MakeImage(16, 8, [=](int x, int y) -> std::array<int, 4> {
        const int v = (horizontal ? y >= 4 : x >= 8) ? level : 0;
        return {v, v, v, 255};
    });
}

// On a step from black to grey L the Scharr magnitude is 16 L / 16 = L / 255 in the two pixels
// either side of it (left and right neighbours differ by L, the corners add 3 + 3) and 0
// everywhere else, edge pixels repeated.
struct StepCase {
    const char* name;
    int level;
    bool horizontal;
    Values values;
    int atStep;  // the two pixels next to the step
    int flat;    // every other pixel
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ScharrStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScharrStep, MarksTheStepAndLeavesFlatAreasFlat) {
    const StepCase& c = GetParam();
    const Image got = RenderScharr(Step(c.level, c.horizontal), c.values);
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const int along = c.horizontal ? y : x;
            const int half = c.horizontal ? 4 : 8;
            const int want = (along == half - 1 || along == half) ? c.atStep : c.flat;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(x, y, k), want, 1);
            EXPECT_EQ(got.at(x, y, 3), 255);
        }
}

// g = 128 / 255 = 0.50196 with the defaults (T 0.25, ramp (1 - 0.25) x 0.5 = 0.375):
// x = 0.25196 / 0.375 = 0.67190, smoothstep = x^2 (3 - 2x) = 0.74770 -> 190.7.
INSTANTIATE_TEST_SUITE_P(
    ScharrEdges, ScharrStep,
    ::testing::Values(
        StepCase{"FullStep", 255, false, {}, 255, 0},
        StepCase{"FullStepInverted", 255, false, {.invert = 1}, 0, 255},
        StepCase{"FullStepAcrossRows", 255, true, {}, 255, 0},
        StepCase{"HalfStepRamp", 128, false, {}, 191, 0},
        StepCase{"HalfStepRampInverted", 128, false, {.invert = 1}, 64, 255},
        // Contrast 0.5 squares the ramp: 0.74770^2 = 0.55906 -> 142.6.
        StepCase{"HalfStepContrast", 128, false, {.contrast = 0.5}, 143, 0},
        // Brightness 0.5 halves it: 95.3.
        StepCase{"HalfStepBrightness", 128, false, {.brightness = 0.5}, 95, 0},
        // Edge sharpness 0.5 stretches the ramp over 0.75: x = 0.33595, smoothstep 0.26275 -> 67.0.
        StepCase{"HalfStepSoftEdge", 128, true, {.edgeShape = 0.5}, 67, 0},
        // Sharpness 1 cuts hard: 0.50196 is above a threshold of 0.5 ...
        StepCase{"HardCutAbove", 128, false, {.threshold = 0.5, .edgeShape = 1}, 255, 0},
        // ... and 64 / 255 = 0.251 is below 0.3: nothing is marked.
        StepCase{"HardCutBelow", 64, false, {.threshold = 0.3, .edgeShape = 1}, 0, 0},
        // Brightness 2 saturates: 2 x 0.74770 is clamped to 1.
        StepCase{"HalfStepBright", 128, false, {.brightness = 2}, 255, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The edge map by the formulas the effect documents: the alpha-weighted Rec. 601 luma (or the red
// channel), the 3 x 3 Scharr kernels with edge pixels repeated, the magnitude over 16, the
// thresholded smoothstep ramp, the contrast exponent, the brightness gain and the inversion.
double Smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
int ReferenceEdge(const Image& in, int x, int y, const Values& v, bool singleChannel) {
    auto value = [&](int px, int py) {
        px = std::clamp(px, 0, in.w - 1);
        py = std::clamp(py, 0, in.h - 1);
        const double r = in.at(px, py, 0) / 255.0, g = in.at(px, py, 1) / 255.0, b = in.at(px, py, 2) / 255.0;
        const double a = in.at(px, py, 3) / 255.0;
        return singleChannel ? r : (0.299 * r + 0.587 * g + 0.114 * b) * a;
    };
    const double gx = 3 * (value(x + 1, y + 1) + value(x + 1, y - 1) - value(x - 1, y + 1) - value(x - 1, y - 1)) +
                      10 * (value(x + 1, y) - value(x - 1, y));
    const double gy = 3 * (value(x - 1, y + 1) + value(x + 1, y + 1) - value(x - 1, y - 1) - value(x + 1, y - 1)) +
                      10 * (value(x, y + 1) - value(x, y - 1));
    const double mag = std::sqrt(gx * gx + gy * gy) / 16;
    const double width = (1 - v.threshold) * std::clamp(2 * (1 - v.edgeShape), 0.0, 1.0);
    double e = width > 0 ? Smoothstep(v.threshold, v.threshold + width, mag) : (mag > v.threshold ? 1.0 : 0.0);
    if (e > 0) e = std::pow(e, 1 / v.contrast);
    double out = std::clamp(e * v.brightness, 0.0, 1.0);
    if (v.invert != 0) out = 1 - out;
    return static_cast<int>(std::lround(out * 255));
}

// 16 x 16 blocks and stripes of unrelated colours with four alpha levels: strong and weak
// gradients in every direction.
Image BlocksFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {((x / 4 + y / 3) % 3) * 120, (x * y * 7) % 256, (x * 31) % 256, 255 - ((x + y) % 4) * 60};
    });
}

TEST(ScharrEdges, AgreesWithTheReferenceOnBlocksStripesAndAlpha) {
    const Image in = BlocksFixture();
    for (const Values& v : {Values{}, Values{0.1, 1.5, 0.7, 0.6, 0}, Values{0.05, 0.8, 1.8, 0.9, 1}}) {
        SCOPED_TRACE(v.threshold);
        const Image got = RenderScharr(in, v);
        int worst = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const int want = ReferenceEdge(in, x, y, v, false);
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got.at(x, y, k) - want));
            }
        EXPECT_LE(worst, 2);
        // The fixture is not flat: the map is neither empty nor full.
        EXPECT_GT(got.Sum(0), 0);
        EXPECT_LT(got.Sum(0), 255L * in.w * in.h);
    }
}

// A red step: its luma is 0.299, its red channel 1. An R8 input draws the single-channel pass,
// which measures the red channel; an ARGB input the colour pass, which measures the luma
// (x = 0.049 / 0.375 = 0.13067, smoothstep 0.04676 -> 11.9).
TEST(ScharrEdges, SingleChannelInputsDrawPassOne) {
    const Image red = MakeImage(16, 8, [](int x, int) -> std::array<int, 4> { return {x >= 8 ? 255 : 0, 0, 0, 255}; });
    struct Case {
        RenderTextureFormat format;
        int pass;
        int atStep;
    };
    for (const Case& c : {Case{RenderTextureFormat::R8, 1, 255}, Case{RenderTextureFormat::ARGB32, 0, 12}}) {
        SCOPED_TRACE(c.pass);
        DrawRecorder rec;
        const Image got = RenderScharr(red, {}, c.format);
        const auto draws = rec.DrawsOf("ETEffect_4_75_0_scharr");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, c.pass);
        EXPECT_NEAR(got.at(7, 3, 0), c.atStep, 1);
        EXPECT_NEAR(got.at(8, 3, 0), c.atStep, 1);
        EXPECT_EQ(got.at(2, 3, 0), 0);
        EXPECT_EQ(got.at(13, 3, 0), 0);
    }
}

TEST(ScharrEdges, ExpandGrowsTheUnexpandedSizeByATenthRoundedUp) {
    struct Case {
        orvik::Vector2Int ori, expanded, want;
    };
    // 1080 x 1.1f = 1188.00003 and 1920 x 1.1f = 2112.00005 are 1188 and 2112 in single precision;
    // 333 x 1.1 = 366.3 rounds up to 367. The running expanded size does not enter.
    for (const Case& c : {Case{{1080, 1920}, {1080, 1920}, {1188, 2112}}, Case{{1080, 1920}, {1500, 2500}, {1188, 2112}},
                          Case{{1000, 333}, {1000, 333}, {1100, 367}}}) {
        auto e = MakeLoadedAs<Scharr>("4_75_0");
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.ori;
        size.renderSize = c.expanded;
        size.expandedSize = c.expanded;
        size.privExpandedSize = c.expanded;
        const orvik::Vector2Int got = e->Expand(0, size);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

TEST(ScharrEdges, SetupParamsWritesTheSixValuesAParentGives) {
    auto e = MakeLoadedAs<Scharr>("4_75_0");
    auto input = TargetAs(Step(255), RenderTextureFormat::ARGB32);
    e->SetupParams(input, 0.4, 1.5, 0.3, 0.6, 1);
    auto out = MakeTarget(16, 8);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_Threshold"), 0.4f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Brightness"), 1.5f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Contrast"), 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Float("_EdgeShape"), 0.6f);
    EXPECT_EQ(rec[0].Int("_Invert"), 1);
}

std::string FailureOf(const std::function<void()>& render) {
    try {
        render();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ScharrEdges, MissingOrNonRenderTextureInputFails) {
    auto out = MakeTarget(16, 8);
    // A parent that binds nothing.
    auto none = MakeLoaded("4_75_0");
    EXPECT_NE(FailureOf([&] { none->DoBlit(0, 0, out, 0); }).find("没有输入纹理 _InputTex"), std::string::npos);

    auto image = MakeLoaded("4_75_0");
    SetTexture(*image, "_InputTex", MakeTexture(Step(255)));
    EXPECT_NE(FailureOf([&] { image->Render(nullptr, out).GetResult(); }).find("不是渲染纹理"), std::string::npos);
}

}  // namespace
}  // namespace scharr_test
