// Card wipe 1_66_0: schema, the layer input as the cards' backs (and the failure without one), the
// camera distance in "_Size", the sweep of the flips across the grid, a quarter-turned card against a
// hand-traced ray, the tiling of reads beyond the picture, and the camera helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat1_distort/testing/BendTestSupport.h"
#include "effects/library/cat1_distort/geometry/1_66_CardWipe/ETEffect_1_66_0.h"

namespace card_wipe_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using CardWipe = ET::ETEffect_1_66_0_CardWipe梯度翻转;

const std::string kShader = "ETEffect_1_66_0_CardWipe梯度翻转";

class CardWipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CardWipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    CardWipe, CardWipeSchema,
    ::testing::Values(KeySpec{
        "1_66_0", &CardWipe::GetEffectDescription, "<1_66_0>[AE][梯度翻转]", 20240913,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
         {"_Progress", ETParamType::Double, "0", "过渡", Style::Slider, 0, 1},
         {"_ProgressA", ETParamType::Double, "0", "过渡宽度", Style::Slider, 0, 1},
         {"_Amount", ETParamType::Vector4, "(1, 1, 0, 0)", "数量"},
         {"_Scale", ETParamType::Double, "1", "卡片大小", Style::Slider, 0, 2},
         {"_RotationX", ETParamType::Int, "0", "翻转轴", Style::List, 0, 0, {{"X", "0"}, {"Y", "1"}, {"随机", "2"}}},
         {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
         {"_Random", ETParamType::Double, "0", "随机", Style::Slider, 0, 1},
         {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 1},
         {"_StepSize", ETParamType::Double, "1", "大小", Style::Slider, 0, 2},
         {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
         {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
         {"_MotionTileCount", ETParamType::Int, "0", "纹理拼贴", Style::List, 0, 0,
          {{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}}}}),
    KeySpecName);

// The same picture turned upside down and recoloured: what the cards show on their backs.
Image BackOf(const Image& front) {
    return MakeImage(front.w, front.h, [&](int x, int y) -> std::array<int, 4> {
        return {255 - front.at(x, front.h - 1 - y, 1), front.at(x, front.h - 1 - y, 0), 90, 255};
    });
}

// A card wipe whose frame context hands out `back` as the layer input.
std::shared_ptr<ET::ETEffect> CardWipeWithBack(const std::shared_ptr<orvik::gpu::Texture2D>& back) {
    auto e = MakeLoaded("1_66_0");
    ET::ETEffect_Ability_FPS_Struct ctx = Frame();
    ctx.GetLayerInputTexture = [back] { return back; };
    e->SetFPSParameter(ctx);
    return e;
}

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

TEST(CardWipe, SizeCarriesTheDistanceOfAThirtyDegreeCamera) {
    struct Case {
        int w, h;
        float z;
    };
    // z = h / (2 tan 15°): 540 / 0.2679492 = 2015.305 for 1080, 18 / 0.2679492 = 67.177 for 36.
    for (const Case& c : {Case{1920, 1080, 2015.305f}, Case{64, 36, 67.1769f}}) {
        auto back = MakeTexture(Flat(8, 8, {0, 0, 255, 255}));
        auto e = CardWipeWithBack(back);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {255, 0, 0, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(c.w, c.h));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        const orvik::Vector4 size = rec[0].Vector("_Size");
        EXPECT_EQ(size.x, float(c.w));
        EXPECT_EQ(size.y, float(c.h));
        EXPECT_NEAR(size.z, c.z, 0.01);
        EXPECT_EQ(size.w, 0.0f);
        EXPECT_EQ(rec[0].Texture("_InputTexTransform").id, back.get());
    }
}

TEST(CardWipe, WithoutALayerInputTheRenderFails) {
    auto e = MakeLoaded("1_66_0");
    e->SetFPSParameter(Frame());
    SetTexture(*e, "_InputTex", MakeTexture(SmoothGradient()));
    auto out = MakeTarget(16, 16);
    EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }), "置换图 GetLayerInputTexture 获取到 null");
}

TEST(CardWipe, EveryFixtureShowsItsFrontBeforeAndTheLayerInputAfterTheWipe) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()})
        for (int axis : {0, 1}) {
            SCOPED_TRACE(std::to_string(fixture.w) + " axis " + std::to_string(axis));
            const Image back = BackOf(fixture);
            for (double progress : {0.0, 1.0}) {
                auto e = CardWipeWithBack(MakeTexture(back));
                SetVector(*e, "_Amount", {4, 2, 0, 0});
                SetInt(*e, "_RotationX", axis);
                SetDouble(*e, "_ProgressA", 0.3);
                SetDouble(*e, "_Progress", progress);
                const Image out = RenderRoot(*e, fixture);
                EXPECT_LE(MaxDifference(out, progress == 0 ? fixture : back), 1) << "progress " << progress;
            }
        }
}

struct SweepCase {
    const char* name;
    orvik::Vector4 amount;
    double angle;
    int invert;
    // Whether the card at column (x) or row (y) index k has turned over at progress 0.5.
    bool (*turned)(int column, int row);
};

TEST(CardWipe, CardsTurnOverInTheOrderOfTheSweep) {
    const SweepCase cases[] = {
        {"left to right", {4, 2, 0, 0}, 0, 0, [](int c, int) { return c < 2; }},
        {"inverted", {4, 2, 0, 0}, 0, 1, [](int c, int) { return c >= 2; }},
        {"right to left", {4, 2, 0, 0}, 180, 0, [](int c, int) { return c >= 2; }},
        {"bottom to top", {2, 4, 0, 0}, 90, 0, [](int, int r) { return r < 2; }},
    };
    const Image front = SmoothGradient();
    const Image back = BackOf(front);
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = CardWipeWithBack(MakeTexture(back));
        SetVector(*e, "_Amount", c.amount);
        SetDouble(*e, "_Angle", c.angle);
        SetInt(*e, "_Invert", c.invert);
        SetDouble(*e, "_Progress", 0.5);  // width 0: a card is over once the progress passes its place
        const Image out = RenderRoot(*e, front);
        const int cw = 16 / int(c.amount.x), ch = 16 / int(c.amount.y);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Image& want = c.turned(x / cw, y / ch) ? back : front;
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(out.at(x, y, k), want.at(x, y, k), 1) << x << "," << y;
            }
    }
}

// One card, 64 x 36, turned by a quarter of its way (f = 0.25, theta = pi / 4) about its vertical
// axis: progress p with (1.5 p - 0.5) / 0.5 = 0.25. Camera at -D, D = 67.1769.
TEST(CardWipe, AHalfTurnedCardIsSeenInPerspective) {
    const Image front = MakeImage(64, 36, [](int x, int y) -> std::array<int, 4> { return {3 * x + 20, 6 * y + 10, 128, 255}; });
    const Image back = Flat(64, 36, {0, 0, 255, 255});
    const double D = 18 / 0.2679492;
    for (int tiling : {3, 1, 2}) {
        SCOPED_TRACE(tiling);
        for (double scale : {1.0, 2.0}) {
            auto e = CardWipeWithBack(MakeTexture(back));
            SetInt(*e, "_RotationX", 1);
            SetDouble(*e, "_ProgressA", 0.5);
            SetDouble(*e, "_Progress", 0.75 / 1.8);
            SetDouble(*e, "_Scale", scale);
            SetInt(*e, "_MotionTileCount", tiling);
            const Image out = RenderRoot(*e, front);
            // Pixel (40, 18): Q = (8.5, 0.5); the card's normal (-sin, 0, cos) of pi / 4 meets the ray at
            // t = D / (D - 8.5); the hit (t 8.5, t 0.5, t D - D) lies u = 0.70711 (hit.x + hit.z) along
            // the card and v = t 0.5 up it.
            {
                const double t = D / (D - 8.5);
                const double u = 0.70710678 * (t * 8.5 + (t * D - D)), v = t * 0.5;
                EXPECT_LE(PixelError(out, 40, 18, Bilinear(front, 0.5 + u / 64, 0.5 + v / 36)), 3.0);
            }
            // Pixel (50, 18): Q = (18.5, 0.5). The unit card ends at u = 32, which the camera sees at
            // x = 22.627 D / (D + 22.627) = 16.93 < 18.5: nothing there. The card twice as large reaches
            // it at u = 36.107, a read at x = 1.0642 beyond the picture: transparent, repeated or
            // mirrored.
            const double t = D / (D - 18.5);
            const double u = 0.70710678 * (t * 18.5 + (t * D - D)), v = t * 0.5;
            const double x = 0.5 + u / 64, y = 0.5 + v / 36;
            if (scale == 1.0 || tiling == 3) {
                EXPECT_EQ(out.at(50, 18, 3), 0);
            } else {
                const double read = tiling == 1 ? x - 1 : 2 - x;
                EXPECT_LE(PixelError(out, 50, 18, Bilinear(front, read, y)), 3.0);
            }
        }
    }
}

TEST(CardWipe, ACardSeenEdgeOnLeavesThePictureEmpty) {
    // One card flipping about its horizontal axis, half way: f = (1.5 · 0.5 - 0.5) / 0.5 = 0.5.
    auto e = CardWipeWithBack(MakeTexture(Flat(16, 16, {0, 0, 255, 255})));
    SetDouble(*e, "_ProgressA", 0.5);
    SetDouble(*e, "_Progress", 0.5);
    const Image out = RenderRoot(*e, SmoothGradient());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (y < 6 || y > 9) {
                EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
            }
        }
}

TEST(CardWipe, OffsetMovesTheCardsOverThePicture) {
    auto e = CardWipeWithBack(MakeTexture(Flat(16, 16, {0, 0, 255, 255})));
    SetVector(*e, "_Offset", {0.25f, 0, 0, 0});
    const Image front = SmoothGradient();
    const Image out = RenderRoot(*e, front);
    // The card now covers x from 0.25 to 1.25 of the picture: the left quarter is empty.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x < 4) {
                EXPECT_EQ(out.at(x, y, 3), 0) << x << "," << y;
            } else {
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(out.at(x, y, k), front.at(x, y, k), 1) << x << "," << y;
            }
        }
}

TEST(CardWipe, CameraHelpers) {
    EXPECT_NEAR(CardWipe::GetLookAtDistance(30, {1920, 1080}), -2015.305, 0.01);
    EXPECT_NEAR(CardWipe::GetLookAtDistance(90, {100, 50}), -25.0, 1e-4);

    // A camera at (0, 0, -10) turned by 90 degrees about y: the world origin lies 10 ahead of it, which
    // the inverse turn carries onto -x.
    const orvik::Matrix4x4 view =
        CardWipe::CalculateViewMatrix({0, 0, -10}, orvik::Quaternion::AngleAxis(90, {0, 1, 0}));
    const orvik::Vector3 p = view.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(p.x, -10, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    const orvik::Vector3 q = CardWipe::CalculateViewMatrix({1, 2, 3}, orvik::Quaternion::identity).MultiplyPoint({1, 2, 3});
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, 0, 1e-6);
    EXPECT_NEAR(q.z, 0, 1e-6);

    // Clip space to pixels, y downwards: (0, 0) is the centre, (1, 1) the top-right corner; w divides.
    const orvik::Vector2 centre = CardWipe::WorldToScreenPoint({0, 0, 0}, orvik::Matrix4x4::identity, {100, 50});
    EXPECT_FLOAT_EQ(centre.x, 50);
    EXPECT_FLOAT_EQ(centre.y, 25);
    const orvik::Vector2 corner = CardWipe::WorldToScreenPoint({1, 1, 0}, orvik::Matrix4x4::identity, {100, 50});
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 0);
    orvik::Matrix4x4 halfW = orvik::Matrix4x4::identity;
    halfW(3, 3) = 2;  // c.w = 2
    const orvik::Vector2 divided = CardWipe::WorldToScreenPoint({1, 1, 0}, halfW, {100, 50});
    EXPECT_FLOAT_EQ(divided.x, 75);
    EXPECT_FLOAT_EQ(divided.y, 12.5f);

    // Back: the screen centre on the plane of a model moved by (5, 0, 0), in that model's space.
    const orvik::Matrix4x4 model = orvik::Matrix4x4::Translate({5, 0, 0});
    const orvik::Vector3 back = CardWipe::ScreenToWorldPoint({50, 25}, model, model, {100, 50});
    EXPECT_NEAR(back.x, -5, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);
    const orvik::Vector3 top = CardWipe::ScreenToWorldPoint({100, 0}, orvik::Matrix4x4::identity,
                                                           orvik::Matrix4x4::identity, {100, 50});
    EXPECT_NEAR(top.x, 1, 1e-6);
    EXPECT_NEAR(top.y, 1, 1e-6);
}

}  // namespace
}  // namespace card_wipe_test
