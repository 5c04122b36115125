// The 4_6_kawaseBlur family: the Kawase blur 4_6_0 and the dual Kawase blurs 4_6_1 to 4_6_8.
// Pass schedules (pass counts, level sizes and formats, the _BlurSize of every pass) are checked
// on recorded draws, pixels on small fixtures. Expected sizes are worked out by hand from the
// strength tables, the resolution factor min(W, H) / 480 and the small-size rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"
#include "effects/library/cat4_blur/Cat4TestSupport.h"
#include "render/ZRTempRenderTexture.h"
#include "render/ZRTempRTManager.h"

namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RenderTextureFormat;
using F = ET::ETShaderFactory;

std::string ShaderOf(const std::string& key) {
    return "ETEffect_" + key + (key == "4_6_0" ? "_kawaseBlur" : "_dualKawaseBlur");
}

void EmptyPool() { ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked); }

std::shared_ptr<orvik::gpu::RenderTexture> Target(int w, int h, RenderTextureFormat format, int depth = 0) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h, depth, format);
    rt->Create();
    return rt;
}

// A render target holding the image in the given format (R8 keeps the red channel).
std::shared_ptr<orvik::gpu::RenderTexture> TargetHoldingAs(const Image& img, RenderTextureFormat format, int depth = 0) {
    auto rt = Target(img.w, img.h, format, depth);
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

// An R8 image texture of the image's red channel.
std::shared_ptr<orvik::gpu::Texture2D> R8Texture(const Image& img) {
    auto t = orvik::gpu::Texture2D::Create(img.w, img.h, orvik::gpu::TextureFormat::R8);
    std::vector<std::uint8_t> red(static_cast<size_t>(img.w * img.h));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) red[static_cast<size_t>(y * img.w + x)] = img.at(x, y, 0);
    t->LoadRawTextureData(red);
    t->Apply();
    return t;
}

// Whether every temporary that the pool now hands out for a w x h request in `format` is one of
// `levels`: after a run, its levels are the only free pool textures of that size and format, so a
// request in another format gets a new texture. Each probe is given back.
bool PoolHoldsLevelsAs(const std::set<const orvik::gpu::Texture*>& levels, int w, int h, RenderTextureFormat format,
                       size_t count) {
    std::vector<std::shared_ptr<ZRTempRenderTexture>> taken;
    bool all = true;
    for (size_t i = 0; i < count; ++i) {
        auto t = ZRTempRenderTexture::ZRGetTemporary(w, h, "probe", 0, 1, format);
        taken.push_back(t);
        all = all && levels.count(t->texture().get()) == 1;
    }
    for (auto& t : taken) ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(t->texture()));
    return all;
}

// ---- strength mappings --------------------------------------------------------------------------

struct StrengthCase {
    double v;
    int mode;
    int iterations;
    double blurSize;
    double downSample;
};

TEST(DualKawaseStrength, FourSixFiveMapsIntensityByItsTable) {
    // By hand: mode 0: v <= 50: 0.0008 v^2; v <= 100: 0.00023 v^2 + 0.25; above 0.00006 v^2 + 1.95.
    // Mode 1: v <= 50: v / 75; above v / 40; factor 1.5.
    const StrengthCase cases[] = {
        {0, 0, 4, 0.0, 1},      {10, 0, 4, 0.08, 1},   {20, 0, 4, 0.32, 1},      {50, 0, 4, 2.0, 1},
        {50.5, 0, 5, 0.8365575, 1}, {100, 0, 5, 2.55, 1}, {100.5, 0, 5, 2.556015, 1}, {150, 0, 5, 3.3, 1},
        {200, 0, 5, 4.35, 1},  {30, 1, 4, 0.4, 1.5},  {50, 1, 4, 50.0 / 75.0, 1.5}, {150, 1, 4, 3.75, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " mode " + std::to_string(c.mode));
        const auto got = c.mode == 0 ? ET::ETEffect_4_6_5_dualKawaseBlur::GetIterAndIntensity(c.v)
                                     : ET::ETEffect_4_6_5_dualKawaseBlur::GetIterIntensityAndDownsample(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.blurSize, c.blurSize, 1e-6);
        EXPECT_EQ(got.downSample, c.downSample);
    }
}

TEST(DualKawaseSmallSize, FollowsTheRuleForSizesBelowOne) {
    // By hand: b 0.5, n 4: m 2, q 0.25, k = (0.5 ln 2 + 0.75) / 0.25 = 4.386294, o = -0.846574,
    // size = o + sqrt(0.5) k = 2.255005. b 0.25: m 1, q 0, k 1 / 0.25 = 4, size 0.5 x 4 = 2.
    // b 0.76: m 4 = n, size sqrt(0.76). b 0.32: m 2, size -0.846574 + 0.565685 x 4.386294.
    // b 1 and above: unchanged.
    const struct { float b; int n; int passes; double size; } cases[] = {
        {0.5f, 4, 2, 2.255005}, {0.25f, 4, 1, 2.0},  {0.76f, 4, 4, 0.871779}, {0.32f, 4, 2, 1.634689},
        {0.4f, 4, 2, 1.927563}, {1.0f, 4, 4, 1.0},   {2.5f, 3, 3, 2.5},       {0.8365575f, 5, 5, 0.914635},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        const auto got = ET::dual_kawase::AdjustSmallSize(c.b, c.n);
        EXPECT_EQ(got.passes, c.passes);
        EXPECT_NEAR(got.blurSize, c.size, 2e-6);
    }
}

// ---- recorded schedules ---------------------------------------------------------------------------

// The draws of one dual Kawase run: n down passes into levels of halving size from level 0, then
// n - 1 up passes back through the levels, the last up pass into the output; every pass at the
// blur size s.
void ExpectPyramid(const std::vector<RecordedDraw>& draws, const orvik::gpu::Texture* output, int passes, int level0W,
                   int level0H, double s, int downPass = 0, int upPass = 1) {
    ASSERT_EQ(draws.size(), static_cast<size_t>(2 * passes));
    int w = level0W, h = level0H;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < passes; ++i) {
        SCOPED_TRACE("down " + std::to_string(i));
        const RecordedDraw& d = draws[static_cast<size_t>(i)];
        EXPECT_EQ(d.pass, downPass);
        EXPECT_EQ(d.target.width, w);
        EXPECT_EQ(d.target.height, h);
        EXPECT_NEAR(d.Float("_BlurSize"), s, 1e-4 * std::max(1.0, s));
        if (i > 0) EXPECT_EQ(d.Texture("_InputTex").id, draws[static_cast<size_t>(i - 1)].target.id);
        sizes.push_back({w, h});
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    const orvik::gpu::Texture* previous = draws[static_cast<size_t>(passes - 1)].target.id;
    for (int j = passes - 2, k = passes; j >= -1; --j, ++k) {
        SCOPED_TRACE("up " + std::to_string(j));
        const RecordedDraw& d = draws[static_cast<size_t>(k)];
        EXPECT_EQ(d.pass, upPass);
        EXPECT_EQ(d.Texture("_InputTex").id, previous);
        EXPECT_NEAR(d.Float("_BlurSize"), s, 1e-4 * std::max(1.0, s));
        if (j >= 0) {
            EXPECT_NE(d.target.id, output);
            EXPECT_EQ(d.target.width, sizes[static_cast<size_t>(j)].first);
            EXPECT_EQ(d.target.height, sizes[static_cast<size_t>(j)].second);
        } else {
            EXPECT_EQ(d.target.id, output);
        }
        previous = d.target.id;
    }
}

struct IntensityCase {
    const char* name;
    const char* key;
    double intensity;
    int modeBefore;  // the material's _Mode when _Intensity is applied
    int w, h;
    int passes;
    double written;  // _BlurSize that _Intensity writes
    double s;        // the blur size of every pass
    int level0W, level0H;
};
void PrintTo(const IntensityCase& c, std::ostream* os) { *os << c.name; }

class DualKawaseIntensitySchedule : public ::testing::TestWithParam<IntensityCase> {};

TEST_P(DualKawaseIntensitySchedule, MapsIntensityToPassesAndSizes) {
    const IntensityCase& c = GetParam();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    const auto input = TargetHolding(Flat(c.w, c.h, {90, 120, 150, 255}));
    effect->SetupIntegerValue(F::S_Mode, F::P_Mode, c.modeBefore);
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, c.intensity);
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), c.written, 1e-4);
    auto out = MakeTarget(c.w, c.h);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ExpectPyramid(rec.DrawsOf(ShaderOf(c.key)), out.get(), c.passes, c.level0W, c.level0H, c.s);
    EXPECT_EQ(rec.size(), static_cast<size_t>(2 * c.passes)) << "nothing but the passes is drawn";
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

// The fixtures are 96 x 64 (m / 480 = 64 / 480) unless the case needs a size of its own.
constexpr double kM64 = 64.0 / 480.0;
INSTANTIATE_TEST_SUITE_P(
    Cases, DualKawaseIntensitySchedule,
    ::testing::Values(
        // 50: 0.0008 x 2500 = 2.0, 4 passes.
        IntensityCase{"V50", "4_6_5", 50, 0, 96, 64, 4, 2.0, 2.0 * kM64, 96, 64},
        // 50.5: 0.00023 x 2550.25 + 0.25 = 0.8366 < 1: m = ceil(4.18) = 5 = n, size sqrt(0.8366).
        IntensityCase{"V50_5", "4_6_5", 50.5, 0, 96, 64, 5, 0.8365575, 0.914635 * kM64, 96, 64},
        IntensityCase{"V100", "4_6_5", 100, 0, 96, 64, 5, 2.55, 2.55 * kM64, 96, 64},
        IntensityCase{"V200", "4_6_5", 200, 0, 96, 64, 5, 4.35, 4.35 * kM64, 96, 64},
        // 20: 0.32 < 1: 2 passes of 1.6347 (see the small-size table).
        IntensityCase{"V20", "4_6_5", 20, 0, 96, 64, 2, 0.32, 1.634689 * kM64, 96, 64},
        // Mode 1 at 30 on 1920 x 1080: b = 0.4, 2 passes of 1.9276 x 1080 / 480, level 0 1280 x 720.
        IntensityCase{"Mode1V30", "4_6_5", 30, 1, 1920, 1080, 2, 0.4, 1.927563 * 1080.0 / 480.0, 1280, 720}),
    [](const ::testing::TestParamInfo<IntensityCase>& info) { return std::string(info.param.name); });

}  // namespace
