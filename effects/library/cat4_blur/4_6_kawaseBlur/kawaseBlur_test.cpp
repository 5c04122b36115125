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
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_0_kawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_1_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_2_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_3_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_4_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_6_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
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

// ---- schema, description, version -----------------------------------------------------------------

std::vector<ParamSpec> ChannelMaskParams(const char* iterations) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", Style::Slider, 0, 8},
            {"_Iterations", ETParamType::Int, iterations, "迭代次数", Style::Slider, 1, 10},
            {"_Scale", ETParamType::Int, "12", "下采样比例", Style::Slider, 1, 8},
            {"_Channel", ETParamType::Int, "8", "通道(1:R; 2:G; 4:B; 8:A)", Style::Slider, 0, 15}};
}
std::vector<ParamSpec> SizeAndCountParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", Style::Slider, 0, 8},
            {"_Iterations", ETParamType::Int, "1", "迭代次数不要超过4", Style::Slider, 1, 4}};
}
std::vector<ParamSpec> IntensityParams(bool withMode) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                {"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200}};
    if (withMode) p.push_back({"_Mode", ETParamType::Int, "0", "是否使用下采样模式"});
    return p;
}

const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"4_6_0", &ET::ETEffect_4_6_0_kawaseBlur::GetEffectDescription, "<4_6_0>[Kawase模糊, 支持针对单个通道进行模糊]",
         20220620, ChannelMaskParams("12")},
        {"4_6_1", &ET::ETEffect_4_6_1_dualKawaseBlur::GetEffectDescription,
         "<4_6_1>[DualKawase模糊, 支持针对单个通道进行模糊。请使用4_6_3，解决了分辨率及模糊程度跳变等问题]", 20220621,
         ChannelMaskParams("5")},
        {"4_6_2", &ET::ETEffect_4_6_2_dualKawaseBlur::GetEffectDescription, "<4_6_2>[DualKawase模糊, 不同分辨率效果保持一致]",
         20220801,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", Style::Slider, 0, 8},
          {"_Iterations", ETParamType::Int, "1", "迭代次数", Style::Slider, 1, 10},
          {"_Scale", ETParamType::Double, "1", "下采样比例", Style::Slider, 1, 8}}},
        {"4_6_3", &ET::ETEffect_4_6_3_dualKawaseBlur::GetEffectDescription, "<4_6_3>[DualKawase模糊, 解决分辨率、k帧平滑问题]",
         20220908, SizeAndCountParams()},
        {"4_6_4", &ET::ETEffect_4_6_4_dualKawaseBlur::GetEffectDescription,
         "<4_6_4>[DualKawase模糊, 解决分辨率、k帧平滑问题-适配多特效(撑大)]", 20220908, SizeAndCountParams()},
        {"4_6_5", &ET::ETEffect_4_6_5_dualKawaseBlur::GetEffectDescription,
         "<4_6_5>[DualKawase模糊, 基于4_6_3，适配4_0_3的参数，使其在同一参数下和4_0_3效果一样，平替4_0_3]", 20220908,
         IntensityParams(true)},
        {"4_6_6", &ET::ETEffect_4_6_6_dualKawaseBlur::GetEffectDescription, "<4_6_6>[DualKawase模糊, 平替4_0_3 横竖模式]",
         20220908, IntensityParams(false)},
        {"4_6_7", &ET::ETEffect_4_6_7_dualKawaseBlur::GetEffectDescription, "<4_6_7>[DualKawase模糊,基于<4_6_4>支持 R8]",
         20230425, SizeAndCountParams()},
        {"4_6_8", &ET::ETEffect_4_6_8_dualKawaseBlur::GetEffectDescription,
         "<4_6_8>[DualKawase模糊, 基于4_6_5，卷积时先进行alpha预乘]", 20220908, IntensityParams(true)},
    };
    return specs;
}

class KawaseBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(KawaseBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Members, KawaseBlurSchema, ::testing::ValuesIn(Specs()), KeySpecName);

// ---- every key on a flat image and on a single bright pixel ---------------------------------------

enum class Input { Image, Target, R8Image, R8Target };

// One key fed as a host feeds it: the values below are set by key (kUnset ones are left out).
constexpr double kUnset = -1000;
struct HostCase {
    const char* name;
    const char* key;
    Input input;
    double blurSize;
    double iterations;
    double scale;  // _Scale, as an integer for 4_6_0 and 4_6_1
    double intensity;
    double channel;
};
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<orvik::gpu::Texture> InputAs(const Image& img, Input kind) {
    switch (kind) {
        case Input::Image: return MakeTexture(img);
        case Input::Target: return TargetHolding(img);
        case Input::R8Image: return R8Texture(img);
        case Input::R8Target: return TargetHoldingAs(img, RenderTextureFormat::R8);
    }
    return nullptr;
}

bool SingleChannel(Input kind) { return kind == Input::R8Image || kind == Input::R8Target; }

void Feed(ET::ETEffect& e, const HostCase& c, const std::shared_ptr<orvik::gpu::Texture>& input) {
    SetTexture(e, "_InputTex", input);
    if (c.blurSize != kUnset) SetDouble(e, "_BlurSize", c.blurSize);
    if (c.iterations != kUnset) SetInt(e, "_Iterations", static_cast<int>(c.iterations));
    if (c.scale != kUnset) {
        if (std::string(c.key) == "4_6_2") SetDouble(e, "_Scale", c.scale);
        else SetInt(e, "_Scale", static_cast<int>(c.scale));
    }
    if (c.intensity != kUnset) SetDouble(e, "_Intensity", c.intensity);
    if (c.channel != kUnset) SetInt(e, "_Channel", static_cast<int>(c.channel));
}

Image RenderHosted(const HostCase& c, const Image& img) {
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    Feed(*effect, c, InputAs(img, c.input));
    auto out = MakeTarget(img.w, img.h);
    RenderInto(*effect, out);
    return ReadBack(*out);
}

class KawaseBlurPixels : public ::testing::TestWithParam<HostCase> {};

TEST_P(KawaseBlurPixels, KeepsAFlatImageFlat) {
    const HostCase& c = GetParam();
    const Image flat = Flat(64, 64, {200, 120, 40, 255});
    const Image got = RenderHosted(c, flat);
    const int channels = SingleChannel(c.input) ? 1 : 4;
    int worst = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int k = 0; k < channels; ++k) worst = std::max(worst, std::abs(got.at(x, y, k) - flat.at(x, y, k)));
    EXPECT_LE(worst, 1);
}

TEST_P(KawaseBlurPixels, SpreadsABrightPixelSymmetrically) {
    const HostCase& c = GetParam();
    // 63 x 63 with the pixel at (31, 31), the centre. Every level's pixel grid is symmetric about
    // the middle of the picture, and so is the point, so the blur must be too (mirrored left-right,
    // top-bottom and across the diagonal). Halving 2^k - 1 gives 2^(k-1) - 1 (63, 31, 15, 7, 3), so
    // every level has a pixel right at the centre and the point is not lost between the pixels of
    // a smaller level.
    const Image point = BrightPixelFixture(63, 63, 31, 31);
    const Image got = RenderHosted(c, point);
    const int channels = SingleChannel(c.input) ? 1 : 3;
    for (int k = 0; k < channels; ++k) {
        SCOPED_TRACE("channel " + std::to_string(k));
        EXPECT_LT(got.at(31, 31, k), 255) << "the point is spread";
        EXPECT_GT(got.at(31, 31, k), 0);
        EXPECT_GT(got.at(30, 31, k), 0);
        EXPECT_GT(got.at(31, 32, k), 0);
        EXPECT_GE(got.at(31, 31, k), got.at(29, 31, k)) << "brightest in the middle";
        int asymmetry = 0;
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 63; ++x) {
                const int v = got.at(x, y, k);
                asymmetry = std::max({asymmetry, std::abs(v - got.at(62 - x, y, k)), std::abs(v - got.at(x, 62 - y, k)),
                                      std::abs(v - got.at(y, x, k))});
            }
        EXPECT_LE(asymmetry, 1);
    }
}

// Mostly two passes (the intensities 20 and 30 map to two), so that the spread point stays bright
// enough for a lopsided tap to show; a few deeper runs besides.
INSTANTIATE_TEST_SUITE_P(
    Keys, KawaseBlurPixels,
    ::testing::Values(HostCase{"k4_6_0", "4_6_0", Input::Image, 1.0, 2, 1, kUnset, 15},
                      HostCase{"k4_6_0_scale3", "4_6_0", Input::Image, 0.5, 1, 3, kUnset, 15},
                      HostCase{"k4_6_1", "4_6_1", Input::Image, 1.5, 2, 1, kUnset, 15},
                      HostCase{"k4_6_1_scale2", "4_6_1", Input::Image, 1.0, 3, 2, kUnset, 15},
                      HostCase{"k4_6_2", "4_6_2", Input::Image, 8.0, 2, 1, kUnset, kUnset},
                      HostCase{"k4_6_3", "4_6_3", Input::Image, 8.0, 2, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_3_small", "4_6_3", Input::Image, 0.5, 4, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_4", "4_6_4", Input::Image, 8.0, 2, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_5", "4_6_5", Input::Image, kUnset, kUnset, kUnset, 20, kUnset},
                      HostCase{"k4_6_5_deep", "4_6_5", Input::Image, kUnset, kUnset, kUnset, 100, kUnset},
                      HostCase{"k4_6_5_R8", "4_6_5", Input::R8Image, kUnset, kUnset, kUnset, 20, kUnset},
                      HostCase{"k4_6_5_R8Target", "4_6_5", Input::R8Target, kUnset, kUnset, kUnset, 20, kUnset},
                      HostCase{"k4_6_6", "4_6_6", Input::Target, kUnset, kUnset, kUnset, 30, kUnset},
                      HostCase{"k4_6_6_deep", "4_6_6", Input::Target, kUnset, kUnset, kUnset, 100, kUnset},
                      HostCase{"k4_6_6_R8", "4_6_6", Input::R8Target, kUnset, kUnset, kUnset, 30, kUnset},
                      HostCase{"k4_6_7", "4_6_7", Input::Target, 8.0, 2, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_7_R8", "4_6_7", Input::R8Target, 8.0, 2, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_8", "4_6_8", Input::Image, kUnset, kUnset, kUnset, 20, kUnset},
                      HostCase{"k4_6_8_deep", "4_6_8", Input::Image, kUnset, kUnset, kUnset, 200, kUnset},
                      HostCase{"k4_6_8_R8", "4_6_8", Input::R8Target, kUnset, kUnset, kUnset, 20, kUnset}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

// ---- a zero blur size copies --------------------------------------------------------------------

class KawaseBlurZeroSize : public ::testing::TestWithParam<HostCase> {};

TEST_P(KawaseBlurZeroSize, CopiesTheInputExactlyWithoutTemporaries) {
    const HostCase& c = GetParam();
    const Image img = GradientFixture();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    Feed(*effect, c, InputAs(img, c.input));
    auto out = MakeTarget(img.w, img.h);
    const size_t poolBefore = ZRTempRTManager::Instance().Count();
    DrawRecorder rec;
    RenderInto(*effect, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(ZRTempRTManager::Instance().Count(), poolBefore) << "no temporary was taken";
    EXPECT_EQ(ReadBack(*out), img);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KawaseBlurZeroSize,
    ::testing::Values(HostCase{"k4_6_0", "4_6_0", Input::Image, 0.0, 2, 1, kUnset, 15},
                      HostCase{"k4_6_0_negative", "4_6_0", Input::Image, -2.0, 2, 1, kUnset, 15},
                      HostCase{"k4_6_1", "4_6_1", Input::Image, 0.0, 3, 1, kUnset, 15},
                      HostCase{"k4_6_2", "4_6_2", Input::Image, 0.0, 3, 1, kUnset, kUnset},
                      HostCase{"k4_6_3", "4_6_3", Input::Image, 0.0, 3, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_3_negative", "4_6_3", Input::Image, -1.0, 3, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_4", "4_6_4", Input::Image, 0.0, 3, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_5", "4_6_5", Input::Image, kUnset, kUnset, kUnset, 0, kUnset},
                      HostCase{"k4_6_6", "4_6_6", Input::Target, kUnset, kUnset, kUnset, 0, kUnset},
                      HostCase{"k4_6_7", "4_6_7", Input::Target, 0.0, 3, kUnset, kUnset, kUnset},
                      HostCase{"k4_6_8", "4_6_8", Input::Image, kUnset, kUnset, kUnset, 0, kUnset}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

}  // namespace
