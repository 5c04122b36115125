// Streak strips 1_52_0: schema, the values the pass receives (degrees to radians turned by a
// quarter, the phase scaled, the amount times the canvas ratio), the doubled canvas, and the
// pixels against a CPU reference of the strips on both fixtures.
//
// Strips (canvas texture coordinates centred, x times W / H): n = (cos a, sin a), s = p . n,
// k = floor(s x amount + phase); odd strips read the picture at p + (m - s) n with
// m = (k + 0.5 - phase) / amount (transparent outside), even strips keep it; mixed by opacity;
// type 0 holds the alpha to the picture's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_52_streakStrips/ETEffect_1_52_0_streakStrips.h"
#include "effects/library/cat1_distort/testing/AnchorCanvasTestSupport.h"

namespace streak_strips_test {
namespace {

using namespace anchortest;
using ET::ETParamType;
using distorttest::Rgba;
using Streak = ET::ETEffect_1_52_0_streakStrips;

const char* const kShader = "ETEffect_1_52_0_streakStrips";
constexpr double kPi = std::numbers::pi;

TEST(StreakStrips, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_52_0",
                   &Streak::GetEffectDescription,
                   "<1_52_0>[条纹条]",
                   20240613,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    DoubleSlider("_Amount", "10", "数量", 0, 100),
                    DoubleSlider("_Angle", "0", "角度", -360, 360),
                    DoubleSlider("_Phase", "0", "相位", 0, 10),
                    DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                    {"_Type", ETParamType::Int, "0", "扩出", Style::Slider, 0, 1}}});
}

// What the pass receives for a value set before and after the canvas was doubled.
TEST(StreakStrips, ThePassReceivesConvertedValues) {
    struct Case {
        const char* key;
        double set;
        bool expanded;
        float sent;
    };
    const std::vector<Case> cases = {
        {"_Angle", 0, false, float(kPi / 2)},
        {"_Angle", 90, false, 0.0f},
        {"_Angle", -90, false, float(kPi)},
        {"_Angle", 45, true, float(kPi / 4)},  // the ratio does not touch the angle
        {"_Phase", 5, false, 0.5f},
        {"_Phase", 10, true, 1.0f},
        {"_Amount", 10, false, 10.0f},
        {"_Amount", 10, true, 20.0f},
        {"_Amount", 3.5, true, 7.0f},
        {"_Opacity", 0.25, true, 0.25f},  // unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.set) + (c.expanded ? " expanded" : ""));
        auto e = MakeLoadedAs<Streak>("1_52_0");
        SetFrame(*e, false);
        EXPECT_EQ(e->ratio, 1.0f);
        if (c.expanded) {
            Modrel::IMdExpandSizeEffect& expanding = *e;
            expanding.Expand(0, *Record({32, 24}, {32, 24}, {32, 24}));
            EXPECT_EQ(e->ratio, 2.0f);
        }
        SetDouble(*e, c.key, c.set);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Smooth64x48(), 64, 32);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float(c.key), c.sent, 1e-6);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 2.0f);  // 64 / 32
    }
}

TEST(StreakStrips, ExpandDoublesTheLayersOwnSize) {
    struct Case {
        orvik::Vector2Int own, priv, want;
    };
    for (const Case& c : std::vector<Case>{{{720, 1280}, {720, 1280}, {1440, 2560}},
                                          {{1080, 1920}, {1500, 2000}, {2160, 3840}},
                                          {{333, 101}, {1, 1}, {666, 202}}}) {
        auto e = MakeLoadedAs<Streak>("1_52_0");
        Modrel::IMdExpandSizeEffect& expanding = *e;
        EXPECT_EQ(expanding.Expand(0, *Record(c.own, c.priv, c.priv)), c.want);
        EXPECT_EQ(e->ratio, 2.0f);
        // Asking again keeps the ratio at 2.
        EXPECT_EQ(expanding.Expand(1, *Record(c.own, c.want, c.want)), c.want);
        EXPECT_EQ(e->ratio, 2.0f);
    }
}

struct StripCase {
    const char* name;
    double amount, angleDegrees, phase, opacity;
    int type;
};

// The CPU reference of the strips at pixel (x, y) of an output of the input's size.
Rgba Strips(const Image& in, const StripCase& c, int x, int y, bool* nearEdge) {
    const double ratio = double(in.w) / in.h;
    const double a = c.angleDegrees * -kPi / 180 + kPi / 2, phase = c.phase * 0.1;
    const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
    const double px = (u - 0.5) * ratio, py = v - 0.5;
    const double nx = std::cos(a), ny = std::sin(a);
    const double s = px * nx + py * ny;
    const double f = s * c.amount + phase;
    const double k = std::floor(f);
    *nearEdge = f - k < 1e-3 || f - k > 1 - 1e-3;
    const Rgba src = distorttest::Bilinear(in, u, v);
    Rgba col = src;
    if (std::fmod(std::fabs(k), 2.0) == 1.0) {
        const double m = (k + 0.5 - phase) / c.amount;
        const double qx = px + (m - s) * nx, qy = py + (m - s) * ny;
        col = distorttest::BilinearInside(in, qx / ratio + 0.5, qy + 0.5);
    }
    Rgba out{};
    for (int k2 = 0; k2 < 4; ++k2) out[size_t(k2)] = src[size_t(k2)] + (col[size_t(k2)] - src[size_t(k2)]) * c.opacity;
    if (c.type == 0) out[3] = std::min(out[3], src[3]);
    return out;
}

TEST(StreakStrips, RendersTheStripsOnBothFixtures) {
    const std::vector<StripCase> cases = {
        {"defaults", 10, 0, 0, 1, 0},
        {"vertical strips with a phase", 6, 90, 3, 1, 0},
        {"slanted, half opacity, drawn beyond", 4, 30, 7, 0.5, 1},
        {"steep, negative angle", 12, -120, 1.5, 0.8, 1},
    };
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()})
        for (const StripCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_52_0");
            SetFrame(*e, false);
            SetDouble(*e, "_Amount", c.amount);
            SetDouble(*e, "_Angle", c.angleDegrees);
            SetDouble(*e, "_Phase", c.phase);
            SetDouble(*e, "_Opacity", c.opacity);
            SetInt(*e, "_Type", c.type);
            const Image got = RenderRoot(*e, in);
            int changed = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    bool nearEdge = false;
                    const Rgba want = Strips(in, c, x, y, &nearEdge);
                    if (nearEdge) continue;
                    for (int k = 0; k < 4; ++k)
                        ASSERT_NEAR(got.at(x, y, k), want[size_t(k)], 2.0) << "pixel " << x << ", " << y << " channel " << k;
                    int d = 0;
                    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(got.at(x, y, k)) - int(in.at(x, y, k))));
                    changed += d > 2;
                }
            // A good share of every picture is streaked.
            EXPECT_GT(changed, in.w * in.h / 10);
        }
}

// At opacity 0 the picture comes back unchanged, whatever the strips.
TEST(StreakStrips, ZeroOpacityKeepsThePicture) {
    for (const Image& in : {Smooth64x48(), SmoothAlpha48x64()}) {
        auto e = MakeLoaded("1_52_0");
        SetFrame(*e, false);
        SetDouble(*e, "_Opacity", 0);
        SetDouble(*e, "_Angle", 33);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// On the doubled canvas (128 x 96) the layer fills the middle (columns 32..95, rows 24..71).
// Amount 3 becomes 6 strips over the canvas height, phase 1 becomes 0.1: horizontal strips
// k = floor(6 s + 0.1), s = v - 0.5. Strip 1 covers rows 62..77, across the layer's bottom edge;
// its middle line m = 1.4 / 6 lies inside the layer (v = 0.7333, row 70.4), so with type 1 its rows
// 72..77 below the layer carry the layer's pixels; with type 0 nothing is drawn outside the layer.
TEST(StreakStrips, TypeOneDrawsBeyondTheLayer) {
    const Image layer = Smooth64x48();
    const Image canvas = efftest::MakeImage(128, 96, [&](int x, int y) -> std::array<int, 4> {
        const int lx = x - 32, ly = y - 24;
        if (lx < 0 || ly < 0 || lx >= 64 || ly >= 48) return {0, 0, 0, 0};
        return {layer.at(lx, ly, 0), layer.at(lx, ly, 1), layer.at(lx, ly, 2), 255};
    });
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto e = MakeLoadedAs<Streak>("1_52_0");
        SetFrame(*e, false);
        Modrel::IMdExpandSizeEffect& expanding = *e;
        expanding.Expand(0, *Record({64, 48}, {64, 48}, {64, 48}));
        SetDouble(*e, "_Amount", 3);
        SetDouble(*e, "_Phase", 1);
        SetInt(*e, "_Type", type);
        const Image got = RenderRoot(*e, canvas);
        long outsideAlpha = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 128; ++x)
                if (canvas.at(x, y, 3) == 0) outsideAlpha += got.at(x, y, 3);
        if (type == 0) {
            EXPECT_EQ(outsideAlpha, 0);
            continue;
        }
        const double m = 1.4 / 6;
        for (int y = 72; y <= 77; ++y)
            for (int x = 33; x <= 94; ++x) {
                const Rgba want = distorttest::Bilinear(canvas, (x + 0.5) / 128, 0.5 + m);
                for (int k = 0; k < 4; ++k) ASSERT_NEAR(got.at(x, y, k), want[size_t(k)], 2.0) << x << ", " << y;
                ASSERT_EQ(got.at(x, y, 3), 255);
            }
        // Beside the layer the streak reads outside it: transparent.
        EXPECT_EQ(got.at(10, 75, 3), 0);
        EXPECT_EQ(got.at(120, 75, 3), 0);
    }
}

}  // namespace
}  // namespace streak_strips_test
