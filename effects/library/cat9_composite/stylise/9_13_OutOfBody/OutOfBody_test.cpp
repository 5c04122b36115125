// The out-of-body look 9_13_0: the cycle timing and the two curves against the documented formulas
// and an independent sampler of the Bezier, the child calls of each ghost type against a table
// written from the render steps, the canvas enlargement, the failure for an unknown type, and
// pictures with the real children.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat9_composite/stylise/9_13_OutOfBody/ETEffect_9_13_0_OutOfBody.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace out_of_body_test {
namespace {

using namespace efftest;
using ET::ETEffect_9_13_0_OutOfBody;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

// ---- an independent sampler of the documented Bezier (Bernstein form, single precision) ----------

struct Pt {
    float x, y;
};

double Choose(int n, int k) {
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Samples at t = 0, step, 2 step, ... (t summed in single precision) while t < 1, then the last point.
std::vector<Pt> SampleCurve(const std::vector<Pt>& p, float step) {
    std::vector<Pt> out;
    const int n = static_cast<int>(p.size()) - 1;
    for (float t = 0.0f; t < 1.0f; t += step) {
        float x = 0, y = 0;
        for (int k = 0; k <= n; ++k) {
            const float w = static_cast<float>(Choose(n, k)) * std::pow(1.0f - t, static_cast<float>(n - k)) *
                            std::pow(t, static_cast<float>(k));
            x += w * p[static_cast<size_t>(k)].x;
            y += w * p[static_cast<size_t>(k)].y;
        }
        out.push_back({x, y});
    }
    out.push_back(p.back());
    return out;
}

// The y of the sample at x = param, else of the last sample below it, else the first sample's.
double Lookup(const std::vector<Pt>& s, double param) {
    const float p = static_cast<float>(param);
    int below = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].x == p) return s[i].y;
        if (s[i].x < p) below = static_cast<int>(i);
    }
    return below < 0 ? s.front().y : s[static_cast<size_t>(below)].y;
}

double HandScale(double T, double c, double amplitude) {
    const float a = static_cast<float>(amplitude);
    return Lookup(SampleCurve({{0, 1}, {0, a}, {static_cast<float>(T), a}}, 0.001f), c);
}
double HandOpacity(double T, double c) {
    return Lookup(SampleCurve({{0, 1}, {0, 0.5f}, {static_cast<float>(T), 0}}, 0.001f), c);
}
// The closed forms of the two curves (up to the sampling).
double FormulaScale(double T, double c, double a) {
    const double r = 1.0 - std::sqrt(c / T);
    return 1.0 + (a - 1.0) * (1.0 - r * r);
}
double FormulaOpacity(double T, double c) { return 1.0 - std::sqrt(c / T); }

// ---- the look in a frame ------------------------------------------------------------------------

void SetFrame(ET::ETEffect& e, int fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = 300;
    e.SetFPSParameter(ctx);
}

void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

struct Setting {
    int fps;
    std::int64_t frame;
    double frequency;
    double amplitude;
    int phase;
    int type;
};

std::shared_ptr<ETEffect_9_13_0_OutOfBody> MakeLook(const Setting& s) {
    auto e = MakeLoadedAs<ETEffect_9_13_0_OutOfBody>("9_13_0");
    SetFrame(*e, s.fps, s.frame);
    SetDouble(*e, "_Frequency", s.frequency);
    SetDouble(*e, "_Amplitude", s.amplitude);
    SetInt(*e, "_Phase", s.phase);
    SetInt(*e, "_Type", s.type);
    return e;
}

TEST(OutOfBody, KeySpec) {
    ExpectKeySpec(KeySpec{"9_13_0",
                          &ETEffect_9_13_0_OutOfBody::GetEffectDescription,
                          "<9_13_0>[灵魂出窍]",
                          20210413,
                          {
                              {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                              DoubleSlider("_Frequency", "0", "频率", 1, 3),
                              DoubleSlider("_Amplitude", "0", "振幅", 0, 10),
                              {"_Phase", ETParamType::Int, "0", "初始值", Style::Slider, 0, 100},
                              {"_Highlight", ETParamType::Color, "RGBA(0.97, 0.86, 0, 1)", "高光"},
                              {"_Midtone", ETParamType::Color, "RGBA(1, 0, 0, 1)", "中间调"},
                              {"_Shadow", ETParamType::Color, "RGBA(0, 0, 1, 1)", "阴影"},
                              {"_Type", ETParamType::Int, "0", "类型", Style::List, 0, 0,
                               {{"线条", "0"}, {"正常", "1"}, {"反相", "2"}, {"彩色反向", "3"}}},
                          }});
}

// ---- cycle timing -------------------------------------------------------------------------------

struct CycleCase {
    const char* name;
    int fps;
    std::int64_t frame;
    double frequency;
    int phase;
    double T, c;  // by hand: T = floor(fps / f), c = (frame + trunc(T x phase %)) mod T
};

TEST(OutOfBody, CycleLengthAndPositionFollowTheFrameRateFrequencyAndPhase) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CycleCase cases[] = {
        {"30 fps, 1 Hz, frame 15", 30, 15, 1.0, 0, 30, 15},
        {"24 fps, 2.5 Hz: floor(9.6)", 24, 0, 2.5, 0, 9, 0},
        {"24 fps, 2.5 Hz, frame 20", 24, 20, 2.5, 0, 9, 2},
        {"30 fps, 3 Hz", 30, 0, 3.0, 0, 10, 0},
        {"30 fps, 3 Hz, frame 23", 30, 23, 3.0, 0, 10, 3},
        {"phase 50 starts mid-cycle", 30, 0, 1.0, 50, 30, 15},
        {"phase 50, frame 20", 30, 20, 1.0, 50, 30, 5},
        {"phase 100 is a whole cycle", 30, 7, 1.0, 100, 30, 7},
        {"phase 0, frame 7", 30, 7, 1.0, 0, 30, 7},
        {"phase 33 of 9 frames: trunc(2.97) = 2", 24, 3, 2.5, 33, 9, 5},
        // No cycle: c = 0 on every frame.
        {"frequency 0", 30, 17, 0.0, 0, 0, 0},
        {"frequency -1", 30, 17, -1.0, 40, 0, 0},
        {"frequency above the frame rate: T = 0", 30, 17, 31.0, 0, 0, 0},
        {"frequency not a number", 30, 17, nan, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto e = MakeLook({k.fps, k.frame, 1, 1, 0, 1});
        const auto [T, c] = e->CalculateSingleCycleTime(k.frame, k.frequency, k.phase);
        EXPECT_EQ(T, k.T);
        EXPECT_EQ(c, k.c);
    }
}

// ---- the two curves -----------------------------------------------------------------------------

TEST(OutOfBody, ScaleAndOpacityFollowTheirCurves) {
    auto e = MakeLook({30, 0, 1, 2, 0, 1});
    // The documented example: 30-frame cycle, amplitude 2, frame 15.
    EXPECT_NEAR(e->CalculateOneFrameScaleValue(30, 15, 2), 1.914, 1e-3);
    EXPECT_NEAR(e->CalculateOneFrameOpacityValue(30, 15), 0.293, 1e-3);
    struct Case {
        double T, c, a;
    };
    const Case cases[] = {{30, 0, 2}, {30, 15, 2}, {30, 29, 2}, {30, 3, 5}, {10, 7, 0.5}, {9, 4, 1}, {30, 15.5, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.T) + " " + std::to_string(k.c) + " " + std::to_string(k.a));
        const float s = e->CalculateOneFrameScaleValue(k.T, k.c, k.a);
        const float o = e->CalculateOneFrameOpacityValue(k.T, k.c);
        EXPECT_NEAR(s, HandScale(k.T, k.c, k.a), 1e-5);
        EXPECT_NEAR(o, HandOpacity(k.T, k.c), 1e-5);
        EXPECT_NEAR(s, FormulaScale(k.T, k.c, k.a), 2e-3 * std::max(1.0, std::abs(k.a - 1)));
        EXPECT_NEAR(o, FormulaOpacity(k.T, k.c), 2e-3);
    }
    // At the start of a cycle: the layer's size, fully opaque; just before its end nearly the
    // amplitude and nearly transparent.
    EXPECT_EQ(e->CalculateOneFrameScaleValue(30, 0, 4), 1.0f);
    EXPECT_EQ(e->CalculateOneFrameOpacityValue(30, 0), 1.0f);
    EXPECT_GT(e->CalculateOneFrameScaleValue(30, 29, 4), 3.9f);
    EXPECT_LT(e->CalculateOneFrameOpacityValue(30, 29), 0.02f);
    // Without a cycle (T = 0) the ghost stays at the layer's size, fully opaque.
    EXPECT_EQ(e->CalculateOneFrameScaleValue(0, 0, 4), 1.0f);
    EXPECT_EQ(e->CalculateOneFrameOpacityValue(0, 0), 1.0f);
}

// ---- the child calls ----------------------------------------------------------------------------

// One expected line: the exact text, or a prefix followed by numbers compared within 1e-5.
struct Line {
    std::string text;
    std::vector<double> approx = {};
};

std::vector<double> Numbers(const std::string& s) {
    std::vector<double> v;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, ',');) v.push_back(std::strtod(part.c_str(), nullptr));
    return v;
}

void ExpectSequence(const std::vector<std::string>& got, const std::vector<Line>& want) {
    std::string all;
    for (const auto& g : got) all += g + "\n";
    ASSERT_EQ(got.size(), want.size()) << all;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + ": " + got[i]);
        if (want[i].approx.empty()) {
            EXPECT_EQ(got[i], want[i].text);
            continue;
        }
        ASSERT_EQ(got[i].rfind(want[i].text, 0), 0u) << want[i].text;
        const auto n = Numbers(got[i].substr(want[i].text.size()));
        ASSERT_EQ(n.size(), want[i].approx.size());
        for (size_t k = 0; k < n.size(); ++k) EXPECT_NEAR(n[k], want[i].approx[k], 1e-5);
    }
}

struct StandIns {
    std::shared_ptr<childstandin::CallLog> log = std::make_shared<childstandin::CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bound;
    explicit StandIns(ETRenderStatus blendStatus = ETRenderStatus::Rendered) {
        using childstandin::BindStandIn;
        using childstandin::Setters;
        bound.push_back(BindStandIn("1_1_4", "xform", log, ETRenderStatus::Rendered, Setters::All));
        bound.push_back(BindStandIn("3_14_0", "tint", log, ETRenderStatus::Rendered, Setters::All));
        bound.push_back(BindStandIn("4_74_8", "edges", log, ETRenderStatus::Rendered, Setters::All));
        bound.push_back(BindStandIn("3_11_0", "tritone", log, ETRenderStatus::Rendered, Setters::All));
        bound.push_back(BindStandIn("2_999_0", "blend", log, blendStatus, Setters::All));
    }
};

// The host writes the three colours before every render; they reach the tritone only.
std::vector<Line> Colours() {
    return {{"tritone.Color _Highlight=0.25,0.5,0.75,1"},
            {"tritone.Color _Midtone=0.125,0.375,0.625,1"},
            {"tritone.Color _Shadow=0,0.5,1,0.5"}};
}

std::vector<Line> EdgesInto(const std::string& target) {
    return {{"edges.Tex _InputTex=in"},      {"edges.Double _IntensityBlur=2.3"}, {"edges.Double _Threshold=1"},
            {"edges.Int _Type=1"},           {"edges.Int _Mode=1"},               {"edges.Double _Opacity=0"},
            {"edges.Draw pass 0=" + target}};
}
std::vector<Line> TintInto(const std::string& target) {
    return {{"tint.Tex _InputTex=in"},         {"tint.Color _ColorBlack=1,1,1,1"}, {"tint.Color _ColorWhite=0,0,0,1"},
            {"tint.Double _Intensity=1"},      {"tint.Double _Contrast=-1"},       {"tint.Double _Brightness=1"},
            {"tint.Draw pass 0=" + target}};
}
std::vector<Line> TritoneFrom(const std::string& source) {
    return {{"tritone.Tex _InputTex=" + source}, {"tritone.Double _Opacity=0"}, {"tritone.Draw pass 0=out"}};
}
std::vector<Line> GhostAndBlend(double s, double opacity) {
    return {{"xform.Tex _InputTex=out"},
            {"xform.Vector4 _Anchor=0.5,0.5,0,0"},
            {"xform.Vector4 _Position=0,0,0,0"},
            {"xform.Vector4 _Rotation=0,0,0,0"},
            {"xform.Vector4 _Scale=", {s, s, 1, 1}},
            {"xform.Double _Skew=0"},
            {"xform.Double _SkewAxis=0"},
            {"xform.Int _MotionTileMode=0"},
            {"xform.Draw pass 0=T1"},
            {"blend.Int _Mode=0"},
            {"blend.Int _UseAlpha=1"},
            {"blend.Double _Opacity=", {opacity}},
            {"blend.Tex _InputTexTop=T1"},
            {"blend.Tex _InputTexBottom=in"},
            {"blend.Draw pass 0=out"}};
}

std::vector<Line> Join(std::initializer_list<std::vector<Line>> parts) {
    std::vector<Line> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct LookRun {
    std::vector<std::string> sequence;
    ETRenderStatus status;
    std::size_t held;
};

LookRun RenderWithStandIns(const Setting& s, ETRenderStatus blendStatus = ETRenderStatus::Rendered) {
    StandIns stand(blendStatus);
    auto e = MakeLook(s);
    SetColor(*e, "_Highlight", orvik::Color(0.25f, 0.5f, 0.75f, 1));
    SetColor(*e, "_Midtone", orvik::Color(0.125f, 0.375f, 0.625f, 1));
    SetColor(*e, "_Shadow", orvik::Color(0, 0.5f, 1, 0.5f));
    const auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    const ETRenderStatus status = AwaitRender(e->Render(nullptr, out));
    return {childstandin::Sequence(*stand.log, rec, in.get(), out.get()), status, e->HeldTemporaryCount()};
}

TEST(OutOfBody, EachTypeDrivesItsChildrenInTheDocumentedOrder) {
    // 30 fps, 1 Hz, amplitude 2, frame 15: the ghost at about 1.914 and 0.293.
    const double s = HandScale(30, 15, 2), o = HandOpacity(30, 15);
    EXPECT_NEAR(s, 1.914, 1e-3);
    EXPECT_NEAR(o, 0.293, 1e-3);
    struct Case {
        int type;
        std::vector<Line> source;
    };
    const Case cases[] = {
        {0, Join({EdgesInto("T1"), TritoneFrom("T1")})},
        {1, {{"copy in->out"}}},
        {2, TintInto("out")},
        {3, Join({TintInto("T1"), TritoneFrom("T1")})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type));
        const LookRun r = RenderWithStandIns({30, 15, 1, 2, 0, k.type});
        EXPECT_EQ(r.status, ETRenderStatus::Rendered);
        EXPECT_EQ(r.held, 0u);
        ExpectSequence(r.sequence, Join({Colours(), k.source, GhostAndBlend(s, o)}));
    }
}

TEST(OutOfBody, TheBlendsStatusIsTheAnswer) {
    const LookRun r = RenderWithStandIns({30, 15, 1, 2, 0, 1}, ETRenderStatus::UnRender);
    EXPECT_EQ(r.status, ETRenderStatus::UnRender);
    EXPECT_EQ(r.held, 0u);
}

TEST(OutOfBody, PhaseShiftsTheCycleAndAFullPhaseIsNone) {
    // Phase 50 at frame 0 is c = 15 of 30; phase 100 at frame 7 is phase 0 at frame 7 (c = 7).
    const LookRun half = RenderWithStandIns({30, 0, 1, 2, 50, 1});
    ExpectSequence(half.sequence, Join({Colours(), {{"copy in->out"}}, GhostAndBlend(HandScale(30, 15, 2), HandOpacity(30, 15))}));
    const LookRun full = RenderWithStandIns({30, 7, 1, 2, 100, 1});
    const LookRun none = RenderWithStandIns({30, 7, 1, 2, 0, 1});
    EXPECT_EQ(full.sequence, none.sequence);
    ExpectSequence(none.sequence, Join({Colours(), {{"copy in->out"}}, GhostAndBlend(HandScale(30, 7, 2), HandOpacity(30, 7))}));
}

TEST(OutOfBody, NoCycleKeepsTheGhostAtTheLayersSizeAndFullyOpaque) {
    // The schema's default frequency 0, a negative one, one above the frame rate (T = 0): c = 0.
    for (double f : {0.0, -2.0, 31.0}) {
        SCOPED_TRACE(f);
        const LookRun r = RenderWithStandIns({30, 17, f, 3, 20, 1});
        EXPECT_EQ(r.status, ETRenderStatus::Rendered);
        EXPECT_EQ(r.held, 0u);
        ExpectSequence(r.sequence, Join({Colours(), {{"copy in->out"}}, GhostAndBlend(1, 1)}));
    }
}

TEST(OutOfBody, AnUnknownTypeFailsLeavingTheOutputAndReleasingTheTemporary) {
    for (int type : {4, -1, 7}) {
        SCOPED_TRACE(type);
        StandIns stand;
        auto e = MakeLook({30, 15, 1, 2, 0, type});
        const Image before = BrightPixelFixture(16, 16, 3, 5);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = TargetHolding(before);
        EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::RenderingError);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_TRUE(ReadBack(*out) == before);
        for (const auto& entry : stand.log->entries)  // only the colours the host wrote
            EXPECT_EQ(entry.text.rfind("tritone.Color ", 0), 0u) << entry.text;
    }
}

// ---- canvas -------------------------------------------------------------------------------------

TEST(OutOfBody, ExpandGrowsTheCanvasByTheGhostsScaleOnly) {
    struct Case {
        const char* name;
        Setting s;
        double scale;  // by hand; 1 keeps the size
    };
    const Case cases[] = {
        {"amplitude 2 at frame 15 of 30", {30, 15, 1, 2, 0, 1}, HandScale(30, 15, 2)},
        {"amplitude 5 at frame 29 of 30", {30, 29, 1, 5, 0, 1}, HandScale(30, 29, 5)},
        {"phase 50 at frame 0", {30, 0, 1, 3, 50, 1}, HandScale(30, 15, 3)},
        {"start of a cycle", {30, 30, 1, 4, 0, 1}, 1},
        {"amplitude below 1 shrinks the ghost, not the canvas", {30, 15, 1, 0.5, 0, 1}, 1},
        {"no cycle: frequency 0", {30, 15, 0, 4, 0, 1}, 1},
        {"no cycle: frequency above the frame rate", {30, 15, 40, 4, 0, 1}, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto e = MakeLook(k.s);
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = orvik::Vector2Int(100, 50);
        size.privExpandedSize = orvik::Vector2Int(130, 70);
        const orvik::Vector2Int got = e->Expand(k.s.frame, size);
        const float r = static_cast<float>(k.scale);
        EXPECT_EQ(got.x, static_cast<int>(std::ceil(100.0f * r)));
        EXPECT_EQ(got.y, static_cast<int>(std::ceil(50.0f * r)));
    }
    // The worked example by hand: ceil(100 x 1.914) = 192, ceil(50 x 1.914) = 96.
    auto e = MakeLook({30, 15, 1, 2, 0, 1});
    Modrel::MdExpandSizeEntity size;
    size.oriRenderSize = orvik::Vector2Int(100, 50);
    const orvik::Vector2Int got = e->Expand(15, size);
    EXPECT_EQ(got.x, 192);
    EXPECT_EQ(got.y, 96);
}

// ---- pictures with the real children -------------------------------------------------------------

Image RenderReal(const Setting& s, const Image& input) {
    auto e = MakeLook(s);
    SetColor(*e, "_Highlight", orvik::Color(1, 0.9f, 0.2f, 1));
    SetColor(*e, "_Midtone", orvik::Color(0.9f, 0.1f, 0.1f, 1));
    SetColor(*e, "_Shadow", orvik::Color(0.1f, 0.1f, 0.8f, 1));
    // The layer as a render texture, as a host layer hands it over (the edge child needs one).
    SetTexture(*e, "_InputTex", TargetHolding(input));
    auto out = MakeTarget(input.w, input.h);
    RenderInto(*e, out);
    return ReadBack(*out);
}

Image OpaqueGradient() {
    Image img = GradientFixture();
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) img.at(x, y, 3) = 255;
    return img;
}

// 24 x 24 opaque black with an opaque white square on columns and rows 8..15.
Image WhiteSquare() {
    return MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> {
        const int v = (x >= 8 && x <= 15 && y >= 8 && y <= 15) ? 255 : 0;
        return {v, v, v, 255};
    });
}

// The line drawing (type 0) keeps the edges whose strength reaches the threshold 1 as bright lines
// on black, the black then removed. Smoothed over 2.3 texels, the smoothed values across a full
// black-to-white step are 0, 0.06, 0.4 | 0.6, 0.94, 1 and the gradient 4 x (S(x + 1) - S(x - 1))
// is 0.24, 1.6, 2.16 | 2.16, 1.6, 0.24: the square's sides saturate and stay. The gradient and the
// bright pixel have no such edge: the gradient's luma steps by at most about 0.04 between checker
// cells and by 0.03 per pixel along its ramps (a gradient of 8 x 0.03 = 0.22 on a ramp, 2.16 x 0.04
// across a cell: together well below 1), and a lone white pixel smoothed keeps 0.2 at its centre and
// 0.1445 diagonally next to it, a strength of at most about 0.35. Their
// ghost is empty and the layer comes back as it is; the square's is not. The other types change
// every picture.
TEST(OutOfBody, EveryTypeDrawsAPictureTheSameOnEveryRender) {
    struct Fixture {
        const char* name;
        Image img;
        bool strongEdges;
    };
    const Fixture fixtures[] = {{"gradient", GradientFixture(), false},
                                {"bright pixel", BrightPixelFixture(16, 16, 8, 8), false},
                                {"white square", WhiteSquare(), true}};
    for (int type = 0; type < 4; ++type)
        for (const Fixture& f : fixtures) {
            SCOPED_TRACE("type " + std::to_string(type) + ", " + f.name);
            const Image empty = Flat(f.img.w, f.img.h, {0, 0, 0, 0});
            const Setting s{30, 12, 1, 2.5, 0, type};
            const Image a = RenderReal(s, f.img);
            const Image b = RenderReal(s, f.img);
            EXPECT_TRUE(a == b);
            EXPECT_FALSE(a == empty);
            if (type == 0 && !f.strongEdges) EXPECT_EQ(MaxDifference(a, f.img), 0);
            else EXPECT_GT(MaxDifference(a, f.img), 8);
        }
}

// Type 0 without a cycle: the ghost at the layer's size and full opacity is the square's outline in
// the tritone's highlight (the line is white, luma 1: (1, 0.9, 0.2) = 255, 230, 51) laid over the
// layer. By the profile above, columns 6..9 and 14..17 of rows 10..13 (the left and right sides,
// away from the corners) and rows 6..9 and 14..17 of columns 10..13 (top and bottom) saturate.
// Three pixels or more from the sides (outside: columns or rows 0..4 and 19..23; inside: 11..12)
// no edge is left and the layer shows exactly.
TEST(OutOfBody, TheLineDrawingIsTheOutlineInTheHighlightColour) {
    const Image input = WhiteSquare();
    const Image got = RenderReal({30, 11, 0, 3, 0, 0}, input);
    auto onOutline = [](int a, int b) {  // a along the side, b across it
        return a >= 10 && a <= 13 && ((b >= 6 && b <= 9) || (b >= 14 && b <= 17));
    };
    auto far = [](int x, int y) {
        const bool inside = x >= 11 && x <= 12 && y >= 11 && y <= 12;
        return inside || x <= 4 || x >= 19 || y <= 4 || y >= 19;
    };
    int outline = 0, kept = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (onOutline(y, x) || onOutline(x, y)) {
                ++outline;
                EXPECT_NEAR(got.at(x, y, 0), 255, 2) << x << ", " << y;
                EXPECT_NEAR(got.at(x, y, 1), 230, 2) << x << ", " << y;
                EXPECT_NEAR(got.at(x, y, 2), 51, 2) << x << ", " << y;
                EXPECT_EQ(got.at(x, y, 3), 255) << x << ", " << y;
            } else if (far(x, y)) {
                ++kept;
                for (int k = 0; k < 4; ++k) EXPECT_EQ(got.at(x, y, k), input.at(x, y, k)) << x << ", " << y << " " << k;
            }
        }
    EXPECT_EQ(outline, 2 * 4 * 8);
    EXPECT_EQ(kept, 24 * 24 - 14 * 14 + 4);
}

TEST(OutOfBody, WithoutACycleThePlainGhostLiesExactlyOnTheLayer) {
    // Type 1 at the layer's size and full opacity over an opaque layer gives the layer back.
    const Image input = OpaqueGradient();
    const Image got = RenderReal({30, 11, 0, 3, 0, 1}, input);
    EXPECT_EQ(MaxDifference(got, input), 0);
    // With a cycle the grown ghost changes the picture.
    EXPECT_GT(MaxDifference(RenderReal({30, 11, 1, 3, 0, 1}, input), input), 8);
}

TEST(OutOfBody, TheLooksColoursReachTheTritoneOnly) {
    auto e = MakeLook({30, 12, 1, 2, 0, 0});
    const orvik::Color hi(1, 0.9f, 0.2f, 1), mid(0.9f, 0.1f, 0.1f, 1), lo(0.1f, 0.1f, 0.8f, 1);
    SetColor(*e, "_Highlight", hi);
    SetColor(*e, "_Midtone", mid);
    SetColor(*e, "_Shadow", lo);
    SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    const auto tritone = rec.DrawsOf("ETEffect_3_11_0_aeTritone");
    ASSERT_EQ(tritone.size(), 1u);
    auto expectColour = [](const orvik::Vector4& got, const orvik::Color& want) {
        EXPECT_FLOAT_EQ(got.x, want.r);
        EXPECT_FLOAT_EQ(got.y, want.g);
        EXPECT_FLOAT_EQ(got.z, want.b);
        EXPECT_FLOAT_EQ(got.w, want.a);
    };
    expectColour(tritone[0].Vector("_Highlight"), hi);
    expectColour(tritone[0].Vector("_Midtone"), mid);
    expectColour(tritone[0].Vector("_Shadow"), lo);
    EXPECT_EQ(tritone[0].target.id, out.get());
    // The look itself holds none of them.
    const orvik::Color own = e->GetMatColor(F::P_Highlight);
    EXPECT_FALSE(own.r == hi.r && own.g == hi.g && own.b == hi.b);
}

}  // namespace
}  // namespace out_of_body_test
