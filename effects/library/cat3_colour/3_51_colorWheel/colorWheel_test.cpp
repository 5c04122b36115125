// Colour wheels 3_51_0 and 3_51_1: schemas; the wheel's CPU table against a scalar reference of the
// documented formulas (identity, negative midtone, clamped shadow, clamped offset, a value at p1),
// the packing of the table into the 512 x 512 image, the parallel table against the serial one;
// 3_51_1's render off the main thread through the LUT-64 child (identity and offset looks);
// 3_51_0's lookup choice, its mix of two lookups and its refusals (missing or unequal lookups).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "effects/library/cat3_colour/3_51_colorWheel/ETColorWheelTable.h"
#include "effects/library/cat3_colour/3_51_colorWheel/ETEffect_3_51_0_colorWheel.h"
#include "effects/library/cat3_colour/3_51_colorWheel/ETEffect_3_51_1_colorWheel.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/tasks/MainThread.h"

namespace color_wheel_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETRenderStatus;
namespace cw = ET::color_wheel;

TEST(ColorWheel, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    const auto s = Style::Slider;
    ExpectKeySpec({"3_51_0", &ET::ETEffect_3_51_0_colorWheel::GetEffectDescription,
                   "<3_51_0>[仿其他剪辑软件][一级校色轮(业务效果类，不是真实实现一级校色轮功能)]", 20221013,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexLut", ETParamType::UrlInput, "null", "输入Lut素材"},
                    {"_InputTexLut1", ETParamType::UrlInput, "null", "输入另一个Lut素材"},
                    {"_Degree", ETParamType::Double, "1", "混合程度", s, 0, 1},
                    {"_Shadow_R", ETParamType::Double, "0", "暗部R", s, -1, 1},
                    {"_Shadow_G", ETParamType::Double, "0", "暗部G", s, -1, 1},
                    {"_Shadow_B", ETParamType::Double, "0", "暗部B", s, -1, 1},
                    {"_Shadow_Y", ETParamType::Double, "0", "暗部Y", s, -1, 1},
                    {"_Midtone_R", ETParamType::Double, "0", "中间调R", s, -1, 1},
                    {"_Midtone_G", ETParamType::Double, "0", "中间调G", s, -1, 1},
                    {"_Midtone_B", ETParamType::Double, "0", "中间调B", s, -1, 1},
                    {"_Midtone_Y", ETParamType::Double, "0", "中间调Y", s, -1, 1},
                    {"_Highlight_R", ETParamType::Double, "1", "高光R", s, 0, 16},
                    {"_Highlight_G", ETParamType::Double, "1", "高光G", s, 0, 16},
                    {"_Highlight_B", ETParamType::Double, "1", "高光B", s, 0, 16},
                    {"_Highlight_Y", ETParamType::Double, "1", "高光Y", s, 0, 16},
                    {"_Offset_R", ETParamType::Double, "25", "偏移R", s, -175, 225},
                    {"_Offset_G", ETParamType::Double, "25", "偏移G", s, -175, 225},
                    {"_Offset_B", ETParamType::Double, "25", "偏移B", s, -175, 225}}});
    ExpectKeySpec({"3_51_1", &ET::ETEffect_3_51_1_colorWheel::GetEffectDescription,
                   "<3_51_1>[一级校色轮][算法移植自一个计算着色器的算法]", 20220719,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Shadow_Y", ETParamType::Double, "-0.01", "暗部Y通道", s, -1, 1},
                    {"_Shadow_R", ETParamType::Double, "-0.09", "暗部R通道", s, -1, 1},
                    {"_Shadow_G", ETParamType::Double, "-0.06", "暗部G通道", s, -1, 1},
                    {"_Shadow_B", ETParamType::Double, "-0.4", "暗部B通道", s, -1, 1},
                    {"_Midtone_Y", ETParamType::Double, "0", "中灰Y通道", s, -1, 1},
                    {"_Midtone_R", ETParamType::Double, "0", "中灰R通道", s, -1, 1},
                    {"_Midtone_G", ETParamType::Double, "0", "中灰G通道", s, -1, 1},
                    {"_Midtone_B", ETParamType::Double, "0", "中灰B通道", s, -1, 1},
                    {"_Highlight_Y", ETParamType::Double, "0.96", "亮部Y通道", s, 0.01, 16},
                    {"_Highlight_R", ETParamType::Double, "1.02", "亮部R通道", s, 0.01, 16},
                    {"_Highlight_G", ETParamType::Double, "0.97", "亮部G通道", s, 0.01, 16},
                    {"_Highlight_B", ETParamType::Double, "0.71", "亮部B通道", s, 0.01, 16},
                    {"_Offset_R", ETParamType::Double, "25", "偏移R通道", s, -175, 225},
                    {"_Offset_G", ETParamType::Double, "25", "偏移G通道", s, -175, 225},
                    {"_Offset_B", ETParamType::Double, "25", "偏移B通道", s, -175, 225},
                    {"_Intensity", ETParamType::Double, "1", "程度", s, 0, 1}}});
}

// ---- the CPU table -------------------------------------------------------------------------------

constexpr int kN = 64;

cw::WheelValues Identity() {
    cw::WheelValues v;
    for (int c = 0; c < 4; ++c) {
        v.shadow[c] = 0;
        v.midtone[c] = 0;
        v.highlight[c] = 1;
    }
    for (float& o : v.offset) o = 25;
    return v;
}

// The documented per-entry computation written out for one entry: constants from the clamped
// values, the luma curve, the three channel curves, the luma correction, bytes by truncation.
std::array<int, 3> ReferenceEntry(const cw::WheelValues& w, int r, int g, int b) {
    auto sgn = [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; };
    double p1[4], p2[4], pw[4];
    for (int c = 0; c < 4; ++c) {
        const double sh = 2.0 * std::clamp(double(w.shadow[c]), -1.0, 0.4999999);
        const double m = std::clamp(double(w.midtone[c]), -1.0, 1.0);
        const double h = std::clamp(double(w.highlight[c]), 0.01, 16.0);
        p2[c] = 1.0 / h;
        p1[c] = std::min(1.0 / h - 0.005, 1.0 - 1.0 / (1.0 - sh));
        pw[c] = std::pow(4.0 * std::abs(m) + 1.0, -sgn(m));
    }
    double inner[3], outer[3];
    for (int c = 0; c < 3; ++c) {
        const double o = (std::clamp(double(w.offset[c]), -175.0, 200.0) - 25.0) * 0.005;
        inner[c] = 1.47 * o;
        outer[c] = 1.4431373 * o;
    }
    const double sv = 1.0 / (kN - 1);
    const double v[3] = {r * sv, g * sv, b * sv};
    const double Y = 0.071 * v[2] + (0.719 * v[1] + 0.21 * v[0]);
    const double yy = sgn(Y - p1[0]) * std::pow(std::abs(Y - p1[0]) / (p2[0] - p1[0]), pw[0]);
    double d[3];
    for (int c = 0; c < 3; ++c) {
        const double x = (v[c] - p1[c + 1]) + inner[c] * (p2[c + 1] - p1[c + 1]);
        const double curve = sgn(x) * std::pow(std::abs(x) / (p2[c + 1] - p1[c + 1]), pw[c + 1]);
        d[c] = curve - v[c] - inner[c];
    }
    const double L = (yy - Y) - double(0.21f) * d[0] - double(0.719f) * d[1] - double(0.071f) * d[2];
    std::array<int, 3> out{};
    for (int c = 0; c < 3; ++c) out[c] = int(std::clamp((outer[c] + (d[c] + (v[c] + L))) * 255.0, 0.0, 255.0));
    return out;
}

std::vector<std::uint8_t> SerialTable(const cw::WheelValues& w) {
    const auto identity = cw::MakeIdentityYrgb(kN, 4);
    std::vector<std::uint8_t> table(std::size_t(kN) * kN * kN * 3);
    cw::BuildTableSerial(identity, cw::MakeConstants(w), table);
    return table;
}

std::array<int, 3> At(const std::vector<std::uint8_t>& t, int r, int g, int b) {
    const std::size_t e = std::size_t((b * kN + g) * kN + r);
    return {t[3 * e], t[3 * e + 1], t[3 * e + 2]};
}

TEST(ColorWheel, IdentityTableHoldsTheTruncatedLevels) {
    const auto identity = cw::MakeIdentityYrgb(kN, 3);
    ASSERT_EQ(identity.size(), std::size_t(kN) * kN * kN * 4);
    // Entry (r, g, b) = (5, 40, 63): (Y, R, G, B) with Y = 0.071 B + 0.719 G + 0.21 R.
    const std::size_t e = (63 * kN + 40) * kN + 5;
    EXPECT_DOUBLE_EQ(identity[4 * e + 1], 5.0 / 63);
    EXPECT_DOUBLE_EQ(identity[4 * e + 2], 40.0 / 63);
    EXPECT_DOUBLE_EQ(identity[4 * e + 3], 1.0);
    EXPECT_NEAR(identity[4 * e], 0.071 + 0.719 * 40 / 63 + 0.21 * 5 / 63, 1e-12);

    const auto table = SerialTable(Identity());
    int wrong = 0;
    for (int b = 0; b < kN; ++b)
        for (int g = 0; g < kN; ++g)
            for (int r = 0; r < kN; ++r) {
                // trunc(255 level) for level i / 63.
                const std::array<int, 3> want{255 * r / 63, 255 * g / 63, 255 * b / 63};
                if (At(table, r, g, b) != want && ++wrong <= 5)
                    ADD_FAILURE() << "entry (" << r << ", " << g << ", " << b << ")";
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(At(table, 63, 63, 63), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(At(table, 0, 0, 0), (std::array<int, 3>{0, 0, 0}));
}

struct WheelCase {
    const char* what;
    void (*set)(cw::WheelValues&);
    // Entries worked out by hand from the formulas: (r, g, b) -> bytes.
    std::vector<std::pair<std::array<int, 3>, std::array<int, 3>>> entries;
};

TEST(ColorWheel, WheelsMatchTheScalarReference) {
    const WheelCase cases[] = {
        // power 4 * 0.5 + 1 = 3 on red: v = 1/3 gives 1/27, d = 1/27 - 1/3, L = -0.21 d:
        // R = (1/27 + L) 255 = 25.3, G = B = L 255 = 15.9.
        {"negative red midtone", [](cw::WheelValues& v) { v.midtone[1] = -0.5f; }, {{{21, 0, 0}, {25, 15, 15}}}},
        {"positive midtones", [](cw::WheelValues& v) { v.midtone[0] = 0.3f; v.midtone[2] = 0.7f; }, {}},
        // s = 0.9999998: p1 about -5e6, so dR is about 1 - v and L about -0.21 (1 - v).
        {"shadow 0.5 acts as 0.4999999", [](cw::WheelValues& v) { v.shadow[1] = 0.5f; },
         {{{0, 0, 0}, {201, 0, 0}}, {{0, 63, 0}, {201, 201, 0}}, {{63, 0, 0}, {255, 0, 0}}}},
        // o = 0.875: outer 1.26 lifts red past 255 everywhere; the others keep their levels.
        {"offset 210 acts as 200", [](cw::WheelValues& v) { v.offset[0] = 210; },
         {{{0, 0, 0}, {255, 0, 0}}, {{10, 20, 30}, {255, 80, 121}}}},
        {"offset -175", [](cw::WheelValues& v) { v.offset[2] = -175; }, {{{10, 20, 63}, {40, 80, 0}}}},
        // Shadow 0, highlight 2: p1 = min(0.495, 0) = 0, so level 0 sits exactly at p1 (curve 0).
        {"a value at p1", [](cw::WheelValues& v) { v.highlight[2] = 2; v.highlight[0] = 2; }, {{{0, 0, 0}, {0, 0, 0}}}},
        {"the 3_51_1 defaults", [](cw::WheelValues& v) {
             const float s[4] = {-0.01f, -0.09f, -0.06f, -0.40f}, h[4] = {0.96f, 1.02f, 0.97f, 0.71f};
             for (int c = 0; c < 4; ++c) { v.shadow[c] = s[c]; v.highlight[c] = h[c]; }
         }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cw::WheelValues w = Identity();
        c.set(w);
        const auto table = SerialTable(w);
        int wrong = 0;
        for (int b = 0; b < kN; b += 3)
            for (int g = 0; g < kN; g += 3)
                for (int r = 0; r < kN; ++r)
                    if (At(table, r, g, b) != ReferenceEntry(w, r, g, b) && ++wrong <= 5)
                        ADD_FAILURE() << "entry (" << r << ", " << g << ", " << b << ")";
        EXPECT_EQ(wrong, 0);
        for (const auto& [rgb, want] : c.entries)
            EXPECT_EQ(At(table, rgb[0], rgb[1], rgb[2]), want) << rgb[0] << ", " << rgb[1] << ", " << rgb[2];
    }
    // The clamps: values past them build the same tables as the clamp values.
    cw::WheelValues a = Identity(), b = Identity();
    a.offset[0] = 210;
    b.offset[0] = 200;
    EXPECT_EQ(SerialTable(a), SerialTable(b));
    a = Identity();
    b = Identity();
    a.shadow[1] = 0.5f;
    b.shadow[1] = 0.9f;
    EXPECT_EQ(SerialTable(a), SerialTable(b));
}

TEST(ColorWheel, ParallelTableEqualsTheSerialOneByteForByte) {
    const auto identity = cw::MakeIdentityYrgb(kN, 8);
    EXPECT_EQ(identity, cw::MakeIdentityYrgb(kN, 1));
    cw::WheelValues w;
    const float s[4] = {-0.01f, -0.09f, -0.06f, -0.40f}, m[4] = {0.2f, -0.3f, 0.1f, -0.6f},
                h[4] = {0.96f, 1.02f, 0.97f, 0.71f};
    for (int c = 0; c < 4; ++c) {
        w.shadow[c] = s[c];
        w.midtone[c] = m[c];
        w.highlight[c] = h[c];
    }
    w.offset[0] = 60;
    w.offset[1] = -40;
    w.offset[2] = 25;
    const auto k = cw::MakeConstants(w);
    std::vector<std::uint8_t> serial(std::size_t(kN) * kN * kN * 3, 7);
    cw::BuildTableSerial(identity, k, serial);
    for (int threads : {1, 3, std::max(2, int(std::thread::hardware_concurrency()))}) {
        std::vector<std::uint8_t> parallel(serial.size(), 7);
        cw::BuildTableParallel(identity, k, parallel, threads);
        EXPECT_EQ(parallel, serial) << threads << " threads";
    }
}

TEST(ColorWheel, PackingPutsEachBlueLevelInItsTile) {
    // Entry e holds (e mod 256, (e / 256) mod 256, e / 65536): every entry distinguishable.
    std::vector<std::uint8_t> table(std::size_t(kN) * kN * kN * 3);
    for (std::size_t e = 0; e < table.size() / 3; ++e) {
        table[3 * e] = std::uint8_t(e % 256);
        table[3 * e + 1] = std::uint8_t(e / 256 % 256);
        table[3 * e + 2] = std::uint8_t(e / 65536);
    }
    ASSERT_EQ(cw::PackedSide(kN), 512);
    const auto px = cw::PackTable(table, kN);
    ASSERT_EQ(px.size(), 512u * 512u * 4u);
    tbb::task_arena arena(4);
    EXPECT_EQ(cw::PackTable(table, kN, arena), px);
    auto entryAt = [&](int x, int y) {
        const std::uint8_t* p = &px[(std::size_t(y) * 512 + x) * 4];
        EXPECT_EQ(p[3], 255);
        return int(p[0]) + 256 * int(p[1]) + 65536 * int(p[2]);
    };
    for (int y = 0; y < 512; y += 7)
        for (int x = 0; x < 512; x += 5) ASSERT_EQ(entryAt(x, y), x % 64 + 64 * (y % 64) + 4096 * (8 * (y / 64) + x / 64));
    // By hand: red along x, green along y, blue level 1 in the second tile of row 0, 8 in row 1.
    EXPECT_EQ(entryAt(63, 0), 63);
    EXPECT_EQ(entryAt(0, 63), 63 * 64);
    EXPECT_EQ(entryAt(64, 0), 4096);
    EXPECT_EQ(entryAt(0, 64), 8 * 4096);
    EXPECT_EQ(entryAt(511, 511), 262143);
    EXPECT_THROW(cw::PackTable(std::vector<std::uint8_t>(10), kN), std::invalid_argument);
}

// ---- 3_51_1 renders ------------------------------------------------------------------------------

// The render hops to a worker and back to the main thread: this test thread is the main thread
// while the test runs (the category's binary binds none).
class ColorWheelRender : public ::testing::Test {
protected:
    void SetUp() override { orvik::MainThread::Bind(); }
    void TearDown() override {
        orvik::MainThread::RunPending();
        orvik::MainThread::Unbind();
    }
};

// Renders the root effect and runs the main thread's posted work until the render's task ends (the
// table is built on a worker, and the render comes back through the posted queue); tells whether
// the task had ended when Render returned.
ETRenderStatus RenderPumped(ET::ETEffect& effect, const std::shared_ptr<orvik::gpu::RenderTexture>& out,
                            bool* completedAtOnce = nullptr) {
    auto task = effect.Render(nullptr, out);
    if (completedAtOnce) *completedAtOnce = task.IsCompleted();
    return AwaitRender(task, 30.0);
}

void SetWheel(ET::ETEffect& e, const cw::WheelValues& w) {
    const char* ch[4] = {"Y", "R", "G", "B"};
    for (int c = 0; c < 4; ++c) {
        SetDouble(e, std::string("_Shadow_") + ch[c], w.shadow[c]);
        SetDouble(e, std::string("_Midtone_") + ch[c], w.midtone[c]);
        SetDouble(e, std::string("_Highlight_") + ch[c], w.highlight[c]);
    }
    for (int c = 0; c < 3; ++c) SetDouble(e, std::string("_Offset_") + ch[c + 1], w.offset[c]);
}

Image WheelFixture() {
    return MakeImage(40, 24, [](int x, int y) -> std::array<int, 4> {
        return {x * 6 + 3, 250 - y * 10, (x * 37 + y * 11) % 256, 255 - (x + y) % 4 * 40};
    });
}

TEST_F(ColorWheelRender, IdentityWheelRendersTheInputBackOffTheMainThread) {
    auto e = MakeLoaded("3_51_1");
    SetWheel(*e, Identity());
    SetDouble(*e, "_Intensity", 1);
    for (const Image& in : {WheelFixture(), GradientFixture(), Flat(8, 8, {255, 0, 128, 255})}) {
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        bool atOnce = true;
        ASSERT_EQ(RenderPumped(*e, out, &atOnce), ETRenderStatus::Rendered);
        EXPECT_FALSE(atOnce) << "the table is built on a worker: the render cannot end inside Render()";
        EXPECT_LE(MaxDifference(ReadBack(*out), in), 1);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        // Its own pass into a 512 x 512 temporary, then the LUT-64 child into the output.
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_51_1_colorWheel");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.width, 512);
        EXPECT_EQ(rec[0].target.height, 512);
        EXPECT_EQ(rec[0].Texture("_InputTexLut").width, 512);
        EXPECT_EQ(rec[1].shader, "ETEffect_3_33_0_lut64");
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTexLut").id, rec[0].target.id);
    }
}

// Offset 200 on red lifts red to 255 and keeps green and blue (their d and the luma correction are
// 0); "_Intensity" reaches the LUT-64 child, which mixes the look with the input.
TEST_F(ColorWheelRender, OffsetLookAppliesAtTheIntensityGiven) {
    auto e = MakeLoaded("3_51_1");
    cw::WheelValues w = Identity();
    w.offset[0] = 200;
    SetWheel(*e, w);
    const Image in = WheelFixture();
    for (double t : {1.0, 0.5}) {
        SCOPED_TRACE(t);
        SetDouble(*e, "_Intensity", t);
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(in.w, in.h);
        ASSERT_EQ(RenderPumped(*e, out), ETRenderStatus::Rendered);
        const Image want = MapPixels(in, [&](const Rgba& p) { return Rgba{p[0] + t * (1 - p[0]), p[1], p[2], p[3]}; });
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
    }
}

// ---- 3_51_0 ----------------------------------------------------------------------------------------

// A lookup texture of the 512 x 512 layout as image files load (texture row 0 is the image's bottom
// row): fn(r, g, k) -> colour 0..1 of red level r, green level g, blue level k.
std::shared_ptr<orvik::gpu::Texture2D> Lookup(const std::function<std::array<double, 3>(int, int, int)>& fn) {
    return MakeTexture(MakeImage(512, 512, [&](int x, int y) -> std::array<int, 4> {
        const int top = 511 - y;
        const auto c = fn(x % 64, top % 64, 8 * (top / 64) + x / 64);
        return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)), 255};
    }));
}
std::array<double, 3> IdentityLevels(int r, int g, int k) { return {r / 63.0, g / 63.0, k / 63.0}; }
std::array<double, 3> InverseLevels(int r, int g, int k) { return {1 - r / 63.0, 1 - g / 63.0, 1 - k / 63.0}; }

// The effect's draw into a target holding `before`, fed as a parent feeds it (a host cannot send a
// texture value of none, so a missing lookup is one nobody bound): its status, the draws it made,
// the pixels.
struct Outcome {
    ETRenderStatus status;
    std::size_t draws;
    Image pixels;
};
Outcome Render3510(double degree, const std::shared_ptr<orvik::gpu::Texture>& a,
                   const std::shared_ptr<orvik::gpu::Texture>& b, const Image& in) {
    using F = ET::ETShaderFactory;
    auto e = MakeLoaded("3_51_0");  // a fresh effect: nothing bound from an earlier case
    e->SetupDoubleValue(F::S_Degree, F::P_Degree, degree);
    if (a) e->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, a, "");
    if (b) e->SetupUrlInputValue(F::S_InputTexLut1, F::P_InputTexLut1, b, "");
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
    const Image before = Flat(in.w, in.h, {10, 200, 30, 255});
    auto out = TargetHolding(before);
    orvik::gpu::DrawRecorder rec;
    const ETRenderStatus status = e->DoBlit(-1, -1, out, 0);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    return {status, rec.size(), ReadBack(*out)};
}

TEST(ColorWheel, BusinessWheelRefusesMissingOrUnequalLookupsWithoutDrawing) {
    const auto big = Lookup(IdentityLevels), big2 = Lookup(InverseLevels);
    const auto small = MakeTexture(Flat(256, 256, {0, 0, 0, 255}));
    const Image in = WheelFixture();
    const Image before = Flat(in.w, in.h, {10, 200, 30, 255});
    struct Case {
        const char* what;
        double degree;
        std::shared_ptr<orvik::gpu::Texture> a, b;
    };
    const Case cases[] = {
        {"mixed, 512 and 256", 0.5, big, small},
        {"mixed, 256 and 512", 0.5, small, big},
        {"mixed, second missing", 0.5, big, nullptr},
        {"mixed, first missing", 0.5, nullptr, big2},
        {"mixed, both missing", 0.5, nullptr, nullptr},
        {"degree 1 without the second, with the first", 1.0, big, nullptr},
        {"degree 0 without the first, with the second", 0.0, nullptr, big2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Render3510(c.degree, c.a, c.b, in);
        EXPECT_EQ(o.status, ETRenderStatus::RenderingError);
        EXPECT_EQ(o.draws, 0u);
        EXPECT_EQ(o.pixels, before);
    }
}

TEST(ColorWheel, BusinessWheelAppliesOneLookupOrTheirMix) {
    const auto identity = Lookup(IdentityLevels), inverse = Lookup(InverseLevels);
    const Image in = WheelFixture();
    struct Case {
        const char* what;
        double degree;
        std::size_t draws;
        // The look of colour c: (1 - d) c + d (1 - c) for the identity first and the inverse second.
        double d;
    };
    const Case cases[] = {
        {"degree 0: the first lookup", 0.0, 1, 0.0},
        {"degree 1: the second lookup", 1.0, 1, 1.0},
        {"degree 0.25: the mix", 0.25, 2, 0.25},
        {"degree 0.5: the mix", 0.5, 2, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Render3510(c.degree, identity, inverse, in);
        EXPECT_EQ(o.status, ETRenderStatus::Rendered);
        EXPECT_EQ(o.draws, c.draws);
        const Image want = MapPixels(in, [&](const Rgba& p) {
            Rgba q = p;
            for (int k = 0; k < 3; ++k) q[k] = (1 - c.d) * p[k] + c.d * (1 - p[k]);
            return q;
        });
        EXPECT_LE(MaxDifference(o.pixels, want), 2);
    }
    // The first lookup is used at degree 0 whatever the second is (here a lookup of another size).
    const Outcome swapped = Render3510(0.0, inverse, MakeTexture(Flat(4, 4, {0, 0, 0, 255})), in);
    EXPECT_EQ(swapped.status, ETRenderStatus::Rendered);
    EXPECT_LE(MaxDifference(swapped.pixels, MapPixels(in, [](const Rgba& p) {
                                return Rgba{1 - p[0], 1 - p[1], 1 - p[2], p[3]};
                            })),
              1);
}

}  // namespace
}  // namespace color_wheel_test
