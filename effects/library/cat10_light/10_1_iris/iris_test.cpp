// The iris ghosts 10_1_0, 10_1_1, 10_1_2 and the mesh version 10_1_3: schemas, the ghost shape, the
// seeded row of ghosts (their parameters and places against a CPU reference of the row), the
// composite and the handles; for 10_1_3 also its quad, camera and the quad's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_0_iris.h"
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_1_iris.h"
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_2_iris.h"
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_3_iris.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace iris_test {
namespace {

using namespace efftest;
using cat10test::FirstBaseRows;
using cat10test::IntList;
using cat10test::IntSlider;
using cat10test::SecondBaseRows;
using ET::ETParamType;
using orvik::Vector4;

const char* const kKeys[] = {"10_1_0", "10_1_1", "10_1_2", "10_1_3"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_iris"; }

// ---- schemas ------------------------------------------------------------------------------------

struct GhostDefaults {
    const char *amount, *spread, *roundness, *blur, *rB, *rS, *rSp, *rA, *rO;
};

std::vector<ParamSpec> IrisRows(std::vector<ParamSpec> rows, const GhostDefaults& d, bool first) {
    rows.push_back(IntSlider("_Amount", d.amount, "数量", 1, 50));
    rows.push_back(DoubleSlider("_Spread", d.spread, "伸展", 0, 1));
    rows.push_back(IntSlider("_Number", "6", "边数", 3, 6));
    if (first) rows.push_back(DoubleSlider("_Brightness0", "0", "亮度", 0, 1));
    rows.push_back(first ? DoubleSlider("_Roundness", d.roundness, "圆度", 0.0001, 1)
                         : DoubleSlider("_Roundness", d.roundness, "圆度", -1, 1));
    rows.push_back(DoubleSlider("_BlurSize", d.blur, "模糊程度", 0, 1));
    rows.push_back(IntList("_Style", "0", "旋转模式", {{"全局旋转", "0"}, {"xz旋转", "1"}}));
    rows.push_back(IntSlider("_Seed", "0", "随机种子", 0, 10));
    rows.push_back(DoubleSlider("_RandomBightness", d.rB, "亮度", 0, 1));
    rows.push_back(DoubleSlider("_RandomSize", d.rS, "大小", 0, 1));
    rows.push_back(DoubleSlider("_RandomSpread", d.rSp, "伸展", 0, 1));
    rows.push_back(DoubleSlider("_RandomAngle", d.rA, "角度", 0, 1));
    rows.push_back(DoubleSlider("_RandomOpacity", d.rO, "不透明度", 0, 1));
    if (!first) rows.push_back(DoubleSlider("_RandomColor", "0", "颜色", 0, 1));
    return rows;
}

class IrisSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(IrisSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Iris, IrisSchema,
    ::testing::Values(
        KeySpec{"10_1_0", &ET::ETEffect_10_1_0_iris::GetEffectDescription, "<10_1_0>[虹膜光iris]", 20230816,
                IrisRows(FirstBaseRows(), {"5", "0.2", "0.2", "0", "0", "0", "0", "0", "0"}, true)},
        KeySpec{"10_1_1", &ET::ETEffect_10_1_1_iris::GetEffectDescription, "<10_1_1>[虹膜光iris][二期需求]", 20230906,
                IrisRows(SecondBaseRows(), {"5", "0.2", "0.2", "0", "0", "0", "0", "0", "0"}, false)},
        KeySpec{"10_1_2", &ET::ETEffect_10_1_2_iris::GetEffectDescription, "<10_1_2>[虹膜光iris][安卓优化]", 20230906,
                IrisRows(SecondBaseRows(), {"20", "0.1", "0", "0.1", "0.7", "1", "1", "0", "1"}, false)},
        KeySpec{"10_1_3", &ET::ETEffect_10_1_3_iris::GetEffectDescription, "<10_1_3>[虹膜光iris][安卓优化][DrawMesh]",
                20230906, IrisRows(SecondBaseRows(), {"20", "0.1", "0", "0.1", "0.7", "1", "1", "0", "1"}, false)}),
    KeySpecName);

// ---- fixtures and frames ------------------------------------------------------------------------

// A 64 x 48 colour gradient, opaque.
Image Gradient() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> { return {x * 3, y * 4, 200 - x * 2, 255}; });
}
// A dark, photo-like 64 x 48 picture: a soft vignette of brown over a flat ground, opaque.
Image Photo() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const double dx = (x - 32) / 32.0, dy = (y - 24) / 24.0;
        const double v = 1.0 - 0.5 * (dx * dx + dy * dy);
        return {static_cast<int>(70 * v), static_cast<int>(50 * v), static_cast<int>(35 * v), 255};
    });
}

void SetFrame(ET::ETEffect& e, bool showUIDots, std::int64_t frame = 0) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.ShowUIDots = showUIDots;
    ctx.PreviewSize = {64, 48};
    e.SetFPSParameter(ctx);
}

// Renders `e` on `input` while recording, returns the output.
Image RenderRecorded(ET::ETEffect& e, const Image& input, orvik::gpu::DrawRecorder& rec) {
    rec.Clear();
    return RenderRoot(e, input);
}

// The draws of one pass of the key's shader: its blits, or its mesh draws (10_1_3 draws each ghost as
// a mesh; a pass is drawn one way or the other, never both).
std::vector<orvik::gpu::RecordedDraw> PassDraws(const orvik::gpu::DrawRecorder& rec, const std::string& key, int pass) {
    std::vector<orvik::gpu::RecordedDraw> out;
    for (const auto& d : rec.DrawsOf(ShaderOf(key)))
        if (d.pass == pass) out.push_back(d);
    for (const auto& d : rec.MeshDrawsOf(ShaderOf(key)))
        if (d.pass == pass) out.push_back(d);
    return out;
}

// ---- a CPU reference of the row -----------------------------------------------------------------

// The material's converted angle: degrees x (-pi) / 180 + pi/2, held in single precision.
float Converted(double degrees) { return static_cast<float>(degrees * (-std::numbers::pi) / 180.0 + std::numbers::pi / 2.0); }

struct Axis {
    Vector4 light, farEnd;
};
Axis AxisOf(const Vector4& C, double angleDeg, double length, double distance) {
    const double th = Converted(angleDeg);
    const double c = std::cos(th), s = std::sin(th);
    const double k = length * (1.0 - distance);
    return {Vector4(static_cast<float>(C.x + c * k), static_cast<float>(C.y + s * k), C.z, C.w),
            Vector4(static_cast<float>(C.x + c * length), static_cast<float>(C.y + s * length), 0, 0)};
}

struct RowSettings {
    double angle, length = 0.5, distance = 0, scale, spread, rS = 0, rSp = 0, rO = 0, rA = 0, rB = 0, rC = 0;
    double rotation = 0, opacity = 1, b0;
    int seed = 0, amount;
    bool style = false;
};

struct Ghost {
    Vector4 p;
    double scale2, opacity2, brightness2, hue, rotation2;
};

// The row of the second-base irises (degrees for the rotation, the size times the zone width 1
// where sizeTimesZone), no dynamic triggering (every amount 0).
std::vector<Ghost> ExpectedRow(const RowSettings& s, bool firstBase, int sides = 6) {
    const Vector4 C(0.5f, 0.5f, 0, 0);
    const Axis ax = AxisOf(C, s.angle, s.length, s.distance);
    double dx = C.x - ax.farEnd.x, dy = C.y - ax.farEnd.y;
    double len = std::abs(s.length);
    if (s.style) {
        const double f = std::abs(dx);
        len = f;
        dx = f > 0.00001 ? dx / f : 0;
        dy = 0;
    } else {
        const double m = std::hypot(dx, dy);
        dx = m > 0.00001 ? dx / m : 0;
        dy = m > 0.00001 ? dy / m : 0;
    }
    std::vector<Ghost> row;
    double px = ax.light.x, py = ax.light.y;
    for (int i = 0; i < s.amount; ++i) {
        const double v = ET::ETMath::readRandom11(i + s.seed * 100);
        const double a = 0.8 * v, b = 2 * v, c = b - 1;
        Ghost g;
        g.p = Vector4(static_cast<float>(px), static_cast<float>(py), 0, 0);
        g.scale2 = s.scale * 0.25 * (1 - s.rS * a);
        g.opacity2 = s.opacity * (1 - s.rO * a);
        g.brightness2 = 2 * s.b0 - 1 + s.rB * (2 * c);
        g.hue = s.rC * v;
        if (firstBase) {
            g.rotation2 = Converted(s.rotation) + s.rA * (c * std::numbers::pi * 2 / sides);
        } else {
            g.rotation2 = (s.rotation + s.rA * (c * 360)) * -3.1415927 / 180 + 1.5707964;
        }
        row.push_back(g);
        const double step = s.spread * len * (s.rSp * ((1 - b) * 2) + 1);
        px += dx * step;
        py += dy * step;
    }
    return row;
}

void ApplyRow(ET::ETEffect& e, const RowSettings& s, bool firstBase) {
    SetDouble(e, "_Angle", s.angle);
    SetDouble(e, "_Length", s.length);
    SetDouble(e, "_Distance", s.distance);
    SetDouble(e, "_Scale", s.scale);
    SetDouble(e, "_Spread", s.spread);
    SetDouble(e, "_RandomSize", s.rS);
    SetDouble(e, "_RandomSpread", s.rSp);
    SetDouble(e, "_RandomOpacity", s.rO);
    SetDouble(e, "_RandomAngle", s.rA);
    SetDouble(e, "_RandomBightness", s.rB);
    if (!firstBase) SetDouble(e, "_RandomColor", s.rC);
    SetDouble(e, "_Rotation", s.rotation);
    SetDouble(e, "_Opacity", s.opacity);
    SetDouble(e, "_Brightness0", s.b0);
    SetInt(e, "_Seed", s.seed);
    SetInt(e, "_Amount", s.amount);
    SetInt(e, "_Style", s.style ? 1 : 0);
}

void ExpectGhostDraws(const std::vector<orvik::gpu::RecordedDraw>& draws, const std::vector<Ghost>& want,
                      bool withHue) {
    ASSERT_EQ(draws.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("ghost " + std::to_string(i));
        const auto& d = draws[i];
        EXPECT_NEAR(d.Vector("_Anchor1").x, want[i].p.x, 1e-5);
        EXPECT_NEAR(d.Vector("_Anchor1").y, want[i].p.y, 1e-5);
        EXPECT_NEAR(d.Float("_Scale2"), want[i].scale2, 1e-5);
        EXPECT_NEAR(d.Float("_Opacity2"), want[i].opacity2, 1e-5);
        EXPECT_NEAR(d.Float("_Brightness2"), want[i].brightness2, 1e-5);
        EXPECT_NEAR(d.Float("_Rotation2"), want[i].rotation2, 1e-4);
        if (withHue) {
            EXPECT_NEAR(d.Float("_Hue"), want[i].hue, 1e-5);
        }
    }
}

// ---- the row ------------------------------------------------------------------------------------

// Seed 1 reads the keys 100 ... 100 + A - 1, and every ghost takes its parameters from its value.
TEST(IrisRow, SeedOneReadsKeysFromHundredAndShapesEachGhost) {
    struct Case {
        const char* key;
        double scale;
    };
    for (const Case& c : {Case{"10_1_0", 1.0}, Case{"10_1_1", 3.07}, Case{"10_1_2", 3.07}, Case{"10_1_3", 3.07}}) {
        SCOPED_TRACE(c.key);
        const bool first = std::string(c.key) == "10_1_0";
        auto e = MakeLoaded(c.key);
        SetFrame(*e, false);
        RowSettings s{.angle = 30, .scale = c.scale, .spread = 0.15, .rS = 0.5, .rSp = 0.7, .rO = 0.6, .rA = 0.4,
                      .rB = 0.3, .rC = 0.8, .rotation = 20, .opacity = 0.9, .b0 = 0.4, .seed = 1, .amount = 7};
        ApplyRow(*e, s, first);
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        ExpectGhostDraws(PassDraws(rec, c.key, 2), ExpectedRow(s, first), !first);

        // The cached row: exactly the keys 100 ... 106, each the noise table's value.
        const std::map<std::int32_t, double>* values = nullptr;
        if (auto e0 = std::dynamic_pointer_cast<ET::ETEffect_10_1_0_iris>(e)) values = &e0->rValues;
        if (auto e1 = std::dynamic_pointer_cast<ET::ETIrisGhostsOnLightBase>(e)) values = &e1->rValues;
        ASSERT_NE(values, nullptr);
        ASSERT_EQ(values->size(), 7u);
        int k = 100;
        for (const auto& [key, v] : *values) {
            EXPECT_EQ(key, k);
            EXPECT_EQ(v, ET::ETMath::readRandom11(k));
            ++k;
        }
    }
}

TEST(IrisRow, GetrValueIsTheNoiseOfIndexPlusHundredTimesSeed) {
    auto e = MakeLoadedAs<ET::ETEffect_10_1_1_iris>("10_1_1");
    const struct {
        int i, seed, key;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {0, 1, 100}, {4, 1, 104}, {49, 10, 1049}};
    for (const auto& c : cases) EXPECT_EQ(e->GetrValue(c.i, c.seed), ET::ETMath::readRandom11(c.key)) << c.key;
    // A stored value is returned as stored.
    e->rValues[104] = 0.25;
    EXPECT_EQ(e->GetrValue(4, 1), 0.25);
}

// One seed gives the same row on every frame.
TEST(IrisRow, OneSeedGivesTheSameRowOnEveryFrame) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        RowSettings s{.angle = -60, .scale = 2, .spread = 0.2, .rS = 1, .rSp = 1, .rO = 1, .rA = 1, .rB = 1,
                      .b0 = 0.5, .seed = 3, .amount = 6};
        ApplyRow(*e, s, std::string(key) == "10_1_0");
        orvik::gpu::DrawRecorder rec;
        std::vector<std::vector<orvik::gpu::RecordedDraw>> frames;
        for (std::int64_t f : {0, 7, 30}) {
            SetFrame(*e, false, f);
            RenderRecorded(*e, Photo(), rec);
            frames.push_back(PassDraws(rec, key, 2));
        }
        for (size_t f = 1; f < frames.size(); ++f) {
            ASSERT_EQ(frames[f].size(), 6u);
            for (size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(frames[f][i].Vector("_Anchor1").x, frames[0][i].Vector("_Anchor1").x);
                EXPECT_EQ(frames[f][i].Vector("_Anchor1").y, frames[0][i].Vector("_Anchor1").y);
                EXPECT_EQ(frames[f][i].Float("_Scale2"), frames[0][i].Float("_Scale2"));
                EXPECT_EQ(frames[f][i].Float("_Opacity2"), frames[0][i].Float("_Opacity2"));
            }
        }
    }
}

// _Amount 1: one ghost, at the light point.
TEST(IrisRow, AmountOneDrawsOneGhostAtTheLightPoint) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, false);
        SetInt(*e, "_Amount", 1);
        SetDouble(*e, "_Angle", 120);
        SetDouble(*e, "_Distance", 0.4);
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        const auto draws = PassDraws(rec, key, 2);
        ASSERT_EQ(draws.size(), 1u);
        const Axis ax = AxisOf(Vector4(0.5f, 0.5f, 0, 0), 120, 0.5, 0.4);
        EXPECT_NEAR(draws[0].Vector("_Anchor1").x, ax.light.x, 1e-5);
        EXPECT_NEAR(draws[0].Vector("_Anchor1").y, ax.light.y, 1e-5);
    }
}

// Every _Random parameter 0: equal ghosts spaced Sp x len.
TEST(IrisRow, WithoutRandomnessTheGhostsAreEqualAndEvenlySpaced) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const bool first = std::string(key) == "10_1_0";
        auto e = MakeLoaded(key);
        SetFrame(*e, false);
        RowSettings s{.angle = 75, .length = -0.6, .scale = 2.5, .spread = 0.25, .rotation = 40, .opacity = 0.8,
                      .b0 = 0.7, .seed = 2, .amount = 5};
        ApplyRow(*e, s, first);
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Photo(), rec);
        const auto draws = PassDraws(rec, key, 2);
        ASSERT_EQ(draws.size(), 5u);
        const double rotation2 = first ? Converted(40) : 40 * -3.1415927 / 180 + 1.5707964;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_NEAR(draws[i].Float("_Scale2"), 2.5 * 0.25, 1e-6);
            EXPECT_NEAR(draws[i].Float("_Opacity2"), 0.8, 1e-6);
            EXPECT_NEAR(draws[i].Float("_Brightness2"), 2 * 0.7 - 1, 1e-6);
            EXPECT_NEAR(draws[i].Float("_Rotation2"), rotation2, 1e-5);
            if (i == 0) continue;
            const Vector4 a = draws[i - 1].Vector("_Anchor1"), b = draws[i].Vector("_Anchor1");
            EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 0.25 * 0.6, 1e-5);
        }
    }
}

// _Style 1 lines the ghosts up horizontally: with the axis vertical there is no direction and no
// length, so every ghost stays on the light point; with a slanted axis they step along x by
// Sp x |C.x - E.x|.
TEST(IrisRow, HorizontalStyleFollowsTheAxisAlongXOnly) {
    for (const char* key : kKeys) {
        for (double angle : {0.0, 180.0, -30.0}) {
            SCOPED_TRACE(std::string(key) + " angle " + std::to_string(angle));
            const bool first = std::string(key) == "10_1_0";
            auto e = MakeLoaded(key);
            SetFrame(*e, false);
            RowSettings s{.angle = angle, .scale = 2, .spread = 0.3, .b0 = 0.5, .amount = 4, .style = true};
            ApplyRow(*e, s, first);
            orvik::gpu::DrawRecorder rec;
            RenderRecorded(*e, Gradient(), rec);
            const auto draws = PassDraws(rec, key, 2);
            const auto want = ExpectedRow(s, first);
            ASSERT_EQ(draws.size(), want.size());
            const Axis ax = AxisOf(Vector4(0.5f, 0.5f, 0, 0), angle, 0.5, 0);
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_NEAR(draws[i].Vector("_Anchor1").x, want[i].p.x, 1e-5);
                EXPECT_NEAR(draws[i].Vector("_Anchor1").y, ax.light.y, 1e-6);  // never moves in y
                if (angle == 0.0 || angle == 180.0) {
                    EXPECT_NEAR(draws[i].Vector("_Anchor1").x, ax.light.x, 1e-6);
                }
            }
        }
    }
}

// A zero-length axis has no direction: every ghost on the light point.
TEST(IrisRow, ZeroLengthKeepsEveryGhostOnTheLightPoint) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, false);
        SetDouble(*e, "_Length", 0);
        SetInt(*e, "_Amount", 4);
        SetVector(*e, "_Offset", Vector4(0.1f, -0.05f, 0, 0));
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        const auto draws = PassDraws(rec, key, 2);
        ASSERT_EQ(draws.size(), 4u);
        for (const auto& d : draws) {
            EXPECT_NEAR(d.Vector("_Anchor1").x, 0.6f, 1e-6);
            EXPECT_NEAR(d.Vector("_Anchor1").y, 0.45f, 1e-6);
        }
    }
}

// ---- the ghost shape ----------------------------------------------------------------------------

// The roundness the shape is drawn with, and the pass that draws it.
TEST(IrisShape, RoundnessIsRewrittenAndChoosesThePass) {
    struct Case {
        double r;
        float drawn;
        int pass;
    };
    // 0.01 held in single precision lies just below 0.01, so it is raised too.
    const Case cases[] = {{0.0, 0.01f, 1},     {0.005, 0.015f, 1}, {0.01, 0.02f, 1},   {0.6, 0.6f, 1},
                          {-0.01, -0.015f, 3}, {-0.5, -0.25f, 3},  {-0.02, -0.02f, 3}, {-1.0, -0.5f, 3}};
    for (const char* key : {"10_1_1", "10_1_2", "10_1_3"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " r " + std::to_string(c.r));
            auto e = MakeLoaded(key);
            SetFrame(*e, false);
            SetDouble(*e, "_Roundness", c.r);
            orvik::gpu::DrawRecorder rec;
            RenderRecorded(*e, Gradient(), rec);
            std::vector<orvik::gpu::RecordedDraw> shapes;
            for (const auto& d : rec.DrawsOf(ShaderOf(key)))
                if (d.pass == 1 || d.pass == 3) shapes.push_back(d);
            ASSERT_EQ(shapes.size(), 1u);
            EXPECT_EQ(shapes[0].pass, c.pass);
            EXPECT_NEAR(shapes[0].Float("_Roundness"), c.drawn, 1e-7);
            // The ghosts sample that shape.
            for (const auto& g : PassDraws(rec, key, 2)) EXPECT_EQ(g.Texture("_InputTex1").id, shapes[0].target.id);
        }
    }
}

// The shape's side: Zw x (min(w, h) / (4 / S)) on the canvas, min(W, H) / clamp(ceil(4 / S), 4, 10)
// at the unexpanded size; a side below 1 pixel takes 1 pixel.
TEST(IrisShape, ShapeTextureSide) {
    struct Case {
        const char* key;
        double scale;
        bool record;
        int side;
        int workW, workH;  // the ghost textures
    };
    // The input is 64 x 48; the record's unexpanded size is 40 x 30.
    const Case cases[] = {
        {"10_1_0", 1.0, false, 12, 64, 48},   // 48 / 4
        {"10_1_0", 2.5, false, 30, 64, 48},   // 48 / 1.6
        {"10_1_0", 0.0, false, 1, 64, 48},    // 48 / inf = 0: one pixel
        {"10_1_1", 3.07, false, 36, 64, 48},  // 48 / 1.3029 = 36.84
        {"10_1_1", 0.0, false, 1, 64, 48},
        {"10_1_1", 0.05, false, 1, 64, 48},   // 48 / 80 = 0.6
        {"10_1_2", 2.0, true, 7, 40, 30},     // 30 / clamp(2, 4, 10)
        {"10_1_2", 0.5, true, 3, 40, 30},     // 30 / 8
        {"10_1_2", 0.0, true, 3, 40, 30},     // 30 / 10
        {"10_1_2", 2.0, false, 12, 64, 48},   // no record: the layer's own size, 48 / 4
        {"10_1_3", 2.0, true, 7, 40, 30},
        {"10_1_3", 0.5, true, 3, 40, 30},
        {"10_1_3", 2.0, false, 12, 64, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " S " + std::to_string(c.scale) + (c.record ? " with record" : ""));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, false);
        // The effect keeps a weak link to the host's record: the test holds it.
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = {40, 30};
        record->renderSize = {64, 48};
        record->expandedSize = {64, 48};
        record->privExpandedSize = {64, 48};
        if (c.record) e->ExpandSize(record);
        SetDouble(*e, "_Scale", c.scale);
        SetInt(*e, "_Amount", 2);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRecorded(*e, Gradient(), rec);
        EXPECT_EQ(out.w, 64);
        const int shapePass = 1;
        const auto shapes = PassDraws(rec, c.key, shapePass);
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].target.width, c.side);
        EXPECT_EQ(shapes[0].target.height, c.side);
        const auto ghosts = PassDraws(rec, c.key, 2);
        ASSERT_EQ(ghosts.size(), 2u);
        EXPECT_EQ(ghosts[0].target.width, c.workW);
        EXPECT_EQ(ghosts[0].target.height, c.workH);
    }
}

// The boundary of the drawn shape at `angle` (radians, from the texture's centre): the first
// distance at which the coverage falls below one half, in pixels.
double Boundary(const Image& img, double angle) {
    const double cx = img.w / 2.0, cy = img.h / 2.0;
    for (double r = 0; r < img.w; r += 0.1) {
        const double u = (cx + r * std::sin(angle)) / img.w, v = (cy + r * std::cos(angle)) / img.h;
        if (u < 0 || u > 1 || v < 0 || v > 1) return r;
        if (SampleBilinearClamped(img, u, v)[0] < 0.5) return r;
    }
    return img.w;
}

// The shape passes draw a regular polygon whose sides are parabola arcs through the corners with
// the apex at (1 - roundness) x the apothem: along a side's normal the boundary lies at
// (1 - roundness) cos(pi / N) of the corner distance, whatever the shape's size in the texture.
TEST(IrisShape, SidesBendByRoundness) {
    struct Case {
        int sides;
        float roundness;
        int pass;
    };
    const Case cases[] = {{4, 0.01f, 1}, {4, 0.5f, 1}, {6, 0.3f, 1}, {3, 0.2f, 1},
                          {4, -0.25f, 3}, {6, -0.5f, 3}, {5, -0.015f, 3}};
    auto e = MakeLoadedAs<ET::ETEffect_10_1_1_iris>("10_1_1");
    for (const Case& c : cases) {
        SCOPED_TRACE("N " + std::to_string(c.sides) + " r " + std::to_string(c.roundness));
        e->SetupIntegerValue("_Number", ET::ETShaderFactory::P_Number, c.sides);
        e->SetupDoubleValue("_Roundness", ET::ETShaderFactory::P_Roundness, c.roundness);
        e->SetupDoubleValue("_BlurSize", ET::ETShaderFactory::P_BlurSize, 0.0);
        auto target = MakeTarget(257, 257);
        orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), target, e->GetMaterial(), c.pass);
        const Image img = ReadBack(*target);
        // Along a side, the squared distance from the centre is convex in t^2, so the nearest and
        // the farthest boundary are the side's apex and its corners (for these cases the arc has
        // no closer point in between): the apex is the nearer while k = (1 - r) cos(pi / N) < 1.
        const double k = (1 - c.roundness) * std::cos(std::numbers::pi / c.sides);
        double nearest = 1e9, farthest = 0;
        for (double a = 0; a < 2 * std::numbers::pi; a += 0.002) {
            const double b = Boundary(img, a);
            nearest = std::min(nearest, b);
            farthest = std::max(farthest, b);
        }
        EXPECT_NEAR(k < 1 ? nearest / farthest : farthest / nearest, k, 0.02);
        // The whole shape lies inside its texture: the texture's corners and edges stay empty.
        EXPECT_EQ(img.at(0, 0, 0), 0);
        EXPECT_EQ(img.at(128, 0, 0), 0);
        EXPECT_EQ(img.at(0, 128, 0), 0);
        EXPECT_EQ(img.at(256, 128, 0), 0);
        EXPECT_EQ(img.at(128, 256, 0), 0);
        EXPECT_EQ(img.at(128, 128, 0), 255);
    }
}

// ---- the picture --------------------------------------------------------------------------------

// The brightness the effect added over the input in row y (all channels).
long AddedInRow(const Image& out, const Image& in, int y) {
    long s = 0;
    for (int x = 0; x < in.w; ++x)
        for (int c = 0; c < 3; ++c) s += std::max(0, int(out.at(x, y, c)) - int(in.at(x, y, c)));
    return s;
}

// Every key by key on two fixtures, like a host layer renders it: Rendered, no temporaries held
// (RenderRoot checks both), a picture that is neither the input nor empty, and with the light axis
// horizontal the ghosts brighten the rows of the light point, not the top and bottom rows.
TEST(IrisPicture, EveryKeyRendersGhostsOnTheLightPointsRow) {
    for (const char* key : kKeys) {
        for (const Image& input : {Gradient(), Photo()}) {
            SCOPED_TRACE(key);
            auto e = MakeLoaded(key);
            SetFrame(*e, false);
            SetDouble(*e, "_Angle", 90);  // along +x: the light point at (1, 0.5)
            SetDouble(*e, "_Distance", 0.3);
            const Image out = RenderRoot(*e, input);
            EXPECT_GT(MaxDifference(out, input), 8);
            EXPECT_FALSE(out == Flat(input.w, input.h, {0, 0, 0, 0}));
            const long middle = AddedInRow(out, input, input.h / 2) + AddedInRow(out, input, input.h / 2 - 1);
            const long edges = AddedInRow(out, input, 0) + AddedInRow(out, input, input.h - 1);
            EXPECT_GT(middle, 10 * (edges + 1));
        }
    }
}

// One ghost lands on the light point: the brightness it adds is centred there.
TEST(IrisPicture, OneGhostIsCentredOnTheLightPoint) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, false);
        SetInt(*e, "_Amount", 1);
        SetDouble(*e, "_Angle", 90);
        SetDouble(*e, "_Distance", 0.5);  // the light point at (0.75, 0.5)
        SetDouble(*e, "_Scale", 1.5);
        SetVector(*e, "_Stretch", Vector4(1, 1, 0, 0));
        const Image in = Flat(64, 48, {10, 10, 10, 255});
        const Image out = RenderRoot(*e, in);
        double sum = 0, sx = 0, sy = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const double add = std::max(0, int(out.at(x, y, 0)) + out.at(x, y, 1) + out.at(x, y, 2) - 30);
                sum += add;
                sx += add * (x + 0.5);
                sy += add * (y + 0.5);
            }
        ASSERT_GT(sum, 0);
        EXPECT_NEAR(sx / sum, 0.75 * 64, 1.0);
        EXPECT_NEAR(sy / sum, 0.5 * 48, 1.0);
    }
}

// Every output mode of the second-base irises renders and holds no temporaries; the layer's own
// texture is never written (the on-black mode draws into the iris's own temporary).
TEST(IrisPicture, EveryOutputModeRendersAndLeavesTheLayerAlone) {
    for (const char* key : {"10_1_1", "10_1_2", "10_1_3"}) {
        for (int mode : {0, 20, 22, 99}) {
            SCOPED_TRACE(std::string(key) + " mode " + std::to_string(mode));
            auto e = MakeLoaded(key);
            SetFrame(*e, true);
            SetInt(*e, "_Mode", mode);
            const Image in = Photo();
            auto layer = TargetHolding(in);
            SetTexture(*e, "_InputTex", layer);
            auto out = MakeTarget(in.w, in.h);
            RenderInto(*e, out);
            EXPECT_EQ(ReadBack(*layer), in);
            EXPECT_GT(MaxDifference(ReadBack(*out), in), 8);
        }
    }
}

// 10_1_0 shows the handles only when _ShowPoint is exactly 1 and the frame shows UI dots.
TEST(IrisPicture, FirstIrisShowsHandlesOnlyForShowPointOneWithUIDots) {
    struct Case {
        int showPoint;
        bool dots;
        int handed;
    };
    const Case cases[] = {{1, true, 1}, {1, false, 0}, {0, true, 0}, {2, true, 0}, {-1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("showPoint " + std::to_string(c.showPoint) + (c.dots ? " dots" : ""));
        auto e = MakeLoaded("10_1_0");
        SetFrame(*e, c.dots);
        SetInt(*e, "_ShowPoint", c.showPoint);
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        const auto composite = rec.DrawsOf("ETEffect_10_0_0_lightBase");
        ASSERT_EQ(composite.size(), 1u);
        EXPECT_EQ(composite[0].pass, 0);
        EXPECT_EQ(composite[0].Int("_ShowPoint"), c.handed);
        // The composite gets the centre and the far end of the axis (angle 0: straight up).
        EXPECT_NEAR(composite[0].Vector("_Anchor").y, 0.5f, 1e-6);
        EXPECT_NEAR(composite[0].Vector("_Anchor1").y, 1.0f, 1e-6);
    }
}

// The second-base irises draw the handles through the show-points children: 10_1_1 at the
// layer's canvas (0_100_0), 10_1_2 with the layer's size (0_100_1).
TEST(IrisPicture, SecondBaseIrisesDrawHandlesWithTheirChild) {
    struct Case {
        const char* key;
        const char* child;
        bool dots;
        int showPoint;
        size_t draws;
    };
    const Case cases[] = {{"10_1_1", "ETEffect_0_100_0_showPoints", true, 1, 2},
                          {"10_1_1", "ETEffect_0_100_0_showPoints", false, 1, 0},
                          {"10_1_1", "ETEffect_0_100_0_showPoints", true, 0, 0},
                          {"10_1_2", "ETEffect_0_100_1_showPoints", true, 1, 2},
                          {"10_1_2", "ETEffect_0_100_1_showPoints", false, 1, 0},
                          {"10_1_3", "ETEffect_0_100_1_showPoints", true, 1, 2},
                          {"10_1_3", "ETEffect_0_100_1_showPoints", false, 1, 0},
                          {"10_1_3", "ETEffect_0_100_1_showPoints", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.dots ? " dots" : "") + " showPoint " + std::to_string(c.showPoint));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, c.dots);
        SetInt(*e, "_ShowPoint", c.showPoint);
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        EXPECT_EQ(rec.DrawsOf(c.child).size(), c.draws);
    }
}

// ---- the mesh version 10_1_3 ---------------------------------------------------------------------

using MeshIris = ET::ETEffect_10_1_3_iris;

std::shared_ptr<MeshIris> MakeMeshIris() {
    auto e = MakeLoadedAs<MeshIris>("10_1_3");
    SetFrame(*e, false);
    return e;
}

// The camera by hand: the view moves the plane z = 0 to the depth -D, D = (H / 2) / tan(23 deg),
// with z kept (not mirrored: world z lands at z - D); the GL perspective of 46 degrees.
orvik::Matrix4x4 HandView(double H) {
    orvik::Matrix4x4 m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
    m.m[14] = static_cast<float>(-(H * 0.5) / std::tan(23.0 * std::numbers::pi / 180.0));
    return m;
}
orvik::Matrix4x4 HandProjection(double aspect) {
    const double f = 1.0 / std::tan(23.0 * std::numbers::pi / 180.0), n = 0.001, far = 10000;
    orvik::Matrix4x4 m;
    m.m[0] = static_cast<float>(f / aspect);
    m.m[5] = static_cast<float>(f);
    m.m[10] = static_cast<float>((far + n) / (n - far));
    m.m[11] = -1;
    m.m[14] = static_cast<float>(2 * far * n / (n - far));
    return m;
}
void ExpectMatrixNear(const orvik::Matrix4x4& got, const orvik::Matrix4x4& want, double relTol) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(got.m[k], want.m[k], relTol * (1 + std::abs(want.m[k]))) << "element " << k;
}
// Column-major product M v.
std::array<double, 4> Apply(const orvik::Matrix4x4& M, const std::array<double, 4>& v) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r[row] += M.m[col * 4 + row] * v[col];
    return r;
}

// The quad: the corners of a W x H rectangle centred on the origin in the plane z = 0, uvs row by
// row, the two triangles 1, 2, 0 and 1, 3, 2.
TEST(IrisMesh, QuadIsTheWorkingSizeRectangle) {
    auto e = MakeMeshIris();
    RenderRoot(*e, Gradient());
    const auto mesh = e->QuadMesh();
    ASSERT_NE(mesh, nullptr);
    const std::vector<orvik::Vector3> corners = {{-32, -24, 0}, {32, -24, 0}, {-32, 24, 0}, {32, 24, 0}};
    const std::vector<orvik::Vector2> uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    ASSERT_EQ(mesh->vertices().size(), 4u);
    ASSERT_EQ(mesh->uv().size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh->vertices()[k].x, corners[k].x) << k;
        EXPECT_EQ(mesh->vertices()[k].y, corners[k].y) << k;
        EXPECT_EQ(mesh->vertices()[k].z, 0.0f) << k;
        EXPECT_EQ(mesh->uv()[k].x, uvs[k].x) << k;
        EXPECT_EQ(mesh->uv()[k].y, uvs[k].y) << k;
    }
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<std::uint32_t>{1, 2, 0, 1, 3, 2}));
    // A grid smaller than 2 x 2, or fewer points than the grid, cannot be built.
    EXPECT_THROW(MeshIris::Build({{0, 0}, {1, 0}}, 2, 1), std::invalid_argument);
    EXPECT_THROW(MeshIris::Build({{0, 0}, {1, 0}, {0, 1}}, 2, 2), std::invalid_argument);
}

// Every ghost is one mesh draw of the quad with pass 2 into one accumulation texture of the
// working size, with its own parameters (as 10_1_2 would set them, from the CPU row), the model
// moved i x 0.01 along z, and the camera of the working size; the corners of the quad land on
// the corners of the texture.
TEST(IrisMesh, EveryGhostIsAMeshDrawWithItsOwnValuesAndDepth) {
    auto e = MakeMeshIris();
    RowSettings s{.angle = 30, .scale = 3.07, .spread = 0.15, .rS = 0.5, .rSp = 0.7, .rO = 0.6, .rA = 0.4,
                  .rB = 0.3, .rC = 0.8, .rotation = 20, .opacity = 0.9, .b0 = 0.4, .seed = 1, .amount = 7};
    ApplyRow(*e, s, false);
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->oriRenderSize = {40, 30};
    record->renderSize = record->expandedSize = record->privExpandedSize = {64, 48};
    e->ExpandSize(record);
    orvik::gpu::DrawRecorder rec;
    RenderRecorded(*e, Gradient(), rec);
    const auto draws = rec.MeshDrawsOf("ETEffect_10_1_3_iris");
    ExpectGhostDraws(draws, ExpectedRow(s, false), true);
    ASSERT_EQ(draws.size(), 7u);
    const orvik::Matrix4x4 view = HandView(30), projection = HandProjection(40.0 / 30.0);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("ghost " + std::to_string(i));
        const auto& d = draws[i];
        EXPECT_EQ(d.pass, 2);
        EXPECT_EQ(d.submesh, 0);
        EXPECT_EQ(d.mesh, e->QuadMesh().get());
        EXPECT_EQ(d.target.id, draws[0].target.id);
        EXPECT_EQ(d.target.width, 40);
        EXPECT_EQ(d.target.height, 30);
        orvik::Matrix4x4 model;
        model.m[0] = model.m[5] = model.m[10] = model.m[15] = 1;
        model.m[14] = static_cast<float>(i) * 0.01f;
        ExpectMatrixNear(d.model, model, 1e-7);
        ExpectMatrixNear(d.view, view, 1e-5);
        ExpectMatrixNear(d.projection, projection, 1e-5);
        // The loop runs with the whole texture as the effect zone.
        EXPECT_EQ(d.Vector("_VREffectZone"), Vector4(0, 0, 1, 1));
    }
    ExpectMatrixNear(e->LastViewMatrix(), view, 1e-5);
    ExpectMatrixNear(e->LastProjMatrix(), projection, 1e-5);
    // The quad of ghost 0 covers the texture exactly: its corners land on the clip-space corners.
    const double corner[4][2] = {{-20, -15}, {20, -15}, {-20, 15}, {20, 15}};
    for (const auto& c : corner) {
        const auto clip = Apply(draws[0].projection, Apply(draws[0].view, {c[0], c[1], 0, 1}));
        EXPECT_NEAR(clip[0] / clip[3], c[0] / 20, 1e-4);
        EXPECT_NEAR(clip[1] / clip[3], c[1] / 15, 1e-4);
        EXPECT_GT(clip[2] / clip[3], -1.0);
        EXPECT_LT(clip[2] / clip[3], 1.0);
    }
}

// The mesh version draws the same row as the phone iris: its picture, ghost for ghost summed by
// the blender, matches the ping-pong picture of 10_1_2 for the same settings.
TEST(IrisMesh, PictureMatchesTheFullScreenPasses) {
    for (const Image& input : {Gradient(), Photo()}) {
        RowSettings s{.angle = 60, .scale = 2.0, .spread = 0.2, .rS = 0.5, .rSp = 0.5, .rO = 0.5, .rA = 0.5,
                      .rB = 0.3, .rC = 0.3, .rotation = 10, .opacity = 0.8, .b0 = 0.5, .seed = 2, .amount = 6};
        auto phone = MakeLoaded("10_1_2");
        auto mesh = MakeLoaded("10_1_3");
        for (auto* e : {phone.get(), mesh.get()}) {
            SetFrame(*e, false);
            ApplyRow(*e, s, false);
            SetInt(*e, "_Mode", 20);
        }
        const Image a = RenderRoot(*phone, input);
        const Image b = RenderRoot(*mesh, input);
        EXPECT_GT(MaxDifference(a, input), 16);
        EXPECT_LE(MaxDifference(a, b), 6);
    }
}

// The quad follows the working size: a render at another size draws a quad of the new size; a
// further render at that size reuses it.
TEST(IrisMesh, QuadIsRebuiltWhenTheWorkingSizeChanges) {
    auto e = MakeMeshIris();
    SetInt(*e, "_Amount", 2);
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->renderSize = record->expandedSize = record->privExpandedSize = {64, 48};
    e->ExpandSize(record);
    struct Step {
        int w, h;
        bool reused;
    };
    const Step steps[] = {{40, 30, false}, {40, 30, true}, {32, 24, false}, {32, 24, true}, {40, 30, false}};
    std::shared_ptr<orvik::gpu::Mesh> last;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.w) + " x " + std::to_string(st.h));
        record->oriRenderSize = {st.w, st.h};
        orvik::gpu::DrawRecorder rec;
        RenderRecorded(*e, Gradient(), rec);
        const auto draws = rec.MeshDrawsOf("ETEffect_10_1_3_iris");
        ASSERT_EQ(draws.size(), 2u);
        const auto mesh = e->QuadMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(draws[0].mesh, mesh.get());
        EXPECT_EQ(mesh == last, st.reused);
        EXPECT_EQ(mesh->vertices()[3].x, st.w / 2.0f);
        EXPECT_EQ(mesh->vertices()[3].y, st.h / 2.0f);
        EXPECT_EQ(mesh->vertices()[0].x, -st.w / 2.0f);
        EXPECT_EQ(mesh->vertices()[0].y, -st.h / 2.0f);
        EXPECT_EQ(draws[0].target.width, st.w);
        EXPECT_EQ(e->OutputSize().x, static_cast<float>(st.w));
        ExpectMatrixNear(draws[0].projection, HandProjection(double(st.w) / st.h), 1e-5);
        last = mesh;
    }
}

// DoClear destroys the quad at once and marks it: the next render builds it anew; DoRelease
// destroys it too.
TEST(IrisMesh, ClearAndReleaseDestroyTheQuad) {
    auto e = MakeMeshIris();
    EXPECT_TRUE(e->NeedsInitMesh());
    EXPECT_EQ(e->QuadMesh(), nullptr);
    RenderRoot(*e, Gradient());
    EXPECT_FALSE(e->NeedsInitMesh());
    std::weak_ptr<orvik::gpu::Mesh> first = e->QuadMesh();
    ASSERT_FALSE(first.expired());
    e->DoClear();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(e->NeedsInitMesh());
    const Image small = MakeImage(40, 30, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 6, 90, 255}; });
    RenderRoot(*e, small);
    ASSERT_NE(e->QuadMesh(), nullptr);
    EXPECT_EQ(e->QuadMesh()->vertices()[3].x, 20.0f);
    EXPECT_EQ(e->QuadMesh()->vertices()[3].y, 15.0f);
    std::weak_ptr<orvik::gpu::Mesh> second = e->QuadMesh();
    e->DoRelease();
    EXPECT_TRUE(second.expired());
}

// _Amount 0: the list only clears the accumulation; there are no ghosts, so adding the composite
// leaves the layer as it was.
TEST(IrisMesh, AmountZeroDrawsNoGhost) {
    auto e = MakeMeshIris();
    SetInt(*e, "_Amount", 0);
    SetInt(*e, "_Mode", 20);
    orvik::gpu::DrawRecorder rec;
    const Image in = Photo();
    const Image out = RenderRecorded(*e, in, rec);
    EXPECT_TRUE(rec.MeshDrawsOf("ETEffect_10_1_3_iris").empty());
    EXPECT_LE(MaxDifference(out, in), 1);
}

// _Mode 0: the composite of pass 4 is copied unchanged into the output: no layer on black and no
// blend, and the layer's texture is left alone; the handles still come over it.
TEST(IrisMesh, ModeZeroCopiesTheComposite) {
    for (bool dots : {false, true}) {
        SCOPED_TRACE(dots ? "with handles" : "no handles");
        auto e = MakeMeshIris();
        SetFrame(*e, dots);
        SetInt(*e, "_Mode", 0);
        SetDouble(*e, "_Angle", 90);
        SetDouble(*e, "_Distance", 0.3);
        const Image in = Photo();
        auto layer = TargetHolding(in);
        SetTexture(*e, "_InputTex", layer);
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(ReadBack(*layer), in);
        const auto composite = PassDraws(rec, "10_1_3", 4);
        ASSERT_EQ(composite.size(), 1u);
        EXPECT_TRUE(PassDraws(rec, "10_1_3", 0).empty());
        bool copied = false;
        for (const auto& d : rec.Draws()) {
            EXPECT_EQ(d.shader.rfind("ETEffect_2_", 0), std::string::npos) << d.shader;
            if (d.isCopy() && d.source.id == composite[0].target.id && d.target.id == out.get()) copied = true;
        }
        EXPECT_TRUE(copied);
        EXPECT_EQ(rec.DrawsOf("ETEffect_0_100_1_showPoints").size(), dots ? 2u : 0u);
        // Without handles the output is the composite: the ghosts alone, straight alpha, and
        // nothing of the layer where there is no ghost.
        if (!dots) {
            const Image got = ReadBack(*out);
            EXPECT_EQ(got.at(1, 1, 3), 0);
            EXPECT_GT(MaxDifference(got, Flat(in.w, in.h, {0, 0, 0, 0})), 16);
        }
    }
}

}  // namespace
}  // namespace iris_test
