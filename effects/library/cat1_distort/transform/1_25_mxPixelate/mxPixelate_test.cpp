// Pixelate 1_25_0 … 1_25_2: schemas, the integer values turned into the floats the passes read,
// the per-axis cell size handed to the pass, the pass of the cell shape, SetupParams, and the
// cells against a CPU reference of the grid.
//
// Grid (pixels of the picture, origin at its centre, y up): cell (w, h) = _Size x 0.001 x
// |_Stretch.xy| x picture width ((w, w) for the square); a pixel p lies in the grid at
// g = R(-angle) p / cell - _Offset.xy; its cell's centre c (grid units) goes back to the picture
// as R(angle) ((c + _Offset.xy) x cell), and every pixel of the cell shows the texel under that
// point.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_pixelate_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr double kPi = std::numbers::pi;
const char* const kKeys[] = {"1_25_0", "1_25_1", "1_25_2"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_mxPixelate"; }

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// ---- schema ---------------------------------------------------------------------------------

std::vector<ParamSpec> PixelateRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Size", ETParamType::Int, "1", "大小", Style::Slider, 1, 500},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            {"_Angle", ETParamType::Int, "0", "角", Style::Slider, 0, 360},
            {"_Pattern", ETParamType::Double, "0", "装饰图案", Style::Slider, 0, 1},
            {"_EdgeShape",
             ETParamType::Int,
             "0",
             "马赛克形状",
             Style::List,
             0,
             0,
             {{"四边形", "0"}, {"正方形", "1"}, {"六边形", "2"}, {"三角形", "3"}, {"圆形", "4"}}}};
}

class MxPixelateSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MxPixelateSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MxPixelate, MxPixelateSchema,
    ::testing::Values(KeySpec{"1_25_0", &ET::ETEffect_1_25_0_mxPixelate::GetEffectDescription,
                              "<1_25_0>[MXPixelate][像素化]", 20220719, PixelateRows()},
                      KeySpec{"1_25_1", &ET::ETEffect_1_25_1_mxPixelate::GetEffectDescription,
                              "<1_25_1>[MXPixelate][像素化][校正角度调整的方向：正为顺时针，负为逆时针]", 20220719,
                              PixelateRows()},
                      KeySpec{"1_25_2", &ET::ETEffect_1_25_2_mxPixelate::GetEffectDescription,
                              "<1_25_2>[MXPixelate][像素化][针对<9_18_2>进行的优化]", 20240423, PixelateRows()}),
    KeySpecName);

// ---- values handed to the pass ----------------------------------------------------------------

// What one frame with the given integer values sends to the pass (recorded at the draw).
struct Sent {
    orvik::gpu::RecordedDraw draw;
};

Sent RenderWith(const std::string& key, const std::map<std::string, int>& ints,
                const std::map<std::string, orvik::Vector4>& vectors) {
    auto e = MakeLoaded(key);
    for (const auto& [k, v] : ints) SetInt(*e, k, v);
    for (const auto& [k, v] : vectors) SetVector(*e, k, v);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    const auto draws = rec.DrawsOf(ShaderOf(key));
    if (draws.size() != 1) throw std::runtime_error(key + ": expected one draw of its shader");
    return {draws[0]};
}

TEST(MxPixelate, IntegerValuesReachThePassAsFloats) {
    struct Case {
        const char* key;
        std::map<std::string, int> ints;
        std::map<std::string, orvik::Vector4> vectors;
        float size, angle;
        orvik::Vector4 stretch;
    };
    const std::vector<Case> cases = {
        // Size 1 at the default stretch: 0.001 per axis.
        {"1_25_0", {{"_Size", 1}}, {}, 0.001f, 0.0f, {0.001f, 0.001f, 0, 0}},
        // Size 20 and stretch (-2, 0.5, 7, 7): 0.02 x (2, 0.5), z and w dropped.
        {"1_25_0", {{"_Size", 20}}, {{"_Stretch", {-2, 0.5f, 7, 7}}}, 0.02f, 0.0f, {0.04f, 0.01f, 0, 0}},
        {"1_25_1", {{"_Size", 20}}, {{"_Stretch", {-2, 0.5f, 7, 7}}}, 0.02f, 0.0f, {0.04f, 0.01f, 0, 0}},
        {"1_25_2", {{"_Size", 20}}, {{"_Stretch", {-2, 0.5f, 7, 7}}}, 0.02f, 0.0f, {0.04f, 0.01f, 0, 0}},
        // 90 degrees: pi / 2 in 1_25_0, -pi / 2 in the corrected versions.
        {"1_25_0", {{"_Angle", 90}}, {}, 0.001f, float(kPi / 2), {0.001f, 0.001f, 0, 0}},
        {"1_25_1", {{"_Angle", 90}}, {}, 0.001f, float(-kPi / 2), {0.001f, 0.001f, 0, 0}},
        {"1_25_2", {{"_Angle", 90}}, {}, 0.001f, float(-kPi / 2), {0.001f, 0.001f, 0, 0}},
        {"1_25_1",
         {{"_Angle", 360}, {"_Size", 500}},
         {{"_Stretch", {1, -1, 0, 0}}},
         0.5f,
         float(-2 * kPi),
         {0.5f, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Sent s = RenderWith(c.key, c.ints, c.vectors);
        EXPECT_FLOAT_EQ(s.draw.Float("_Size"), c.size);
        EXPECT_FLOAT_EQ(s.draw.Float("_Angle"), c.angle);
        const orvik::Vector4 st = s.draw.Vector("_Stretch");
        EXPECT_FLOAT_EQ(st.x, c.stretch.x);
        EXPECT_FLOAT_EQ(st.y, c.stretch.y);
        EXPECT_EQ(st.z, 0.0f);
        EXPECT_EQ(st.w, 0.0f);
        // The shape stays an integer.
        EXPECT_EQ(s.draw.Int("_EdgeShape"), 0);
    }
}

TEST(MxPixelate, TheCellShapeChoosesThePassWhateverPassIsAsked) {
    for (const char* key : kKeys) {
        for (int shape = 0; shape <= 4; ++shape) {
            SCOPED_TRACE(std::string(key) + " shape " + std::to_string(shape));
            auto e = MakeLoaded(key);
            SetInt(*e, "_EdgeShape", shape);
            orvik::gpu::DrawRecorder rec;
            // The framework asks for pass 0 …
            RenderRoot(*e, GradientFixture());
            // … and a parent may ask for another one.
            SetInt(*e, "_EdgeShape", shape);
            e->SetupIntegerValue("_Size", F::P_Size, 10);
            EXPECT_EQ(e->DoBlit(0, 0, MakeTarget(16, 16), shape == 1 ? 3 : 1), ET::ETRenderStatus::Rendered);
            const auto draws = rec.DrawsOf(ShaderOf(key));
            ASSERT_EQ(draws.size(), 2u);
            EXPECT_EQ(draws[0].pass, shape);
            EXPECT_EQ(draws[1].pass, shape);
        }
    }
}

TEST(MxPixelate, AShapeOutsideTheListFailsAndDrawsNothing) {
    for (int shape : {5, -1}) {
        auto e = MakeLoaded("1_25_0");
        e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(GradientFixture()), "");
        e->SetupIntegerValue("_EdgeShape", F::P_EdgeShape, shape);
        orvik::gpu::DrawRecorder rec;
        std::string message = "<no exception>";
        try {
            e->DoBlit(0, 0, MakeTarget(16, 16), 0);
        } catch (const std::out_of_range& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message, "效果 key=1_25_0 DoBlit: _EdgeShape " + std::to_string(shape) + " is outside 0..4");
        EXPECT_EQ(rec.size(), 0u);
    }
}

// Without _Size and _Stretch applied again, a second DoBlit scales the already scaled stretch.
TEST(MxPixelate, EachDrawScalesTheStretchItFindsInTheMaterial) {
    auto e = MakeLoaded("1_25_0");
    e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(GradientFixture()), "");
    e->SetupIntegerValue("_Size", F::P_Size, 100);
    e->SetupVector4Value("_Stretch", F::P_Stretch, {3, -2, 0, 0});
    orvik::gpu::DrawRecorder rec;
    e->DoBlit(0, 0, MakeTarget(16, 16), 0);
    e->DoBlit(0, 0, MakeTarget(16, 16), 0);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_FLOAT_EQ(rec[0].Vector("_Stretch").x, 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Vector("_Stretch").y, 0.2f);
    EXPECT_FLOAT_EQ(rec[1].Vector("_Stretch").x, 0.03f);
    EXPECT_FLOAT_EQ(rec[1].Vector("_Stretch").y, 0.02f);
}

TEST(MxPixelate, SetupParamsConvertsAsTheFrameworkDoesAndInItsOrder) {
    const auto tex = MakeTexture(GradientFixture());
    auto check = [&](ET::ETEffect& e) {
        EXPECT_EQ(e.GetMatTexture(F::P_InputTex), tex);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Size), 0.02f);
        EXPECT_EQ(e.GetMatVector(F::P_Stretch), orvik::Vector4(-2, 0.5f, 7, 7));
        EXPECT_EQ(e.GetMatVector(F::P_Offset), orvik::Vector4(0.25f, -0.5f, 1, 2));
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Angle), float(-kPi / 2));
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Pattern), 0.75f);
        EXPECT_EQ(e.GetMatInteger(F::P_EdgeShape), 2);
        // The binding is remembered for the reset after the render.
        EXPECT_EQ(e.BoundInputIDs().count(F::P_InputTex), 1u);
        orvik::gpu::DrawRecorder rec;
        e.DoBlit(0, 0, MakeTarget(16, 16), 0);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 2);
        EXPECT_FLOAT_EQ(rec[0].Vector("_Stretch").x, 0.04f);
        EXPECT_FLOAT_EQ(rec[0].Vector("_Stretch").y, 0.01f);
    };
    auto a = MakeLoadedAs<ET::ETEffect_1_25_1_mxPixelate>("1_25_1");
    a->SetupParams(tex, 20, {-2, 0.5f, 7, 7}, {0.25f, -0.5f, 1, 2}, 90, 0.75, 2);
    check(*a);
    auto b = MakeLoadedAs<ET::ETEffect_1_25_2_mxPixelate>("1_25_2");
    b->SetupParams(tex, 20, {-2, 0.5f, 7, 7}, {0.25f, -0.5f, 1, 2}, 90, 0.75, 2);
    check(*b);
}

// ---- the cells ------------------------------------------------------------------------------

struct Grid {
    double w, h;    // cell size in pixels
    double angle;   // radians, counter-clockwise
    double ox, oy;  // offset in cells
    int shape;
};

// The centre (grid units) of the cell holding grid point (gx, gy), and the place e of the point
// between that centre (0) and the rim (1). Written from the shapes' definitions.
std::array<double, 3> CellOf(double gx, double gy, int shape) {
    const double r3 = std::sqrt(3.0);
    if (shape == 2) {
        // Nearest centre of the triangular lattice (i, j sqrt3) and (i + 0.5, (j + 0.5) sqrt3).
        double best = 1e9, cx = 0, cy = 0;
        for (int half = 0; half < 2; ++half) {
            const double sx = std::round(gx - 0.5 * half) + 0.5 * half;
            const double sy = (std::round(gy / r3 - 0.5 * half) + 0.5 * half) * r3;
            const double d = (gx - sx) * (gx - sx) + (gy - sy) * (gy - sy);
            if (d < best) best = d, cx = sx, cy = sy;
        }
        const double lx = gx - cx, ly = gy - cy;
        const double e =
            std::max({std::fabs(lx), std::fabs(0.5 * lx + 0.5 * r3 * ly), std::fabs(-0.5 * lx + 0.5 * r3 * ly)});
        return {cx, cy, 2 * e};
    }
    if (shape == 3) {
        // Row r = floor(gy); up triangles have their base on the row's bottom from i to i + 1,
        // apex (i + 0.5, r + 1); down triangles have their apex at (i, r).
        const double r = std::floor(gy), i = std::floor(gx), fx = gx - i, fy = gy - r;
        if (fy <= 2 * fx && fy <= 2 * (1 - fx)) {
            const double m = std::min({fy, fx - 0.5 * fy, 1 - fx - 0.5 * fy});
            return {i + 0.5, r + 1.0 / 3, 1 - 3 * m};
        }
        const double k = fx < 0.5 ? 0 : 1, x = fx - k;
        const double m = std::min({0.5 * fy - x, 0.5 * fy + x, 1 - fy});
        return {i + k, r + 2.0 / 3, 1 - 3 * m};
    }
    const double cx = std::floor(gx) + 0.5, cy = std::floor(gy) + 0.5;
    const double lx = gx - cx, ly = gy - cy;
    return {cx, cy, shape == 4 ? 2 * std::hypot(lx, ly) : 2 * std::max(std::fabs(lx), std::fabs(ly))};
}

// The texel shown at the pixel centre (px, py) (picture pixels from the bottom-left), with the
// cell centre's grid point, or nothing when the answer would change within 0.01 pixels (the pixel
// lies on a cell rim, or the centre on a texel edge) or the pixel lies between the discs.
struct Expected {
    bool robust;
    bool inside;
    int tx, ty;
    double e;
    std::pair<long, long> cell;
};

Expected ExpectedAt(double px, double py, const Grid& g, int W, int H) {
    const double c = std::cos(g.angle), s = std::sin(g.angle);
    const double cw = g.w, ch = g.shape == 1 ? g.w : g.h;
    auto solve = [&](double x, double y) {
        const double qx = c * x + s * y, qy = -s * x + c * y;
        const auto cell = CellOf(qx / cw - g.ox, qy / ch - g.oy, g.shape);
        const double bx = (cell[0] + g.ox) * cw, by = (cell[1] + g.oy) * ch;
        const double ax = c * bx - s * by + 0.5 * W, ay = s * bx + c * by + 0.5 * H;
        return std::array<double, 5>{cell[0], cell[1], ax, ay, cell[2]};
    };
    const double x = px - 0.5 * W, y = py - 0.5 * H;
    const auto mid = solve(x, y);
    Expected out{true,
                 mid[4] <= 1.0 || g.shape != 4,
                 std::clamp(int(std::floor(mid[2])), 0, W - 1),
                 std::clamp(int(std::floor(mid[3])), 0, H - 1),
                 mid[4],
                 {std::lround(mid[0] * 6), std::lround(mid[1] * 6)}};
    for (double dx : {-0.01, 0.01})
        for (double dy : {-0.01, 0.01}) {
            const auto n = solve(x + dx, y + dy);
            if (std::fabs(n[0] - mid[0]) > 1e-9 || std::fabs(n[1] - mid[1]) > 1e-9) out.robust = false;
            if ((n[4] <= 1.0) != (mid[4] <= 1.0) && g.shape == 4) out.robust = false;
        }
    for (double d : {-0.01, 0.01})
        if (std::floor(mid[2] + d) != std::floor(mid[2]) || std::floor(mid[3] + d) != std::floor(mid[3]))
            out.robust = false;
    return out;
}

// Checks a render against the grid: every robust pixel shows its cell's texel (transparent
// between discs), and all pixels of one cell agree. Returns the number of cells seen.
size_t ExpectCells(const Image& got, const Image& in, const Grid& g, double pattern = 0.0, double minDecided = 0.8) {
    std::map<std::pair<long, long>, std::array<int, 4>> seen;
    int robust = 0, mismatches = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const Expected ex = ExpectedAt(x + 0.5, y + 0.5, g, in.w, in.h);
            if (!ex.robust) continue;
            ++robust;
            std::array<int, 4> want{0, 0, 0, 0};
            if (ex.inside) {
                const double k = 1.0 - pattern * std::min(ex.e, 1.0) * std::min(ex.e, 1.0);
                for (int ch = 0; ch < 3; ++ch) want[ch] = int(std::lround(in.at(ex.tx, ex.ty, ch) * k));
                want[3] = in.at(ex.tx, ex.ty, 3);
            }
            const int tol = pattern > 0 ? 1 : 0;
            bool ok = true;
            for (int ch = 0; ch < 4; ++ch) ok = ok && std::abs(got.at(x, y, ch) - want[ch]) <= tol;
            if (!ok && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows (" << int(got.at(x, y, 0)) << ", "
                              << int(got.at(x, y, 1)) << ", " << int(got.at(x, y, 2)) << ", " << int(got.at(x, y, 3))
                              << "), expected texel (" << ex.tx << ", " << ex.ty << ") = (" << want[0] << ", "
                              << want[1] << ", " << want[2] << ", " << want[3] << ")";
            if (pattern == 0 && ex.inside) {
                std::array<int, 4> px{got.at(x, y, 0), got.at(x, y, 1), got.at(x, y, 2), got.at(x, y, 3)};
                auto [it, fresh] = seen.emplace(ex.cell, px);
                if (!fresh && it->second != px && ++mismatches <= 5)
                    ADD_FAILURE() << "cell of pixel (" << x << ", " << y << ") is not flat";
            }
        }
    EXPECT_EQ(mismatches, 0);
    // Most pixels are decided; those on rims, and cells whose centre lies on a texel edge, are left out.
    EXPECT_GT(robust, int(got.w * got.h * minDecided));
    return seen.size();
}

Image Checker64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 3) + (y / 2)) % 2 == 0;
        return {a ? 210 - x : 30 + x, a ? 20 + y * 4 : 230 - y * 3, (x * 7 + y * 11) % 256, 255};
    });
}
Image GradientAlpha48x64() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 2 - y, 60 + (x * 3 + y * 2) % 190};
    });
}

// Every key by key on both fixtures: rectangular cells of 7 x 5 (64 wide) and 5 x 7 (48 wide)
// pixels, texel for texel as the grid says.
TEST(MxPixelate, EveryKeyDrawsFlatRectangularCellsOnBothFixtures) {
    struct Fixture {
        Image img;
        orvik::Vector4 stretch;
        double w, h;
    };
    const std::vector<Fixture> fixtures = {{Checker64x48(), {0.875f, 0.625f, 0, 0}, 7, 5},
                                           {GradientAlpha48x64(), {5.0f / 6, 7.0f / 6, 0, 0}, 5, 7}};
    for (const char* key : kKeys)
        for (const Fixture& f : fixtures) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(f.img.w) + "x" + std::to_string(f.img.h));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Size", 125);
            SetVector(*e, "_Stretch", f.stretch);
            const Image got = RenderRoot(*e, f.img);
            const size_t cells = ExpectCells(got, f.img, {f.w, f.h, 0, 0, 0, 0});
            // 64 / 7 and 48 / 5 cells per row and column, partly cut at the picture's edges.
            EXPECT_GE(cells, 90u);
            EXPECT_NE(got, f.img);
        }
}

TEST(MxPixelate, EveryShapeTurnedAndMovedKeepsItsCellsFlat) {
    struct Case {
        const char* key;
        int shape, angle;
        orvik::Vector4 offset;
        double pattern;
    };
    const std::vector<Case> cases = {
        {"1_25_0", 0, 30, {0.3f, -0.2f, 0, 0}, 0}, {"1_25_0", 1, 0, {0.5f, 0.5f, 0, 0}, 0},
        {"1_25_0", 2, 0, {0, 0, 0, 0}, 0},         {"1_25_1", 2, 45, {0.1f, 0.7f, 0, 0}, 0},
        {"1_25_0", 3, 0, {0.25f, 0, 0, 0}, 0},     {"1_25_2", 3, 20, {0, 0.4f, 0, 0}, 0},
        {"1_25_0", 4, 0, {0, 0, 0, 0}, 0},         {"1_25_1", 4, 60, {0.5f, 0, 0, 0}, 0},
        {"1_25_0", 0, 0, {0, 0, 0, 0}, 1.0},       {"1_25_2", 2, 10, {0, 0, 0, 0}, 0.5},
    };
    const Image in = Checker64x48();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " shape " + std::to_string(c.shape) + " angle " + std::to_string(c.angle));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Size", 147);
        SetVector(*e, "_Stretch", {1, 0.75f, 0, 0});
        SetVector(*e, "_Offset", c.offset);
        SetInt(*e, "_Angle", c.angle);
        SetInt(*e, "_EdgeShape", c.shape);
        SetDouble(*e, "_Pattern", c.pattern);
        const Image got = RenderRoot(*e, in);
        // 1_25_1 and 1_25_2 turn a positive angle clockwise.
        const double turn = (std::string(c.key) == "1_25_0" ? 1 : -1) * c.angle / 180.0 * kPi;
        ExpectCells(got, in, {0.147 * 64, 0.147 * 0.75 * 64, turn, c.offset.x, c.offset.y, c.shape}, c.pattern, 0.6);
    }
}

// The versions with the corrected direction draw at +a what 1_25_0 draws at -a.
TEST(MxPixelate, CorrectedVersionsTurnTheOtherWay) {
    auto render = [](const char* key, int angle) {
        auto e = MakeLoaded(key);
        SetInt(*e, "_Size", 140);
        SetInt(*e, "_Angle", angle);
        return RenderRoot(*e, Checker64x48());
    };
    const Image plain = render("1_25_0", -35);
    EXPECT_EQ(render("1_25_1", 35), plain);
    EXPECT_EQ(render("1_25_2", 35), plain);
    EXPECT_NE(render("1_25_0", 35), plain);
}

}  // namespace
}  // namespace mx_pixelate_test
