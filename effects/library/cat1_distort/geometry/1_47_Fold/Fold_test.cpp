// Fold 1_47_0: schema, the parameter checks (and "_Depth" 0 taken as 0.001), the two perspective
// transforms against their hand-solved forms, the shadow factor, the canvas, and the pixels of the
// panels against a CPU model built on the hand-inverted homographies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"
#include "effects/library/cat1_distort/geometry/1_47_Fold/ETEffect_1_47_0.h"
#include "support/ErrorLogCapture.h"

namespace fold_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Fold = ET::ETEffect_1_47_0_Fold折叠;

const std::string kShader = "ETEffect_1_47_0_Fold折叠";
const std::string kAssert = "⚠️Orvik Assert⚠️ ";

class FoldSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FoldSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Fold, FoldSchema,
    ::testing::Values(KeySpec{"1_47_0", &Fold::GetEffectDescription, "<1_47_0>[AE][Fold折叠]", 20231213,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                               {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                               {"_Amount", ETParamType::Int, "2", "段数", Style::Slider, 1, 10},
                               {"_Offset", ETParamType::Double, "1", "上下收的百分比(Handle Offset)", Style::Slider, 0, 1},
                               {"_Depth", ETParamType::Double, "0.8", "左右收的百分比(Max Depth)", Style::Slider, 0, 1},
                               {"_Shadow", ETParamType::Double, "0", "阴影(Shadow Color Factor)", Style::Slider, 0, 1},
                               {"_Enable1", ETParamType::Int, "0", "阴影翻转(Flip Shadow)", Style::Slider, 0, 1}}}),
    KeySpecName);

// The homographies of the fold for a narrowing a, solved by hand: the unit square onto
// (0, 0), (1, 0), (1 - a, 1), (a, 1) is [[1, a g, 0], [0, g, 0], [0, 2 a g, 1]] with g = 1 / (1 - 2a);
// the mirrored one (bottom edge narrowed) is [[1 - 2a, -a, a], [0, 1 - 2a, 0], [0, -2a, 1]].
orvik::Matrix4x4 TopNarrowed(double a) {
    const double g = 1 / (1 - 2 * a);
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m(0, 1) = float(a * g);
    m(1, 1) = float(g);
    m(2, 1) = float(2 * a * g);
    return m;
}
orvik::Matrix4x4 BottomNarrowed(double a) {
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m(0, 0) = float(1 - 2 * a);
    m(0, 1) = float(-a);
    m(0, 2) = float(a);
    m(1, 1) = float(1 - 2 * a);
    m(2, 1) = float(-2 * a);
    return m;
}

void ExpectMatrix(const orvik::Matrix4x4& got, const orvik::Matrix4x4& want, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got(r, c), want(r, c), tolerance) << "row " << r << " column " << c;
}

// a of the fold: e (1 - d) / 2 with e = sin((1 - o) pi / 2), in single precision.
double Narrowing(double offset, double depth) {
    const float e = std::sin((1.0f - float(offset)) * 3.1415927f / 2.0f);
    return e * (1.0f - float(depth)) * 0.5f;
}

std::shared_ptr<ET::ETEffect> FoldWith(double offset, double depth, double shadow, int amount = 2, int flip = 0) {
    auto e = MakeLoaded("1_47_0");
    SetDouble(*e, "_Offset", offset);
    SetDouble(*e, "_Depth", depth);
    SetDouble(*e, "_Shadow", shadow);
    SetInt(*e, "_Amount", amount);
    SetInt(*e, "_Enable1", flip);
    e->SetFPSParameter(Frame());
    return e;
}

TEST(Fold, EveryFixtureRendersByKeyAsACopyAtTheDefaults) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        auto e = MakeLoaded("1_47_0");
        e->SetFPSParameter(Frame());
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // also: Rendered, no temporary held
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        // "_Offset" 1: both panels are the identity, so the layer is untouched.
        EXPECT_LE(MaxDifference(out, fixture), 1);
        ExpectVector(rec[0].Vector("_Size"), {float(fixture.w), float(fixture.h), 0, 0});
    }
}

struct MatrixCase {
    double offset, depth, shadow;
    double a;             // expected narrowing
    double shadowFactor;  // expected e
};

TEST(Fold, PerspectiveTransformsAndShadowFollowOffsetAndDepth) {
    const MatrixCase cases[] = {
        {1.0, 0.8, 0.7, 0.0, 0.0},    // identity and no shadow, whatever "_Shadow" was
        {0.0, 0.8, 0.5, 0.1, 1.0},    // the edge narrowed to 0.1 … 0.9
        {0.5, 0.5, 1.0, 0.70710678 * 0.25, 0.70710678},
        {0.0, 1.0, 0.3, 0.0, 1.0},    // no depth: flat panels, full shadow factor
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " depth " + std::to_string(c.depth));
        auto e = FoldWith(c.offset, c.depth, c.shadow);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Shadow"), c.shadowFactor * c.shadow, 1e-6);
        const orvik::Matrix4x4 top = e->GetMatMatrix(F::P_TransformMatrix);
        const orvik::Matrix4x4 bottom = e->GetMatMatrix(F::P_TransformMatrix150);
        ExpectMatrix(top, TopNarrowed(c.a), 1e-5f);
        ExpectMatrix(bottom, BottomNarrowed(c.a), 1e-5f);
        // The narrowed corners: (1, 1) lands on (1 - a, 1) and (0, 0) of the mirrored panel on (a, 0).
        const orvik::Vector4 p = top * orvik::Vector4(1, 1, 1, 1);
        EXPECT_NEAR(p.x / p.z, 1 - c.a, 1e-5);
        EXPECT_NEAR(p.y / p.z, 1.0, 1e-5);
        const orvik::Vector4 q = bottom * orvik::Vector4(0, 0, 1, 1);
        EXPECT_NEAR(q.x / q.z, c.a, 1e-5);
        EXPECT_NEAR(q.y / q.z, 0.0, 1e-5);
    }
}

TEST(Fold, ASingularSystemIsLoggedAndGivesTheIdentity) {
    orvik::testing_support::ErrorLogCapture log;
    // Three source points on one line: no homography.
    const orvik::Matrix4x4 m = Fold::getPerspectiveTransform({{{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
                                                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    ExpectMatrix(m, orvik::Matrix4x4::identity, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("解不出啊！"), std::string::npos) << log.lines[0];
}

struct RejectCase {
    const char* key;
    bool isInt;
    double value;
    const char* message;
};

TEST(Fold, ValuesOutsideTheirRangesFailTheAssertionAndAreNotStored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RejectCase cases[] = {
        {"_Amount", true, 0, "[外部设置参数错误] _Amount 不能小于等于0，现在它的值是：0"},
        {"_Amount", true, -3, "[外部设置参数错误] _Amount 不能小于等于0，现在它的值是：-3"},
        {"_Offset", false, 1.5, "[外部设置参数错误] _Offset 只能在0到1范围内(包含)，现在它的值是：1.5"},
        {"_Offset", false, -0.1, "[外部设置参数错误] _Offset 只能在0到1范围内(包含)，现在它的值是：-0.1"},
        {"_Offset", false, nan, "[外部设置参数错误] _Offset 只能在0到1范围内(包含)，现在它的值是：NaN"},
        {"_Depth", false, 1.25, "[外部设置参数错误] _Depth 只能在0到1范围内(包含1不包含0)，现在它的值是：1.25"},
        {"_Depth", false, -0.5, "[外部设置参数错误] _Depth 只能在0到1范围内(包含1不包含0)，现在它的值是：-0.5"},
        {"_Depth", false, nan, "[外部设置参数错误] _Depth 只能在0到1范围内(包含1不包含0)，现在它的值是：NaN"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.message);
        auto e = MakeLoadedAs<Fold>("1_47_0");
        const int id = orvik::gpu::Shader::PropertyToID(c.key);
        const std::string text = ThrownText([&] {
            if (c.isInt) e->SetupIntegerValue(c.key, id, int(c.value));
            else e->SetupDoubleValue(c.key, id, c.value);
        });
        EXPECT_EQ(text, kAssert + c.message);
        // The shader's defaults are still in place.
        if (c.isInt) {
            EXPECT_EQ(e->GetMatInteger(id), 2);
        } else {
            EXPECT_FLOAT_EQ(e->GetMatFloat(id), std::string(c.key) == "_Offset" ? 1.0f : 0.8f);
        }
    }
    // Through a render: the host's value stops the parameter application.
    auto e = MakeLoaded("1_47_0");
    e->SetFPSParameter(Frame());
    SetInt(*e, "_Amount", 0);
    SetTexture(*e, "_InputTex", MakeTexture(SmoothGradient()));
    auto out = MakeTarget(16, 16);
    EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }),
              kAssert + "[外部设置参数错误] _Amount 不能小于等于0，现在它的值是：0");
}

TEST(Fold, TheEndsOfTheRangesAreAccepted) {
    auto e = MakeLoadedAs<Fold>("1_47_0");
    for (double v : {0.0, 1.0}) {
        e->SetupDoubleValue("_Offset", F::P_Offset, v);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Offset), float(v));
    }
    e->SetupDoubleValue("_Depth", F::P_Depth, 1.0);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Depth), 1.0f);
    e->SetupIntegerValue("_Amount", F::P_Amount, 1);
    EXPECT_EQ(e->GetMatInteger(F::P_Amount), 1);
}

// The depth slider starts at 0; a depth of 0 is drawn as 0.001 instead of failing the render.
TEST(Fold, DepthZeroFromTheSliderIsTakenAsOneThousandth) {
    auto e = FoldWith(0.0, 0.0, 0.0);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, SmoothGradient());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_Depth"), 0.001f);
    // a = (1 - 0.001) / 2: the top edge shrinks to 0.4995 … 0.5005, g = 1 / (1 - 2a) = 1000.
    const orvik::Matrix4x4 top = e->GetMatMatrix(F::P_TransformMatrix);
    EXPECT_NEAR(top(1, 1), 1000.0f, 0.5f);
    const orvik::Vector4 p = top * orvik::Vector4(1, 1, 1, 1);
    EXPECT_NEAR(p.x / p.z, 0.5005, 1e-4);
}

TEST(Fold, TheCanvasKeepsItsSize) {
    auto e = MakeLoadedAs<Fold>("1_47_0");
    e->SetFPSParameter(Frame(0, 30, {1920, 1080}));
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = {100, 50};
    s.privExpandedSize = {120, 60};
    s.expandedSize = {300, 200};
    const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
    EXPECT_EQ(got.x, 300);
    EXPECT_EQ(got.y, 200);
}

// CPU model of the panels at "_Angle" 0 on the whole layer: panel k of n, local height l; the
// source through the hand-inverted homographies (top narrowed: y = l / (g - 2agl),
// x = X (1 + 2agy) - agy; bottom narrowed: y = l / (1 - 2a + 2al), x = (X (1 - 2ay) + ay - a) / (1 - 2a)).
struct FoldPixel {
    bool inside;
    double x, y;   // source in the layer
    double shade;  // 1 - S w
};
FoldPixel ModelFold(double X, double Y, int n, double a, double S, bool flip) {
    const int k = std::min(int(std::floor(Y * n)), n - 1);
    const double l = Y * n - k;
    const double g = 1 / (1 - 2 * a);
    double x, y;
    const bool even = k % 2 == 0;
    if (even) {
        y = l / (g - 2 * a * g * l);
        x = X * (1 + 2 * a * g * y) - a * g * y;
    } else {
        y = l / (1 - 2 * a + 2 * a * l);
        x = (X * (1 - 2 * a * y) + a * y - a) / (1 - 2 * a);
    }
    double w = even ? y : 1 - y;
    if (flip) w = 1 - w;
    return {x >= 0 && x <= 1 && y >= 0 && y <= 1, x, (k + y) / n, 1 - S * w};
}

struct PanelCase {
    int amount;
    double offset, depth, shadow;
    int flip;
};

TEST(Fold, PanelsShowTheLayerThroughTheirHomographies) {
    const PanelCase cases[] = {{1, 0.0, 0.8, 0.0, 0}, {2, 0.0, 0.6, 0.5, 0}, {3, 0.3, 0.5, 1.0, 1}, {4, 0.0, 0.2, 0.8, 0}};
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        for (const PanelCase& c : cases) {
            SCOPED_TRACE("amount " + std::to_string(c.amount) + " offset " + std::to_string(c.offset) + " on " +
                         std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            const double a = Narrowing(c.offset, c.depth);
            const double S = std::sin((1.0 - c.offset) * 3.14159265 / 2) * c.shadow;
            auto e = FoldWith(c.offset, c.depth, c.shadow, c.amount, c.flip);
            const Image out = RenderRoot(*e, fixture);
            int transparent = 0, checked = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const FoldPixel m = ModelFold((i + 0.5) / out.w, (j + 0.5) / out.h, c.amount, a, S, c.flip != 0);
                    // Pixels whose source lies within a texel of the trapezoid's slanted sides are skipped.
                    const double margin = 1.0 / fixture.w;
                    if (!m.inside) {
                        if (m.x < -margin || m.x > 1 + margin) {
                            EXPECT_EQ(out.at(i, j, 3), 0) << i << "," << j;
                            ++transparent;
                        }
                        continue;
                    }
                    if (m.x < margin || m.x > 1 - margin) continue;
                    std::array<double, 4> want = Bilinear(fixture, m.x, m.y);
                    for (int ch = 0; ch < 3; ++ch) want[size_t(ch)] *= m.shade;
                    EXPECT_LE(PixelError(out, i, j, want), 3.0) << i << "," << j;
                    ++checked;
                }
            EXPECT_GT(checked, out.w * out.h / 4);
            if (a > 0.05) {
                EXPECT_GT(transparent, 0);
            }
        }
    }
}

// "_Angle" 180 turns the panels upside down: with one panel the narrowed edge is the bottom one.
TEST(Fold, AngleTurnsThePanels) {
    auto e = FoldWith(0.0, 0.6, 0.0, 1);
    SetDouble(*e, "_Angle", 180);
    const Image out = RenderRoot(*e, SmoothGradient());
    // a = 0.2: the bottom row is narrowed to x in 0.2 … 0.8, the top row is full.
    EXPECT_EQ(out.at(0, 0, 3), 0);
    EXPECT_EQ(out.at(15, 0, 3), 0);
    EXPECT_EQ(out.at(8, 0, 3), 255);
    EXPECT_EQ(out.at(0, 15, 3), 255);
    EXPECT_EQ(out.at(15, 15, 3), 255);
}

}  // namespace
}  // namespace fold_test
