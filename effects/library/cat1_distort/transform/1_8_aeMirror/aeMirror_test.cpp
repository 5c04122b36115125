// The mirror family 1_8_0, 1_8_1 and 1_8_2: schemas, the values each hands its pass, the angle
// normalisation of 1_8_2, 1_8_1 drawing through its 1_8_0 child, and every key's pixels on both
// fixtures against a CPU reflection.
//
// CPU model, in picture pixels from the top-left corner with y down (pixels are square, so the
// reflection needs no aspect factor there): the line passes through the centre (cx W, cy H) with
// normal n = (cos θ, sin θ); a point P with s = (P − C) · n > 0 shows the picture at P − 2 s n
// (transparent beyond the picture), with "_Mode" 1 laid over the picture's own pixel
// (source-over of straight colours); every other point shows itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_0_aeMirror.h"
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_1_aeMirror.h"
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_2_aeMirror.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace ae_mirror_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

const char* const kShader0 = "ETEffect_1_8_0_aeMirror";
const char* const kShader2 = "ETEffect_1_8_2_aeMirror";

// ---- schemas --------------------------------------------------------------------------------------

class MirrorSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MirrorSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入"};
const ParamSpec kCenter{"_Center", ETParamType::Vector4, "(1, 0.5, 0, 0)", "反射中心", Style::Position};
const ParamSpec kDegree{"_Degree", ETParamType::Double, "0", "反射角度", Style::Slider, -360, 360};
const ParamSpec kMode{"_Mode", ETParamType::Int, "0", "是否复制背景:0-不复制,1-复制"};

INSTANTIATE_TEST_SUITE_P(
    Mirror, MirrorSchema,
    ::testing::Values(KeySpec{"1_8_0", &ET::ETEffect_1_8_0_aeMirror::GetEffectDescription, "<1_8_0>[AE][镜像]",
                              20220105, {kInput, kCenter, kDegree, kMode}},
                      KeySpec{"1_8_1", &ET::ETEffect_1_8_1_aeMirror::GetEffectDescription, "<1_8_1>[AE][镜像拆XY]",
                              20220105,
                              {kInput,
                               {"_AnchorX", ETParamType::Double, "1", "反射中心-X轴", Style::Slider, -2.5, 3.5},
                               {"_AnchorY", ETParamType::Double, "0.5", "反射中心-Y轴", Style::Slider, -2.5, 3.5},
                               kDegree,
                               kMode}},
                      KeySpec{"1_8_2", &ET::ETEffect_1_8_2_aeMirror::GetEffectDescription, "<1_8_2>[AE][镜像]",
                              20220105, {kInput, kCenter, kDegree, kMode}}),
    KeySpecName);

// The position style of "_Center" names x at index 0 and y at index 1 of the vector.
TEST(MirrorSchemaPosition, CenterIsAPositionOfComponentsZeroAndOne) {
    for (const char* key : {"1_8_0", "1_8_2"}) {
        auto e = MakeLoaded(key);
        const auto p = e->LoadedParameter("_Center");
        ASSERT_TRUE(p && p->paramStyle) << key;
        EXPECT_EQ(p->paramStyle->type, Style::Position);
        EXPECT_EQ(p->paramStyle->position_X_index, 0);
        EXPECT_EQ(p->paramStyle->position_Y_index, 1);
    }
}

// ---- CPU reflection -------------------------------------------------------------------------------

struct Mirror {
    double cx, cy, degrees;
    int mode;
};

struct MirrorGeometry {
    double nx, ny, px, py, s;
};
MirrorGeometry GeometryAt(const Image& in, const Mirror& m, double u, double v) {
    const double th = m.degrees * std::numbers::pi / 180.0;
    MirrorGeometry g{std::cos(th), std::sin(th), u * in.w, (1 - v) * in.h, 0};
    g.s = (g.px - m.cx * in.w) * g.nx + (g.py - m.cy * in.h) * g.ny;
    return g;
}

Rgba SourceOver(const Rgba& s, const Rgba& b) {
    const double as = s[3] / 255, ab = b[3] / 255, ao = as + ab * (1 - as);
    if (ao <= 0) return {0, 0, 0, 0};
    Rgba r{};
    for (int c = 0; c < 3; ++c) r[c] = (as * s[c] + (1 - as) * ab * b[c]) / ao;
    r[3] = ao * 255;
    return r;
}

Image CpuMirror(const Image& in, const Mirror& m) {
    return Picture(in.w, in.h, [&](double u, double v) {
        const MirrorGeometry g = GeometryAt(in, m, u, v);
        const Rgba own = Bilinear(in, u, v);
        if (g.s <= 0) return own;
        const double qx = g.px - 2 * g.s * g.nx, qy = g.py - 2 * g.s * g.ny;
        const Rgba r = BilinearInside(in, qx / in.w, 1 - qy / in.h);
        return m.mode == 1 ? SourceOver(r, own) : r;
    });
}

// Pixels whose centre lies on the line or reflects onto the picture's border, where rounding
// alone decides the side or the inside.
bool Clear(const Image& in, const Mirror& m, int x, int y) {
    const MirrorGeometry g = GeometryAt(in, m, (x + 0.5) / in.w, (y + 0.5) / in.h);
    if (std::abs(g.s) < 1e-3) return false;
    if (g.s < 0) return true;
    const double qx = g.px - 2 * g.s * g.nx, qy = g.py - 2 * g.s * g.ny, e = 1e-3;
    return std::abs(qx) > e && std::abs(qx - in.w) > e && std::abs(qy) > e && std::abs(qy - in.h) > e;
}

std::shared_ptr<ET::ETEffect> MirrorEffect(const std::string& key, const Mirror& m) {
    auto e = MakeLoaded(key);
    if (key == "1_8_1") {
        SetDouble(*e, "_AnchorX", m.cx);
        SetDouble(*e, "_AnchorY", m.cy);
    } else {
        SetVector(*e, "_Center", {float(m.cx), float(m.cy), 0, 0});
    }
    SetDouble(*e, "_Degree", m.degrees);
    SetInt(*e, "_Mode", m.mode);
    return e;
}

// ---- pixels ---------------------------------------------------------------------------------------

struct MirrorCase {
    const char* name;
    Mirror m;
    bool squareOnly;  // the diagonal reflection maps pixel centres onto pixel centres only there
    int tolerance;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class MirrorPixels : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorPixels, EveryKeyMatchesTheCpuReflectionOnBothFixtures) {
    const MirrorCase& c = GetParam();
    for (const char* key : {"1_8_0", "1_8_1", "1_8_2"}) {
        for (const Image& in : {Wide(), Square()}) {
            if (c.squareOnly && in.w != in.h) continue;
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MirrorEffect(key, c.m);
            const Image got = RenderRoot(*e, in);  // also: no temporary left
            EXPECT_LE(MaxDifferenceWhere(got, CpuMirror(in, c.m), [&](int x, int y) { return Clear(in, c.m, x, y); }),
                      c.tolerance);
            if (!(c.m.cx == 1 && c.m.degrees == 0)) {
                EXPECT_NE(got, in);
            }
        }
    }
}

// Exact cases reflect pixel centres onto pixel centres: a vertical line through the middle
// (the right half shows the left half), a horizontal one (90: the bottom shows the top), the
// line at 180 through x = 0.75 (the left part shows the right one; left of x = 0.5 the
// reflection falls beyond the picture: transparent, or the picture itself with "_Mode" 1),
// the diagonal at 45 through the centre of the square picture.
INSTANTIATE_TEST_SUITE_P(
    Mirror, MirrorPixels,
    ::testing::Values(MirrorCase{"defaultRightEdgeChangesNothing", {1, 0.5, 0, 0}, false, 0},
                      MirrorCase{"verticalMiddle", {0.5, 0.5, 0, 0}, false, 0},
                      MirrorCase{"horizontalMiddle", {0.3, 0.5, 90, 0}, false, 0},
                      MirrorCase{"minus270IsHorizontalToo", {0.3, 0.5, -270, 0}, false, 1},
                      MirrorCase{"leftPartBeyondThePicture", {0.75, 0.5, 180, 0}, false, 0},
                      MirrorCase{"leftPartCopiesTheBackground", {0.75, 0.5, 180, 1}, false, 1},
                      MirrorCase{"diagonal", {0.5, 0.5, 45, 0}, true, 1},
                      MirrorCase{"oblique", {0.4, 0.6, 30, 0}, false, 2},
                      MirrorCase{"obliqueCopiesTheBackground", {0.55, 0.35, -130, 1}, false, 2}),
    [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

// Hand-checked: a vertical line through the middle of the 32 x 16 picture; output column 16
// shows column 15, column 31 shows column 0, and column 15 keeps itself.
TEST(MirrorPixels, VerticalLineShowsTheLeftHalfMirroredOnTheRight) {
    const Image in = Wide();
    auto e = MirrorEffect("1_8_0", {0.5, 0.5, 0, 0});
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ(PixelOf(got, 16, 5), PixelOf(in, 15, 5));
    EXPECT_EQ(PixelOf(got, 31, 9), PixelOf(in, 0, 9));
    EXPECT_EQ(PixelOf(got, 15, 2), PixelOf(in, 15, 2));
}

// ---- values handed to the pass --------------------------------------------------------------------

// 1_8_0 hands output width / height under "_RatioWtoH" and draws pass 0 whatever pass it is asked.
TEST(MirrorValues, RatioIsTheOutputAspectAndThePassIsZero) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{32, 16}, {12, 30}}) {
        auto e = MakeLoaded("1_8_0");
        e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(Wide()), "");
        auto out = MakeTarget(w, h);
        DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 3), ET::ETRenderStatus::Rendered);
        const auto draws = rec.DrawsOf(kShader0);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_FLOAT_EQ(draws[0].Float("_RatioWtoH"), float(double(w) / h));
    }
}

// 1_8_2: the angle written with two decimals and read back, brought into [0, 360), and moved
// off 270 when within 0.1 of it.
struct DegreeCase {
    double given;
    float sent;
};

TEST(MirrorValues, NormalisedAngleIsSentByTheLatestVersion) {
    const std::vector<DegreeCase> cases{{-90, 270.05f},  {269.95, 270.05f}, {269.85, 269.85f}, {450, 90.0f},
                                        {359.996, 0.0f}, {-30, 330.0f},     {720, 0.0f},       {12.345, 12.35f},
                                        {270.1, 270.1f}, {-0.004, 0.0f}};
    for (const DegreeCase& c : cases) {
        auto e = MirrorEffect("1_8_2", {0.5, 0.5, c.given, 0});
        DrawRecorder rec;
        RenderRoot(*e, Wide());
        const auto draws = rec.DrawsOf(kShader2);
        ASSERT_EQ(draws.size(), 1u) << c.given;
        EXPECT_EQ(draws[0].Float("_Degree"), c.sent) << c.given;
        EXPECT_FLOAT_EQ(draws[0].Float("_RatioWtoH"), 2.0f);
    }
}

// 1_8_2 at 450 degrees draws exactly what 1_8_0 draws at 90.
TEST(MirrorValues, NormalisedAngleDrawsAsTheFirstVersionAtThatAngle) {
    for (const Image& in : {Wide(), Square()}) {
        auto latest = MirrorEffect("1_8_2", {0.3, 0.4, 450, 1});
        auto first = MirrorEffect("1_8_0", {0.3, 0.4, 90, 1});
        EXPECT_EQ(RenderRoot(*latest, in), RenderRoot(*first, in));
    }
}

// 1_8_1 with "_AnchorX" 0.25 and "_AnchorY" 0.75 draws exactly as 1_8_0 with "_Center"
// (0.25, 0.75, 0, 0); the draw is its child's, which received the angle and the mode.
TEST(MirrorValues, SplitAnchorDrawsThroughTheChildAsTheFirstVersion) {
    for (const Image& in : {Wide(), Square()}) {
        auto split = MirrorEffect("1_8_1", {0.25, 0.75, 30, 1});
        auto first = MirrorEffect("1_8_0", {0.25, 0.75, 30, 1});
        DrawRecorder rec;
        const Image viaChild = RenderRoot(*split, in);
        ASSERT_EQ(rec.size(), 1u);
        const auto& d = rec[0];
        EXPECT_EQ(d.shader, kShader0);
        EXPECT_EQ(d.pass, 0);
        EXPECT_EQ(d.Vector("_Center"), (orvik::Vector4{0.25f, 0.75f, 0, 0}));
        EXPECT_FLOAT_EQ(d.Float("_Degree"), 30.0f);
        EXPECT_EQ(d.Int("_Mode"), 1);
        rec.Clear();
        EXPECT_EQ(viaChild, RenderRoot(*first, in));
    }
}

}  // namespace
}  // namespace ae_mirror_test
