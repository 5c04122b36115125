// Polygon position 1_37_0: schema, the canvas enlargement, the sizes it hands the passes (with and
// without an expansion record, on vector layers), and the pixels of shifted cells of all four
// shapes against a CPU model (cells found as in the 1_36 tests, shifts from the noise table).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/PolygonCellsTestSupport.h"
#include "effects/library/cat1_distort/optics/1_37_PolygonPosition/ETEffect_1_37_0_PolygonPosition.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace polygon_position_test {
namespace {

using namespace efftest;
using namespace polygontest;
using ET::ETParamType;
using Poly = ET::ETEffect_1_37_0_PolygonPosition;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

// A change to the parameter list in the effect has to be repeated in this table, including order,
// ranges and list entries.
TEST(PolygonPosition, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_37_0", &Poly::GetEffectDescription, "<1_37_0>[MX][多边形平移]", 20231106,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
                    {"_EdgeShape", ETParamType::Int, "0", "形状", Style::List, 0, 0,
                     {{"正方形", "0"}, {"六边形", "1"}, {"三角形", "2"}, {"菱形", "3"}}},
                    {"_Strength", ETParamType::Double, "0", "强度", Style::Slider, 0, 5},
                    {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Size", ETParamType::Double, "1", "大小", Style::Slider, 0, 5},
                    {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                    {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                    {"_BgColor", ETParamType::Double, "0", "RGB分离", Style::Slider, 0, 1},
                    {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 10},
                    {"_Expand", ETParamType::Int, "0", "扩散", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}},
                    {"_MotionTileMode", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0,
                     {{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}}}});
}

// Goes through the effect's parameter update, the same way as the noise picture in MakePoly.
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
// The layer type decides whether DoBlit uses the expansion record: vector and text layers ignore
// it.
void SetLayer(ET::ETEffect& e, ET::ETClipType type) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = type;
    e.SetFPSParameter(ctx);
}
std::shared_ptr<Poly> MakePoly() {
    auto e = MakeLoadedAs<Poly>("1_37_0");
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
    // A resource layer is the kind on which an expansion record counts. Tests for other kinds call
    // SetLayer again afterwards.
    SetLayer(*e, ET::ETClipType::ResourceLayer);
    return e;
}

// ---- canvas and sizes -----------------------------------------------------------------------------

TEST(PolygonPosition, ExpandGrowsByHalfOnlyWhenSwitchedOn) {
    struct Case {
        int expand;
        orvik::Vector2Int size, want;
    };
    // The odd sizes check the rounding: 1621.5 becomes 1622 and 2881.5 becomes 2882. The value 2
    // shows that only 1 switches the growth on.
    const Case cases[] = {{1, {1080, 1920}, {1620, 2880}}, {0, {1080, 1920}, {1080, 1920}},
                          {1, {1081, 1921}, {1622, 2882}}, {2, {640, 360}, {640, 360}}};
    for (const Case& c : cases) {
        auto e = MakePoly();
        SetInt(*e, "_Expand", c.expand);
        Modrel::MdExpandSizeEntity size;
        size.expandedSize = c.size;
        size.privExpandedSize = {1, 1};  // the grown size is the one reached so far
        const orvik::Vector2Int got = e->Expand(0, size);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

struct SizeCase {
    const char* name;
    ET::ETClipType layer;
    // Whether a record is attached at all; without one, render and previous are unused.
    bool record;
    // render becomes the record's renderSize and previous its privExpandedSize, the two sizes
    // whose ratio DoBlit takes.
    orvik::Vector2Int render, previous;
    // The size as entered, before squaring; `sent` below is what the pass must receive.
    double size;
    orvik::Vector4 clip;
    float expand, sent;
};
// Lets GoogleTest print the case by name; it has to stay in the namespace of SizeCase to be found.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// Render size 1080 x 1920 on a previous canvas of 1620 x 2880: e = 2/3, clip (1618 / 1080,
// 2878 / 1920), expand 1.5, size^2 x 1.5.
const SizeCase kSizeCases[] = {
    {"noRecord", ET::ETClipType::ResourceLayer, false, {}, {}, 0.5, {1, 1, 0, 0}, 1.0f, 0.25f},
    {"sizeZero", ET::ETClipType::ResourceLayer, false, {}, {}, 0, {1, 1, 0, 0}, 1.0f, 0.0001f},
    {"enlarged", ET::ETClipType::ResourceLayer, true, {1080, 1920}, {1620, 2880}, 0.5, {1.4981482f, 1.4989583f, 0, 0},
     1.5f, 0.375f},
    {"vectorLayerIgnoresTheRecord", ET::ETClipType::VectorLayer, true, {1080, 1920}, {1620, 2880}, 2, {1, 1, 0, 0},
     1.0f, 4.0f},
    {"textLayerToo", ET::ETClipType::TextLayer, true, {1080, 1920}, {1620, 2880}, 2, {1, 1, 0, 0}, 1.0f, 4.0f},
    {"emptyRenderSize", ET::ETClipType::ResourceLayer, true, {0, 0}, {1620, 2880}, 2, {1, 1, 0, 0}, 1.0f, 4.0f},
};

class PolygonPositionSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PolygonPositionSizes, PassReceivesRangeExpansionAndCellSize) {
    const SizeCase& c = GetParam();
    auto e = MakePoly();
    // Replaces the resource layer that MakePoly set.
    SetLayer(*e, c.layer);
    std::shared_ptr<Modrel::MdExpandSizeEntity> record;  // the effect holds it weakly
    if (c.record) {
        record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->renderSize = c.render;
        record->oriRenderSize = c.render;
        // The clip range and the ratio come from this size, not from expandedSize. Both get the
        // same value here.
        record->privExpandedSize = c.previous;
        record->expandedSize = c.previous;
        e->ExpandSize(record);
    }
    SetDouble(*e, "_Size", c.size);
    // The highest shape number, so the recorded pass also checks the upper bound.
    SetInt(*e, "_EdgeShape", 3);
    orvik::gpu::DrawRecorder rec;
    // A 20 x 10 picture gives the ratio 2 whatever the record says, because the ratio is taken
    // from the output.
    RenderRoot(*e, Flat(20, 10, {1, 2, 3, 255}));
    ASSERT_EQ(rec.size(), 1u);
    const auto& d = rec[0];
    EXPECT_EQ(d.pass, 3);
    EXPECT_FLOAT_EQ(d.Vector("_MotionTileClipRange").x, c.clip.x);
    EXPECT_FLOAT_EQ(d.Vector("_MotionTileClipRange").y, c.clip.y);
    EXPECT_EQ(d.Vector("_MotionTileClipRange").z, 0.0f);
    EXPECT_FLOAT_EQ(d.Float("_ExpandSize"), c.expand);
    EXPECT_FLOAT_EQ(d.Float("_Size"), c.sent);
    EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 2.0f);
    const bool vector = c.layer == ET::ETClipType::VectorLayer || c.layer == ET::ETClipType::TextLayer;
    EXPECT_EQ(d.Int("_VRVectorLayer"), vector ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PolygonPosition, PolygonPositionSizes, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// ---- pixels -------------------------------------------------------------------------------------------

struct Shift {
    // 0 squares, 1 hexagons, 2 triangles, 3 rhombi; also the index of the pass drawn.
    int shape = 0;
    // size is the entered value, not its square. strength counts in cells: at 1 a cell's content
    // moves by up to one cell size along each grid axis.
    double size = 0.5, strength = 0, angle = 0, seed = 0, bg = 0;
    // Unlike in the rotation effect, offset counts in cells and is applied along the turned grid
    // axes.
    orvik::Vector4 offset{0, 0, 0, 0}, stretch{1, 1, 0, 0};
    int tile = 0;
};

// The expected colour of pixel (x, y) on a canvas of the picture's size, the layer's area
// `expand` times smaller at its centre (stored size = size^2 x expand). `border`: the pixel's
// distance from its cell's border (pixels); `edge`: a read within 0.01 pixel of a tile border.
Rgba Model(const Image& in, const Shift& k, double expand, int x, int y, double& border, bool& edge) {
    const double widthToHeight = static_cast<double>(in.w) / in.h;
    const V2 p{((x + 0.5) / in.w - 0.5) * widthToHeight, (y + 0.5) / in.h - 0.5};
    const double a = k.angle * kPi / 180;
    // The grid turns about the picture's centre, so no move has to be undone before this turn.
    const V2 g = Turn(p, -a);
    // Squared in float like DoBlit and only then widened, with the same floor, so both sides start
    // from the same number.
    const double q = std::max(static_cast<double>(static_cast<float>(k.size) * static_cast<float>(k.size)) * expand, 1e-4);
    // A cell is 1 / (10 q) of the canvas height. Size 0.5 gives 0.4, or 12.8 pixels of 32. On the
    // 48-pixel canvas q is 0.375 and the cell 0.2667 of the height, again 12.8 pixels.
    const V2 cs{std::abs(k.stretch.x) / (10 * q), std::abs(k.stretch.y) / (10 * q)};
    // The offset is subtracted after dividing by the cell size, so 0.3 moves the grid by three
    // tenths of a cell whatever the size.
    const V2 c{g[0] / cs[0] - k.offset.x, g[1] / cs[1] - k.offset.y};
    const Cell cell = CellOf(k.shape, c);
    border = cell.border * std::min(cs[0], cs[1]) * in.h;
    // Two noise channels drive the two axes, with 0.5 meaning no shift. Noise 0.75 at strength 0.5
    // gives 0.25 x 2 x 0.5 = 0.25 of a cell.
    const V2 sg{(NoiseAt(cell.kx, cell.ky, k.seed, 0) - 0.5) * 2 * k.strength * cs[0],
                (NoiseAt(cell.kx, cell.ky, k.seed, 1) - 0.5) * 2 * k.strength * cs[1]};
    // The shift is built along the grid's axes and has to be turned into the picture's axes before
    // it can be applied to a position.
    const V2 s = Turn(sg, a);
    const V2 shift{s[0] / widthToHeight, s[1]};
    edge = false;
    // Reads the picture with the shift multiplied by f; 1 is the plain read, and the channel split
    // uses other factors.
    auto read = [&](double f) {
        // Subtracting the shift from the read position moves the content by plus the shift.
        const double u = (x + 0.5) / in.w - shift[0] * f, v = (y + 0.5) / in.h - shift[1] * f;
        // Layer units: the layer's area is 0 .. 1.
        const double lu = (u - 0.5) * expand + 0.5, lv = (v - 0.5) * expand + 0.5;
        auto near = [](double t, double n) { return std::abs(t - std::round(t)) * n < 0.01; };
        // Without tiling the read stays in canvas units, so content in the ring around the layer
        // is still found.
        if (k.tile == 0) {
            if (near(u, in.w) || near(v, in.h)) edge = true;
            return ReadTiled(in, u, v, 0);
        }
        // Dividing by `expand` gives the layer's own size in pixels, 48 / 1.5 = 32, so the
        // tolerance stays 0.01 pixel.
        if (near(lu, in.w / expand) || near(lv, in.h / expand)) edge = true;
        // The layer's area repeated (or mirrored) in layer units, read back on the canvas.
        double tu = lu, tv = lv;
        if (k.tile == 1) {
            // floor and not truncation, so positions left of the layer wrap as well: -0.25 becomes
            // 0.75.
            tu -= std::floor(tu);
            tv -= std::floor(tv);
        } else {
            // Folds with period 2, running back on every second tile: 1.25 gives 0.75, and -0.25
            // gives 1.75 and then 0.25.
            auto mirror = [](double t) {
                const double m = t - 2 * std::floor(t / 2);
                return m > 1 ? 2 - m : m;
            };
            tu = mirror(tu);
            tv = mirror(tv);
        }
        // Undoes the mapping to layer units, since the picture is stored on the canvas. With
        // expand 1 it changes nothing.
        return ReadTiled(in, (tu - 0.5) / expand + 0.5, (tv - 0.5) / expand + 0.5, 1);
    };
    Rgba col = read(1);
    if (k.bg > 0) {
        // Red moves further and blue less than green: a split of 0.6 reads them at 1.6 and 0.4
        // times the shift. The largest alpha keeps a lone channel visible.
        const Rgba red = read(1 + k.bg), blue = read(1 - k.bg);
        col = {red[0], col[1], blue[2], std::max({col[3], red[3], blue[3]})};
    }
    return col;
}

// The effect holds the record weakly. The parameter is a shared_ptr by value, so it keeps the
// record alive until the render has finished.
Image RenderShift(const Image& in, const Shift& k, std::shared_ptr<Modrel::MdExpandSizeEntity> record = nullptr) {
    auto e = MakePoly();
    if (record) e->ExpandSize(record);
    SetInt(*e, "_EdgeShape", k.shape);
    SetDouble(*e, "_Size", k.size);
    SetDouble(*e, "_Strength", k.strength);
    SetDouble(*e, "_Angle", k.angle);
    SetDouble(*e, "_Seed", k.seed);
    SetDouble(*e, "_BgColor", k.bg);
    SetVector(*e, "_Offset", k.offset);
    SetVector(*e, "_Stretch", k.stretch);
    SetInt(*e, "_MotionTileMode", k.tile);
    return RenderRoot(*e, in);
}

// `expand` must fit how `out` was rendered: 1 without a record, and canvas over layer size with
// one.
void ExpectModel(const Image& in, const Image& out, const Shift& k, double expand) {
    int compared = 0, worst = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            double border;
            bool edge;
            const Rgba want = Model(in, k, expand, x, y, border, edge);
            // Skips pixels for which rounding alone decides the cell or the side of a tile border.
            if (border < 0.05 || edge) continue;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[c] * 255)));
                // Fires once, for the first value that is too far off; the largest error is
                // checked after the loop.
                if (d > 2 && worst <= 2) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << d;
                worst = std::max(worst, d);
            }
            ++compared;
        }
    EXPECT_LE(worst, 2);
    // Keeps the test from passing because almost every pixel was skipped.
    EXPECT_GT(compared, in.w * in.h * 3 / 4);
}

TEST(PolygonPosition, WithoutStrengthEveryShapeLeavesThePictureAsItIs) {
    for (int shape : {0, 1, 2, 3}) {
        for (const Image& in : {Fixture32(), Fixture40x24()}) {
            Shift k;
            k.shape = shape;
            k.angle = 25;
            k.offset = {0.3f, 0.1f, 0, 0};
            // Exact equality is asked for: with strength 0 the shift is zero, so every pixel reads
            // its own position although the grid is turned and moved.
            EXPECT_EQ(RenderShift(in, k), in) << "shape " << shape;
        }
    }
}

struct PixelCase {
    const char* name;
    Shift shift;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

// size, strength, angle, seed and bg are five doubles in a row, so a swapped pair compiles without
// notice.
Shift MakeShift(int shape, double size, double strength, double angle, double seed, double bg, orvik::Vector4 offset,
                orvik::Vector4 stretch, int tile) {
    Shift k;
    k.shape = shape;
    k.size = size;
    k.strength = strength;
    k.angle = angle;
    k.seed = seed;
    k.bg = bg;
    k.offset = offset;
    k.stretch = stretch;
    k.tile = tile;
    return k;
}

// Together the cases cover every shape and every tile mode. rhombiStretched has q = 0.2025, so its
// cells are about 0.49 of the height tall and, with stretch 1.6, 0.79 wide. The names become test
// names and must be unique.
const PixelCase kPixelCases[] = {
    {"squares", MakeShift(0, 0.5, 0.6, 0, 0, 0, {}, {1, 1, 0, 0}, 0)},
    {"hexagonsTurnedGrid", MakeShift(1, 0.55, 0.5, 20, 3, 0, {}, {1, 1, 0, 0}, 0)},
    {"trianglesMovedGrid", MakeShift(2, 0.5, 0.4, 0, 1.5, 0, {0.3f, 0.2f, 0, 0}, {1, 1, 0, 0}, 2)},
    {"rhombiStretched", MakeShift(3, 0.45, 0.5, 0, 6, 0, {}, {1.6f, 1, 0, 0}, 1)},
    {"squaresSplitChannels", MakeShift(0, 0.5, 0.5, 10, 2, 0.6, {}, {1, 1, 0, 0}, 2)},
};

class PolygonPositionPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PolygonPositionPixels, MatchTheShiftModelOnBothFixtures) {
    const Shift& k = GetParam().shift;
    for (const Image& in : {Fixture32(), Fixture40x24()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        const Image out = RenderShift(in, k);
        // Makes sure the case really shifts something, so that a pass without effect cannot agree
        // with the model.
        EXPECT_GT(MaxDifference(out, in), 20);
        // No record is attached, so canvas and layer are the same and the expansion is 1.
        ExpectModel(in, out, k, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(PolygonPosition, PolygonPositionPixels, ::testing::ValuesIn(kPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// On a canvas enlarged by half (48 x 48 around a 32 x 32 layer, the ring transparent): the cells
// keep their size on the layer, repeated tiles fill the ring, and without tiling the reads stop a
// pixel inside the canvas.
TEST(PolygonPosition, OnAnEnlargedCanvasTilesRepeatTheLayersArea) {
    const Image layer = Fixture32();
    // The layer occupies pixels 8 to 39 on both axes; everything around it is transparent.
    const Image canvas = MakeImage(48, 48, [&](int x, int y) -> std::array<int, 4> {
        if (x < 8 || y < 8 || x >= 40 || y >= 40) return {0, 0, 0, 0};
        return {layer.at(x - 8, y - 8, 0), layer.at(x - 8, y - 8, 1), layer.at(x - 8, y - 8, 2), layer.at(x - 8, y - 8, 3)};
    });
    // Shared by all renders of this test. The sizes give e = 32 / 48, hence the expansion 1.5
    // handed to the model below.
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->oriRenderSize = {32, 32};
    record->renderSize = {32, 32};
    record->privExpandedSize = {48, 48};
    record->expandedSize = {48, 48};
    for (int tile : {1, 2}) {
        SCOPED_TRACE(tile);
        Shift k = MakeShift(0, 0.5, 0.5, 0, 4, 0, {}, {1, 1, 0, 0}, tile);
        const Image out = RenderShift(canvas, k, record);
        ExpectModel(canvas, out, k, 1.5);
        // Tiles reach the corners of the ring.
        EXPECT_GT(out.at(1, 1, 3), 0);
        // The canvas is transparent at these corners, so alpha found there can only have come from
        // a repeated or mirrored tile.
        EXPECT_GT(out.at(46, 46, 3), 0);
    }
    // No tiling, no strength: the canvas itself (the clip range, 46 of 32 pixels, keeps the ring).
    EXPECT_EQ(RenderShift(canvas, MakeShift(0, 0.5, 0, 0, 4, 0, {}, {1, 1, 0, 0}, 0), record), canvas);
}

}  // namespace
}  // namespace polygon_position_test
