// Kaleidoscope 1_45_0: schema, the values it keeps and the ones it stores, the sector tangents and
// rotate infos of both modes, the canvas growth, the copy of a single sector (also for an amount
// below 1), and the folded pixels against a CPU fold (and their rotational symmetry).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_45_kaleidoscope/ETEffect_1_45_0_kaleidoscope.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace kaleidoscope_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Kaleido = ET::ETEffect_1_45_0_kaleidoscope;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;

TEST(Kaleidoscope, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const std::vector<std::pair<std::string, std::string>> shown = {{"显示", "1"}, {"隐藏", "0"}};
    ExpectKeySpec({"1_45_0", &Kaleido::GetEffectDescription, "<1_45_0>[MX万花筒]", 20230808,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Amount", ETParamType::Int, "1", "反射", Style::Slider, 1, 50},
                    {"_Center", ETParamType::Vector4, "(0, 0, 0, 0)", "中心"},
                    {"_Angle", ETParamType::Double, "0", "角", Style::Slider, -360, 360},
                    {"_Mode", ETParamType::Int, "0", "镜子", Style::List, 0, 0, shown},
                    {"_ShowPoint", ETParamType::Int, "1", "显示锚点", Style::List, 0, 0, shown},
                    {"_Affect", ETParamType::Double, "0.002", "缝隙填补", Style::Slider, 0, 0.1}}});
}

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

void SetContext(ET::ETEffect& e, orvik::Vector2Int preview, bool dots = false) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = preview;
    ctx.ShowUIDots = dots;
    e.SetFPSParameter(ctx);
}

TEST(Kaleidoscope, ModeAndAngleAreKeptNotStoredAndTheAmountIsBoth) {
    auto e = MakeLoadedAs<Kaleido>("1_45_0");
    e->SetupIntegerValue("_Mode", F::P_Mode, 1);
    e->SetupIntegerValue("_Amount", F::P_Amount, 7);
    e->SetupDoubleValue("_Angle", F::P_Angle, 33);
    e->SetupDoubleValue("_Affect", F::P_Affect, 0.05);
    EXPECT_TRUE(e->mirrored());
    EXPECT_EQ(e->amount(), 7);
    EXPECT_EQ(e->angle(), 33);
    EXPECT_EQ(e->GetMatInteger(F::P_Amount), 7);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 0);
    EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Affect), 0.05f);
    e->SetupIntegerValue("_Mode", F::P_Mode, 2);  // only 1 mirrors
    EXPECT_FALSE(e->mirrored());
}

// ---- what the passes receive ---------------------------------------------------------------------

// (cos t, sin -t, -t, angle) of a turn of `degrees` (t in radians, modulo a full turn).
orvik::Vector4 Info(double degrees, double turn) {
    const double t = std::fmod(turn, 360.0) * kPi / 180;
    return {static_cast<float>(std::cos(t)), static_cast<float>(std::sin(-t)), static_cast<float>(-t),
            static_cast<float>(degrees)};
}

void ExpectInfo(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.z, want.z, 1e-5);
    EXPECT_NEAR(got.w, want.w, 1e-6);
}

TEST(Kaleidoscope, SectorTangentsAndTurnsOfBothModes) {
    struct Case {
        int mode, amount;
        double angle;
        float ratio;
        double sector;  // degrees of _Rotation1
        double axes;    // degrees of _Rotation2 (mirror only)
    };
    const Case cases[] = {
        {0, 6, 30, 1.7320508f, 60, 0},  {0, 8, -45, 1.0f, 45, 0},   {0, 3, 0, -1.7320508f, 120, 0},
        {1, 2, 30, 1.0f, 180, 90},      {1, 3, 10, -1.7320508f, 120, 0}, {1, 4, 0, -1.0f, 90, 45},
        {1, 6, 250, -0.5773503f, 60, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " amount " + std::to_string(c.amount));
        auto e = MakeLoadedAs<Kaleido>("1_45_0");
        SetContext(*e, {64, 64});
        SetInt(*e, "_Mode", c.mode);
        SetInt(*e, "_Amount", c.amount);
        SetDouble(*e, "_Angle", c.angle);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(16, 16, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        const auto& d = rec[0];
        EXPECT_EQ(d.pass, c.mode);
        EXPECT_NEAR(d.Float("_Ratio"), c.ratio, 2e-6);
        ExpectInfo(d.Vector("_Rotation1"), Info(c.sector, c.sector));
        // Normal: clockwise (the angle itself); mirrored: counter-clockwise (360 - angle).
        ExpectInfo(d.Vector("_Rotation"), c.mode == 0 ? Info(c.angle, c.angle) : Info(c.angle, 360 - c.angle));
        if (c.mode == 1) ExpectInfo(d.Vector("_Rotation2"), Info(c.axes, c.axes));
        EXPECT_EQ(d.Vector("_PreviewSize").z, 64.0f);
        EXPECT_EQ(d.Vector("_PreviewSize").w, 64.0f);
        // The zone of a resource layer without an expansion record: the whole canvas.
        EXPECT_EQ(d.Vector("_VREffectZone").z, 1.0f);
        EXPECT_EQ(d.Int("_VRVectorLayer"), 0);
    }
}

TEST(Kaleidoscope, HandleIsShownByTheParameterOrByTheContext) {
    struct Case {
        int param;
        bool dots;
        int sent;
    };
    for (const Case& c : {Case{1, false, 1}, Case{0, true, 1}, Case{0, false, 0}}) {
        auto e = MakeLoadedAs<Kaleido>("1_45_0");
        SetContext(*e, {32, 32}, c.dots);
        SetInt(*e, "_Amount", 5);
        SetInt(*e, "_ShowPoint", c.param);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, Flat(32, 32, {200, 30, 30, 255}));
        EXPECT_EQ(rec[0].Int("_ShowPoint"), c.sent);
        // The dot at the centre: white when shown, the picture otherwise.
        EXPECT_EQ(out.at(16, 16, 1), c.sent == 1 ? 255 : 30);
        EXPECT_EQ(out.at(16 + 8, 16, 1), 30);  // beyond the dot's 6 pixels
    }
}

// On a text layer the fold follows the layer's rectangle: the left half of a 32 x 32 preview
// (corners relative to the centre, y up) puts the centre, and so the handle, at (8, 16).
TEST(Kaleidoscope, OnATextLayerTheCentreIsTheLayersOwn) {
    auto e = MakeLoadedAs<Kaleido>("1_45_0");
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = {32, 32};
    ctx.LayerType = ET::ETClipType::TextLayer;
    ctx.SPTR.rectangleUiPoint.bottom_left = {-16, -16};
    ctx.SPTR.rectangleUiPoint.top_right = {0, 16};
    e->SetFPSParameter(ctx);
    SetInt(*e, "_Amount", 3);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, Flat(32, 32, {200, 30, 30, 255}));
    const orvik::Vector4 zone = rec[0].Vector("_VREffectZone");
    EXPECT_EQ(zone.x, 0.0f);
    EXPECT_EQ(zone.z, 0.5f);
    EXPECT_EQ(rec[0].Int("_VRVectorLayer"), 1);
    EXPECT_EQ(out.at(8, 16, 1), 255);   // the handle
    EXPECT_EQ(out.at(16, 16, 1), 30);   // no handle at the canvas centre
}

// ---- canvas growth -----------------------------------------------------------------------------------

TEST(Kaleidoscope, CanvasGrowsToCoverTheDiagonal) {
    struct Case {
        orvik::Vector2Int size, preview, want;
    };
    const Case cases[] = {
        {{1080, 1080}, {1080, 1080}, {1528, 1528}},  // sqrt 2 = 1.4142135: 1527.35 up
        {{1920, 1080}, {1920, 1080}, {2203, 1240}},  // 2202.907 / 1920 = 1.1473476
        {{1000, 500}, {4000, 2000}, {4000, 2000}},   // the adapter's growth 4 beats 1.118
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        auto e = MakeLoadedAs<Kaleido>("1_45_0");
        SetContext(*e, c.preview);
        Modrel::MdExpandSizeEntity size;
        size.privExpandedSize = c.size;
        size.expandedSize = c.size;
        const orvik::Vector2Int got = e->ExpandResourceLayer(0, size);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        Modrel::IMdExpandSizeEffect& asExpander = *e;
        const orvik::Vector2Int viaInterface = asExpander.Expand(0, size);
        EXPECT_EQ(viaInterface.x, c.want.x);
        EXPECT_EQ(viaInterface.y, c.want.y);
    }
}

// ---- pixels ------------------------------------------------------------------------------------------

// 64 x 64, smooth colours with alpha; 64 x 48 with a finer pattern (both without flat areas).
Image Smooth64() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 4, y * 4, 128 + static_cast<int>(60 * std::sin(x * 0.2 + y * 0.1)), 255 - (x + y)};
    });
}
Image Pattern64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 3, 220 - y * 4, 100 + static_cast<int>(80 * std::cos(x * 0.3) * std::sin(y * 0.25)), 255};
    });
}

TEST(Kaleidoscope, OneSectorCopiesTheInput) {
    for (const Image& in : {Smooth64(), Pattern64x48()}) {
        auto e = MakeLoadedAs<Kaleido>("1_45_0");
        SetContext(*e, {in.w, in.h});
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

TEST(Kaleidoscope, RenderWithoutAnInputFails) {
    auto e = MakeLoadedAs<Kaleido>("1_45_0");
    SetInt(*e, "_Amount", 6);
    auto out = MakeTarget(8, 8);
    EXPECT_ANY_THROW(e->Render(nullptr, out).GetResult());
}

using Rgba = std::array<double, 4>;

// Bilinear read at pixel position (sx, sy), edges clamped; transparent outside the picture.
Rgba Read(const Image& img, double sx, double sy) {
    if (sx < 0 || sy < 0 || sx > img.w || sy > img.h) return {0, 0, 0, 0};
    const double tx = sx - 0.5, ty = sy - 0.5;
    const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0, fy = ty - y0;
    auto at = [&](int x, int y, int c) { return img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c) / 255.0; };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[c] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
               fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return r;
}

struct Fold {
    int amount;
    double angle;  // degrees
    bool mirrored;
    double cx = 0, cy = 0;  // "_Center"
};

// The fold by hand: about c = (0.5 + cx, 0.5 + cy) of the picture, sector A = 360 / n degrees from
// the start t0 = angle (mirrored: from t0 + 180 / n for even n, the odd sectors counted round the
// full turn from there reversed); the
// pixel at angle phi and radius r shows the picture at angle t0 + f, same radius. `margin` gets the
// angular distance of the pixel from its sector's edges (radians).
Rgba FoldAt(const Image& in, const Fold& k, int x, int y, double& margin) {
    const double cx = (0.5 + k.cx) * in.w, cy = (0.5 + k.cy) * in.h;
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double A = 2 * kPi / k.amount;
    double t0 = k.angle * kPi / 180;
    if (k.mirrored && k.amount % 2 == 0) t0 += kPi / k.amount;
    const double phi = std::fmod(std::atan2(dy, dx) - t0 + 8 * kPi, 2 * kPi);
    const double s = std::floor(phi / A);
    double f = phi - s * A;
    margin = std::min(f, A - f);
    if (k.mirrored && static_cast<long>(s) % 2 != 0) f = A - f;
    const double r = std::hypot(dx, dy);
    return Read(in, cx + r * std::cos(t0 + f), cy + r * std::sin(t0 + f));
}

void ExpectFold(const Image& in, const Image& out, const Fold& k) {
    int compared = 0, worst = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            double margin;
            const Rgba want = FoldAt(in, k, x, y, margin);
            if (margin < 1e-3) continue;  // on a sector edge either side is right
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[c] * 255)));
                if (d > 2 && worst <= 2) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << d;
                worst = std::max(worst, d);
            }
            ++compared;
        }
    EXPECT_LE(worst, 2);
    EXPECT_GT(compared, in.w * in.h * 9 / 10);
}

Image RenderFold(const Image& in, const Fold& k) {
    auto e = MakeLoadedAs<Kaleido>("1_45_0");
    SetContext(*e, {in.w, in.h});
    SetInt(*e, "_Amount", k.amount);
    SetDouble(*e, "_Angle", k.angle);
    SetInt(*e, "_Mode", k.mirrored ? 1 : 0);
    SetInt(*e, "_ShowPoint", 0);
    SetDouble(*e, "_Affect", 0);
    SetVector(*e, "_Center", {static_cast<float>(k.cx), static_cast<float>(k.cy), 0, 0});
    return RenderRoot(*e, in);
}

TEST(Kaleidoscope, FoldedPixelsFollowTheSectorsOnBothFixtures) {
    const Fold folds[] = {{6, 0, false}, {6, 25, false}, {5, -40, false, 0.2, -0.1},
                          {4, 0, true},  {3, 15, true},  {6, 70, true, -0.15, 0.1}};
    for (const Fold& k : folds) {
        for (const Image& in : {Smooth64(), Pattern64x48()}) {
            SCOPED_TRACE(std::to_string(k.amount) + (k.mirrored ? " mirrored " : " ") + std::to_string(in.h));
            const Image out = RenderFold(in, k);
            EXPECT_GT(MaxDifference(out, in), 40);
            ExpectFold(in, out, k);
        }
    }
}

// Six sectors about the centre: a half turn maps pixel centres onto pixel centres (exactly equal
// pixels); a sixth of a turn is checked against the output read between its pixels, away from the
// sector edges where the picture jumps.
TEST(Kaleidoscope, SixSectorsAreRotationallySymmetric) {
    const Image in = Smooth64();
    for (double angle : {0.0, 17.0}) {
        const Image out = RenderFold(in, {6, angle, false});
        int checked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
                const double r = std::hypot(dx, dy);
                if (r < 3 || r > 24) continue;
                // Away from the edges: at least 2 pixels of arc.
                const double A = kPi / 3, t0 = angle * kPi / 180;
                const double f = std::fmod(std::atan2(dy, dx) - t0 + 4 * kPi, A);
                if (std::min(f, A - f) * r < 2.0) continue;
                for (int c = 0; c < 4; ++c) EXPECT_EQ(out.at(x, y, c), out.at(63 - x, 63 - y, c)) << x << "," << y;
                for (double turn : {kPi / 3, 2 * kPi / 3}) {
                    const double qx = 32 + dx * std::cos(turn) - dy * std::sin(turn);
                    const double qy = 32 + dx * std::sin(turn) + dy * std::cos(turn);
                    const Rgba q = Read(out, qx, qy);
                    for (int c = 0; c < 4; ++c)
                        EXPECT_NEAR(out.at(x, y, c), q[c] * 255, 4.0) << x << "," << y << " turn " << turn;
                }
                ++checked;
            }
        EXPECT_GT(checked, 800);
    }
}

// An "_Amount" below the slider's minimum 1 (0 would divide the turn by zero) draws one sector:
// plainly a copy of the input; mirrored, the one unmirrored sector of a full turn, which reads
// every pixel where it is. Everything the pass receives is finite.
TEST(Kaleidoscope, AnAmountBelowOneDrawsOneSector) {
    const Image in = Pattern64x48();
    for (const int amount : {0, -3}) {
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(std::to_string(amount) + (mirrored ? " mirrored" : " plain"));
            auto e = MakeLoadedAs<Kaleido>("1_45_0");
            SetContext(*e, {in.w, in.h});
            SetInt(*e, "_Amount", amount);
            SetInt(*e, "_Mode", mirrored ? 1 : 0);
            SetDouble(*e, "_Angle", 20);
            SetInt(*e, "_ShowPoint", 0);
            SetDouble(*e, "_Affect", 0);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            if (!mirrored) {
                EXPECT_TRUE(rec[0].isCopy());
                EXPECT_EQ(out, in);
                continue;
            }
            EXPECT_EQ(rec[0].pass, 1);
            EXPECT_TRUE(std::isfinite(rec[0].Float("_Ratio")));
            for (const char* info : {"_Rotation", "_Rotation1", "_Rotation2"}) {
                const orvik::Vector4 v = rec[0].Vector(info);
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w)) << info;
            }
            ExpectFold(in, out, {1, 20, true});
            EXPECT_LE(MaxDifference(out, in), 2);
        }
    }
}

// The seam filler blends the two sides of a sector edge half and half on the edge itself, and
// leaves the middle of a sector alone.
TEST(Kaleidoscope, SeamFillerBlendsAcrossSectorEdges) {
    const Image in = Smooth64();
    const Image sharp = RenderFold(in, {4, 0, false});
    auto e = MakeLoadedAs<Kaleido>("1_45_0");
    SetContext(*e, {64, 64});
    SetInt(*e, "_Amount", 4);
    SetInt(*e, "_ShowPoint", 0);
    SetDouble(*e, "_Affect", 0.1);
    const Image filled = RenderRoot(*e, in);
    // Middle of a sector (angle 45 degrees): unchanged.
    for (int c = 0; c < 4; ++c) EXPECT_LE(std::abs(filled.at(44, 44, c) - sharp.at(44, 44, c)), 1);
    // Just past the edge at 0 degrees (pixel (50, 32): f = atan(0.5 / 18.5)): the read at f and the
    // one at A - f, nearly half and half (weight 0.5 (1 - e / 0.1), e = f / A).
    const double f = std::atan2(0.5, 18.5), A = kPi / 2, w = 0.5 * (1 - (f / A) / 0.1);
    const double r = std::hypot(18.5, 0.5);
    const Rgba own = Read(in, 32 + r * std::cos(f), 32 + r * std::sin(f));
    const Rgba other = Read(in, 32 + r * std::cos(A - f), 32 + r * std::sin(A - f));
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(filled.at(50, 32, c), ((1 - w) * own[c] + w * other[c]) * 255, 2.0) << "channel " << c;
    EXPECT_GT(std::abs(filled.at(50, 32, 1) - sharp.at(50, 32, 1)), 20);
}

}  // namespace
}  // namespace kaleidoscope_test
