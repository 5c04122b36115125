// Colorize 3_52_0: schema, the stop table and stop count it sends for the switches and the
// threshold, the status of its pass handed back, and the gradient map's pixels against a CPU
// reference of the documented shader maths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_52_colorize/ETEffect_3_52_0_colorize.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace colorize_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::Color;

TEST(ColorizeStops, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_52_0", &ET::ETEffect_3_52_0_colorize::GetEffectDescription, "<3_52_0>[着色][渐变映射]", 20231114,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_ColorFrom", ETParamType::Color, "RGBA(0, 0, 0, 1)", "开始色"},
                    {"_X1", ETParamType::Int, "0", "中间色A", Style::Slider, 0, 1},
                    {"_ColorA", ETParamType::Color, "RGBA(1, 0, 0, 1)", "中间色A"},
                    {"_X2", ETParamType::Int, "0", "中间色B", Style::Slider, 0, 1},
                    {"_ColorB", ETParamType::Color, "RGBA(0.5, 0.5, 0.63, 1)", "中间色B"},
                    {"_X3", ETParamType::Int, "0", "中间色C", Style::Slider, 0, 1},
                    {"_ColorC", ETParamType::Color, "RGBA(0.06, 0.78, 0.78, 1)", "中间色C"},
                    {"_X4", ETParamType::Int, "0", "中间色D", Style::Slider, 0, 1},
                    {"_ColorD", ETParamType::Color, "RGBA(0, 0, 1, 1)", "中间色D"},
                    {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "结束色"},
                    {"_Highlight", ETParamType::Double, "1", "亮度", Style::Slider, -1, 1},
                    {"_Shadow", ETParamType::Double, "0", "阴影", Style::Slider, -1, 1},
                    {"_Threshold", ETParamType::Double, "0", "阈值", Style::Slider, -1, 1},
                    {"_Smooth", ETParamType::Double, "0", "柔和度", Style::Slider, -100, 100},
                    {"_Opacity", ETParamType::Double, "0", "不透明度", Style::Slider, 0, 1}}});
}

// Six distinct stop colours (alphas other than 1: the alpha is not sent).
const Color kFrom(0.1f, 0.2f, 0.3f, 0.5f), kA(0.9f, 0.1f, 0.15f, 1), kB(0.2f, 0.8f, 0.25f, 0.25f),
    kC(0.35f, 0.3f, 0.9f, 1), kD(0.7f, 0.65f, 0.05f, 0), kTo(0.95f, 0.9f, 0.85f, 1);

void SetStops(ET::ETEffect& e, std::array<int, 4> switches) {
    SetColor(e, "_ColorFrom", kFrom);
    SetColor(e, "_ColorA", kA);
    SetColor(e, "_ColorB", kB);
    SetColor(e, "_ColorC", kC);
    SetColor(e, "_ColorD", kD);
    SetColor(e, "_ColorTo", kTo);
    const char* keys[] = {"_X1", "_X2", "_X3", "_X4"};
    for (size_t i = 0; i < 4; ++i) SetInt(e, keys[i], switches[i]);
}

// Stop colour and weight: 4 entries of the table.
std::vector<float> Stop(const Color& c, float weight) { return {c.r, c.g, c.b, weight}; }

struct TableCase {
    const char* name;
    std::array<int, 4> switches;
    double threshold;
    int amount;
    std::vector<std::vector<float>> stops;  // in order, each colour and weight
    float carrier;                          // entry 24
};

// Weights by hand: h = (1 - |t|) / (n - 1), g = 1 - h (n - 2); the first stop weighs 0, the second
// (t >= 0) or the last (t < 0) carries g.
TEST(ColorizeStops, SendsTheStopTableAndCount) {
    const float third = 1.0f / 6.0f;  // t 0.5, n 4: h = 0.5 / 3
    const TableCase cases[] = {
        {"no middle stop", {0, 0, 0, 0}, 0, 2, {Stop(kFrom, 0), Stop(kTo, 1)}, 1},
        {"no middle stop, t -0.6", {0, 0, 0, 0}, -0.6, 2, {Stop(kFrom, 0), Stop(kTo, 1)}, 1},
        {"all four, t 0", {1, 1, 1, 1}, 0, 6,
         {Stop(kFrom, 0), Stop(kA, 0.2f), Stop(kB, 0.2f), Stop(kC, 0.2f), Stop(kD, 0.2f), Stop(kTo, 0.2f)}, 1},
        {"all four, t -1", {1, 1, 1, 1}, -1, 6,
         {Stop(kFrom, 0), Stop(kA, 0), Stop(kB, 0), Stop(kC, 0), Stop(kD, 0), Stop(kTo, 1)}, 5},
        {"B and D (switch 2 is on), t 0.5", {0, 1, 0, 2}, 0.5, 4,
         {Stop(kFrom, 0), Stop(kB, 1 - 2 * third), Stop(kD, third), Stop(kTo, third)}, 1},
        {"A, t -0.4", {1, 0, 0, 0}, -0.4, 3, {Stop(kFrom, 0), Stop(kA, 0.3f), Stop(kTo, 0.7f)}, 2},
        {"C, t 1", {0, 0, 1, 0}, 1, 3, {Stop(kFrom, 0), Stop(kC, 1), Stop(kTo, 0)}, 1},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_52_0");
        SetStops(*e, c.switches);
        SetDouble(*e, "_Threshold", c.threshold);
        RenderRoot(*e, GradientFixture());

        std::vector<float> want(25, 0.0f);
        for (size_t k = 0; k < c.stops.size(); ++k)
            for (size_t i = 0; i < 4; ++i) want[4 * k + i] = c.stops[k][i];
        want[24] = c.carrier;
        const std::vector<float> got = e->GetMatFloatArray(F::P_ColorZoneArr);
        ASSERT_EQ(got.size(), 25u);
        for (size_t i = 0; i < 25; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "entry " << i;
        EXPECT_EQ(e->GetMatInteger(F::P_Amount), c.amount);
        float weights = 0;
        for (int k = 1; k < c.amount; ++k) weights += got[static_cast<size_t>(4 * k + 3)];
        EXPECT_NEAR(weights, 1.0f, 1e-6);
    }
}

// ---- the pass's status ---------------------------------------------------------------------------

// The colorize whose pass reports a status chosen by the test (it still draws).
class Colorize_3_52_0_Reporting final : public ET::ETEffect_3_52_0_colorize {
public:
    explicit Colorize_3_52_0_Reporting(ET::ETRenderStatus status)
        : ET::ETEffect_3_52_0_colorize("ETEffect_3_52_0_colorize"), status_(status) {}
    int draws = 0;

protected:
    ET::ETRenderStatus DrawMap(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                               const ExtProducer& ext) override {
        ++draws;
        ET::ETEffect_3_52_0_colorize::DrawMap(rfi, nrfi, output, ext);
        return status_;
    }

private:
    ET::ETRenderStatus status_;
};

TEST(ColorizeStops, ReturnsTheStatusItsPassReports) {
    for (const ET::ETRenderStatus status :
         {ET::ETRenderStatus::RenderingError, ET::ETRenderStatus::UnRender, ET::ETRenderStatus::Rendered}) {
        SCOPED_TRACE(static_cast<int>(status));
        auto e = ET::ETEffect::New<Colorize_3_52_0_Reporting>(status);
        ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(GradientFixture()), "");
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), status);
        EXPECT_EQ(e->draws, 1);
    }
}

TEST(ColorizeStops, DrawsItsPassZeroIntoTheOutput) {
    auto e = MakeLoaded("3_52_0");
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(GradientFixture()), "");
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(3, 4, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].shader, "ETEffect_3_52_0_colorize");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].Int("_Amount"), 2);
}

// ---- pixels --------------------------------------------------------------------------------------

// The gradient map as the shader documents it: u = clamp(mix(shadow, highlight, luma601), 0, 1);
// stop k at the sum of the weights up to it; within the segment that reaches u the fraction f is
// bent by _Smooth s = clamp(smooth / 100, -1, 1) (towards smoothstep above 0, towards the cut at
// 0.5 below), the colour mixed; then the input mixed back in by the opacity; alpha kept.
struct MapCase {
    const char* name;
    std::array<int, 4> switches;
    double threshold, shadow, highlight, smooth, opacity;
    std::vector<Color> colours;   // the stops in order
    std::vector<double> weights;  // their weights, by hand
};

double Bend(double f, double smooth) {
    const double s = std::clamp(smooth / 100.0, -1.0, 1.0);
    if (s >= 0) return f + (f * f * (3 - 2 * f) - f) * s;
    return f + ((f >= 0.5 ? 1.0 : 0.0) - f) * -s;
}

Rgba MapReference(const Rgba& p, const MapCase& c) {
    const double l = Luma601(p[0], p[1], p[2]);
    const double u = std::clamp(c.shadow + (c.highlight - c.shadow) * l, 0.0, 1.0);
    std::array<double, 3> prev{c.colours[0].r, c.colours[0].g, c.colours[0].b}, col = prev;
    double start = 0;
    for (size_t k = 1; k < c.colours.size(); ++k) {
        const double w = c.weights[k];
        const std::array<double, 3> next{c.colours[k].r, c.colours[k].g, c.colours[k].b};
        if (u > start) {
            const double f = Bend(w > 0 ? std::clamp((u - start) / w, 0.0, 1.0) : 1.0, c.smooth);
            for (size_t i = 0; i < 3; ++i) col[i] = prev[i] + (next[i] - prev[i]) * f;
        }
        prev = next;
        start += w;
    }
    Rgba out{};
    for (size_t i = 0; i < 3; ++i) out[i] = col[i] + (p[i] - col[i]) * c.opacity;
    out[3] = p[3];
    return out;
}

Image RampFixture() {
    return MakeImage(32, 4, [](int x, int y) -> std::array<int, 4> {
        return {x * 8 + 2, (x * 8 + y * 50) % 256, 250 - x * 7, 60 + y * 60};
    });
}

void RunMapCase(const MapCase& c, const std::vector<Image>& fixtures) {
    SCOPED_TRACE(c.name);
    auto e = MakeLoaded("3_52_0");
    SetStops(*e, c.switches);
    SetDouble(*e, "_Threshold", c.threshold);
    SetDouble(*e, "_Shadow", c.shadow);
    SetDouble(*e, "_Highlight", c.highlight);
    SetDouble(*e, "_Smooth", c.smooth);
    SetDouble(*e, "_Opacity", c.opacity);
    for (const Image& in : fixtures)
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return MapReference(p, c); })), 1);
}

TEST(ColorizeMap, PixelsMatchTheReference) {
    const MapCase cases[] = {
        {"two stops", {0, 0, 0, 0}, 0, 0, 1, 0, 0, {kFrom, kTo}, {0, 1}},
        {"six evenly", {1, 1, 1, 1}, 0, 0, 1, 0, 0, {kFrom, kA, kB, kC, kD, kTo}, {0, 0.2, 0.2, 0.2, 0.2, 0.2}},
        {"three, t 0.5", {0, 1, 0, 0}, 0.5, 0, 1, 0, 0, {kFrom, kB, kTo}, {0, 0.75, 0.25}},
        {"three, t -1", {0, 0, 0, 1}, -1, 0, 1, 0, 0, {kFrom, kD, kTo}, {0, 0, 1}},
        {"shadow and highlight", {1, 0, 1, 0}, 0, 0.2, 0.6, 0, 0, {kFrom, kA, kC, kTo}, {0, 1 / 3.0, 1 / 3.0, 1 / 3.0}},
        {"highlight below shadow", {0, 0, 0, 0}, 0, 0.9, -0.5, 0, 0, {kFrom, kTo}, {0, 1}},
        {"opacity", {1, 1, 0, 0}, -0.25, 0, 1, 0, 0.3, {kFrom, kA, kB, kTo}, {0, 0.25, 0.25, 0.5}},
        {"smooth +60", {0, 1, 0, 0}, 0, 0, 1, 60, 0, {kFrom, kB, kTo}, {0, 0.5, 0.5}},
    };
    for (const MapCase& c : cases) RunMapCase(c, {GradientFixture(), RampFixture()});
}

// The hard cut pulls every level to a stop: a strip of greys none of which sits on a cut.
TEST(ColorizeMap, NegativeSmoothCutsBetweenStops) {
    const Image strip = MakeImage(16, 2, [](int x, int) -> std::array<int, 4> {
        const int v = 8 + 16 * x;
        return {v, v, v, 255};
    });
    const MapCase cases[] = {
        {"smooth -100", {0, 0, 0, 0}, 0, 0, 1, -100, 0, {kFrom, kTo}, {0, 1}},
        {"smooth -40, three", {0, 0, 1, 0}, 0, 0, 1, -40, 0, {kFrom, kC, kTo}, {0, 0.5, 0.5}},
    };
    for (const MapCase& c : cases) RunMapCase(c, {strip});
}

// Hand values with the default stops black to white: (200, 100, 50) has the luma
// 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2, so it maps to grey 124; at opacity 0.5 the
// result is halfway back to the input: (162, 112, 87).
TEST(ColorizeMap, DefaultStopsByHand) {
    const Image in = Flat(8, 8, {200, 100, 50, 255});
    auto e = MakeLoaded("3_52_0");
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), Flat(8, 8, {124, 124, 124, 255})), 1);
    SetDouble(*e, "_Opacity", 0.5);
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), Flat(8, 8, {162, 112, 87, 255})), 1);
}

}  // namespace
}  // namespace colorize_test
