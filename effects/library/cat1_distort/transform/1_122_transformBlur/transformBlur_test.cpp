// The transform blur 1_122_0: schema, the start transform alone (shutter 0), the fill modes and
// the blur along the change, on both fixtures against a CPU model, with hand-checked pixels.
//
// CPU model (the mapping the shader documents), in picture pixels about the centre with y up:
// the transform at t (0 = start, 1 = start + change) is the clockwise turn by r = rot.x + t rot.y
// degrees, the scale (sca.x + t sca.z, sca.y + t sca.w), the shift (pos.x + t pos.z) W to the
// right and (pos.y + t pos.w) H down, and the skew k = skew.x + t skew.y along the axis
// a = axis.x + t axis.y (a point moves by tan k times its distance from the axis, along it), all
// about the anchor (fractions from the top-left corner, y down). The output point reads the
// picture through the inverse transform; "_Loop" 1 repeats the picture mirrored beyond its edges;
// the blur averages 32 reads at t = k / 31 × shutter / 360 with premultiplied alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/transform/1_122_transformBlur/ETEffect_1_122_0_transformBlur.h"
#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace transform_blur_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;
using orvik::Vector4;

TEST(TransformBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_122_0",
                   &ET::ETEffect_1_122_0_transformBlur::GetEffectDescription,
                   "<1_122_0>[运动模糊,自动对称填充,模糊变量]",
                   20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Rotation", ETParamType::Vector4, "(0, 0, 0.5, 0.5)", "旋转角度 x: from, y: 变化"},
                    {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "放大倍数 xy: from, zw: 变化"},
                    {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
                    {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位移 xy: from, zw: 变化"},
                    {"_Skew", ETParamType::Vector4, "(0, 0, 0, 0)", "倾斜角度  x: from, y: 变化"},
                    {"_SkewAxis", ETParamType::Vector4, "(0, 0, 0, 0)", "倾斜轴,竖直为0 x: from, y: 变化"},
                    {"_ShutterAngle", ETParamType::Double, "0", "快门角度(0~360)"},
                    {"_RatioHtoW", ETParamType::Double, "1.7778", "高宽比"},
                    {"_RatioWtoH", ETParamType::Double, "0.5625", "宽高比"},
                    {"_Loop", ETParamType::Int, "0", "填充(0-不填充,1-填充)"},
                    {"_LoopTransparent", ETParamType::Int, "0", "填充区域为透明"}}});
}

// ---- CPU model ------------------------------------------------------------------------------------

struct Motion {
    Vector4 rotation{0, 0, 0, 0};
    Vector4 scale{1, 1, 0, 0};
    Vector4 anchor{0.5f, 0.5f, 0, 0};
    Vector4 position{0, 0, 0, 0};
    Vector4 skew{0, 0, 0, 0};
    Vector4 skewAxis{0, 0, 0, 0};
    double shutter = 0;
    int loop = 0, loopTransparent = 0;
};

constexpr double kRad = std::numbers::pi / 180.0;

// The input's texture point that the output texture point (u, v) shows at t; none for a zero scale.
std::optional<std::array<double, 2>> SourceAt(const Image& in, const Motion& m, double u, double v, double t) {
    const double W = in.w, H = in.h;
    const double sx = m.scale.x + t * m.scale.z, sy = m.scale.y + t * m.scale.w;
    if (sx == 0 || sy == 0) return std::nullopt;
    const double ax = (m.anchor.x - 0.5) * W, ay = (0.5 - m.anchor.y) * H;
    const double dx = u * W - W / 2 - ax - (m.position.x + t * m.position.z) * W;
    const double dy = v * H - H / 2 - ay + (m.position.y + t * m.position.w) * H;
    // The picture was turned clockwise by r: turn back counter-clockwise (y up).
    const double r = (m.rotation.x + t * m.rotation.y) * kRad;
    double px = (std::cos(r) * dx - std::sin(r) * dy) / sx;
    double py = (std::sin(r) * dx + std::cos(r) * dy) / sy;
    const double k = (m.skew.x + t * m.skew.y) * kRad, a = (m.skewAxis.x + t * m.skewAxis.y) * kRad;
    const double along = std::tan(k) * (-std::sin(a) * px + std::cos(a) * py);
    px -= along * std::cos(a);
    py -= along * std::sin(a);
    return std::array<double, 2>{(px + ax + W / 2) / W, (py + ay + H / 2) / H};
}

double MirrorRepeat(double s) {
    const double cell = std::floor(s), f = s - cell;
    return std::fmod(std::abs(cell), 2.0) == 1.0 ? 1.0 - f : f;
}

bool Inside(const std::optional<std::array<double, 2>>& s) {
    return s && (*s)[0] >= 0 && (*s)[0] <= 1 && (*s)[1] >= 0 && (*s)[1] <= 1;
}

int Taps(const Motion& m) { return m.shutter > 0 ? 32 : 1; }
double TapT(const Motion& m, int k) {
    const double reach = std::clamp(m.shutter / 360.0, 0.0, 1.0);
    return Taps(m) > 1 ? reach * k / (Taps(m) - 1) : 0.0;
}

Image CpuTransformBlur(const Image& in, const Motion& m) {
    return Picture(in.w, in.h, [&](double u, double v) -> Rgba {
        const int n = Taps(m);
        Rgba sum{};
        for (int k = 0; k < n; ++k) {
            const auto s = SourceAt(in, m, u, v, TapT(m, k));
            Rgba c{};
            if (s) c = m.loop == 1 ? Bilinear(in, MirrorRepeat((*s)[0]), MirrorRepeat((*s)[1])) : BilinearInside(in, (*s)[0], (*s)[1]);
            if (n == 1) return m.loop == 1 && m.loopTransparent == 1 && !Inside(s) ? Rgba{0, 0, 0, 0} : c;
            for (int i = 0; i < 3; ++i) sum[i] += c[i] * c[3] / 255;
            sum[3] += c[3];
        }
        Rgba out{};
        out[3] = sum[3] / n;
        if (out[3] > 0)
            for (int i = 0; i < 3; ++i) out[i] = sum[i] * 255 / sum[3];
        if (m.loop == 1 && m.loopTransparent == 1 && !Inside(SourceAt(in, m, u, v, 0))) out = {0, 0, 0, 0};
        return out;
    });
}

// Pixels none of whose reads lands within a thousandth of a pixel of the picture's border, where
// rounding alone decides inside or outside.
bool Clear(const Image& in, const Motion& m, int x, int y) {
    for (int k = 0; k < Taps(m); ++k) {
        const auto s = SourceAt(in, m, (x + 0.5) / in.w, (y + 0.5) / in.h, TapT(m, k));
        if (!s) continue;
        const double px = (*s)[0] * in.w, py = (*s)[1] * in.h, e = 1e-3;
        if (std::abs(px) < e || std::abs(px - in.w) < e || std::abs(py) < e || std::abs(py - in.h) < e) return false;
    }
    return true;
}

std::shared_ptr<ET::ETEffect> TransformBlurEffect(const Motion& m, const Image& in) {
    auto e = MakeLoaded("1_122_0");
    SetVector(*e, "_Rotation", m.rotation);
    SetVector(*e, "_Scale", m.scale);
    SetVector(*e, "_Anchor", m.anchor);
    SetVector(*e, "_Position", m.position);
    SetVector(*e, "_Skew", m.skew);
    SetVector(*e, "_SkewAxis", m.skewAxis);
    SetDouble(*e, "_ShutterAngle", m.shutter);
    SetDouble(*e, "_RatioHtoW", double(in.h) / in.w);
    SetDouble(*e, "_RatioWtoH", double(in.w) / in.h);
    SetInt(*e, "_Loop", m.loop);
    SetInt(*e, "_LoopTransparent", m.loopTransparent);
    return e;
}

// ---- pixels ---------------------------------------------------------------------------------------

struct BlurCase {
    const char* name;
    Motion m;
    int tolerance;
};
void PrintTo(const BlurCase& c, std::ostream* os) { *os << c.name; }

class TransformBlurPixels : public ::testing::TestWithParam<BlurCase> {};

TEST_P(TransformBlurPixels, MatchesTheCpuModelOnBothFixtures) {
    const BlurCase& c = GetParam();
    for (const Image& in : {Wide(), Square()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = TransformBlurEffect(c.m, in);
        const Image got = RenderRoot(*e, in);  // also: no temporary left
        EXPECT_LE(MaxDifferenceWhere(got, CpuTransformBlur(in, c.m), [&](int x, int y) { return Clear(in, c.m, x, y); }),
                  c.tolerance);
    }
}

Motion With(std::function<void(Motion&)> f) {
    Motion m;
    f(m);
    return m;
}

// Whole-pixel cases (turns by 90 about the centre, shifts by a quarter) map pixel centres onto
// pixel centres and are exact; the others read between pixels (bilinear) or sum 32 reads.
INSTANTIATE_TEST_SUITE_P(
    TransformBlur, TransformBlurPixels,
    ::testing::Values(
        BlurCase{"defaultsCopy", Motion{}, 0},
        BlurCase{"turnedRightAngle", With([](Motion& m) { m.rotation = {90, 0, 0, 0}; }), 0},
        BlurCase{"shiftedQuarter", With([](Motion& m) { m.position = {0.25f, -0.25f, 0, 0}; }), 0},
        BlurCase{"shiftedQuarterMirrorFill", With([](Motion& m) { m.position = {0.25f, -0.25f, 0, 0}; m.loop = 1; }), 0},
        BlurCase{"shiftedQuarterFillTransparent",
                 With([](Motion& m) { m.position = {0.25f, -0.25f, 0, 0}; m.loop = 1; m.loopTransparent = 1; }), 0},
        BlurCase{"scaledAboutAnAnchor", With([](Motion& m) { m.scale = {2, 0.5f, 0, 0}; m.anchor = {0.25f, 0.75f, 0, 0}; }), 2},
        BlurCase{"skewedAlongX", With([](Motion& m) { m.skew = {30, 0, 0, 0}; }), 2},
        BlurCase{"skewedAlongAnAxis", With([](Motion& m) { m.skew = {20, 0, 0, 0}; m.skewAxis = {60, 0, 0, 0}; }), 2},
        BlurCase{"zeroScaleShowsNothing", With([](Motion& m) { m.scale = {0, 1, 0, 0}; }), 0},
        BlurCase{"blurAlongAShift", With([](Motion& m) { m.position = {0, 0, 0.25f, 0.1f}; m.shutter = 360; }), 2},
        BlurCase{"blurAlongATurnMirrorFill",
                 With([](Motion& m) { m.rotation = {10, 90, 0, 0}; m.shutter = 180; m.loop = 1; }), 3},
        BlurCase{"blurAlongAZoom",
                 With([](Motion& m) { m.scale = {1, 1, 1, 1}; m.anchor = {0.4f, 0.6f, 0, 0}; m.shutter = 90; }), 3},
        BlurCase{"blurAlongASkewFillTransparent",
                 With([](Motion& m) { m.skew = {0, 40, 0, 0}; m.shutter = 360; m.loop = 1; m.loopTransparent = 1;
                                      m.position = {0.1f, 0, 0, 0}; }),
                 3}),
    [](const ::testing::TestParamInfo<BlurCase>& info) { return std::string(info.param.name); });

// Hand-checked: a turn by 90 degrees is clockwise on screen, so on the square picture the
// top-left pixel lands top-right and the bottom-left one top-left (rows bottom-up).
TEST(TransformBlurPixels, RightAngleTurnIsClockwise) {
    const Image in = Square();
    Motion m;
    m.rotation = {90, 0, 0, 0};
    const Image got = RenderRoot(*TransformBlurEffect(m, in), in);
    EXPECT_EQ(PixelOf(got, 15, 15), PixelOf(in, 0, 15));
    EXPECT_EQ(PixelOf(got, 0, 15), PixelOf(in, 0, 0));
    EXPECT_EQ(PixelOf(got, 0, 0), PixelOf(in, 15, 0));
}

// Hand-checked: shifted a quarter to the right (8 pixels of 32), column 3 is uncovered:
// transparent, with the mirrored fill the picture's column 7 - 3 = 4, with the fill made
// transparent transparent again; column 10 always shows column 2.
TEST(TransformBlurPixels, UncoveredEdgeIsEmptyMirroredOrTransparent) {
    const Image in = Wide();
    for (int mode = 0; mode < 3; ++mode) {
        Motion m;
        m.position = {0.25f, 0, 0, 0};
        m.loop = mode >= 1;
        m.loopTransparent = mode == 2;
        const Image got = RenderRoot(*TransformBlurEffect(m, in), in);
        SCOPED_TRACE(mode);
        EXPECT_EQ(PixelOf(got, 10, 6), PixelOf(in, 2, 6));
        EXPECT_EQ(PixelOf(got, 3, 6), mode == 1 ? PixelOf(in, 4, 6) : (std::array<int, 4>{0, 0, 0, 0}));
    }
}

// Hand-checked: a flat opaque picture moving a quarter to the right (8 pixels) over the shutter.
// With 360 degrees the 32 reads shift by 8 k / 31 pixels: column 0 (centre 0.5) is covered by
// k = 0, 1 (alpha 2 / 32 × 255 = 16), column 4 (4.5) by k = 0 … 17 (18 / 32 → 143), column 8 by
// all. With 180 the shift reaches 4 pixels: column 0 by k = 0 … 3 (4 / 32 → 32), column 4 by all.
// The colour itself stays.
TEST(TransformBlurPixels, ShutterAngleSetsHowFarTheBlurReaches) {
    const Image in = Flat(32, 16, {200, 100, 50, 255});
    struct Row {
        double shutter;
        int column, alpha;
    };
    for (const Row& r : std::vector<Row>{{360, 0, 16}, {360, 4, 143}, {360, 8, 255}, {180, 0, 32}, {180, 4, 255}}) {
        Motion m;
        m.position = {0, 0, 0.25f, 0};
        m.shutter = r.shutter;
        const Image got = RenderRoot(*TransformBlurEffect(m, in), in);
        SCOPED_TRACE(std::to_string(r.shutter) + " column " + std::to_string(r.column));
        EXPECT_EQ(PixelOf(got, r.column, 7), (std::array<int, 4>{200, 100, 50, r.alpha}));
    }
}

}  // namespace
}  // namespace transform_blur_test
