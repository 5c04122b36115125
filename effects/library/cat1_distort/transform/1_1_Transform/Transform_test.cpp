// The transform family 1_1_x: schemas, the layer matrix, the canvas growth, the passes drawn and
// their pixels against CPU resamples computed here from the mapping each shader documents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_0_Transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_1_Transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_2_Transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_3_transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_4_Transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_9_transform.h"
#include "platform/gpu/Shader.h"
#include "support/EffectFamilyTestSupport.h"

namespace transform_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// ---- fixtures and the CPU resample -------------------------------------------------------------

// 64x48, 8-pixel checkerboard of two opaque colours.
Image Checkerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool on = ((x / 8) + (y / 8)) % 2 == 0;
        return on ? std::array<int, 4>{230, 40, 20, 255} : std::array<int, 4>{20, 90, 240, 255};
    });
}

// 48x64, colour gradients with alpha falling to the top.
Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 3, 255 - y * 3};
    });
}

// A smooth opaque picture of any size (bilinear reads of it stay close under sub-pixel error).
Image Smooth(int w, int h) {
    return MakeImage(w, h, [w, h](int x, int y) -> std::array<int, 4> {
        return {x * 255 / (w - 1), y * 255 / (h - 1), 128 + (x - y) / 8, 255};
    });
}

// The GL bilinear read of img (clamped to the edge texels) at the texture point (u, v), rows
// bottom-up; transparent outside [0, 1]^2 as the transform passes read.
std::array<double, 4> Bilinear(const Image& img, double u, double v, bool inside = true) {
    if (inside && (u < 0 || u > 1 || v < 0 || v > 1)) return {0, 0, 0, 0};
    const double x = u * img.w - 0.5, y = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py, int c) {
        return double(img.at(std::clamp(px, 0, img.w - 1), std::clamp(py, 0, img.h - 1), c));
    };
    std::array<double, 4> r{};
    for (int c = 0; c < 4; ++c)
        r[c] = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
               (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
    return r;
}

// Source point (pixels from the top-left corner, y down) of the output point (X, Y) (same units).
using Mapping = std::function<std::array<double, 2>(double X, double Y)>;

// The w x h picture whose pixel shows the input at the mapped point of its centre.
Image Resample(const Image& in, int w, int h, const Mapping& map) {
    Image out{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto s = map(x + 0.5, h - (y + 0.5));
            const auto c = Bilinear(in, s[0] / in.w, 1.0 - s[1] / in.h);
            for (int k = 0; k < 4; ++k) out.at(x, y, k) = Byte(static_cast<int>(std::lround(c[k])));
        }
    return out;
}

// The largest channel difference between got and the resample of `in`, leaving out the pixels
// whose source lies within a thousandth of a pixel of the picture's edge (inside or outside is a
// matter of rounding there).
int DifferenceToResample(const Image& got, const Image& in, const Mapping& map) {
    const Image want = Resample(in, got.w, got.h, map);
    int d = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const auto s = map(x + 0.5, got.h - (y + 0.5));
            const double e = 1e-3;
            if (std::abs(s[0]) < e || std::abs(s[0] - in.w) < e || std::abs(s[1]) < e || std::abs(s[1] - in.h) < e) continue;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(got.at(x, y, c)) - int(want.at(x, y, c))));
        }
    return d;
}

ET::ETEffectParamEntityPtr VecParam(const std::string& key, orvik::Vector4 v) {
    return Param(key, ETParamType::Vector4, v);
}
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) { e.UpdateEffectParameterAsync(VecParam(key, v)); }

// The record of an enlarged canvas, held by the effect weakly: keep it alive in the test.
std::shared_ptr<Modrel::MdExpandSizeEntity> Record(orvik::Vector2Int ori, orvik::Vector2Int expanded,
                                                   orvik::Vector2Int priv) {
    auto r = std::make_shared<Modrel::MdExpandSizeEntity>();
    r->oriRenderSize = ori;
    r->renderSize = expanded;
    r->expandedSize = expanded;
    r->privExpandedSize = priv;
    return r;
}

// ---- schemas ------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kTileItems = {{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}, {"截断", "3"}};
const char* kTileLabel = "动态拼贴模式 0不拼贴 1平铺 2镜像 3截断(clamp)";

std::vector<KeySpec> Specs() {
    const ParamSpec input{"_InputTex", ETParamType::RetainInput, "null", "输入原图"};
    const ParamSpec anchor{"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"};
    const ParamSpec position{"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"};
    const ParamSpec scale{"_Scale", ETParamType::Vector4, "(1, 1, 1, 1)", "缩放"};
    const ParamSpec rotation4{"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"};
    const ParamSpec skew{"_Skew", ETParamType::Double, "0", "倾斜[-70, 70]"};
    const ParamSpec skewAxis{"_SkewAxis", ETParamType::Double, "0", "倾斜轴[0~360]"};
    const ParamSpec tile{"_MotionTileMode", ETParamType::Int, "0", kTileLabel, Style::List, 0, 0, kTileItems};
    return {
        {"1_1_0", &ET::ETEffect_1_1_0_Transform::GetEffectDescription, "<1_1_0>[位移缩放变形,动态拼贴]", 20211021,
         {input, anchor, position, scale, rotation4, skew, skewAxis, tile,
          {"_MotionTileOffset", ETParamType::Double, "0", "相位[0~360]"},
          {"_MotionTileOffsetDirection", ETParamType::Int, "0", "相位方向 0水平 1垂直"}}},
        {"1_1_1", &ET::ETEffect_1_1_1_Transform::GetEffectDescription, "<1_1_1>[位移缩放变形,动态拼贴,快门角度]", 20211021,
         {input,
          {"_AnchorX", ETParamType::Double, "0.5", "锚点X", Style::Slider, 0, 1},
          {"_AnchorY", ETParamType::Double, "0.5", "锚点Y", Style::Slider, 0, 1},
          {"_PositionX", ETParamType::Double, "0", "位置X", Style::Slider, -2, 2},
          {"_PositionY", ETParamType::Double, "0", "位置Y", Style::Slider, -2, 2},
          {"_ScaleX", ETParamType::Double, "1", "缩放X", Style::Slider, 0, 5},
          {"_ScaleY", ETParamType::Double, "1", "缩放Y", Style::Slider, 0, 5},
          {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, -7200, 720},
          skew, skewAxis,
          {"_ShutterAngle", ETParamType::Double, "0", "快门角度"}}},
        {"1_1_2", &ET::ETEffect_1_1_2_Transform::GetEffectDescription, "<1_1_2>[位移缩放变形, 不扩大]", 20211021,
         {input, anchor, position, scale, {"_Rotation", ETParamType::Double, "0", "旋转"}}},
        {"1_1_3", &ET::ETEffect_1_1_3_transform::GetEffectDescription, "<1_1_3>[放大][历史问题直接使用1_1_0]", 20220501,
         {input, anchor, position, scale, rotation4}},
        {"1_1_4", &ET::ETEffect_1_1_4_Transform::GetEffectDescription, "<1_1_4>[放大][历史问题直接使用1_1_0]", 20220501,
         {input, anchor, position, scale, rotation4, skew, skewAxis, tile}},
        {"1_1_9", &ET::ETEffect_1_1_9_transform::GetEffectDescription, "<1_1_9>[在shader中实现1_1_5的算法效果]", 20230911,
         {input,
          {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
          {"_RotationX", ETParamType::Double, "0", "旋转X轴", Style::Slider, 0, 360},
          {"_RotationY", ETParamType::Double, "0", "旋转Y轴", Style::Slider, 0, 360},
          {"_RotationZ", ETParamType::Double, "0", "旋转Z轴", Style::Slider, 0, 360},
          {"_CameraPos", ETParamType::Double, "-1272.16028", "相机距离", Style::Slider, -2000, 2000},
          {"_Scale", ETParamType::Double, "1.5", "放大倍数", Style::Slider, 0.5, 5}}},
    };
}

class TransformKeys : public ::testing::TestWithParam<KeySpec> {};

TEST_P(TransformKeys, SchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Transform, TransformKeys, ::testing::ValuesIn(Specs()), KeySpecName);

TEST(Transform, NeedRetainAnswers) {
    const std::vector<std::pair<std::string, bool>> cases = {{"1_1_0", true}, {"1_1_1", true}, {"1_1_2", true},
                                                             {"1_1_3", false}, {"1_1_4", true}, {"1_1_9", false}};
    for (const auto& [key, retain] : cases) EXPECT_EQ(MakeLoaded(key)->NeedRetain(), retain) << key;
}

// ---- every key on both fixtures at its defaults -----------------------------------------------

TEST(Transform, EveryKeyAtItsDefaultsOnBothFixtures) {
    for (const Image& in : {Checkerboard(), GradientWithAlpha()}) {
        for (const char* key : {"1_1_0", "1_1_1", "1_1_2", "1_1_3", "1_1_4"}) {
            auto effect = MakeLoaded(key);
            // The identity transform: an exact copy.
            EXPECT_EQ(MaxDifference(RenderRoot(*effect, in), in), 0) << key << " " << in.w << "x" << in.h;
        }
        // 1_1_9 at rotation 0 magnifies by _Scale 1.5 about the centre (the camera adds nothing to
        // a picture in its own plane).
        auto effect = MakeLoaded("1_1_9");
        const Image want = Resample(in, in.w, in.h, [&](double X, double Y) -> std::array<double, 2> {
            return {in.w / 2.0 + (X - in.w / 2.0) / 1.5, in.h / 2.0 + (Y - in.h / 2.0) / 1.5};
        });
        EXPECT_LE(MaxDifference(RenderRoot(*effect, in), want), 2) << "1_1_9 " << in.w << "x" << in.h;
    }
}

// ---- the layer matrix -------------------------------------------------------------------------

TEST(Transform, LayerMatrixFromHandComputation) {
    auto a = MakeLoadedAs<ET::ETEffect_1_1_0_Transform>("1_1_0");
    auto b = MakeLoadedAs<ET::ETEffect_1_1_3_transform>("1_1_3");
    // Anchor (0, 0), scale 2 on 400 x 300: pivot (-200, 150); x' = 2x + 200, y' = 2y - 150.
    const orvik::Matrix4x4 s = a->获取矩阵({0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {0, 0, 0}, {400, 300});
    EXPECT_FLOAT_EQ(s(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(s(0, 3), 200.0f);
    EXPECT_FLOAT_EQ(s(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(s(1, 3), -150.0f);
    EXPECT_FLOAT_EQ(s(2, 2), 1.0f);
    // Position (0.25, 0.25, 7): (100, -75, 7).
    const orvik::Matrix4x4 t = a->获取矩阵({0.5f, 0.5f, 0}, {0.25f, 0.25f, 7}, {1, 1, 1}, {0, 0, 0}, {400, 300});
    EXPECT_FLOAT_EQ(t(0, 3), 100.0f);
    EXPECT_FLOAT_EQ(t(1, 3), -75.0f);
    EXPECT_FLOAT_EQ(t(2, 3), 7.0f);
    // z 90 degrees turns clockwise with y up: (1, 0) -> (0, -1), (0, 1) -> (1, 0).
    const orvik::Matrix4x4 r = a->获取矩阵({0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, {400, 300});
    EXPECT_NEAR(r(0, 0), 0.0f, 1e-6);
    EXPECT_NEAR(r(1, 0), -1.0f, 1e-6);
    EXPECT_NEAR(r(0, 1), 1.0f, 1e-6);
    // x 90 degrees is about x after the negation: y -> (0, cos(-90), sin(-90)) = -z.
    const orvik::Matrix4x4 rx = a->获取矩阵({0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, {90, 0, 0}, {400, 300});
    EXPECT_NEAR(rx(2, 1), -1.0f, 1e-6);
    // Defaults: the identity; 1_1_3's copy gives the same, whatever the instance holds.
    EXPECT_TRUE(a->获取矩阵({0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {64, 48}).Equals(orvik::Matrix4x4::identity));
    a->SetupVector4Value(F::S_Scale, F::P_Scale, {3, 3, 3, 3});
    EXPECT_TRUE(b->获取矩阵({0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {0, 0, 0}, {400, 300}).Equals(s));
    EXPECT_TRUE(a->获取矩阵({0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {0, 0, 0}, {400, 300}).Equals(s));
    // The conversion of a canvas point.
    for (const orvik::Vector3 p : {a->坐标系转换({0.25f, 0.5f, 3}, {400, 300}), b->坐标系转换({0.25f, 0.5f, 3}, {400, 300})}) {
        EXPECT_FLOAT_EQ(p.x, 100.0f);
        EXPECT_FLOAT_EQ(p.y, -150.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
    // A zero scale gives a singular matrix; its inverse does not fail.
    const orvik::Matrix4x4 z = a->获取矩阵({0.5f, 0.5f, 0}, {0, 0, 0}, {0, 1, 1}, {0, 0, 0}, {400, 300});
    EXPECT_NO_THROW((void)z.inverse());
}

// ---- 1_1_0 pixels ------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    orvik::Vector4 anchor, position, scale, rotation;
    double skew;
    Mapping map;  // on a 400 x 300 canvas, pixels from the top-left, y down
};

TEST(Transform, MovesScalesTurnsAndSkewsLikeACpuResample) {
    const Image in = Smooth(400, 300);
    const std::vector<MoveCase> cases = {
        {"right100", {0.5f, 0.5f, 0, 0}, {0.25f, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X - 100, Y}; }},
        {"down75", {0.5f, 0.5f, 0, 0}, {0, 0.25f, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X, Y - 75}; }},
        {"topLeftDoubled", {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 1, 1}, {0, 0, 0, 0}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X / 2, Y / 2}; }},
        // A quarter turn clockwise on screen: the source of (dx, dy) about the centre is (dy, -dx).
        {"quarterTurn", {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 90, 0}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {200 + (Y - 150), 150 - (X - 200)}; }},
        // Skew 45 along x: a point at height d above the centre line came from d further left.
        {"skew45", {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 45,
         [](double X, double Y) -> std::array<double, 2> { return {X + (Y - 150), Y}; }},
    };
    for (const MoveCase& c : cases) {
        auto effect = MakeLoaded("1_1_0");
        SetVector(*effect, "_Anchor", c.anchor);
        SetVector(*effect, "_Position", c.position);
        SetVector(*effect, "_Scale", c.scale);
        SetVector(*effect, "_Rotation", c.rotation);
        SetDouble(*effect, "_Skew", c.skew);
        const Image got = RenderRoot(*effect, in);
        EXPECT_LE(DifferenceToResample(got, in, c.map), 2) << c.name;
    }
}

TEST(Transform, ZeroScaleDrawsNothingAndDoesNotFail) {
    for (const char* key : {"1_1_0", "1_1_2", "1_1_3", "1_1_4"}) {
        auto effect = MakeLoaded(key);
        SetVector(*effect, "_Scale", {0, 1, 1, 1});
        Image got;
        ASSERT_NO_THROW(got = RenderRoot(*effect, Checkerboard())) << key;
        EXPECT_EQ(got, Flat(64, 48, {0, 0, 0, 0})) << key;
    }
}

struct TileCase {
    int mode;
    std::function<int(int)> sourceColumn;  // output column x < 32 -> input column
};

TEST(Transform, MotionTileModesFillTheSurroundings) {
    // The checkerboard moved half a canvas right: columns 32..63 show input 0..31; the left half
    // is filled by the mode. Mode 0 leaves it transparent.
    const Image in = Checkerboard();
    const std::vector<TileCase> cases = {
        {1, [](int x) { return x + 32; }},
        {2, [](int x) { return 31 - x; }},
        {3, [](int) { return 0; }},
    };
    for (const TileCase& c : cases) {
        auto effect = MakeLoaded("1_1_0");
        SetVector(*effect, "_Position", {0.5f, 0, 0, 0});
        SetInt(*effect, "_MotionTileMode", c.mode);
        orvik::gpu::DrawRecorder rec;
        const Image got = RenderRoot(*effect, in);
        ASSERT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").size(), 1u);
        EXPECT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform")[0].pass, 1) << c.mode;
        const Image want = MakeImage(64, 48, [&](int x, int y) -> std::array<int, 4> {
            const int sx = x < 32 ? c.sourceColumn(x) : x - 32;
            return {in.at(sx, y, 0), in.at(sx, y, 1), in.at(sx, y, 2), in.at(sx, y, 3)};
        });
        EXPECT_LE(MaxDifference(got, want), 1) << c.mode;
    }
    auto plain = MakeLoaded("1_1_0");
    SetVector(*plain, "_Position", {0.5f, 0, 0, 0});
    orvik::gpu::DrawRecorder rec;
    const Image got = RenderRoot(*plain, in);
    EXPECT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").at(0).pass, 0);
    EXPECT_EQ(got.at(10, 10, 3), 0);
    EXPECT_EQ(got.at(40, 10, 0), in.at(8, 10, 0));
}

TEST(Transform, PhaseReachesThePassAsAFractionOfATurn) {
    auto effect = MakeLoaded("1_1_0");
    SetDouble(*effect, "_MotionTileOffset", 180);
    SetInt(*effect, "_MotionTileMode", 1);
    orvik::gpu::DrawRecorder rec;
    const Image in = Checkerboard();
    SetTexture(*effect, "_InputTex", MakeTexture(in));
    auto out = MakeTarget(64, 48);
    RenderInto(*effect, out);
    EXPECT_FLOAT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").at(0).Float("_MotionTileOffset"), 0.5f);
    // Without the phase applied again the stored fraction is divided once more.
    effect->DoBlit(0, 0, out, 0);
    EXPECT_FLOAT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").at(1).Float("_MotionTileOffset"), 0.5f / 360.0f);
    // Every row of tiles above or below the picture's own row is shifted by half a tile: moved one
    // canvas up, the picture's row above shows the input shifted by 32 columns.
    auto shifted = MakeLoaded("1_1_0");
    SetVector(*shifted, "_Position", {0, 0.5f, 0, 0});
    SetInt(*shifted, "_MotionTileMode", 1);
    SetDouble(*shifted, "_MotionTileOffset", 180);
    const Image got = RenderRoot(*shifted, in);
    // Rows 24..47 (upper half, rows bottom-up) show the input's lower rows 0..23 unshifted; the
    // lower half belongs to the row of tiles below, shifted by 32 columns.
    EXPECT_EQ(got.at(5, 30, 0), in.at(5, 6, 0));
    EXPECT_EQ(got.at(5, 10, 0), in.at(37, 34, 0));
    EXPECT_EQ(got.at(45, 10, 0), in.at(13, 34, 0));
}

TEST(Transform, ExpansionRecordSetsCanvasAndInputSizes) {
    auto effect = MakeLoaded("1_1_0");
    const auto record = Record({600, 400}, {1200, 800}, {600, 400});
    effect->ExpandSize(record);
    SetVector(*effect, "_Position", {0.25f, 0, 0, 0});
    orvik::gpu::DrawRecorder rec;
    SetTexture(*effect, "_InputTex", MakeTexture(Smooth(60, 40)));
    RenderInto(*effect, MakeTarget(120, 80));
    const auto draw = rec.DrawsOf("ETEffect_1_1_0_Transform").at(0);
    EXPECT_EQ(draw.Vector("_Size"), orvik::Vector4(1200, 800, 0, 0));
    EXPECT_EQ(draw.Vector("_InputTexSize"), orvik::Vector4(600, 400, 0, 0));
    // The position fraction refers to 1200 x 800: the inverse moves 300 pixels back.
    EXPECT_FLOAT_EQ(effect->GetMatMatrix(F::P_TransformMatrix)(0, 3), -300.0f);
}

TEST(Transform, SetupParamsFeedsTheValueOperationsInOrder) {
    auto tex = MakeTexture(Checkerboard());
    auto a = MakeLoadedAs<ET::ETEffect_1_1_0_Transform>("1_1_0");
    a->SetupParams(tex, {0.1f, 0.2f, 0, 0}, {0.3f, 0.4f, 0, 0}, {2, 3, 1, 1}, {0, 0, 30, 0}, 10, 20, 2, 90, 1);
    EXPECT_EQ(a->GetMatVector(F::P_Anchor), orvik::Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_EQ(a->GetMatVector(F::P_Position), orvik::Vector4(0.3f, 0.4f, 0, 0));
    EXPECT_EQ(a->GetMatVector(F::P_Scale), orvik::Vector4(2, 3, 1, 1));
    EXPECT_EQ(a->GetMatVector(F::P_Rotation), orvik::Vector4(0, 0, 30, 0));
    EXPECT_FLOAT_EQ(a->GetMatFloat(F::P_Skew), 10.0f);
    EXPECT_FLOAT_EQ(a->GetMatFloat(F::P_SkewAxis), 20.0f);
    EXPECT_EQ(a->GetMatInteger(F::P_MotionTileMode), 2);
    EXPECT_FLOAT_EQ(a->GetMatFloat(F::P_MotionTileOffset), 90.0f);
    EXPECT_EQ(a->GetMatInteger(F::P_MotionTileOffsetDirection), 1);
    EXPECT_EQ(a->GetMatTexture(F::P_InputTex), tex);

    auto d = MakeLoadedAs<ET::ETEffect_1_1_4_Transform>("1_1_4");
    d->SetupParams(tex, {0.1f, 0.2f, 0, 0}, {0.3f, 0.4f, 0, 0}, {2, 3, 1, 1}, {0, 0, 30, 0}, 3);
    auto child = d->OwnEffect();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetMatVector(F::P_Anchor), orvik::Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_EQ(child->GetMatVector(F::P_Position), orvik::Vector4(0.3f, 0.4f, 0, 0));
    EXPECT_EQ(child->GetMatVector(F::P_Scale), orvik::Vector4(2, 3, 1, 1));
    EXPECT_EQ(child->GetMatVector(F::P_Rotation), orvik::Vector4(0, 0, 30, 0));
    EXPECT_EQ(child->GetMatInteger(F::P_MotionTileMode), 3);
    EXPECT_EQ(child->GetMatTexture(F::P_InputTex), tex);

    auto c = MakeLoadedAs<ET::ETEffect_1_1_3_transform>("1_1_3");
    c->SetupParams(tex, {0.1f, 0.2f, 0, 0}, {0.3f, 0.4f, 0, 0}, {2, 3, 1, 1}, {0, 0, 30, 0});
    EXPECT_EQ(c->GetMatVector(F::P_Anchor), orvik::Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_EQ(c->GetMatVector(F::P_Rotation), orvik::Vector4(0, 0, 30, 0));
    EXPECT_EQ(c->GetMatTexture(F::P_InputTex), tex);

    auto b = MakeLoadedAs<ET::ETEffect_1_1_2_Transform>("1_1_2");
    b->SetupParams(tex, {0.1f, 0.2f, 0, 0}, {0.3f, 0.4f, 0, 0}, {2, 3, 1, 1}, 30);
    EXPECT_EQ(b->GetMatVector(F::P_Scale), orvik::Vector4(2, 3, 1, 1));
    EXPECT_FLOAT_EQ(b->GetMatFloat(F::P_Rotation), 30.0f);
    EXPECT_EQ(b->GetMatTexture(F::P_InputTex), tex);
}

// ---- 1_1_1 -------------------------------------------------------------------------------------

TEST(Transform, SeparateNumbersDrawLike110AndNeverTile) {
    const Image in = GradientWithAlpha();
    auto full = MakeLoaded("1_1_0");
    SetVector(*full, "_Anchor", {0.25f, 0.5f, 0, 0});
    SetVector(*full, "_Position", {0.1f, -0.05f, 0, 0});
    SetVector(*full, "_Scale", {1.2f, 0.8f, 1, 1});
    SetVector(*full, "_Rotation", {0, 0, 45, 0});
    const Image want = RenderRoot(*full, in);

    auto parts = MakeLoaded("1_1_1");
    SetDouble(*parts, "_AnchorX", 0.25);
    SetDouble(*parts, "_AnchorY", 0.5);
    SetDouble(*parts, "_PositionX", 0.1);
    SetDouble(*parts, "_PositionY", -0.05);
    SetDouble(*parts, "_ScaleX", 1.2);
    SetDouble(*parts, "_ScaleY", 0.8);
    SetDouble(*parts, "_Rotation", 45);
    // Values a parent may set that change nothing: an integer tiling mode and unknown doubles.
    parts->SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 1);
    parts->SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, 7.0);
    parts->SetupDoubleValue(F::S_Loop, F::P_Loop, 3.0);
    orvik::gpu::DrawRecorder rec;
    const Image got = RenderRoot(*parts, in);
    EXPECT_EQ(got, want);
    EXPECT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").at(0).pass, 0);
    EXPECT_NE(MaxDifference(got, in), 0);

    // Anchor x 0 with scale x 2 keeps the left edge in place: column 0 shows input column 0.
    auto left = MakeLoaded("1_1_1");
    SetDouble(*left, "_AnchorX", 0.0);
    SetDouble(*left, "_ScaleX", 2.0);
    const Image l = RenderRoot(*left, in);
    const Image lw = Resample(in, 48, 64, [](double X, double Y) -> std::array<double, 2> { return {X / 2, Y}; });
    EXPECT_LE(MaxDifference(l, lw), 2);
}

// ---- 1_1_2 -------------------------------------------------------------------------------------

TEST(Transform, PlainMatrixAboutTheAnchorInHeightUnits) {
    const Image in = Checkerboard();  // 64 x 48: one unit = 48 pixels
    struct Case {
        const char* name;
        orvik::Vector4 anchor, position, scale;
        double rotation;
        Mapping map;
    };
    const std::vector<Case> cases = {
        // Position x 0.25 of the height: 12 pixels right; y is up: 0.25 moves 12 pixels up.
        {"right", {0.5f, 0.5f, 0, 0}, {0.25f, 0, 0, 0}, {1, 1, 1, 1}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X - 12, Y}; }},
        {"up", {0.5f, 0.5f, 0, 0}, {0, 0.25f, 0, 0}, {1, 1, 1, 1}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X, Y + 12}; }},
        {"topLeftDoubled", {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 1, 1}, 0,
         [](double X, double Y) -> std::array<double, 2> { return {X / 2, Y / 2}; }},
        // 90 degrees counter-clockwise on screen: the source of (dx, dy) is (-dy, dx).
        {"quarterTurn", {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, 90,
         [](double X, double Y) -> std::array<double, 2> { return {32 - (Y - 24), 24 + (X - 32)}; }},
    };
    for (const Case& c : cases) {
        auto effect = MakeLoaded("1_1_2");
        SetVector(*effect, "_Anchor", c.anchor);
        SetVector(*effect, "_Position", c.position);
        SetVector(*effect, "_Scale", c.scale);
        SetDouble(*effect, "_Rotation", c.rotation);
        orvik::gpu::DrawRecorder rec;
        const Image got = RenderRoot(*effect, in);
        EXPECT_LE(DifferenceToResample(got, in, c.map), 2) << c.name;
        EXPECT_FLOAT_EQ(rec.DrawsOf("ETEffect_1_1_2_Transform").at(0).Float("_RatioWtoH"), 64.0f / 48.0f);
    }
}

// ---- canvas growth -----------------------------------------------------------------------------

struct GrowCase {
    orvik::Vector4 anchor, scale, rotation;
    orvik::Vector2Int size, want;
};

TEST(Transform, ExpandGrowsTheCanvasToHoldThePicture) {
    const std::vector<GrowCase> cases = {
        {{0.5f, 0.5f, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {1000, 1000}, {1000, 1000}},
        {{0.5f, 0.5f, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {1920, 1080}, {1920, 1080}},
        {{0.5f, 0.5f, 0, 0}, {2, 2, 1, 1}, {0, 0, 0, 0}, {1000, 500}, {2000, 1000}},
        // 45 degrees: the corners reach 500 sqrt 2 = 707.107, factor sqrt 2, ceil(1414.21).
        {{0.5f, 0.5f, 0, 0}, {1, 1, 1, 1}, {0, 0, 45, 0}, {1000, 1000}, {1415, 1415}},
        {{0.5f, 0.5f, 0, 0}, {0.01f, 0.01f, 1, 1}, {0, 0, 0, 0}, {800, 600}, {800, 600}},
        // Anchor (0, 0), scale 2: the picture spans x -500..1500 about the centre: X = 1.5, factor 3.
        {{0, 0, 0, 0}, {2, 2, 1, 1}, {0, 0, 0, 0}, {1000, 1000}, {3000, 3000}},
        // An empty canvas stays empty (no division by its zero size).
        {{0.5f, 0.5f, 0, 0}, {2, 2, 1, 1}, {0, 0, 0, 0}, {0, 0}, {0, 0}},
    };
    for (const char* key : {"1_1_3", "1_1_4"}) {
        for (const GrowCase& c : cases) {
            auto effect = MakeLoaded(key);
            SetVector(*effect, "_Anchor", c.anchor);
            SetVector(*effect, "_Scale", c.scale);
            SetVector(*effect, "_Rotation", c.rotation);
            auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
            ASSERT_NE(expanding, nullptr);
            Modrel::MdExpandSizeEntity record;
            record.oriRenderSize = {10, 10};
            record.expandedSize = c.size;
            const orvik::Vector2Int got = expanding->Expand(0, record);
            EXPECT_EQ(got.x, c.want.x) << key << " " << c.size.x << " rot " << c.rotation.z;
            EXPECT_EQ(got.y, c.want.y) << key << " " << c.size.y << " rot " << c.rotation.z;
        }
    }
    auto c = MakeLoadedAs<ET::ETEffect_1_1_3_transform>("1_1_3");
    Modrel::MdExpandSizeEntity record;
    record.expandedSize = {1000, 1000};
    float factor = 0;
    c->Expand(record, {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 45, 0}, factor);
    EXPECT_NEAR(factor, std::sqrt(2.0f), 1e-5);
}

TEST(Transform, AnchorKeepsItsPlaceOnTheEnlargedCanvas) {
    // Own area 1000 x 500 in 2000 x 1000: 0.5 - (0.5 - 0.25) / 2 = 0.375.
    for (const char* key : {"1_1_3", "1_1_4"}) {
        auto effect = MakeLoaded(key);
        const auto record = Record({1000, 500}, {2000, 1000}, {1000, 500});
        effect->ExpandSize(record);
        SetVector(*effect, "_Anchor", {0.25f, 0.5f, 0, 0});
        orvik::gpu::DrawRecorder rec;
        SetTexture(*effect, "_InputTex", MakeTexture(Checkerboard()));
        RenderInto(*effect, MakeTarget(40, 20));
        const std::string shader = std::string(key) == "1_1_3" ? "ETEffect_1_1_3_transform" : "ETEffect_1_1_0_Transform";
        const auto draws = rec.DrawsOf(shader);
        ASSERT_EQ(draws.size(), 1u) << key;
        EXPECT_EQ(draws[0].Vector("_Anchor"), orvik::Vector4(0.375f, 0.5f, 0, 0)) << key;
        EXPECT_EQ(draws[0].Vector("_Size"), orvik::Vector4(2000, 1000, 0, 0)) << key;
        // The input already spans the enlarged canvas (the layer laid the picture into it).
        EXPECT_EQ(draws[0].Vector("_InputTexSize"), orvik::Vector4(2000, 1000, 0, 0)) << key;
    }
}

TEST(Transform, CanvasGrowthKeepsTheScaleOf113And114) {
    // The input is the enlarged canvas with the layer's picture, a centred opaque band, laid into
    // its middle at its own size: the band drawn is scale x its width, whatever the growth.
    const int n = 160, bandW = 48, bandH = 140;
    const Image band = MakeImage(n, n, [&](int x, int y) {
        const bool in = std::abs(2 * x + 1 - n) < bandW && std::abs(2 * y + 1 - n) < bandH;
        return in ? std::array<int, 4>{200, 120, 40, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    struct Case {
        const char* key;
        float scale;
        int canvas;  // 600 grown by max(scale, 1) about the centre
    };
    for (const Case c : {Case{"1_1_3", 1.25f, 750}, Case{"1_1_3", 2.0f, 1200}, Case{"1_1_3", 0.5f, 600},
                         Case{"1_1_4", 1.25f, 750}, Case{"1_1_4", 2.0f, 1200}, Case{"1_1_4", 0.5f, 600}}) {
        SCOPED_TRACE(std::string(c.key) + " scale " + std::to_string(c.scale));
        auto e = MakeLoaded(c.key);
        auto* grows = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
        ASSERT_NE(grows, nullptr);
        SetVector(*e, "_Scale", {c.scale, c.scale, 1, 1});
        auto record = Record({600, 600}, {600, 600}, {600, 600});
        record->expandedSize = grows->Expand(0, *record);
        EXPECT_EQ(record->expandedSize, orvik::Vector2Int(c.canvas, c.canvas));
        e->ExpandSize(record);
        const Image got = RenderRoot(*e, band);
        // The record is the effect's again afterwards, unchanged.
        EXPECT_EQ(e->ExpandSize(), record);
        EXPECT_EQ(record->privExpandedSize, orvik::Vector2Int(600, 600));
        int opaque = 0, left = 0;
        for (int x = 0; x < n; ++x) {
            const int on = got.at(x, n / 2, 3) >= 128 ? 1 : 0;
            opaque += on;
            left += x < n / 2 ? on : 0;
        }
        EXPECT_NEAR(opaque, c.scale * bandW, 2);
        EXPECT_NEAR(left, opaque - left, 1);
    }
}

TEST(Transform, MagnifyingVersionsDrawLike110) {
    // 1_1_3 and 1_1_4 without a record draw what 1_1_0 draws for the same transform.
    const Image in = GradientWithAlpha();
    auto ref = MakeLoaded("1_1_0");
    SetVector(*ref, "_Rotation", {0, 0, 30, 0});
    SetVector(*ref, "_Scale", {0.7f, 0.9f, 1, 1});
    const Image want = RenderRoot(*ref, in);
    for (const char* key : {"1_1_3", "1_1_4"}) {
        auto effect = MakeLoaded(key);
        SetVector(*effect, "_Rotation", {0, 0, 30, 0});
        SetVector(*effect, "_Scale", {0.7f, 0.9f, 1, 1});
        EXPECT_EQ(RenderRoot(*effect, in), want) << key;
    }
    // 1_1_4 tiles through its child.
    auto tiled = MakeLoaded("1_1_4");
    SetVector(*tiled, "_Scale", {0.5f, 0.5f, 1, 1});
    SetInt(*tiled, "_MotionTileMode", 1);
    orvik::gpu::DrawRecorder rec;
    const Image got = RenderRoot(*tiled, Checkerboard());
    EXPECT_EQ(rec.DrawsOf("ETEffect_1_1_0_Transform").at(0).pass, 1);
    EXPECT_EQ(got.at(2, 2, 3), 255);
}

// ---- 1_1_9 -------------------------------------------------------------------------------------

TEST(Transform, Rotation3DDrawsPassOneWithItsOwnScales) {
    auto effect = MakeLoaded("1_1_9");
    SetDouble(*effect, "_RotationY", 60);
    SetDouble(*effect, "_Scale", 1.0);
    orvik::gpu::DrawRecorder rec;
    const Image in = Checkerboard();
    const Image got = RenderRoot(*effect, in);
    const auto draws = rec.DrawsOf("ETEffect_1_1_9_transform");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].pass, 1);
    EXPECT_FLOAT_EQ(draws[0].Float("_ScaleX"), 1.0f);
    EXPECT_FLOAT_EQ(draws[0].Float("_ScaleY"), 1.0f);
    EXPECT_FLOAT_EQ(draws[0].Float("_ScaleZ"), 1.0f);
    // The matrix is a pure rotation about y by -60 degrees.
    const orvik::Matrix4x4 m = effect->GetMatMatrix(F::P_TransformMatrix);
    EXPECT_NEAR(m(0, 0), 0.5f, 1e-6);
    EXPECT_NEAR(m(0, 2), -std::sqrt(3.0f) / 2, 1e-6);
    EXPECT_NEAR(effect->GetMatMatrix(F::P_TransformMatrixInverse)(0, 2), std::sqrt(3.0f) / 2, 1e-6);
    // Turned about the vertical axis the picture narrows: the edges of the canvas are
    // transparent, the centre row keeps the picture.
    const int y = 24;
    EXPECT_EQ(got.at(1, y, 3), 0);
    EXPECT_EQ(got.at(62, y, 3), 0);
    EXPECT_EQ(got.at(32, y, 3), 255);
}

// The perspective of pass 1 against a CPU ray cast: the camera at (0, 0, c) looks through the
// canvas point (layer pixels, y up, divided by _Scale) at the picture turned by R = Ry(-ay) Rx(-ax)
// (the angles negated); the ray meets the picture's plane (normal R (0, 0, 1)) at X, and the
// picture point is R^T X.
TEST(Transform, Rotation3DPerspectiveLikeACpuRayCast) {
    struct Case {
        double ax, ay, camera, scale;
    };
    const std::vector<Case> cases = {{0, 50, -1272.16028, 1.0}, {35, 0, -300, 1.2}, {20, 30, -150, 0.9}};
    const Image in = Smooth(64, 48);
    for (const Case& c : cases) {
        auto effect = MakeLoaded("1_1_9");
        SetDouble(*effect, "_RotationX", c.ax);
        SetDouble(*effect, "_RotationY", c.ay);
        SetDouble(*effect, "_CameraPos", c.camera);
        SetDouble(*effect, "_Scale", c.scale);
        const Image got = RenderRoot(*effect, in);
        const double ax = -c.ax * M_PI / 180, ay = -c.ay * M_PI / 180;
        // R = Ry(ay) Rx(ax), rows.
        const double R[3][3] = {{std::cos(ay), std::sin(ay) * std::sin(ax), std::sin(ay) * std::cos(ax)},
                                {0, std::cos(ax), -std::sin(ax)},
                                {-std::sin(ay), std::cos(ay) * std::sin(ax), std::cos(ay) * std::cos(ax)}};
        const Mapping map = [&](double X, double Y) -> std::array<double, 2> {
            const double px = (X - 32) / c.scale, py = -(Y - 24) / c.scale;
            const double cam[3] = {0, 0, c.camera}, dir[3] = {px, py, -c.camera};
            const double n[3] = {R[0][2], R[1][2], R[2][2]};
            const double t = -(n[0] * cam[0] + n[1] * cam[1] + n[2] * cam[2]) / (n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2]);
            const double hit[3] = {cam[0] + t * dir[0], cam[1] + t * dir[1], cam[2] + t * dir[2]};
            const double qx = R[0][0] * hit[0] + R[1][0] * hit[1] + R[2][0] * hit[2];
            const double qy = R[0][1] * hit[0] + R[1][1] * hit[1] + R[2][1] * hit[2];
            return {qx + 32, 24 - qy};
        };
        EXPECT_LE(DifferenceToResample(got, in, map), 2) << c.ax << " " << c.ay << " " << c.camera;
        // The perspective is visible: the picture is not its orthographic view.
        EXPECT_GT(DifferenceToResample(got, in, [&](double X, double Y) -> std::array<double, 2> {
                      const double px = (X - 32) / c.scale, py = -(Y - 24) / c.scale;
                      const double det = R[0][0] * R[1][1] - R[0][1] * R[1][0];
                      return {(R[1][1] * px - R[0][1] * py) / det + 32, 24 - (-R[1][0] * px + R[0][0] * py) / det};
                  }),
                  2);
    }
}

TEST(Transform, Rotation3DExpandRule) {
    struct Case {
        orvik::Vector2Int ori;
        double scale;
        orvik::Vector2Int want;
    };
    // 1920 x 1080: sqrt(1920² + 1080²) / 1080 = 2.039728; x 1.5 x 1.5 = 4.589388.
    // 1000 x 1000: sqrt 2 x 1 x 1.5 = 2.12132.
    const std::vector<Case> cases = {{{1920, 1080}, 1.5, {8812, 4957}}, {{1000, 1000}, 1.0, {2122, 2122}},
                                     {{0, 0}, 1.5, {0, 0}}};
    for (const Case& c : cases) {
        auto effect = MakeLoaded("1_1_9");
        SetDouble(*effect, "_Scale", c.scale);
        Modrel::MdExpandSizeEntity record;
        record.oriRenderSize = c.ori;
        record.expandedSize = {c.ori.x * 3, c.ori.y * 3};  // ignored by the rule
        const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*effect).Expand(0, record);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

// ---- missing shader ------------------------------------------------------------------------------

// Creation by key in a fresh process whose effect library is an empty folder: the shader lookup
// fails with the registry's text. Exit code 0 when the text is the expected one.
int CreateWithoutShaders(const std::string& key, const std::string& className) {
    const auto dir = std::filesystem::temp_directory_path() / ("orvik_no_shaders_" + key);
    std::filesystem::create_directories(dir);
    orvik::gpu::SetEffectShaderRoot(dir.string());
    try {
        ET::ETEffectFactory::GetEffect(key);
    } catch (const std::exception& e) {
        const std::string want = "Shader [" + className + "] does not exists";
        if (e.what() == want) return 0;
        std::fprintf(stderr, "got: %s\n", e.what());
        return 2;
    }
    return 1;
}

TEST(Transform, MissingShaderFailsWithTheRegistrysText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<std::string, std::string>> classes = {
        {"1_1_0", "ETEffect_1_1_0_Transform"}, {"1_1_1", "ETEffect_1_1_1_Transform"},
        {"1_1_2", "ETEffect_1_1_2_Transform"}, {"1_1_3", "ETEffect_1_1_3_transform"},
        {"1_1_4", "ETEffect_1_1_4_Transform"}, {"1_1_9", "ETEffect_1_1_9_transform"}};
    for (const auto& [key, className] : classes)
        EXPECT_EXIT(std::exit(CreateWithoutShaders(key, className)), ::testing::ExitedWithCode(0), "") << key;
}

}  // namespace
}  // namespace transform_test
