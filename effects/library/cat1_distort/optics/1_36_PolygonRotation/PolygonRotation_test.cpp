// Polygon rotation 1_36_0: schema, the stored forms of rotation and size, the derived stretch and
// grid matrices, the pass per shape, and the pixels against a CPU model of the cells (squares,
// hexagons and triangles found here by other means than the shader's: nearest lattice point,
// point-in-triangle), with the per-cell random turn read from the noise table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/optics/1_36_PolygonRotation/ETEffect_1_36_0_PolygonRotation.h"
#include "platform/gpu/DrawRecorder.h"
#include "effects/library/cat1_distort/testing/PolygonCellsTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace polygon_rotation_test {
namespace {

using namespace efftest;
using namespace polygontest;
using ET::ETParamType;
using Poly = ET::ETEffect_1_36_0_PolygonRotation;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

// ExpectKeySpec checks the effect registered under this key against the whole row. A parameter
// added to the effect, or a changed default, range or list entry, needs the same change here.
TEST(PolygonRotation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_36_0", &Poly::GetEffectDescription, "<1_36_0>[MX][多边形旋转]", 20231103,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
                    {"_EdgeShape", ETParamType::Int, "0", "形状", Style::List, 0, 0,
                     {{"正方形", "0"}, {"六边形", "1"}, {"三角形", "2"}}},
                    {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
                    {"_Size", ETParamType::Int, "1", "大小", Style::Slider, 1, 500},
                    {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                    {"_Offset_B", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, 0, 360},
                    {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0.01, 10},
                    {"_MotionTileMode", ETParamType::Int, "2", "拼贴方式", Style::List, 0, 0,
                     {{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}}},
                    {"_BgColor", ETParamType::Double, "0", "RGB分离", Style::Slider, 0, 1},
                    {"_Strength", ETParamType::Double, "0", "强度", Style::Slider, 0, 1},
                    {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 1, 10}}});
}

// Sets the parameter by its key as a host does, so the value passes through the effect's own Setup
// methods before it is stored.
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
// DoBlit copies the preview size into z and w of "_PreviewSize" and the handle switch into
// "_ShowPoint", so both have to be set before the render.
void SetContext(ET::ETEffect& e, orvik::Vector2Int preview, bool dots = false) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = preview;
    ctx.ShowUIDots = dots;
    e.SetFPSParameter(ctx);
}

// The effect with its noise picture bound, as a host layer loads it by name.
std::shared_ptr<Poly> MakePoly() {
    // The random turn of a cell is read from the noise picture, so tests that draw use this
    // helper. The stored-value test below loads the bare effect, as it never draws.
    auto e = MakeLoadedAs<Poly>("1_36_0");
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
    return e;
}

// ---- stored values and derived properties ---------------------------------------------------------

TEST(PolygonRotation, RotationIsStoredTurnedTheOtherWayInRadiansAndSizeInThousandths) {
    auto e = MakeLoadedAs<Poly>("1_36_0");
    // 180 / -180 x pi gives -pi. The sign is part of the stored form, so the CPU model further
    // down negates its rotation as well.
    e->SetupDoubleValue("_Rotation", F::P_Rotation, 180);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), static_cast<float>(-kPi));
    e->SetupDoubleValue("_Rotation", F::P_Rotation, 90);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), static_cast<float>(-kPi / 2));
    // Only "_Rotation" is converted. "_Angle" has to come back as plain degrees.
    e->SetupDoubleValue("_Angle", F::P_Angle, 90);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), 90.0f);
    // The size enters as an integer but is kept as a float, which is why it is read back with
    // GetMatFloat: 250 x 0.001 = 0.25.
    e->SetupIntegerValue("_Size", F::P_Size, 250);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Size), 0.25f);
    // The control for the integer path: a key other than "_Size" stays an integer and is not
    // scaled.
    e->SetupIntegerValue("_EdgeShape", F::P_EdgeShape, 2);
    EXPECT_EQ(e->GetMatInteger(F::P_EdgeShape), 2);
}

TEST(PolygonRotation, StretchTimesSizeAndThePassOfTheShape) {
    for (int shape : {0, 1, 2}) {
        auto e = MakePoly();
        // The preview size differs from the 16 x 16 picture drawn below, so a "_PreviewSize" taken
        // from the picture would fail. Handles are on for shape 1 alone, which covers both values
        // of "_ShowPoint".
        SetContext(*e, {40, 30}, shape == 1);
        SetInt(*e, "_Size", 250);
        // With the stored size 0.25 this must give (2 x 0.25, |-3| x 0.25) = (0.5, 0.75). The
        // fives in z and w are there to show that those components are replaced by 0.
        SetVector(*e, "_Stretch", {2, -3, 5, 5});
        SetInt(*e, "_EdgeShape", shape);
        // The recorder has to exist before the render, since it is the render's draw that it
        // captures.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(16, 16, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, shape);
        const orvik::Vector4 st = rec[0].Vector("_Stretch");
        EXPECT_FLOAT_EQ(st.x, 0.5f);
        EXPECT_FLOAT_EQ(st.y, 0.75f);
        EXPECT_EQ(st.z, 0.0f);
        EXPECT_EQ(st.w, 0.0f);
        EXPECT_EQ(rec[0].Vector("_PreviewSize").z, 40.0f);
        EXPECT_EQ(rec[0].Vector("_PreviewSize").w, 30.0f);
        EXPECT_EQ(rec[0].Int("_ShowPoint"), shape == 1 ? 1 : 0);
    }
}

// Transforms a point, so the matrix's move is included. Callers that want the turn alone subtract
// the image of the origin.
orvik::Vector3 Apply(const orvik::Matrix4x4& m, orvik::Vector3 p) { return m.MultiplyPoint3x4(p); }

// "_Angle" 90, "_Offset" (0.1, 0.2): the first matrix turns by 90 degrees and moves by (0, -0.1),
// the second moves by (-0.2, 0); the inverses undo them.
TEST(PolygonRotation, GridMatricesTurnAndMoveAlongTheTurnedAxes) {
    struct Case {
        double angle;
        orvik::Vector4 offset;
        // How far each of the two matrices moves a point. The first one also turns, so its move is
        // read at the origin, which a turn leaves in place.
        orvik::Vector3 move, move150;
    };
    // At 30 degrees the turned x axis is (c30, s30) and the turned y axis (-s30, c30). Offset
    // (0.4, -0.2) therefore moves by -0.4 along the first, about (-0.346, -0.2), and by -0.2 along
    // the second, about (0.1, -0.173).
    const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    const Case cases[] = {
        {90, {0.1f, 0.2f, 0, 0}, {0, -0.1f, 0}, {-0.2f, 0, 0}},
        {30, {0.4f, -0.2f, 0, 0}, {static_cast<float>(-0.4 * c30), static_cast<float>(-0.4 * s30), 0},
         {static_cast<float>(0.2 * s30), static_cast<float>(-0.2 * c30), 0}},
        {0, {0.25f, 0.5f, 0, 0}, {-0.25f, 0, 0}, {0, 0.5f, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        auto e = MakePoly();
        SetContext(*e, {16, 16});
        SetDouble(*e, "_Angle", k.angle);
        SetVector(*e, "_Offset", k.offset);
        // The matrices are computed in DoBlit, so they can be read from the effect only after a
        // render. The picture itself does not matter here.
        RenderRoot(*e, Flat(8, 8, {1, 2, 3, 255}));
        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_TransformMatrix);
        const orvik::Matrix4x4 mi = e->GetMatMatrix(F::P_TransformMatrixInverse);
        const orvik::Matrix4x4 m150 = e->GetMatMatrix(F::P_TransformMatrix150);
        const orvik::Matrix4x4 mi150 = e->GetMatMatrix(F::P_TransformMatrixInverse150);
        const orvik::Vector3 o = Apply(m, {0, 0, 0});
        EXPECT_NEAR(o.x, k.move.x, 1e-6);
        EXPECT_NEAR(o.y, k.move.y, 1e-6);
        // The turn: the x axis goes to (cos a, sin a).
        const orvik::Vector3 xAxis = Apply(m, {1, 0, 0});
        EXPECT_NEAR(xAxis.x - o.x, std::cos(k.angle * kPi / 180), 1e-6);
        EXPECT_NEAR(xAxis.y - o.y, std::sin(k.angle * kPi / 180), 1e-6);
        // This matrix must move without turning, so a point away from the origin is used: a turn
        // would show up as an extra difference.
        const orvik::Vector3 o150 = Apply(m150, {0.3f, 0.7f, 0});
        EXPECT_NEAR(o150.x - 0.3f, k.move150.x, 1e-6);
        EXPECT_NEAR(o150.y - 0.7f, k.move150.y, 1e-6);
        // The inverse has to undo turn and move together. A point with unequal coordinates of
        // different sign also reveals swapped axes or a lost sign.
        const orvik::Vector3 back = Apply(mi, Apply(m, {0.3f, -0.6f, 0}));
        EXPECT_NEAR(back.x, 0.3, 1e-6);
        EXPECT_NEAR(back.y, -0.6, 1e-6);
        const orvik::Vector3 back150 = Apply(mi150, Apply(m150, {0.3f, -0.6f, 0}));
        EXPECT_NEAR(back150.x, 0.3, 1e-6);
        EXPECT_NEAR(back150.y, -0.6, 1e-6);
    }
}

// ---- a CPU model of the cells ---------------------------------------------------------------------

struct Look {
    // 0 squares, 1 hexagons, 2 triangles; also the index of the pass drawn.
    int shape = 0;
    // Thousandths of the picture's height, as entered: 250 gives cells of 8 pixels on a height of
    // 32.
    int size = 250;
    // Angle turns the grid and rotation the content of each cell, both in degrees. Strength 1 lets
    // the random turn reach half a circle either way; bg is the channel split.
    double angle = 0, rotation = 0, scale = 1, strength = 0, seed = 0, bg = 0;
    // offset moves the grid in units of the picture's height, while offsetB moves the content
    // inside the cells in units of the cell size.
    orvik::Vector4 offset{0, 0, 0, 0}, offsetB{0, 0, 0, 0}, stretch{1, 1, 0, 0};
    int tile = 2;
};

// Expected colour of pixel (x, y); `border` the pixel's distance from its cell's border in pixels,
// `edge` whether a read falls within 0.01 pixel of the picture's border.
Rgba Model(const Image& in, const Look& k, int x, int y, double& border, bool& edge) {
    const double widthToHeight = static_cast<double>(in.w) / in.h;
    // The pixel's centre measured from the middle of the picture, with the height as the unit on
    // both axes so that turns do not distort. On 40 x 24, pixel (0, 0) has x = (0.0125 - 0.5) x 40
    // / 24 = -0.8125.
    const V2 p{((x + 0.5) / in.w - 0.5) * widthToHeight, (y + 0.5) / in.h - 0.5};
    const double th = k.angle * kPi / 180;
    // Both matrix moves in one: -offset.x along the turned x axis plus offset.y along the turned y
    // axis. Angle 90 and offset (0.1, 0.2) give (-0.2, -0.1), the sum of the two moves in the
    // matrix test.
    const V2 t{-k.offset.x * std::cos(th) - k.offset.y * std::sin(th), -k.offset.x * std::sin(th) + k.offset.y * std::cos(th)};
    // Goes from picture to grid axes by undoing the placement in reverse order, first the move and
    // then the turn. Swapping them would turn the move as well.
    const V2 g = Turn({p[0] - t[0], p[1] - t[1]}, -th);
    const double s = k.size * 0.001;
    const V2 cs{std::abs(k.stretch.x) * s, std::abs(k.stretch.y) * s};
    const V2 c{g[0] / cs[0], g[1] / cs[1]};
    const Cell cell = CellOf(k.shape, c);
    // CellOf works in cell units, so the distance is scaled to pixels here. On stretched cells the
    // smaller side is used, so the distance is never overstated.
    border = cell.border * std::min(cs[0], cs[1]) * in.h;
    // Back in height units before turning. Turned in cell units, the content of a stretched cell
    // would be sheared.
    const V2 local{g[0] - cell.centre[0] * cs[0], g[1] - cell.centre[1] * cs[1]};
    // A noise value of 0.5 adds no turn, and 0 and 1 add -pi and +pi times the strength. Rotation
    // 90, strength 0.5 and noise 0.75 give -pi/2 + 0.25 x 2 x pi x 0.5 = -pi/4.
    const double turn = -k.rotation * kPi / 180 + (NoiseRed(cell.kx, cell.ky, k.seed) - 0.5) * 2 * kPi * k.strength;
    edge = false;
    // Finds the source position for one turn and reads the picture there; the channel split calls
    // it again with other turns. `edge` is only ever raised here, so one doubtful read marks the
    // whole pixel.
    auto read = [&](double a) {
        const V2 l = Turn(local, a);
        // Dividing by the scale makes scale 2 read half as far from the centre, which shows the
        // content twice as large. Subtracting offsetB moves the content towards positive offsets,
        // 0.25 being a quarter of a cell.
        const V2 gs{cell.centre[0] * cs[0] + l[0] / k.scale - k.offsetB.x * cs[0],
                    cell.centre[1] * cs[1] + l[1] / k.scale - k.offsetB.y * cs[1]};
        // Repeats the grid's turn and, on the next line, its move to return to the picture. With
        // no turn, scale 1 and no offsetB this ends at the pixel itself.
        const V2 q = Turn(gs, th);
        const double u = (q[0] + t[0]) / widthToHeight + 0.5, v = q[1] + t[1] + 0.5;
        // Within 0.01 pixel of the picture's border the read is inside or out by rounding.
        auto nearBorder = [](double t, int n) { return std::abs(t - std::round(t)) * n < 0.01; };
        if (nearBorder(u, in.w) || nearBorder(v, in.h)) edge = true;
        return ReadTiled(in, u, v, k.tile);
    };
    Rgba col = read(turn);
    if (k.bg > 0) {
        // Red is turned 0.2 radians further at full split and blue 0.2 less, while green keeps the
        // plain turn. Alpha is the largest of the three reads, so a channel that alone hits the
        // picture stays visible.
        const Rgba red = read(turn + 0.2 * k.bg), blue = read(turn - 0.2 * k.bg);
        col = {red[0], col[1], blue[2], std::max({col[3], red[3], blue[3]})};
    }
    return col;
}

// Sets every field of the look, since the schema's own defaults differ from it: its size 1 would
// make cells a thousandth of the height.
Image RenderLook(const Image& in, const Look& k, bool dots = false) {
    auto e = MakePoly();
    SetContext(*e, {in.w, in.h}, dots);
    SetInt(*e, "_EdgeShape", k.shape);
    SetInt(*e, "_Size", k.size);
    SetDouble(*e, "_Angle", k.angle);
    SetDouble(*e, "_Rotation", k.rotation);
    SetDouble(*e, "_Scale", k.scale);
    SetDouble(*e, "_Strength", k.strength);
    SetDouble(*e, "_Seed", k.seed);
    SetDouble(*e, "_BgColor", k.bg);
    SetVector(*e, "_Offset", k.offset);
    SetVector(*e, "_Offset_B", k.offsetB);
    SetVector(*e, "_Stretch", k.stretch);
    SetInt(*e, "_MotionTileMode", k.tile);
    return RenderRoot(*e, in);
}

void ExpectModel(const Image& in, const Image& out, const Look& k) {
    int compared = 0, worst = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            double border;
            bool edge;
            const Rgba want = Model(in, k, x, y, border, edge);
            // A read close to a picture or tile border is left out too, because rounding decides
            // which side it lands on.
            if (border < 0.05 || edge) continue;  // on a cell's border either cell is right
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[c] * 255)));
                // Reports the first bad value only. Once `worst` exceeds 2 the condition stays
                // false, and the final check gives the largest error.
                if (d > 2 && worst <= 2) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << d;
                worst = std::max(worst, d);
            }
            ++compared;
        }
    EXPECT_LE(worst, 2);
    // Guards against a comparison that skips nearly everything: on 32 x 32 more than 768 of the
    // 1024 pixels have to be compared.
    EXPECT_GT(compared, in.w * in.h * 3 / 4);
}

TEST(PolygonRotation, UnturnedCellsLeaveThePictureAsItIs) {
    for (int shape : {0, 1, 2}) {
        for (const Image& in : {Fixture32(), Fixture40x24()}) {
            Look k;
            k.shape = shape;
            // 4.16 pixels on a height of 32. With the turned and shifted grid the cell borders run
            // across pixels, yet without rotation or strength every read must return to its own
            // pixel. One level is allowed for rounding.
            k.size = 130;
            k.angle = 20;
            k.offset = {0.1f, 0.05f, 0, 0};
            EXPECT_LE(MaxDifference(RenderLook(in, k), in), 1) << "shape " << shape;
        }
    }
}

// 8-pixel squares on the 32 x 32 fixture (size 250 of a 32-pixel height), turned half way: every
// pixel shows its mirror through its square's centre.
TEST(PolygonRotation, SquaresTurnedHalfWayMirrorEachCell) {
    const Image in = Fixture32();
    Look k;
    k.rotation = 180;
    const Image want = MakeImage(32, 32, [&](int x, int y) -> std::array<int, 4> {
        // Reverses the order inside each block of eight: x = 10 lies in block 8..15 and reads 8 +
        // 7 - 2 = 13. A half turn takes pixel centres to pixel centres, so no blending between
        // pixels is expected.
        const int sx = (x / 8) * 8 + 7 - x % 8, sy = (y / 8) * 8 + 7 - y % 8;
        return {in.at(sx, sy, 0), in.at(sx, sy, 1), in.at(sx, sy, 2), in.at(sx, sy, 3)};
    });
    EXPECT_LE(MaxDifference(RenderLook(in, k), want), 1);
}

struct ModelCase {
    const char* name;
    Look look;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModelCase. Failures then show the name instead of raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

// The six doubles in a row are angle, rotation, scale, strength, seed and bg. Swapping two of them
// still compiles, so check the order when adding a case.
Look Make(int shape, int size, double angle, double rotation, double scale, double strength, double seed, double bg,
          orvik::Vector4 offset, orvik::Vector4 offsetB, orvik::Vector4 stretch, int tile) {
    Look k;
    k.shape = shape;
    k.size = size;
    k.angle = angle;
    k.rotation = rotation;
    k.scale = scale;
    k.strength = strength;
    k.seed = seed;
    k.bg = bg;
    k.offset = offset;
    k.offsetB = offsetB;
    k.stretch = stretch;
    k.tile = tile;
    return k;
}

// The names become test names and must be unique and made of letters, digits or underscores.
// Scales below 1 push reads outside the picture, which is what the three tile modes at the end of
// the list are tested with. In scaledAndMovedContent a cell is 0.45 by 0.3 of the height, so
// offsetB.x 0.25 moves the content by 0.1125.
const ModelCase kModelCases[] = {
    {"hexagonsHalfTurn", Make(1, 200, 0, 180, 1, 0, 0, 0, {}, {}, {1, 1, 0, 0}, 2)},
    {"trianglesQuarterTurn", Make(2, 300, 0, 90, 1, 0, 0, 0, {}, {}, {1, 1, 0, 0}, 2)},
    {"turnedShiftedGrid", Make(0, 270, 30, 45, 1, 0, 0, 0, {0.1f, -0.05f, 0, 0}, {}, {1, 1, 0, 0}, 2)},
    {"randomTurnPerCell", Make(0, 200, 0, 0, 1, 1, 2, 0, {}, {}, {1, 1, 0, 0}, 2)},
    {"randomHexagons", Make(1, 180, 10, 30, 1, 0.5, 7, 0, {}, {}, {1, 1, 0, 0}, 1)},
    {"scaledAndMovedContent", Make(0, 300, 0, 20, 2, 0, 0, 0, {}, {0.25f, -0.1f, 0, 0}, {1.5f, 1, 0, 0}, 0)},
    {"tiledReadsOutside", Make(0, 330, 15, 180, 0.7, 0, 0, 0, {0.03f, 0, 0, 0}, {}, {1, 1, 0, 0}, 1)},
    {"mirroredReadsOutside", Make(2, 400, 0, 150, 0.8, 0, 0, 0, {}, {}, {1, 1, 0, 0}, 2)},
    {"transparentReadsOutside", Make(1, 330, 0, 120, 0.8, 0, 0, 0, {}, {}, {1, 1, 0, 0}, 0)},
    {"channelsSplit", Make(0, 300, 0, 30, 1, 0, 0, 1, {}, {}, {1, 1, 0, 0}, 2)},
};

class PolygonRotationPixels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PolygonRotationPixels, MatchTheCellModelOnBothFixtures) {
    const Look& k = GetParam().look;
    for (const Image& in : {Fixture32(), Fixture40x24()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        const Image out = RenderLook(in, k);
        // The case has to change the picture visibly; otherwise an effect that does nothing could
        // agree with the model.
        EXPECT_GT(MaxDifference(out, in), 20);
        ExpectModel(in, out, k);
    }
}

INSTANTIATE_TEST_SUITE_P(PolygonRotation, PolygonRotationPixels, ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// The handle sits at the grid's origin: "_Offset" (-0.25, 0) of a 32-pixel height puts it 8 pixels
// right of the centre.
TEST(PolygonRotation, HandleMarksTheGridOriginWhenTheContextShowsHandles) {
    // In a picture of one colour, turning cells changes nothing, so any difference comes from the
    // handle. Green is checked because it is 40 in the picture and 255 in the handle.
    const Image in = Flat(32, 32, {200, 40, 40, 255});
    Look k;
    k.offset = {-0.25f, 0, 0, 0};  // the grid moves by minus the offset's x along its x axis
    const Image shown = RenderLook(in, k, true);
    const Image hidden = RenderLook(in, k, false);
    // 0.25 x 32 = 8 pixels right of 16. The next check makes sure the handle left the centre, and
    // the last one that it disappears when the context hides it.
    EXPECT_EQ(shown.at(24, 16, 1), 255);
    EXPECT_EQ(shown.at(16, 16, 1), 40);
    EXPECT_EQ(hidden.at(24, 16, 1), 40);
}

}  // namespace
}  // namespace polygon_rotation_test
