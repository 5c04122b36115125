// Split 1_43_0 and 1_43_1: schemas, the canvas twice the layer's size, when each version takes its
// canvas for an enlarged one (anchors mapped, intensities halved, "_Amount" 8), the handles switch,
// and the pixels against the opening.
//
// Opening (canvas texture coordinates, distances in units of the canvas height with x x W / H): a
// point at t along the line _Anchor1 -> _Anchor2 and s across it (positive on its left) sees
// open = _Intensity1 (s >= 0) or _Intensity2 (s < 0) x h(t) x 0.05, h the profile; it reads the
// picture at p - sign(s) x open x n, with alpha x clamp((|s| - open) x 250 x _Amount + 1, 0, 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/AnchorCanvasTestSupport.h"
#include "effects/library/cat1_distort/stylise/1_43_split/ETSplitShared.h"

namespace split_test {
namespace {

using namespace anchortest;
using ET::ETClipType;
using ET::ETParamType;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_split"; }

std::vector<ParamSpec> SplitRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
            {"_Anchor1", ETParamType::Vector4, "(0.25, 0.5, 0, 0)", "起始点"},
            {"_Anchor2", ETParamType::Vector4, "(0.75, 0.5, 0, 0)", "结束点"},
            {"_Intensity1", ETParamType::Double, "1", "上分裂", Style::Slider, 0, 3},
            {"_Intensity2", ETParamType::Double, "1", "下分裂", Style::Slider, 0, 3},
            {"_Type",
             ETParamType::Int,
             "0",
             "形状",
             Style::List,
             0,
             0,
             {{"正弦", "0"}, {"三角形", "1"}, {"梯形", "2"}, {"圆弧形", "3"}, {"正方形", "4"}}},
            {"_Mode", ETParamType::Int, "1", "显示", Style::Slider, 0, 1},
            {"_Smooth", ETParamType::Double, "0", "倒角", Style::Slider, 0, 0.16}};
}

class SplitSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SplitSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Split, SplitSchema,
                         ::testing::Values(KeySpec{"1_43_0", &ET::ETEffect_1_43_0_split::GetEffectDescription,
                                                   "<1_43_0>[分裂]", 20230721, SplitRows()},
                                           KeySpec{"1_43_1", &ET::ETEffect_1_43_1_split::GetEffectDescription,
                                                   "<1_43_1>[分裂]", 20240513, SplitRows()}),
                         KeySpecName);

TEST(Split, TheCanvasIsTwiceTheLayersOwnSize) {
    for (const char* key : {"1_43_0", "1_43_1"}) {
        auto e = MakeLoaded(key);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get());
        ASSERT_NE(expanding, nullptr);
        EXPECT_EQ(expanding->Expand(0, *Record({1080, 1920}, {1200, 2000}, {1200, 2000})),
                  orvik::Vector2Int(2160, 3840));
        EXPECT_EQ(expanding->Expand(0, *Record({7, 5}, {7, 5}, {7, 5})), orvik::Vector2Int(14, 10));
    }
}

// What reaches the pass on an own-size canvas (as set, "_Amount" 4) and on an enlarged one (anchors
// mapped from the input's area into the canvas, intensities halved, "_Amount" 8).
TEST(Split, EnlargedCanvasMapsAnchorsHalvesIntensitiesAndSendsAmount8) {
    enum class Rec { None, Equal, Doubled, TallerOnly };
    struct Case {
        const char* key;
        ETClipType kind;
        Rec record;
        bool enlarged;
    };
    const std::vector<Case> cases = {
        {"1_43_0", ETClipType::ResourceLayer, Rec::None, false},
        {"1_43_0", ETClipType::ResourceLayer, Rec::Equal, false},
        {"1_43_0", ETClipType::ResourceLayer, Rec::Doubled, true},
        {"1_43_0", ETClipType::TextLayer, Rec::Doubled, true},
        {"1_43_0", ETClipType::ResourceLayer, Rec::TallerOnly, true},
        // 1_43_1 goes by the layer kind: resource and group layers with a record, whatever its sizes.
        {"1_43_1", ETClipType::ResourceLayer, Rec::Equal, true},
        {"1_43_1", ETClipType::GroupLayer, Rec::Doubled, true},
        {"1_43_1", ETClipType::TextLayer, Rec::Doubled, false},
        {"1_43_1", ETClipType::VectorLayer, Rec::Doubled, false},
        {"1_43_1", ETClipType::AdjustmentLayer, Rec::Doubled, false},
        // A resource or group layer without a record keeps the own-size canvas.
        {"1_43_1", ETClipType::ResourceLayer, Rec::None, false},
        {"1_43_1", ETClipType::GroupLayer, Rec::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " layer " + std::to_string(int(c.kind)) + " record " +
                     std::to_string(int(c.record)));
        auto e = MakeLoaded(c.key);
        SetFrame(*e, false, {0, 0}, c.kind);
        // The effect holds the record weakly: the test keeps it.
        std::shared_ptr<Modrel::MdExpandSizeEntity> record;
        if (c.record == Rec::Equal) record = Record({32, 24}, {64, 48}, {64, 48});
        if (c.record == Rec::Doubled) record = Record({16, 12}, {32, 24}, {64, 48});
        if (c.record == Rec::TallerOnly) record = Record({16, 12}, {64, 24}, {64, 48});
        if (record) e->ExpandSize(record);
        const orvik::Vector2Int priv = record ? record->privExpandedSize : orvik::Vector2Int{64, 48};
        SetVector(*e, "_Anchor1", {0.2f, 0.6f, 3, 4});
        SetVector(*e, "_Anchor2", {0.9f, 0.4f, 0, 1});
        SetDouble(*e, "_Intensity1", 1.5);
        SetDouble(*e, "_Intensity2", 0.5);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Smooth64x48());
        const auto draws = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(draws.size(), 1u);
        const auto& d = draws[0];
        EXPECT_EQ(d.pass, 0);
        EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 64.0f / 48.0f);
        EXPECT_FLOAT_EQ(d.Float("_Amount"), c.enlarged ? 8.0f : 4.0f);
        EXPECT_FLOAT_EQ(d.Float("_Intensity1"), c.enlarged ? 0.75f : 1.5f);
        EXPECT_FLOAT_EQ(d.Float("_Intensity2"), c.enlarged ? 0.25f : 0.5f);
        // p' = 0.5 - (0.5 - p) / (expanded / input) per axis.
        const double rx = c.enlarged ? 64.0 / priv.x : 1.0, ry = c.enlarged ? 48.0 / priv.y : 1.0;
        const auto a1 = d.Vector("_Anchor1"), a2 = d.Vector("_Anchor2");
        EXPECT_FLOAT_EQ(a1.x, float(0.5 - 0.3 / rx));
        EXPECT_FLOAT_EQ(a1.y, float(0.5 + 0.1 / ry));
        EXPECT_FLOAT_EQ(a2.x, float(0.5 + 0.4 / rx));
        EXPECT_FLOAT_EQ(a2.y, float(0.5 - 0.1 / ry));
        EXPECT_EQ(a1.z, 3.0f);
        EXPECT_EQ(a1.w, 4.0f);
        EXPECT_EQ(a2.w, 1.0f);
    }
}

TEST(Split, HandlesFollowTheEditorNotTheParameter) {
    for (const char* key : {"1_43_0", "1_43_1"})
        for (bool show : {true, false}) {
            auto e = MakeLoaded(key);
            SetFrame(*e, show, {1080, 1920});
            SetInt(*e, "_Mode", show ? 0 : 1);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Smooth64x48());
            EXPECT_EQ(rec[0].Int("_Mode"), show ? 1 : 0);
            EXPECT_EQ(rec[0].Vector("_PreviewSize"), orvik::Vector4(0, 0, 1080, 1920));
        }
}

struct SplitCase {
    const char* name;
    orvik::Vector4 a1, a2;
    double up, down;
    int type;
    double smooth;
};

double Profile(double t, int type, double smooth) {
    if (t < 0 || t > 1) return 0;
    double h = 1;
    if (type == 0) h = std::sin(std::numbers::pi * t);
    if (type == 1) h = 1 - std::fabs(2 * t - 1);
    if (type == 2) h = std::min(4 * std::min(t, 1 - t), 1.0);
    if (type == 3) h = std::sqrt(std::max(1 - (2 * t - 1) * (2 * t - 1), 0.0));
    auto ss = [](double e, double x) {
        const double k = std::clamp(x / e, 0.0, 1.0);
        return k * k * (3 - 2 * k);
    };
    if (smooth > 0) h *= ss(smooth, t) * ss(smooth, 1 - t);
    return h;
}

// The opened read of the output point (x, y), and whether it lies clear (a pixel or more) of the
// gap's edges and of a square profile's ends, where a small error flips the answer.
std::array<double, 4> Opened(const Image& in, const SplitCase& c, double x, double y, bool& clear) {
    const double stretchX = double(in.w) / in.h, amount = 4;
    const double ax = c.a1.x * stretchX, ay = c.a1.y, dx = c.a2.x * stretchX - ax, dy = c.a2.y - ay;
    const double len = std::hypot(dx, dy), ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    const double px = x * stretchX, py = y;
    const double t = ((px - ax) * ux + (py - ay) * uy) / len, s = (px - ax) * nx + (py - ay) * ny;
    const double open = (s >= 0 ? c.up : c.down) * Profile(t, c.type, c.smooth) * 0.05;
    const double side = s >= 0 ? 1 : -1, pixel = 1.0 / in.h;
    clear = std::fabs(std::fabs(s) - open) > 1.5 * pixel && std::fabs(s) > pixel &&
            (c.type != 4 || (std::fabs(t) * len > pixel && std::fabs(1 - t) * len > pixel));
    std::array<double, 4> out{};
    for (int k = 0; k < 4; ++k) out[k] = ReadInside(in, (px - side * open * nx) / stretchX, py - side * open * ny, k);
    out[3] *= std::clamp((std::fabs(s) - open) * 250 * amount + 1, 0.0, 1.0);
    return out;
}

TEST(Split, EveryKeyOpensThePictureOnBothFixtures) {
    const std::vector<SplitCase> cases = {
        {"defaults", {0.25f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}, 1, 1, 0, 0},
        {"triangle up only, slanted", {0.15f, 0.3f, 0, 0}, {0.85f, 0.6f, 0, 0}, 2, 0, 1, 0},
        {"trapezoid", {0.2f, 0.5f, 0, 0}, {0.8f, 0.5f, 0, 0}, 1.5, 0.7, 2, 0},
        {"arc rounded, right to left", {0.8f, 0.45f, 0, 0}, {0.1f, 0.55f, 0, 0}, 0.8, 2.2, 3, 0.16},
        {"square", {0.3f, 0.3f, 0, 0}, {0.6f, 0.8f, 0, 0}, 1.2, 1.2, 4, 0},
    };
    for (const char* key : {"1_43_0", "1_43_1"})
        for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
            for (const SplitCase& c : cases) {
                SCOPED_TRACE(std::string(key) + " " + c.name + " on " + std::to_string(in.w) + "x" +
                             std::to_string(in.h));
                auto e = MakeLoaded(key);
                SetFrame(*e, false);
                SetVector(*e, "_Anchor1", c.a1);
                SetVector(*e, "_Anchor2", c.a2);
                SetDouble(*e, "_Intensity1", c.up);
                SetDouble(*e, "_Intensity2", c.down);
                SetInt(*e, "_Type", c.type);
                SetDouble(*e, "_Smooth", c.smooth);
                const Image got = RenderRoot(*e, in);
                int checked = 0, gap = 0;
                for (int y = 0; y < in.h; ++y)
                    for (int x = 0; x < in.w; ++x) {
                        bool clear = true;
                        const auto want = Opened(in, c, (x + 0.5) / in.w, (y + 0.5) / in.h, clear);
                        if (!clear) continue;
                        ++checked;
                        gap += want[3] == 0;
                        for (int k = 0; k < 4; ++k)
                            ASSERT_NEAR(got.at(x, y, k), want[k], 2) << "pixel " << x << ", " << y;
                    }
                EXPECT_GT(checked, in.w * in.h * 3 / 4);
                // The default opening is at most 2.4 rows high: too thin for pixels clear of its edges.
                if (std::string(c.name) != "defaults") { EXPECT_GT(gap, 10); }
            }
}

// A square opening of whole pixels: 2.5 x 0.05 of 48 rows is 6 rows above the middle of a 64 x 48
// picture between columns 16 and 47; the rows above move up by 6, the rows below stay.
TEST(Split, ASquareOpeningMovesTheUpperPartByWholeRows) {
    const Image in = Smooth64x48();
    auto e = MakeLoaded("1_43_0");
    SetFrame(*e, false);
    SetInt(*e, "_Type", 4);
    SetDouble(*e, "_Intensity1", 2.5);
    SetDouble(*e, "_Intensity2", 0);
    const Image got = RenderRoot(*e, in);
    for (int x : {16, 30, 47}) {
        for (int y = 0; y < 24; ++y) EXPECT_EQ(got.at(x, y, 1), in.at(x, y, 1)) << x << ", " << y;
        for (int y = 24; y < 30; ++y) EXPECT_EQ(got.at(x, y, 3), 0) << x << ", " << y;
        for (int y = 30; y < 48; ++y) {
            EXPECT_EQ(got.at(x, y, 1), in.at(x, y - 6, 1)) << x << ", " << y;
            EXPECT_EQ(got.at(x, y, 3), 255);
        }
    }
    // Outside the line's ends nothing opens.
    for (int y = 0; y < 48; ++y) {
        EXPECT_EQ(got.at(15, y, 1), in.at(15, y, 1));
        EXPECT_EQ(got.at(48, y, 1), in.at(48, y, 1));
    }
}

// The same opening on a canvas twice the layer's size ends as many pixels wide: the picture of a
// 32 x 24 layer in the middle of a 64 x 48 canvas opens by 3 rows, as the layer alone does.
TEST(Split, TheOpeningKeepsItsSizeInPixelsOnTheEnlargedCanvas) {
    const Image layer = MakeImage(32, 24, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 5, 20 + y * 9, 90, 255};
    });
    const Image canvas = MakeImage(64, 48, [&](int x, int y) -> std::array<int, 4> {
        if (x < 16 || x >= 48 || y < 12 || y >= 36) return {0, 0, 0, 0};
        return {layer.at(x - 16, y - 12, 0), layer.at(x - 16, y - 12, 1), 90, 255};
    });
    auto open = [](ET::ETEffect& e) {
        SetFrame(e, false);
        SetInt(e, "_Type", 4);
        SetDouble(e, "_Intensity1", 2.5);
        SetDouble(e, "_Intensity2", 0);
    };
    auto own = MakeLoaded("1_43_0");
    open(*own);
    const Image small = RenderRoot(*own, layer);
    auto big = MakeLoaded("1_43_0");
    const auto record = Record({32, 24}, {32, 24}, {64, 48});
    big->ExpandSize(record);
    open(*big);
    const Image large = RenderRoot(*big, canvas);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(large.at(x + 16, y + 12, k), small.at(x, y, k)) << x << ", " << y;
    EXPECT_EQ(small.at(16, 12, 3), 0);
    EXPECT_EQ(small.at(16, 14, 3), 0);
    EXPECT_EQ(small.at(16, 15, 3), 255);
}

}  // namespace
}  // namespace split_test
