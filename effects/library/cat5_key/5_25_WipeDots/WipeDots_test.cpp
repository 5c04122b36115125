// Dot-array wipe 5_25_0: schema, the values turned into the shader's forms, the grid from the
// reference size, the wave's position and the random offset integrated with the current frame,
// the failures, and the array against a CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_25_WipeDots/ETEffect_5_25_0_WipeDots.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/FrameSpeedTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace wipe_dots_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr const char* kShader = "ETEffect_5_25_0_WipeDots";

ParamSpec List(const char* key, const char* value, const char* label,
               std::vector<std::pair<std::string, std::string>> items) {
    ParamSpec p{key, ETParamType::Int, value, label, Style::List};
    p.items = std::move(items);
    return p;
}

TEST(WipeDots, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{
        "5_25_0",
        &ET::ETEffect_5_25_0_WipeDots::GetEffectDescription,
        "<5_25_0>[阵列]",
        20231107,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
         {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
         {"_BackgroundColor", ETParamType::Color, "RGBA(0, 0, 1, 1)", "填充颜色"},
         List("_Type", "2", "类型",
              {{"圆形", "0"}, {"三角形", "1"}, {"正方形", "2"}, {"五边形", "3"}, {"六边形", "4"}, {"心型", "5"}}),
         DoubleSlider("_Size", "0.5", "大小", 0, 1),
         DoubleSlider("_Angle", "0", "角度", -3600, 3600),
         DoubleSlider("_Phase", "0", "相位", -1, 1),
         DoubleSlider("_Feather", "0.2", "羽化", 0, 1),
         {"_Reverse", ETParamType::Int, "0", "反转"},
         List("_BlendMode", "0", "混合模式", {{"正常", "0"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}, {"相加", "20"}}),
         DoubleSlider("_Stretch1", "0.05", "大小", 0, 1),
         DoubleSlider("_Angle1", "0", "角度", -3600, 3600),
         {"_Position1", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
         DoubleSlider("_Opacity1", "1", "不透明度", 0, 1),
         List("_Mode", "0", "类型", {{"径向", "0"}, {"梯度", "1"}}),
         List("_Style", "0", "运动样式", {{"正弦", "0"}, {"线性递增", "1"}, {"线性递减", "2"}, {"三角", "3"}}),
         DoubleSlider("_Intensity", "1", "程度", 0, 1),
         DoubleSlider("_Smooth", "0.05", "渐变", 0.05, 0.5),
         DoubleSlider("_Length", "1", "周期大小", 0.01, 1),
         DoubleSlider("_Speed", "1", "速度", -10, 10),
         DoubleSlider("_Offset", "0", "初始值", 0, 1),
         {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},  // no value from the text
         DoubleSlider("_RandomSize", "0", "大小", 0, 1),
         DoubleSlider("_RandomAngle", "0", "角度", 0, 1),
         DoubleSlider("_RandomColor", "0", "颜色", 0, 1),
         DoubleSlider("_RandomSpread", "0", "速度", 0, 1),
         DoubleSlider("_RandomOffset", "0", "初始值", 0, 1)}});
}

// Frame `frame` of a clip of `total` frames at 30 fps with constant "_Speed" and "_RandomSpread".
void SetClip(ET::ETEffect& e, std::int64_t frame, double speed = 1, double spread = 0, std::int64_t total = 40) {
    // The speeds go in twice: as key frames for the whole clip, from which the displacement tables
    // are summed, and below as the current parameter values. Both must describe the same constant,
    // or the sign and the integral behind "_Offset" could disagree.
    cat5test::SetClipFrame(e, 30, frame, total,
                           {{"_Speed", ConstantKeyFrames(speed, total)}, {"_RandomSpread", ConstantKeyFrames(spread, total)}});
    SetDouble(e, "_Speed", speed);
    SetDouble(e, "_RandomSpread", spread);
}

// The host layer hands the noise picture in; a transparent black one gives every cell rnd = 0.
std::shared_ptr<ET::ETEffect_5_25_0_WipeDots> MakeDots() {
    auto e = MakeLoadedAs<ET::ETEffect_5_25_0_WipeDots>("5_25_0");
    // Key frames must be in place before a draw, because a frame without a speed makes DoBlit
    // fail. At frame 0 with the default speed 1 the wave has already moved by 1 / 30.
    SetClip(*e, 0);
    SetTexture(*e, "_InputTexNoise", MakeTexture(Flat(4, 4, {0, 0, 0, 0})));
    return e;
}

TEST(WipeDots, RendersBothFixturesInOnePass) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeDots();
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_GT(MaxDifference(out, fixture), 20);
    }
}

TEST(WipeDots, AnglesAndPeriodReachTheMaterialInTheShadersForms) {
    struct Case {
        const char* key;
        double value, stored;
    };
    // The turn is the remainder of v / 360 divided by -360: 450 leaves 90 and so -0.25, and 720.5
    // leaves 0.5. The period is inverted, 0.01 giving 100, and "_Size" stands for the keys that
    // pass through unchanged.
    const Case cases[] = {{"_Angle", 90, -0.25},  {"_Angle", -90, 0.25},  {"_Angle", 450, -0.25},
                          {"_Angle", 720.5, 0.5 / -360}, {"_Length", 1, 1}, {"_Length", 0.5, 2},
                          {"_Length", 0.25, 4}, {"_Length", 0.01, 100}, {"_Size", 0.3, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeDots();
        const int id = F::GetShaderPropertyID(c.key);
        e->SetupDoubleValue(c.key, id, c.value);
        EXPECT_NEAR(e->GetMatFloat(id), c.stored, 1e-5);
    }
    // A whole turn is -0.
    auto e = MakeDots();
    e->SetupDoubleValue(F::S_Angle, F::P_Angle, 360);
    EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
    // Minus zero passes the comparison above, so the sign bit is checked separately: fmod(360,
    // 360) is +0, and dividing it by -360 gives -0.
    EXPECT_TRUE(std::signbit(e->GetMatFloat(F::P_Angle)));
    // Through the parameter application, as the host sets it.
    SetDouble(*e, "_Angle", 90);
    SetDouble(*e, "_Length", 0.25);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    EXPECT_NEAR(rec[0].Float("_Angle"), -0.25, 1e-6);
    EXPECT_NEAR(rec[0].Float("_Length"), 4, 1e-5);
}

TEST(WipeDots, LengthNotAboveZeroFailsAndStoresNothing) {
    for (double bad : {0.0, -0.5}) {
        SCOPED_TRACE(bad);
        auto e = MakeDots();
        e->SetupDoubleValue(F::S_Length, F::P_Length, 0.5);
        try {
            e->SetupDoubleValue(F::S_Length, F::P_Length, bad);
            ADD_FAILURE() << "no assertion";
        } catch (const ET::ETAssertError& ex) {
            const std::string text = ex.what(), tail = "必须大于0";
            // The sizes are compared first because they are unsigned: with a message shorter than
            // the tail the difference would wrap round, and substr would throw instead of
            // reporting a mismatch.
            ASSERT_GE(text.size(), tail.size());
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        }
        // Still the 1 / 0.5 = 2 of the valid call before it: the check has to run ahead of the
        // store, or the inverse of 0 would reach the material.
        EXPECT_NEAR(e->GetMatFloat(F::P_Length), 2, 1e-6);
    }
}

// "_Angle1" becomes "_Rotation1" = (cos t, sin(-t), -t, angle), t the angle in radians; the angle
// itself is not stored.
TEST(WipeDots, GridAngleBecomesTheRotation) {
    struct Case {
        double angle;
        std::array<double, 4> rotation;
    };
    const double pi = 3.14159265358979;
    // The first three components come from the angle reduced to one turn, while the fourth keeps
    // the given degrees: 405 leaves 45, so cos is √0.5, sin(-t) is -√0.5 and -t is -π / 4, beside
    // an unreduced 405.
    const Case cases[] = {{90, {0, -1, -pi / 2, 90}}, {180, {-1, 0, -pi, 180}}, {405, {std::sqrt(0.5), -std::sqrt(0.5), -pi / 4, 405}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto e = MakeDots();
        e->SetupDoubleValue(F::S_Angle1, F::P_Angle1, c.angle);
        const orvik::Vector4 r = e->GetMatVector(F::P_Rotation1);
        EXPECT_NEAR(r.x, c.rotation[0], 1e-5);
        EXPECT_NEAR(r.y, c.rotation[1], 1e-5);
        EXPECT_NEAR(r.z, c.rotation[2], 1e-5);
        EXPECT_NEAR(r.w, c.rotation[3], 1e-5);
        EXPECT_EQ(e->GetMatFloat(F::P_Angle1), 0.0f);
    }
}

// n = 1 / (3 / 480 + "_Stretch1") cells across, n h / w down, of the output when it has fewer
// pixels than the input, else of the input.
TEST(WipeDots, GridFromTheReferenceSize) {
    struct Case {
        const char* name;
        int iw, ih, ow, oh;
        double stretch;
        double nx, ny;
    };
    // With stretch 0.05, n = 1 / (0.00625 + 0.05) = 17.7778, and 1080 / 1920 of it is 10. The 1080
    // x 1080 output has fewer pixels than the input, so its ratio of 1 applies. The 80 x 80 output
    // has 6400 against 2048, so the input's ratio gives 17.7778 / 2 = 8.8889. With stretch 0 the
    // constant term keeps n finite: 1 / 0.00625 = 160.
    const Case cases[] = {{"1920 x 1080 into its size", 1920, 1080, 1920, 1080, 0.05, 17.7778, 10},
                          {"into a smaller square output", 1920, 1080, 1080, 1080, 0.05, 17.7778, 17.7778},
                          {"upright", 1080, 1920, 1080, 1920, 0.05, 17.7778, 31.6049},
                          {"into a larger output", 64, 32, 80, 80, 0.05, 17.7778, 8.8889},
                          {"no stretch", 64, 32, 64, 32, 0, 160, 80},
                          {"stretch 0.25", 64, 32, 32, 32, 0.25, 1 / 0.25625, 1 / 0.25625}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeDots();
        SetDouble(*e, "_Stretch1", c.stretch);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.iw, c.ih, {50, 50, 50, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(c.ow, c.oh));
        const orvik::Vector4 t = rec.DrawsOf(kShader).at(0).Vector("_TileSize");
        EXPECT_NEAR(t.x, c.nx, 1e-3);
        EXPECT_NEAR(t.y, c.ny, 1e-3);
        EXPECT_EQ(t.z, 0.0f);
        EXPECT_EQ(t.w, 0.0f);
    }
}

// "_Offset" = sign x (offset + sign x the speeds of frames 0 … n / 30), sign 1 only for a speed
// above 0; "_RandomOffset" = its value + the spreads of frames 0 … n / 30. A frame past the clip
// reads its last frame.
TEST(WipeDots, WavePositionAndRandomOffsetIntegrateThroughTheCurrentFrame) {
    struct Case {
        std::int64_t frame;
        double speed, offset, spread, randomOffset;
        double wantOffset, wantRandom;
    };
    // Frame 0 already counts one step, 1 / 30, and frame 29 counts 30, a whole unit. At speed -1,
    // frame 4 sums to -5 / 30; with sign -1 that becomes -(0.5 + 5 / 30). Speed 0 also takes the
    // sign -1, so an offset of 0.5 arrives as -0.5. Frame 60 lies past the 40 frames and reads the
    // sum at frame 39, 40 / 30.
    const Case cases[] = {{0, 1, 0.5, 0, 0.3, 0.5 + 1.0 / 30, 0.3},
                          {9, 1, 0.5, 0, 0, 0.5 + 10.0 / 30, 0},
                          {29, 1, 0.5, 0, 0.3, 1.5, 0.3},
                          {4, -1, 0.5, 0, 0, -0.5 - 5.0 / 30, 0},
                          {7, 0, 0.5, 0, 0, -0.5, 0},
                          {2, 2, 0, 0.5, 0.25, 6.0 / 30, 0.25 + 1.5 / 30},
                          {60, 1, 0.25, 1, 0, 0.25 + 40.0 / 30, 40.0 / 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " speed " + std::to_string(c.speed));
        auto e = MakeDots();
        SetClip(*e, c.frame, c.speed, c.spread);
        SetDouble(*e, "_Offset", c.offset);
        SetDouble(*e, "_RandomOffset", c.randomOffset);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        EXPECT_NEAR(rec[0].Float("_Offset"), c.wantOffset, 1e-5);
        EXPECT_NEAR(rec[0].Float("_RandomOffset"), c.wantRandom, 1e-5);
    }
}

TEST(WipeDots, ChangedKeyframesRebuildEachTable) {
    auto e = MakeDots();
    // The test keeps its own handles to both sets of key frames, so that the later writes through
    // them change what the effect fetches.
    auto speeds = ConstantKeyFrames(1, 10), spreads = ConstantKeyFrames(0.5, 10);
    cat5test::SetClipFrame(*e, 30, 4, 10, {{"_Speed", speeds}, {"_RandomSpread", spreads}});
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 5.0 / 30, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacementRandom(4), 2.5 / 30, 1e-12);
    (*speeds)[0] = 3;
    // Only frame 0 changed, yet the sum at frame 4 does too: 3 + 4 x 1 = 7. A cache keyed on the
    // frame alone would still answer 5 / 30.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 7.0 / 30, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacementRandom(4), 2.5 / 30, 1e-12);
    (*spreads)[4] = 1.5;
    EXPECT_NEAR(e->ComputeOneFrameDisplacementRandom(4), 3.5 / 30, 1e-12);
    EXPECT_EQ(e->speedTable.Speeds().at(0), 3);
    EXPECT_EQ(e->speedTableRandom.Speeds().at(4), 1.5);
    // One entry for each of the ten frames after the rebuild too, because the table is emptied
    // before it is filled again.
    EXPECT_EQ(e->speedTable.Displacements().size(), 10u);
}

TEST(WipeDots, MissingSpeedFailsTheDrawNamingTheKey) {
    for (const char* key : {"_Speed", "_RandomSpread"}) {
        SCOPED_TRACE(key);
        auto e = MakeDots();
        cat5test::ClipKeyFrames keys = {{"_Speed", ConstantKeyFrames(1, 10)}, {"_RandomSpread", ConstantKeyFrames(0, 10)}};
        // The key under test gets frames 0 to 6 in a clip of ten, which makes frame 7 the first
        // one missing. The draw is at frame 2, so the failure also shows that speeds are fetched
        // for the whole clip and not just up to the current frame.
        keys[key] = ConstantKeyFrames(1, 7);
        cat5test::SetClipFrame(*e, 30, 2, 10, keys);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        try {
            AwaitRender(e->Render(nullptr, MakeTarget(16, 16)));
            ADD_FAILURE() << "the draw did not fail";
        } catch (const std::out_of_range& ex) {
            const std::string text = ex.what();
            EXPECT_NE(text.find(key), std::string::npos) << text;
            EXPECT_NE(text.find("frame=7"), std::string::npos) << text;
        }
    }
}

// ---- pixels -------------------------------------------------------------------------------------

struct Look {
    // The looks below fill these fields by position, so a new field or another order has to be
    // carried into each row. In the model "angle" turns the shape inside its cell and "angle1" the
    // direction of the gradient.
    const char* name;
    int type, mode, style, reverse, blend;
    double size, feather, intensity, angle, angle1, length, offset, phase, smooth, opacity;
    std::array<double, 4> colour, background;
};

double SmoothStep(double e0, double e1, double x) {
    // e0 and e1 must differ, or this divides by 0. The callers see to it: the wave's band is 2 x
    // smooth wide, with smooth at least 0.05 in the looks, and the feather's band is used only for
    // a feather above 0.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// Rounds down instead of towards 0, so a negative phase still lands in [0, 1): -0.25 gives 0.75.
// The wave needs this because subtracting the offset can take it below 0.
double Fract(double v) { return v - std::floor(v); }

// Distance measure of a regular polygon whose sides lie 1 from the centre. It finds the side whose
// direction is nearest to the point's and projects the point onto it. For three sides, (0, -1)
// gives a = 2π, exactly three sectors, and so 1, the middle of a side; (0, 1) lies π / 3 from the
// nearest side direction and gives 0.5, so that corner is at (0, 2).
double Polygon(double px, double py, double sides) {
    const double pi = 3.14159265358979;
    const double a = std::atan2(px, py) + pi, sector = 2 * pi / sides;
    return std::cos(std::floor(0.5 + a / sector) * sector - a) * std::hypot(px, py);
}
// The outline is where the result is 1, with smaller values inside, so one cover formula serves
// each type. The looks use types 0 to 4; the hexagon is reached through the default.
double Shape(int type, double px, double py) {
    switch (type) {
        case 0: return std::hypot(px, py);
        case 1: return Polygon(px, py, 3);
        case 2: return std::max(std::abs(px), std::abs(py));
        case 3: return Polygon(px, py, 5);
        default: return Polygon(px, py, 6);
    }
}

// The pixel (x, y) of a w x h target over an opaque layer colour, every noise value 0; false when
// the pixel lies too near an edge of its shape or of its wave to be compared.
bool Model(const Look& k, int w, int h, int x, int y, const std::array<double, 3>& layer, double speedIntegral,
           std::array<double, 4>& out) {
    const double pi = 3.14159265358979;
    // The 0.25 must match the "_Stretch1" the test sets. On 64 x 32 this gives 3.9024 cells across
    // and 1.9512 down, so the last column and row are cut off.
    const double n = 1 / (3.0 / 480 + 0.25);
    const double gx = n, gy = n * h / w;
    const double cx = (x + 0.5) / w * gx, cy = (y + 0.5) / h * gy;
    const double cellX = std::floor(cx), cellY = std::floor(cy);
    const double lx = cx - cellX - 0.5, ly = cy - cellY - 0.5;
    // The wave is read at the cell's centre, so one shape has one size throughout. x is scaled by
    // w / h to make the unit the layer's height both ways; otherwise the radial wave would run in
    // ellipses on this 2 : 1 target.
    const double ex = ((cellX + 0.5) / gx - 0.5) * w / h, ey = (cellY + 0.5) / gy - 0.5;
    const double t1 = std::fmod(k.angle1, 360.0) * pi / 180;
    const double t = k.mode == 1 ? ex * std::cos(t1) + ey * std::sin(-t1) : std::hypot(ex, ey);
    const double sentOffset = speedIntegral + k.offset;  // speed above 0
    const double wx = t / k.length - sentOffset + k.phase;
    // The rising and falling saws jump at whole numbers, where a tiny rounding difference between
    // model and shader could swap one extreme of the wave for the other, so cells this close are
    // left out.
    if ((k.style == 1 || k.style == 2) && std::abs(wx - std::round(wx)) < 1e-3) return false;
    double wave = k.style == 1 ? Fract(wx) : k.style == 2 ? 1 - Fract(wx) : k.style == 3 ? 1 - std::abs(2 * Fract(wx) - 1)
                                                                                        : 0.5 + 0.5 * std::sin(2 * pi * wx);
    wave = SmoothStep(0.5 - k.smooth, 0.5 + k.smooth, wave);
    // Intensity 0 keeps the size whatever the wave says, and 1 scales it by the wave. A size of
    // 0.9 at intensity 0.6 falls to 0.36 where the wave is 0.
    const double size = k.size * (1 + (wave - 1) * k.intensity);
    const double turn = 2 * pi * (std::fmod(k.angle, 360.0) / -360);
    const double px = std::cos(turn) * lx - std::sin(turn) * ly, py = std::sin(turn) * lx + std::cos(turn) * ly;
    // The size is a share of the cell, so half of it is the radius: 0.5 gives 0.25, and in a
    // square a point 0.2 from the middle has d = 0.8, inside. The lower bound keeps a vanished
    // shape from dividing by 0.
    const double r = std::max(size * 0.5, 1e-6);
    const double d = Shape(k.type, px / r, py / r);
    if (k.feather == 0 && std::abs(d - 1) < 0.04) return false;
    double cover = size <= 0 ? 0 : k.feather > 0 ? 1 - SmoothStep(1 - k.feather, 1, d) : (d <= 1 ? 1 : 0);
    if (k.reverse) cover = 1 - cover;
    // Shape colour over background colour by source-over, still without the layer. With no cover
    // and a background alpha of 0 the sum is 0, hence the guard in the division below.
    const double as = k.colour[3] * cover, ab = k.background[3];
    const double aArr = as + ab * (1 - as);
    const double alpha = std::clamp(aArr * k.opacity, 0.0, 1.0);
    for (size_t c = 0; c < 3; ++c) {
        const double arr = aArr > 0 ? (k.colour[c] * as + k.background[c] * ab * (1 - as)) / aArr : 0;
        const double blended = k.blend == 11 ? layer[c] * arr : arr;
        out[c] = blended * alpha + layer[c] * (1 - alpha);
    }
    out[3] = 1;
    return true;
}

TEST(WipeDots, ArrayFollowsTheModel) {
    const Look looks[] = {
        {"squares, no wave", 2, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0, 0, 0.05, 1, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {"soft turned circles, reversed", 0, 0, 0, 1, 0, 0.8, 0.3, 0, 30, 0, 1, 0, 0, 0.05, 1, {1, 1, 0, 1}, {0, 0.5, 0, 1}},
        {"hexagons on a radial triangle wave, multiplied", 4, 0, 3, 0, 11, 0.9, 0, 1, 0, 0, 0.5, 0.2, 0, 0.2, 0.7,
         {0.2, 1, 1, 1}, {1, 1, 1, 0}},
        {"pentagons rising along a turned gradient", 3, 1, 1, 0, 0, 1, 0.2, 1, -15, 45, 0.4, 0.1, 0.3, 0.5, 1,
         {1, 0.5, 0, 1}, {0, 0, 0, 1}},
        {"triangles on a sine", 1, 0, 0, 0, 0, 0.9, 0, 0.6, 0, 0, 1, 0, 0, 0.3, 1, {0, 0, 0, 1}, {1, 1, 1, 0.5}},
    };
    constexpr int kW = 64, kH = 32;
    const std::array<double, 3> layer = {100 / 255.0, 150 / 255.0, 200 / 255.0};
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeDots();
        // Frames 0 to 5 at speed 1 make the 6 / 30 that Model gets as its speed integral, so the
        // two have to change together.
        SetClip(*e, 5);
        SetInt(*e, "_Type", k.type);
        SetInt(*e, "_Mode", k.mode);
        SetInt(*e, "_Style", k.style);
        SetInt(*e, "_Reverse", k.reverse);
        SetInt(*e, "_BlendMode", k.blend);
        SetDouble(*e, "_Stretch1", 0.25);
        SetDouble(*e, "_Size", k.size);
        SetDouble(*e, "_Feather", k.feather);
        SetDouble(*e, "_Intensity", k.intensity);
        SetDouble(*e, "_Angle", k.angle);
        SetDouble(*e, "_Angle1", k.angle1);
        SetDouble(*e, "_Length", k.length);
        SetDouble(*e, "_Offset", k.offset);
        SetDouble(*e, "_Phase", k.phase);
        SetDouble(*e, "_Smooth", k.smooth);
        SetDouble(*e, "_Opacity1", k.opacity);
        const auto colour = [](const std::array<double, 4>& c) {
            return orvik::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                static_cast<float>(c[3]));
        };
        cat5test::SetColor(*e, "_Color", colour(k.colour));
        cat5test::SetColor(*e, "_BackgroundColor", colour(k.background));
        const Image out = RenderRoot(*e, Flat(kW, kH, {100, 150, 200, 255}));
        int worst = 0, compared = 0, changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::array<double, 4> want{};
                if (!Model(k, kW, kH, x, y, layer, 6.0 / 30, want)) continue;
                ++compared;
                int diff = 0;
                for (int c = 0; c < 4; ++c)
                    diff = std::max(diff, std::abs(out.at(x, y, c) -
                                                   static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255))));
                worst = std::max(worst, diff);
                changed += std::abs(out.at(x, y, 0) - 100) > 10;
            }
        // More than 1536 of the 2048 pixels must be compared, so the exclusions in Model cannot
        // hollow out the check.
        EXPECT_GT(compared, kW * kH * 3 / 4);
        EXPECT_GT(changed, 20);  // the array shows
        EXPECT_LE(worst, 2);
    }
}

}  // namespace
}  // namespace wipe_dots_test
