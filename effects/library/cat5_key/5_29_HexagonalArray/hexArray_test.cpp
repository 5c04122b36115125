// The hexagonal array 5_29_0: schema, the tile size and the four matrices from scale, rotation and
// position, the integrated speeds added to the offsets, the one- or two-pass path by the blend
// mode, SetupParams' setter order and its integrators, and the pattern's composition.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/5_29_HexagonalArray/ETHexagonalArrayEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "support/EffectFamilyTestSupport.h"

namespace hex_array_test {
namespace {
// Logs the setter calls; keeps the simple class name, so shader and key are the real effect's.
class ETEffect_5_29_0_HexagonalArray final : public cat5test::SetterLog<ET::ETEffect_5_29_0_HexagonalArray> {};
}  // namespace

namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Hex = ET::ETEffect_5_29_0_HexagonalArray;

constexpr double kPi = 3.141592653589793;

// A fixed formula instead of real noise, so that runs are repeatable. Each channel mixes x and y
// with its own factors, and the modulo keeps results within 0..255: pixel (1, 0) is (37, 13, 97,
// 3), and (15, 15) wraps to (208, 236, 250, 224).
std::shared_ptr<orvik::gpu::Texture2D> HexNoise() {
    return MakeTexture(MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {(x * 37 + y * 11) % 256, (x * 13 + y * 71) % 256, (x * 97 + y * 5) % 256, (x * 3 + y * 29) % 256};
    }));
}
void SetHexVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
// The noise texture and a frame context at `frame` of 30 fps whose "_Speed" and "_RandomSpeed"
// are keyframed constant over frames 0 .. frame.
void PrepareHex(ET::ETEffect& e, std::int64_t frame = 0, double speed = 1, double randomSpeed = 0) {
    e.UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(HexNoise())));
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    // Captured by value because the effect calls this after PrepareHex has returned, when
    // references to its arguments would dangle.
    ctx.GetAllKeyFramesByParam = [frame, speed, randomSpeed](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // Other keys get an empty map. The loop includes the end frame, so even frame 0 has one
        // keyframe.
        if (asked == "_Speed" || asked == "_RandomSpeed")
            for (std::int64_t i = 0; i <= frame; ++i)
                m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(asked == "_Speed" ? speed : randomSpeed);
        return m;
    };
    // Handed over last, when the frame numbers and the keyframe callback are filled in.
    e.SetFPSParameter(ctx);
}

// Compares parsed defaults, not the strings in the schema: "1.0" is expected as "1", "1,1,1,1" as
// "RGBA(1, 1, 1, 1)", and the texture parameters as null. List parameters have no range, hence
// their 0, 0. A change to the schema has to be repeated here.
TEST(HexagonalArray, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{
        "5_29_0", &ET::ETEffect_5_29_0_HexagonalArray::GetEffectDescription, "<5_29_0>[六边形阵列]", 20240104,
        {{"_InputTex", ETParamType::RetainInput, "null", ""},
         {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
         {"_Type", ETParamType::Int, "0", "原图", Style::Slider, 0, 1},
         {"_Size", ETParamType::Double, "0.09090909", "大小", Style::Slider, 0, 1},
         {"_Radius", ETParamType::Double, "0.8", "内径", Style::Slider, 0, 1},
         {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
         {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
          {{"透明", "-1"}, {"正常", "0"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}}},
         {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0, 1},
         {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, 0, 360},
         {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
         {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
         {"_Style", ETParamType::Int, "0", "动画", Style::List, 0, 0,
          {{"正弦", "0"}, {"线性递增", "1"}, {"线性递减", "2"}, {"三角", "3"}}},
         {"_Mode", ETParamType::Int, "0", "类型", Style::List, 0, 0, {{"径向", "0"}, {"梯度", "1"}}},
         {"_Intensity", ETParamType::Double, "1", "程度", Style::Slider, 0, 1},
         {"_Smooth", ETParamType::Double, "0.05", "渐变", Style::Slider, 0.05, 0.5},
         {"_Length", ETParamType::Double, "1", "周期大小", Style::Slider, 0.01, 1},
         {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, -10, 10},
         {"_Offset", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1},
         {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
         {"_RandomSize", ETParamType::Double, "0", "大小", Style::Slider, 0, 1},
         {"_RandomColor", ETParamType::Double, "0", "颜色", Style::Slider, 0, 1},
         {"_RandomSpeed", ETParamType::Double, "0", "速度", Style::Slider, 0, 1},
         {"_RandomOffset", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1}}});
}

// The two blend modes cover the one-pass and the two-pass path. At frame 3 the default speed of 1
// has summed to 0.1, so the animation is already off its start value.
TEST(HexagonalArray, RendersBothFixturesAndLeavesNoTemporary) {
    for (int blendMode : {-1, 0})
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            SCOPED_TRACE(std::to_string(blendMode) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded("5_29_0");
            PrepareHex(*e, 3);
            SetInt(*e, "_BlendMode", blendMode);
            SetDouble(*e, "_Scale", 0.1);  // tiles of about 9.5 pixels
            const Image out = RenderRoot(*e, fixture);
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
        }
}

TEST(HexagonalArray, TileSizeFromTheScale) {
    // 1.002 / (3 / 480 + scale)
    const std::pair<double, double> cases[] = {{0, 160.32}, {1, 1.002 / 1.00625}, {0.5, 1.002 / 0.50625}};
    // Each case is checked twice: on the static function alone, and on the uniform that reaches
    // the draw, which also shows that z and w stay zero.
    for (const auto& [scale, t] : cases) {
        SCOPED_TRACE(scale);
        EXPECT_FLOAT_EQ(Hex::TileSize(scale), static_cast<float>(t));
        auto e = MakeLoaded("5_29_0");
        PrepareHex(*e);
        SetDouble(*e, "_Scale", scale);
        // A negative mode limits the render to one draw, so rec[0] is certain to be the pattern
        // pass.
        SetInt(*e, "_BlendMode", -1);
        // The recorder is not passed to the render; it collects draws while it exists, so it has
        // to be created before RenderRoot.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture(), 1920, 1080);
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 v = rec[0].Vector("_TileSize");
        EXPECT_FLOAT_EQ(v.x, static_cast<float>(t));
        EXPECT_FLOAT_EQ(v.y, static_cast<float>(t));
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.w, 0.0f);
    }
}

// Reads the matrices back from the effect after a render, because DoBlit computes them while
// drawing.
TEST(HexagonalArray, MatricesPlaceAndScaleTheGrid) {
    struct Case {
        double rotation, x, y;
        float mx, my, m2x, m2y;  // translations of M and M2
    };
    // M translates by (-x cos r, -x sin r), M2 by (-y sin r, y cos r).
    const Case cases[] = {{0, 30, 12, -30, 0, 0, 12}, {90, 30, 12, 0, -30, -12, 0}, {30, 10, 4, -8.660254f, -5, -2, 3.4641016f}};
    // For the third case, r = 30 with x = 10 and y = 4: M moves by (-10 · 0.866, -10 · 0.5) =
    // (-8.66, -5), and M2 by (-4 · 0.5, 4 · 0.866) = (-2, 3.46).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto e = MakeLoaded("5_29_0");
        PrepareHex(*e);
        SetDouble(*e, "_Rotation", c.rotation);
        // Scale 0 makes the tile size 160.32, the number expected on the diagonal of M2 below.
        SetDouble(*e, "_Scale", 0);
        // The 5 and 6 in z and w are there to be ignored; the check that M has no z translation
        // would catch the 5 leaking in.
        SetHexVector(*e, "_Position", orvik::Vector4(static_cast<float>(c.x), static_cast<float>(c.y), 5, 6));
        SetInt(*e, "_BlendMode", -1);
        RenderRoot(*e, GradientFixture());
        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_TransformMatrix);
        const orvik::Matrix4x4 mi = e->GetMatMatrix(F::P_TransformMatrixInverse);
        const orvik::Matrix4x4 m2 = e->GetMatMatrix(F::P_TransformMatrix150);
        const orvik::Matrix4x4 m2i = e->GetMatMatrix(F::P_TransformMatrixInverse150);
        const double r = c.rotation * kPi / 180;
        EXPECT_NEAR(m(0, 3), c.mx, 1e-4);
        EXPECT_NEAR(m(1, 3), c.my, 1e-4);
        EXPECT_EQ(m(2, 3), 0.0f);
        // Rotation by r about z, x turning toward y; unit scale.
        EXPECT_NEAR(m(0, 0), std::cos(r), 1e-6);
        // Together with the next check this fixes the direction of rotation: swapping the two
        // signs would turn the grid the other way and still satisfy the cosine check.
        EXPECT_NEAR(m(1, 0), std::sin(r), 1e-6);
        EXPECT_NEAR(m(0, 1), -std::sin(r), 1e-6);
        EXPECT_NEAR(m(2, 2), 1.0, 1e-6);
        EXPECT_NEAR(m2(0, 3), c.m2x, 1e-4);
        EXPECT_NEAR(m2(1, 3), c.m2y, 1e-4);
        EXPECT_NEAR(m2(0, 0), 160.32, 1e-3);
        EXPECT_NEAR(m2(1, 1), 160.32, 1e-3);
        // M2 has to stay free of rotation even when "_Rotation" is set; only its translation
        // depends on the angle.
        EXPECT_EQ(m2(0, 1), 0.0f);
        EXPECT_EQ(m2(2, 2), 1.0f);
        // Multiplying each matrix by its stored inverse tests the pair without spelling out the
        // inverse. The tolerance allows for single-precision rounding, as M2 combines a scale of
        // 160.32 with its reciprocal.
        const orvik::Matrix4x4 p = m * mi, p2 = m2 * m2i;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                EXPECT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-4);
                EXPECT_NEAR(p2(i, j), i == j ? 1.0 : 0.0, 1e-4);
            }
    }
}

TEST(HexagonalArray, SpeedsAreIntegratedIntoFrequencyAndOffset) {
    // The columns differ in kind: offset is the parameter as set, before the sum is added, while
    // randomOffset is the final expected value and already contains the 0.125.
    struct Case {
        std::int64_t frame;
        double speed, offset, frequency, randomSpeed, randomOffset;
    };
    // frequency = speed × frame / 30; offset = frequency + the parameter's offset, unclamped;
    // random offset = random speed × frame / 30 + 0.125.
    const Case cases[] = {{0, 5, 0.25, 0, 0.5, 0.125},
                          {30, 1, 0.25, 1, 0.5, 0.625},
                          {15, -10, 0.25, -5, 0, 0.125},
                          {60, 2, 0, 4, 0.25, 0.625}};
    // In the third row, -10 × 15 / 30 = -5, so the offset drawn is -5 + 0.25 = -4.75, which shows
    // that negative sums pass through. In the first row the frame is 0, so speed 5 adds nothing
    // and the offset stays 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto e = MakeLoaded("5_29_0");
        // Constant keyframes reduce the sum to speed times seconds, which is what the expected
        // columns rely on.
        PrepareHex(*e, c.frame, c.speed, c.randomSpeed);
        SetDouble(*e, "_Offset", c.offset);
        SetDouble(*e, "_RandomOffset", 0.125);
        SetInt(*e, "_BlendMode", -1);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Frequency"), c.frequency, 1e-5);
        EXPECT_NEAR(rec[0].Float("_Offset"), c.frequency + c.offset, 1e-5);
        EXPECT_NEAR(rec[0].Float("_RandomOffset"), c.randomOffset, 1e-5);
    }
}

TEST(HexagonalArray, NegativeBlendModesDrawOnePassOthersComposeInASecond) {
    // -7 is not in the schema's list; it shows that the sign decides, not the value -1. 0 marks
    // the boundary and already composes, while 20 and 31 stand for the larger codes.
    for (int blendMode : {-1, -7, 0, 20, 31}) {
        SCOPED_TRACE(blendMode);
        auto e = MakeLoaded("5_29_0");
        PrepareHex(*e);
        SetInt(*e, "_BlendMode", blendMode);
        orvik::gpu::DrawRecorder rec;
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        // The test owns the target so that its identity can be compared with that of each recorded
        // draw.
        auto out = MakeTarget(24, 12);
        RenderInto(*e, out);
        if (blendMode < 0) {
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(rec[0].target.id, out.get());
            // The checks below index rec[1], which does not exist on the one-pass path.
            continue;
        }
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].pass, 0);
        // The pattern must not go straight to the output, and its temporary must have the output's
        // size.
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 24);
        EXPECT_EQ(rec[0].target.height, 12);
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_EQ(rec[1].target.id, out.get());
        // Links the passes: what pass 1 samples is the very texture pass 0 drew into.
        EXPECT_EQ(rec[1].Texture("_InputTex1").id, rec[0].target.id);
    }
}

TEST(HexagonalArray, PatternAloneAgainstComposedNormallyOverTheLayer) {
    // Normal composition at full opacity: the pattern P source-over the opaque layer L,
    // out = P a + L (1 - a) with a the pattern's alpha.
    const Image layer = Flat(48, 24, {30, 60, 90, 255});
    // Builds a new effect per call, so the two renders differ only in blend mode and no state
    // carries over from one to the other.
    auto render = [&](int blendMode) {
        auto e = MakeLoaded("5_29_0");
        PrepareHex(*e, 0);
        SetInt(*e, "_BlendMode", blendMode);
        SetDouble(*e, "_Scale", 0.1);
        e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, orvik::Color(1, 0.5f, 0, 1)));
        return RenderRoot(*e, layer);
    };
    // Mode -1 gives the pattern without the layer, so its alpha can serve as the coverage for
    // predicting the composed image.
    const Image pattern = render(-1);
    const Image composed = render(0);
    int covered = 0, clear = 0;
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x) {
            const double a = pattern.at(x, y, 3) / 255.0;
            // The comparison adds 0 or 1. In 8-bit terms covered counts alpha of 253 and more, and
            // clear counts alpha of 2 and less; soft edge pixels fall in neither.
            covered += a > 0.99;
            clear += a < 0.01;
            // The colours are weighted by a, so the pattern is read as straight, not
            // premultiplied, alpha. Where a is 0 the layer's 30, 60, 90 must come back; where a is
            // 1, the pattern's own colour. The tolerance of 3 absorbs rounding to 8 bits in both
            // renders.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(composed.at(x, y, c), pattern.at(x, y, c) * a + layer.at(x, y, c) * (1 - a), 3.0)
                    << x << "," << y;
            // An opaque layer stays opaque: a + 1 · (1 - a) = 1 for every a.
            ASSERT_NEAR(composed.at(x, y, 3), 255, 1);
        }
    // Without these counts an entirely empty or entirely filled pattern would also satisfy the
    // formula above.
    EXPECT_GT(covered, 0);  // cells and gaps both present
    EXPECT_GT(clear, 0);
}

TEST(HexagonalArray, SetupParamsCallsTheSettersInOrderAndTakesTheIntegrators) {
    // This is the logging subclass declared at the top, not the Hex alias, so setter calls end up
    // in e->calls.
    auto e = ET::ETEffect::New<ETEffect_5_29_0_HexagonalArray>();
    ASSERT_TRUE(e);
    auto speed = std::make_shared<ET::ETEffectParamSumHelper>();
    // Gives the helper a constant value of its own, so no keyframes are needed for it later in the
    // test.
    speed->SetupValue(3);
    auto randomSpeed = std::make_shared<ET::ETEffectParamSumHelper>();
    randomSpeed->SetupValue(0.5);
    auto in = MakeTexture(GradientFixture());
    e->SetupParams(in, orvik::Color(1, 0.5f, 0.25f, 1), 1, 0.2, 0.7, 0.1, 20, 0.5, 45, orvik::Vector4(1, 2, 3, 4), 0.9,
                   3, 1, 0.6, 0.2, 0.5, speed, 0.25, HexNoise(), 0.3, 0.4, randomSpeed, 0.125);
    // 21 entries for 23 arguments: the two speeds are missing because they replace helpers and
    // call no setter. Doubles are logged with 17 significant digits, so 0.2 appears as
    // 0.20000000000000001 while 0.5, exact in binary, stays short.
    const std::vector<std::string> want = {
        "UrlInput _InputTex texture \"\"", "Color _Color 1,0.5,0.25,1", "Integer _Type 1", "Double _Size 0.20000000000000001",
        "Double _Radius 0.69999999999999996", "Double _Feather 0.10000000000000001", "Integer _BlendMode 20",
        "Double _Scale 0.5", "Double _Rotation 45", "Vector4 _Position 1,2,3,4", "Double _Opacity 0.90000000000000002",
        "Integer _Style 3", "Integer _Mode 1", "Double _Intensity 0.59999999999999998", "Double _Smooth 0.20000000000000001",
        "Double _Length 0.5", "Double _Offset 0.25", "UrlInput _InputTexNoise texture \"\"",
        "Double _RandomSize 0.29999999999999999", "Double _RandomColor 0.40000000000000002", "Double _RandomOffset 0.125"};
    // Compared before the render below, since DoBlit uses the same setters and would add to the
    // log.
    EXPECT_EQ(e->calls, want);
    // Pointer equality: the caller's helper itself is taken over, not a copy.
    EXPECT_EQ(e->m_speedHelper, speed);
    EXPECT_EQ(e->m_randomSpeedHelper, randomSpeed);

    // The caller's integrators drive the offsets: at frame 30 of 30 fps, 3 and 0.5 per second.
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = 30;
    ctx.RFI = 30;
    // No keyframe callback is set in this context, so the speeds can come only from the helpers
    // passed in.
    e->SetFPSParameter(ctx);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, MakeTarget(16, 16));
    ASSERT_EQ(rec.size(), 2u);  // blend mode 20: pattern, then composition
    // Read from the second draw, to show that values set once before pass 0 still hold in pass 1.
    // The sums are 3 × 30 / 30 = 3, then 3 + 0.25, and 0.5 + 0.125.
    EXPECT_NEAR(rec[1].Float("_Frequency"), 3.0, 1e-5);
    EXPECT_NEAR(rec[1].Float("_Offset"), 3.25, 1e-5);
    EXPECT_NEAR(rec[1].Float("_RandomOffset"), 0.625, 1e-5);
}

}  // namespace
}  // namespace hex_array_test
