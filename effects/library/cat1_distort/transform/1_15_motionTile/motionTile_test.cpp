// The motion tiles 1_15_0, 1_15_1 and 1_15_3: schemas, the key 1_15_2 that does not exist, pass 0
// against a CPU motion tile of a fixture (modes, phase, direction, clip range, tile size, the
// turn and scale of the tiles), and 1_15_3 as a layer-transform generator, also on the landed
// transform-effect layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/import/IMdMotionTileEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETEffect_1_15_3_motionTile.h"
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETMotionTileSchema.h"
#include "effects/library/cat1_distort/testing/TransformSptrTestSupport.h"

namespace motion_tile_test {
namespace {

using namespace efftest;
using namespace transformgen;
using ET::ETParamType;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<KeySpec> MotionTileSpecs() {
    const std::vector<ParamSpec> tileRows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
        {"_MotionTileMode", ETParamType::Int, "0", "动态拼贴模式 0不拼贴 1平铺 2镜像 3截断", Style::List, 0, 0,
         {{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}, {"截断", "3"}}},
        {"_MotionTileOffsetDirection", ETParamType::Int, "0", "偏移方向", Style::List, 0, 0, {{"水平", "0"}, {"垂直", "1"}}},
        {"_MotionTileOffset", ETParamType::Double, "0", "偏移", Style::Slider, 0, 360},
    };
    const std::vector<ParamSpec> clipRows = {
        {"_MotionTileClipRangeCenter", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "裁剪中心点"},
        {"_MotionTileClipRange", ETParamType::Vector4, "(1, 1, 0, 0)", "裁剪位置"},
    };
    auto join = [](std::vector<ParamSpec> a, const std::vector<ParamSpec>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {"1_15_0", &ET::ETEffect_1_15_0_motionTile::GetEffectDescription, "<1_15_0>[动态拼贴]", 20220129, tileRows},
        {"1_15_1", &ET::ETEffect_1_15_1_motionTile::GetEffectDescription, "<1_15_1>[动态拼贴 1.5.0以后启用]", 20221118,
         join(tileRows, clipRows)},
        {"1_15_3", &ET::ETEffect_1_15_3_motionTile::GetEffectDescription,
         "<1_15_3>[动态拼贴3.0  动态拼贴3.0版本后启用]", 20230203,
         join(join(tileRows, {{"_MotionTileSize", ETParamType::Double, "1", "大小"},
                              {"_MotionTileScale", ETParamType::Double, "1", "缩放"},
                              {"_MotionTileRotation", ETParamType::Double, "0", "旋转"}}),
              clipRows)},
    };
}

class MotionTileKeys : public ::testing::TestWithParam<KeySpec> {};

TEST_P(MotionTileKeys, SchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(MotionTile, MotionTileKeys, ::testing::ValuesIn(MotionTileSpecs()), KeySpecName);

TEST(MotionTile, TheKey1152CannotBeCreated) {
    try {
        (void)ET::ETEffectFactory::GetEffect("1_15_2");
        ADD_FAILURE() << "1_15_2 was created";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没得这种效果 key=1_15_2");
    }
}

TEST(MotionTile, EveryVersionIsAMotionTileAndOnly1153AGenerator) {
    for (const auto& [key, generator] : std::vector<std::pair<std::string, bool>>{
             {"1_15_0", false}, {"1_15_1", false}, {"1_15_3", true}}) {
        auto effect = MakeLoaded(key);
        EXPECT_NE(dynamic_cast<Modrel::IMdMotionTileEffect*>(effect.get()), nullptr) << key;
        EXPECT_EQ(dynamic_cast<Modrel::IMdSptrEffect*>(effect.get()) != nullptr, generator) << key;
    }
}

// ---- pass 0 against a CPU motion tile ------------------------------------------------------------

// 16 x 8, every pixel its own colour and alpha.
Image Fixture() {
    return MakeImage(16, 8, [](int x, int y) -> std::array<int, 4> {
        return {10 + x * 15, 10 + y * 30, (x * 7 + y * 13) * 3 % 256, 255 - x * 4 - y * 2};
    });
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
bool Odd(int i) { return (i % 2) != 0; }

struct TileCase {
    const char* name;
    int mode;
    int direction;
    double offsetDegrees;
    double cx, cy;  // clip centre, fractions from the top-left corner, y down
    double kx, ky;  // clip range, fractions of the picture
};

// The motion tile in whole pixels: the kept window (x0, y0, w, h; rows bottom-up) is the tile in
// its own place; its repetitions by mode, odd rows (direction 0) moved right by offset / 360 of a
// tile width in what they show, odd columns (direction 1) likewise in y; clamp repeats the
// window's edge pixels; mode 0 the window alone. Outside the picture: transparent.
Image CpuMotionTile(const Image& in, const TileCase& c) {
    const int w = static_cast<int>(c.kx * in.w), h = static_cast<int>(c.ky * in.h);
    const int x0 = static_cast<int>(c.cx * in.w) - w / 2, y0 = static_cast<int>((1.0 - c.cy) * in.h) - h / 2;
    const int shiftX = static_cast<int>(c.offsetDegrees / 360.0 * w), shiftY = static_cast<int>(c.offsetDegrees / 360.0 * h);
    return MakeImage(in.w, in.h, [&](int X, int Y) -> std::array<int, 4> {
        int dx = X - x0, dy = Y - y0, rx, ry;
        if (c.mode == 0) {
            if (dx < 0 || dx >= w || dy < 0 || dy >= h) return {0, 0, 0, 0};
            rx = dx, ry = dy;
        } else {
            int row, col;
            if (c.direction == 0) {
                row = FloorDiv(dy, h);
                if (Odd(row)) dx += shiftX;
                col = FloorDiv(dx, w);
            } else {
                col = FloorDiv(dx, w);
                if (Odd(col)) dy += shiftY;
                row = FloorDiv(dy, h);
            }
            if (c.mode == 3) {
                rx = std::clamp(dx, 0, w - 1), ry = std::clamp(dy, 0, h - 1);
            } else {
                rx = dx - col * w, ry = dy - row * h;
                if (c.mode == 2 && Odd(col)) rx = w - 1 - rx;
                if (c.mode == 2 && Odd(row)) ry = h - 1 - ry;
            }
        }
        const int sx = x0 + rx, sy = y0 + ry;
        if (sx < 0 || sx >= in.w || sy < 0 || sy >= in.h) return {0, 0, 0, 0};
        return {in.at(sx, sy, 0), in.at(sx, sy, 1), in.at(sx, sy, 2), in.at(sx, sy, 3)};
    });
}

void SetTile(ET::ETEffect& e, const TileCase& c, bool withClip) {
    SetInt(e, "_MotionTileMode", c.mode);
    SetInt(e, "_MotionTileOffsetDirection", c.direction);
    SetDouble(e, "_MotionTileOffset", c.offsetDegrees);
    if (!withClip) return;
    e.UpdateEffectParameterAsync(Param("_MotionTileClipRangeCenter", ETParamType::Vector4,
                                       orvik::Vector4(static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0)));
    e.UpdateEffectParameterAsync(Param("_MotionTileClipRange", ETParamType::Vector4,
                                       orvik::Vector4(static_cast<float>(c.kx), static_cast<float>(c.ky), 0, 0)));
}

const std::vector<TileCase>& ClipCases() {
    static const std::vector<TileCase> cases = {
        // The middle half of the picture (8 x 4 pixels at (4, 2)) mirrored around it.
        {"mirror", 2, 0, 0, 0.5, 0.5, 0.5, 0.5},
        // 4 x 4 pixels at (4, 4): the clip centre is given with y down, so the window is in the top half.
        {"mirrorOffCentre", 2, 0, 0, 0.375, 0.25, 0.25, 0.5},
        {"mirrorRowsHalfShifted", 2, 0, 180, 0.375, 0.25, 0.25, 0.5},
        {"tileRowsQuarterShifted", 1, 0, 90, 0.375, 0.25, 0.25, 0.5},
        {"tileColumnsHalfShifted", 1, 1, 180, 0.375, 0.25, 0.25, 0.5},
        {"tileMirrorColumnsQuarterShifted", 2, 1, 90, 0.5, 0.5, 0.5, 0.5},
        {"clamp", 3, 0, 0, 0.375, 0.25, 0.25, 0.5},
        {"clampRowsQuarterShifted", 3, 0, 90, 0.375, 0.25, 0.25, 0.5},
        {"alone", 0, 0, 90, 0.375, 0.25, 0.25, 0.5},
        // A window reaching beyond the right edge: its part outside reads transparent.
        {"tileBeyondTheEdge", 1, 0, 0, 0.875, 0.5, 0.5, 0.5},
        // The whole picture is the tile: every mode shows it unchanged.
        {"fullTile", 1, 0, 90, 0.5, 0.5, 1, 1},
        {"fullMirror", 2, 1, 180, 0.5, 0.5, 1, 1},
        {"fullClamp", 3, 0, 45, 0.5, 0.5, 1, 1},
    };
    return cases;
}

TEST(MotionTile, Key1151DrawsTheClippedTileLikeACpuMotionTile) {
    const Image in = Fixture();
    for (const TileCase& c : ClipCases()) {
        SCOPED_TRACE(c.name);
        auto effect = MakeLoaded("1_15_1");
        SetTile(*effect, c, true);
        EXPECT_LE(MaxDifference(RenderRoot(*effect, in), CpuMotionTile(in, c)), 1);
    }
}

TEST(MotionTile, Key1153AtTileSize1DrawsAs1151) {
    const Image in = Fixture();
    for (const TileCase& c : ClipCases()) {
        SCOPED_TRACE(c.name);
        auto effect = MakeLoaded("1_15_3");
        SetTile(*effect, c, true);
        EXPECT_LE(MaxDifference(RenderRoot(*effect, in), CpuMotionTile(in, c)), 1);
    }
}

TEST(MotionTile, Key1150ShowsTheWholePictureAsItsTileInEveryMode) {
    const Image in = Fixture();
    for (const TileCase& c : std::vector<TileCase>{{"alone", 0, 0, 0, 0.5, 0.5, 1, 1},
                                                   {"tile", 1, 0, 90, 0.5, 0.5, 1, 1},
                                                   {"mirror", 2, 1, 180, 0.5, 0.5, 1, 1},
                                                   {"clamp", 3, 0, 270, 0.5, 0.5, 1, 1}}) {
        SCOPED_TRACE(c.name);
        auto effect = MakeLoaded("1_15_0");
        SetTile(*effect, c, false);
        EXPECT_LE(MaxDifference(RenderRoot(*effect, in), in), 1);
    }
}

TEST(MotionTile, Key1153TileSizeHalfRepeatsThePictureAtHalfSize) {
    // The whole picture as an 8 x 4 tile about the centre, at (4, 2). Output pixel X shows the
    // tile at s = (X + 0.5 - 4) / 8, i.e. the picture at 16 frac(s) = (2X - 7) mod 16: an odd
    // number, the border of texels c - 1 and c, read as their mean; rows alike with (2Y - 3) mod 8.
    const Image in = Fixture();
    auto mean = [&](int X, int Y) -> std::array<int, 4> {
        const int cx = ((2 * X - 7) % 16 + 16) % 16, cy = ((2 * Y - 3) % 8 + 8) % 8;
        std::array<int, 4> m{};
        for (int c = 0; c < 4; ++c)
            m[c] = static_cast<int>(std::lround(
                (in.at(cx - 1, cy - 1, c) + in.at(cx, cy - 1, c) + in.at(cx - 1, cy, c) + in.at(cx, cy, c)) / 4.0));
        return m;
    };
    struct Case {
        int mode;
        Image want;
    };
    const std::vector<Case> cases = {
        {1, MakeImage(16, 8, mean)},
        {0, MakeImage(16, 8, [&](int X, int Y) -> std::array<int, 4> {
             return X >= 4 && X < 12 && Y >= 2 && Y < 6 ? mean(X, Y) : std::array<int, 4>{0, 0, 0, 0};
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto effect = MakeLoaded("1_15_3");
        SetInt(*effect, "_MotionTileMode", c.mode);
        SetDouble(*effect, "_MotionTileSize", 0.5);
        EXPECT_LE(MaxDifference(RenderRoot(*effect, in), c.want), 2);
    }
}

TEST(MotionTile, Key1153TurnsAndScalesEveryTileAboutItsCentre) {
    // A 32 x 32 picture of four coloured quadrants about its centre C = (16, 16), as a tile of size
    // 0.5 (16 x 16 pixels at cell [8, 24]^2, cells 16 pixels apart), each tile scaled by 2 and
    // turned by 30 degrees counter-clockwise (y up) about its centre. A point at `local` from its
    // tile's centre (mirrored in the odd cells of mode 2) therefore shows the picture at
    // C + R(-30) local: the scale 2 undoes the size 0.5. Mode 0 draws the single tile, transparent
    // where that point leaves the picture; modes 1 and 2 keep every tile inside its own cell.
    const std::array<std::array<int, 4>, 4> quadrant = {
        {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {220, 220, 40, 255}}};
    const Image in = MakeImage(32, 32, [&](int x, int y) { return quadrant[(x >= 16 ? 1 : 0) + (y >= 16 ? 2 : 0)]; });
    const double kPi = 3.14159265358979323846, a = 30.0 * kPi / 180.0, ca = std::cos(a), sa = std::sin(a);
    const double margin = 1.2;  // pixels closer than this to an edge of the picture blend texels
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        auto effect = MakeLoaded("1_15_3");
        SetInt(*effect, "_MotionTileMode", mode);
        SetDouble(*effect, "_MotionTileSize", 0.5);
        SetDouble(*effect, "_MotionTileScale", 2.0);
        SetDouble(*effect, "_MotionTileRotation", 30.0);
        const Image out = RenderRoot(*effect, in);
        int checked = 0, clear = 0;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                const double px = X + 0.5, py = Y + 0.5;
                double cellX = 0, cellY = 0;
                if (mode != 0) {
                    cellX = std::floor((px - 8.0) / 16.0), cellY = std::floor((py - 8.0) / 16.0);
                    const double ex = px - 8.0 - 16.0 * cellX, ey = py - 8.0 - 16.0 * cellY;
                    if (std::min({ex, ey, 16.0 - ex, 16.0 - ey}) < margin) continue;  // a cell edge
                }
                double lx = px - (16.0 + 16.0 * cellX), ly = py - (16.0 + 16.0 * cellY);
                if (mode == 2 && Odd(static_cast<int>(cellX))) lx = -lx;
                if (mode == 2 && Odd(static_cast<int>(cellY))) ly = -ly;
                const double sx = 16.0 + ca * lx + sa * ly, sy = 16.0 - sa * lx + ca * ly;
                const double edge = std::min({std::abs(sx - 16.0), std::abs(sy - 16.0), sx, sy, 32.0 - sx, 32.0 - sy});
                if (std::abs(edge) < margin) continue;
                std::array<int, 4> want{0, 0, 0, 0};
                if (sx > 0 && sx < 32 && sy > 0 && sy < 32) want = quadrant[(sx >= 16 ? 1 : 0) + (sy >= 16 ? 2 : 0)];
                else ++clear;
                ++checked;
                for (int c = 0; c < 4; ++c) ASSERT_NEAR(out.at(X, Y, c), want[c], 2) << X << "," << Y << " channel " << c;
            }
        EXPECT_GT(checked, 400);
        EXPECT_EQ(clear > 0, mode == 0);  // only the lone tile leaves the corners of the output empty
    }
}

TEST(MotionTile, AnEmptyTileDrawsNothing) {
    const Image in = Fixture();
    const Image clear = Flat(16, 8, {0, 0, 0, 0});
    struct Case {
        const char* key;
        double size;
        orvik::Vector4 range;
    };
    for (const Case& c : std::vector<Case>{{"1_15_3", 0.0, {1, 1, 0, 0}},
                                           {"1_15_3", -1.0, {1, 1, 0, 0}},
                                           {"1_15_1", 1.0, {0, 0.5f, 0, 0}},
                                           {"1_15_3", 1.0, {0.5f, 0, 0, 0}}}) {
        SCOPED_TRACE(std::string(c.key) + " size " + std::to_string(c.size));
        auto effect = MakeLoaded(c.key);
        SetInt(*effect, "_MotionTileMode", 1);
        if (std::string(c.key) == "1_15_3") SetDouble(*effect, "_MotionTileSize", c.size);
        effect->UpdateEffectParameterAsync(Param("_MotionTileClipRange", ETParamType::Vector4, c.range));
        EXPECT_EQ(MaxDifference(RenderRoot(*effect, in), clear), 0);
    }
}

// ---- 1_15_3 as a layer-transform generator ------------------------------------------------------------

TEST(MotionTile, Key1153ScalesByTheTileSizeOfTheFrame) {
    Generator g("1_15_3");
    g.Double("_MotionTileSize", 0.5);
    g.Double("_MotionTileScale", 3);  // values of the motion-tile layer, not of the scale answered
    g.Double("_MotionTileRotation", 45);
    g.Reload(2);
    ExpectRecord(g.Get("_Scale", 2), 0.5, 0.5, 1, 1);
    EXPECT_EQ(g.Get("_Position", 2), nullptr);
    EXPECT_EQ(g.Get("_Rotation", 2), nullptr);
    EXPECT_EQ(g.Get("_scale", 2), nullptr);

    const Record kept = g.Get("_Scale", 2);
    g.Double("_MotionTileSize", 4);
    g.Reload(3);
    g.Reload(2);
    EXPECT_EQ(g.Get("_Scale", 2), kept);  // the same record, written again
    ExpectRecord(kept, 4, 4, 1, 1);
    ExpectRecord(g.Get("_Scale", 3), 4, 4, 1, 1);

    try {
        (void)g.Get("_Scale", 9);
        ADD_FAILURE() << "frame 9 was never reloaded";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("<1_15_3>"), std::string::npos) << what;
        EXPECT_NE(what.find("_Scale"), std::string::npos) << what;
        EXPECT_NE(what.find("9"), std::string::npos) << what;
    }
    EXPECT_THROW((void)g.Get("_Scale", 9), std::out_of_range);  // the failed lookup inserted nothing
}

class MotionTileOnTheLayer : public SptrLayerTest {};

TEST_F(MotionTileOnTheLayer, Key1153ScalesItsHostOnEveryFrameOfTwoSecondsAt30Fps) {
    const orvik::Vector2 project(400, 300);
    auto layer = MakeLayer({{"1_15_3", "m", DoubleJson("_MotionTileSize", 0.5) + ", " + DoubleJson("_MotionTileScale", 2)}},
                           FrameParameters(project, 0.0));
    for (std::int32_t n = 0; n <= 60; ++n) {
        SCOPED_TRACE(n);
        layer->currentFrameParameters(FrameParameters(project, n / 30.0));
        const Layer::TRSDelta d = DeltaOn(*layer, {5, 6, 7}, {1, 2, 3}, {2, 4, 6});
        ExpectVector(d.position, {5, 6, 7});
        ExpectVector(d.rotation, {1, 2, 3});
        ExpectVector(d.scale, {1, 2, 6});
    }
    Modrel::IMdSptrEffect* generator = InstanceOf(*layer, "m");
    ASSERT_NE(generator, nullptr);
    for (std::int32_t n = 0; n <= 60; ++n) EXPECT_NE(generator->GetSptr("_Scale", n), nullptr) << n;
}

}  // namespace
}  // namespace motion_tile_test
