// The 4_6_kawaseBlur family: the Kawase blur 4_6_0 and the dual Kawase blurs 4_6_1 to 4_6_8.
// Pass schedules (pass counts, level sizes and formats, the _BlurSize of every pass) are checked
// on recorded draws, pixels on small fixtures. Expected sizes are worked out by hand from the
// strength tables, the resolution factor min(W, H) / 480 and the small-size rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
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
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "render/ZRTempRenderTexture.h"
#include "render/ZRTempRTManager.h"

namespace kawase_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RenderTextureFormat;
using F = ET::ETShaderFactory;

// Builds the shader name that DrawsOf filters recorded draws by. 4_6_0 is the one key with the
// plain suffix: "4_6_5" gives "ETEffect_4_6_5_dualKawaseBlur".
std::string ShaderOf(const std::string& key) {
    return "ETEffect_" + key + (key == "4_6_0" ? "_kawaseBlur" : "_dualKawaseBlur");
}

// Run at the start of a test that counts or probes pool textures, so that free textures left by an
// earlier test do not pass for this run's levels.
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
    // One byte per pixel with no padding between rows, so pixel (x, y) sits at y * w + x and a 31
    // x 31 picture fills 961 bytes.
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
    // The probes are held until all have been taken. Giving each back at once would let the pool
    // hand out the same texture again, and two requests could then be answered by a single level.
    std::vector<std::shared_ptr<ZRTempRenderTexture>> taken;
    bool all = true;
    for (size_t i = 0; i < count; ++i) {
        auto t = ZRTempRenderTexture::ZRGetTemporary(w, h, "probe", 0, 1, format);
        taken.push_back(t);
        all = all && levels.count(t->texture().get()) == 1;
    }
    // Reached whether or not a probe missed, because the loop above has no early exit. The pool
    // therefore has its free textures back before the next probe of another size or format.
    for (auto& t : taken) ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(t->texture()));
    return all;
}

// ---- strength mappings --------------------------------------------------------------------------

struct StrengthCase {
    double v;
    // Only the 4_6_5 table uses other values than 0 here; the 4_6_6 and 4_6_8 tables call their
    // mapping functions directly and leave the column unread.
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
        // Mode 0 is the curve that 4_6_5 defines itself, mode 1 the one it inherits: 30 gives
        // 0.0008 x 900 = 0.72 in the first and 30 / 75 = 0.4 in the second.
        const auto got = c.mode == 0 ? ET::ETEffect_4_6_5_dualKawaseBlur::GetIterAndIntensity(c.v)
                                     : ET::ETEffect_4_6_5_dualKawaseBlur::GetIterIntensityAndDownsample(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.blurSize, c.blurSize, 1e-6);
        EXPECT_EQ(got.downSample, c.downSample);
    }
}

// The pass count below one is m = ceil(b n): 0.4 x 4 = 1.6 gives 2, and the size is -0.846574 +
// 0.632456 x 4.386294 = 1.927563. Fewer passes with a larger size stand in for many passes with a
// tiny one. The row with b exactly 1 pins the end of the rule's range.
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
        // The expected sizes are rounded to six decimals and the argument is a float, so the
        // comparison leaves room for both roundings.
        EXPECT_NEAR(got.blurSize, c.size, 2e-6);
    }
}

// ---- recorded schedules ---------------------------------------------------------------------------

// The draws of one dual Kawase run: n down passes into levels of halving size from level 0, then
// n - 1 up passes back through the levels, the last up pass into the output; every pass at the
// blur size s.
void ExpectPyramid(const std::vector<RecordedDraw>& draws, const orvik::gpu::Texture* output, int passes, int level0W,
                   int level0H, double s, int downPass = 0, int upPass = 1) {
    // Five passes make ten draws. A failed ASSERT leaves this helper before any draw is indexed
    // out of range, but it does not stop the calling test, so callers must check the list
    // themselves before they index it.
    ASSERT_EQ(draws.size(), static_cast<size_t>(2 * passes));
    int w = level0W, h = level0H;
    // The sizes are kept on the way down because the up passes must retrace them in reverse. For
    // 96 x 64 and four passes they are 96 x 64, 48 x 32, 24 x 16 and 12 x 8.
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < passes; ++i) {
        SCOPED_TRACE("down " + std::to_string(i));
        const RecordedDraw& d = draws[static_cast<size_t>(i)];
        EXPECT_EQ(d.pass, downPass);
        EXPECT_EQ(d.target.width, w);
        EXPECT_EQ(d.target.height, h);
        // The tolerance is absolute below 1 and relative above it, so that large sizes are not
        // held to more digits than a float uniform carries.
        EXPECT_NEAR(d.Float("_BlurSize"), s, 1e-4 * std::max(1.0, s));
        // Each down pass reads what the one before it wrote. The first one is left out because its
        // source is the caller's input, which this helper does not know.
        if (i > 0) { EXPECT_EQ(d.Texture("_InputTex").id, draws[static_cast<size_t>(i - 1)].target.id); }
        sizes.push_back({w, h});
        // Integer halving drops the remainder and stops at 1: 40 x 20 goes through 20 x 10, 10 x
        // 5, 5 x 2 and 2 x 1 to 1 x 1, then stays there however many passes follow.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    const orvik::gpu::Texture* previous = draws[static_cast<size_t>(passes - 1)].target.id;
    // Here j is the level written and k the index of the draw, with j = -1 standing for the
    // output. Three passes give j = 1, 0, -1 at draws 3, 4, 5. A single pass leaves only j = -1,
    // which reads level 0 and writes the output.
    for (int j = passes - 2, k = passes; j >= -1; --j, ++k) {
        SCOPED_TRACE("up " + std::to_string(j));
        const RecordedDraw& d = draws[static_cast<size_t>(k)];
        EXPECT_EQ(d.pass, upPass);
        EXPECT_EQ(d.Texture("_InputTex").id, previous);
        EXPECT_NEAR(d.Float("_BlurSize"), s, 1e-4 * std::max(1.0, s));
        if (j >= 0) {
            // The output may appear as a target only in the last draw. A pass that wrote to it
            // earlier would leave an unfinished picture there and break the chain of levels.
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
    // This is the mapped size before the small-size rule and the resolution factor. At intensity
    // 20 on 96 x 64 the material receives 0.32, while the passes run at 1.634689 x 64 / 480, about
    // 0.218.
    double written;  // _BlurSize that _Intensity writes
    double s;        // the blur size of every pass
    int level0W, level0H;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in
// messages; without it a failing case would be shown as raw bytes.
void PrintTo(const IntensityCase& c, std::ostream* os) { *os << c.name; }

class DualKawaseIntensitySchedule : public ::testing::TestWithParam<IntensityCase> {};

// Follows one intensity through both stages: first the size that the setter writes into the
// material, then the passes that DoBlit draws from it.
TEST_P(DualKawaseIntensitySchedule, MapsIntensityToPassesAndSizes) {
    const IntensityCase& c = GetParam();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    const auto input = TargetHolding(Flat(c.w, c.h, {90, 120, 150, 255}));
    // The mode has to be in the material before the intensity, since the mapping reads the mode
    // held at that moment. In the other order the Mode1V30 row would be mapped with the mode 0
    // curve.
    effect->SetupIntegerValue(F::S_Mode, F::P_Mode, c.modeBefore);
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, c.intensity);
    // Read before DoBlit, because the run replaces the material's _BlurSize with the size that its
    // passes use.
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), c.written, 1e-4);
    auto out = MakeTarget(c.w, c.h);
    // Recording starts only after the input has been filled, so the total checked below counts the
    // effect's own draws and none from setting up the picture.
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ExpectPyramid(rec.DrawsOf(ShaderOf(c.key)), out.get(), c.passes, c.level0W, c.level0H, c.s);
    EXPECT_EQ(rec.size(), static_cast<size_t>(2 * c.passes)) << "nothing but the passes is drawn";
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

// The fixtures are 96 x 64 (m / 480 = 64 / 480) unless the case needs a size of its own.
constexpr double kM64 = 64.0 / 480.0;
// 96 x 64 halves without remainder through all five levels (96, 48, 24, 12, 6 and 64, 32, 16, 8,
// 4), so rounding plays no part in these rows. At 200 the mapping gives 0.00006 x 40000 + 1.95 =
// 4.35, and the passes run at 4.35 x 64 / 480 = 0.58.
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
    // Shared by 4_6_0 and 4_6_1, whose schemas differ only in the default of _Iterations, hence
    // the argument.
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", Style::Slider, 0, 8},
            {"_Iterations", ETParamType::Int, iterations, "迭代次数", Style::Slider, 1, 10},
            {"_Scale", ETParamType::Int, "12", "下采样比例", Style::Slider, 1, 8},
            {"_Channel", ETParamType::Int, "8", "通道(1:R; 2:G; 4:B; 8:A)", Style::Slider, 0, 15}};
}
// Shared by 4_6_3, 4_6_4 and 4_6_7, which take the size and the pass count directly and therefore
// must keep the same names, defaults and slider ranges.
std::vector<ParamSpec> SizeAndCountParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", Style::Slider, 0, 8},
            {"_Iterations", ETParamType::Int, "1", "迭代次数不要超过4", Style::Slider, 1, 4}};
}
// 4_6_5 and 4_6_8 ask for the _Mode entry, which picks one of their two strength curves. 4_6_6 has
// a single curve and declares no mode.
std::vector<ParamSpec> IntensityParams(bool withMode) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                {"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200}};
    if (withMode) p.push_back({"_Mode", ETParamType::Int, "0", "是否使用下采样模式"});
    return p;
}

// The table is built on the first call and lives until the process ends, so the returned reference
// stays valid. Another key of the family needs just one more row here to get its schema,
// description and version checked.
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
// The numbers are all doubles so that one mark, kUnset, can mean "not set" in any of them; Feed
// casts the counts back to int. The mark lies far from the real values because zero and small
// negative sizes are themselves test inputs.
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

// The two R8 kinds keep only the red channel of the picture, so results made from them can be
// compared in red alone. The null after the switch is reached only by a value outside the
// enumeration.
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

// Sets values by name, as a host does. The intensity comes after the size and the count and would
// overwrite both, but no row sets them together. _Mode is not touched, so the intensity rows run
// with the value the effect was loaded with.
void Feed(ET::ETEffect& e, const HostCase& c, const std::shared_ptr<orvik::gpu::Texture>& input) {
    SetTexture(e, "_InputTex", input);
    if (c.blurSize != kUnset) SetDouble(e, "_BlurSize", c.blurSize);
    if (c.iterations != kUnset) SetInt(e, "_Iterations", static_cast<int>(c.iterations));
    if (c.scale != kUnset) {
        // The setter has to match the declared type: 4_6_2 declares _Scale as Double, 4_6_0 and
        // 4_6_1 declare it as Int.
        if (std::string(c.key) == "4_6_2") SetDouble(e, "_Scale", c.scale);
        else SetInt(e, "_Scale", static_cast<int>(c.scale));
    }
    if (c.intensity != kUnset) SetDouble(e, "_Intensity", c.intensity);
    if (c.channel != kUnset) SetInt(e, "_Channel", static_cast<int>(c.channel));
}

// Loads a fresh effect for every picture, so no value or pyramid carries over from another case,
// and renders into a target of the picture's own size.
Image RenderHosted(const HostCase& c, const Image& img) {
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    Feed(*effect, c, InputAs(img, c.input));
    auto out = MakeTarget(img.w, img.h);
    RenderInto(*effect, out);
    return ReadBack(*out);
}

class KawaseBlurPixels : public ::testing::TestWithParam<HostCase> {};

// Averaging equal colours must give the same colour back. Tap weights that do not add up to one
// would brighten or darken the picture, and the change would grow with every pass. One step of
// difference is allowed for rounding in 8-bit levels.
TEST_P(KawaseBlurPixels, KeepsAFlatImageFlat) {
    const HostCase& c = GetParam();
    const Image flat = Flat(64, 64, {200, 120, 40, 255});
    const Image got = RenderHosted(c, flat);
    // An R8 run carries its value in red alone, so the other channels of the output have no
    // expected value here.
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
    // Alpha is opaque over the whole picture and has no spread to measure, so colour inputs are
    // checked in red, green and blue only.
    const int channels = SingleChannel(c.input) ? 1 : 3;
    for (int k = 0; k < channels; ++k) {
        SCOPED_TRACE("channel " + std::to_string(k));
        EXPECT_LT(got.at(31, 31, k), 255) << "the point is spread";
        EXPECT_GT(got.at(31, 31, k), 0);
        EXPECT_GT(got.at(30, 31, k), 0);
        EXPECT_GT(got.at(31, 32, k), 0);
        // Compared with a pixel two steps away, where an uneven kernel could otherwise move the
        // peak off the centre. Equality is allowed because a deep blur can flatten the middle to
        // one value.
        EXPECT_GE(got.at(31, 31, k), got.at(29, 31, k)) << "brightest in the middle";
        int asymmetry = 0;
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 63; ++x) {
                const int v = got.at(x, y, k);
                // Three mirrors of each pixel are compared. For (30, 31) they are (32, 31), (30,
                // 31) itself and (31, 30), so a tap shifted to one side shows as a difference
                // between neighbours of the centre.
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

// With no blur to do, the effect must make one plain copy and leave the pool alone. The picture is
// a gradient because a flat one would look the same after an unwanted blur or shift.
TEST_P(KawaseBlurZeroSize, CopiesTheInputExactlyWithoutTemporaries) {
    const HostCase& c = GetParam();
    const Image img = GradientFixture();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    Feed(*effect, c, InputAs(img, c.input));
    auto out = MakeTarget(img.w, img.h);
    // Counted after the input and the output exist, so any change seen later comes from the render
    // itself.
    const size_t poolBefore = ZRTempRTManager::Instance().Count();
    DrawRecorder rec;
    RenderInto(*effect, out);
    // This has to stop the test when nothing was drawn, since the next checks read the first
    // recorded draw.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(ZRTempRTManager::Instance().Count(), poolBefore) << "no temporary was taken";
    // Compared exactly, unlike the blurred pictures, because a copy between equal sizes does no
    // averaging and so no rounding.
    EXPECT_EQ(ReadBack(*out), img);
}

// The negative rows must take the same path as zero. In the intensity rows the zero comes out of
// the mapping: 0.0008 x 0 for 4_6_5 and 4_6_8, and 0 / 10 for 4_6_6.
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

// ---- schedules of a parent's direct settings --------------------------------------------------------

// A parent's settings: _BlurSize and _Iterations, or _Intensity, and a down-sampling factor (kUnset
// where not set), through the typed setters and the factor setter of each key.
struct DirectCase {
    const char* name;
    const char* key;
    int w, h;
    double blurSize;
    double iterations;
    double intensity;
    double factor;
    int passes;
    // The size expected in every pass, with the small-size rule and the resolution factor of the
    // key already applied.
    double s;
    int level0W, level0H;
};
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

// Each key takes its factor through another door. 4_6_1, 4_6_4 and 4_6_7 take an int, so 1.5 would
// be cut to 1; rows with a fractional factor therefore use 4_6_2 or 4_6_3. The reference casts
// throw if the key created a different class, and a key without a branch throws as well.
void SetFactor(ET::ETEffect& e, const std::string& key, double f) {
    if (key == "4_6_1") e.SetupIntegerValue(F::S_Scale, F::P_Scale, static_cast<int>(f));
    else if (key == "4_6_2") e.SetupDoubleValue(F::S_Scale, F::P_Scale, f);
    else if (key == "4_6_3") dynamic_cast<ET::ETEffect_4_6_3_dualKawaseBlur&>(e).SetDownSampleScaleFactor(f);
    else if (key == "4_6_4") dynamic_cast<ET::ETEffect_4_6_4_dualKawaseBlur&>(e).setDownSampleScaleFactor(static_cast<int>(f));
    else if (key == "4_6_7") dynamic_cast<ET::ETEffect_4_6_7_dualKawaseBlur&>(e).setDownSampleScaleFactor(static_cast<int>(f));
    else throw std::logic_error("no factor setter used for " + key);
}

// The order decides which value wins. Applying the intensity rewrites the size, the count and the
// factor, so it goes first. In K5_ParentSizes the intensity 100 writes 2.55 and 5, and the later 3
// and 2 replace them.
void SetDirect(ET::ETEffect& e, const DirectCase& c, const std::shared_ptr<orvik::gpu::Texture>& input) {
    e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    if (c.intensity != kUnset) e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, c.intensity);
    if (c.blurSize != kUnset) e.SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, c.blurSize);
    if (c.iterations != kUnset) e.SetupIntegerValue(F::S_Iterations, F::P_Iterations, static_cast<int>(c.iterations));
    if (c.factor != kUnset) SetFactor(e, c.key, c.factor);
}

class DualKawaseDirectSchedule : public ::testing::TestWithParam<DirectCase> {};

// Checks what a run draws and also what it leaves behind: no held temporaries, the caller's input
// bound again, and the size of the passes in the material.
TEST_P(DualKawaseDirectSchedule, DrawsThePyramidTheSettingsAskFor) {
    const DirectCase& c = GetParam();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    const auto input = TargetHolding(Flat(c.w, c.h, {90, 120, 150, 255}));
    SetDirect(*effect, c, input);
    auto out = MakeTarget(c.w, c.h);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(rec.size(), static_cast<size_t>(2 * c.passes));
    const auto draws = rec.DrawsOf(ShaderOf(c.key));
    ExpectPyramid(draws, out.get(), c.passes, c.level0W, c.level0H, c.s);
    // The list can be empty here, because the ASSERT inside the helper returns only from the
    // helper.
    if (!draws.empty()) { EXPECT_EQ(draws[0].Texture("_InputTex").id, input.get()) << "level 0 reads the input"; }
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    // The passes bind one level after another to _InputTex. Without putting the caller's texture
    // back, the material would end up pointing at a level that has already gone back to the pool.
    EXPECT_EQ(effect->GetMatTexture(F::P_InputTex), input) << "the caller's input is bound again";
    // The value left is the one the passes used, not the one set: K3_Half sets 0.5 and reads back
    // 2.255005.
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), c.s, 1e-4 * std::max(1.0, c.s)) << "the material keeps s";
}

constexpr double kU = kUnset;
// 4_6_1 is the key whose size does not depend on the picture: K1_Scale2 expects 1.5 on 64 x 48,
// where the resolution factor would make it 1.5 x 48 / 480 = 0.15. K2_HalfKeepsPasses and K3_Half
// give the same 0.5 and 4 to show the small-size rule absent in one key and at work in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualKawaseDirectSchedule,
    ::testing::Values(
        // 480 x 480: the resolution factor is 1. b 0.5, n 4: 2 passes of 2.2550 (small-size table).
        DirectCase{"K3_Half", "4_6_3", 480, 480, 0.5, 4, kU, kU, 2, 2.255005, 480, 480},
        // b 0.76, n 4: ceil(3.04) = 4 passes of sqrt(0.76).
        DirectCase{"K3_076", "4_6_3", 480, 480, 0.76, 4, kU, kU, 4, 0.871780, 480, 480},
        // b 0.5, n 17: ceil(8.5) = 9 passes, inside 1..16 after the rule; q = 8/17,
        // k = (0.5 ln 9 + 1 - q) / (9/17 - q) = 27.676, size o + sqrt(0.5) k = 7.016572; the ninth
        // level is 480 / 256 = 1 pixel.
        DirectCase{"K3_17Small", "4_6_3", 480, 480, 0.5, 17, kU, kU, 9, 7.016572, 480, 480},
        // One pass: the down pass into level 0, the up pass from it into the output.
        DirectCase{"K3_OnePass", "4_6_3", 96, 64, 2, 1, kU, kU, 1, 2.0 * 64 / 480, 96, 64},
        // Real factor 1.5: trunc(97 / 1.5) = 64, trunc(64 / 1.5) = 42.
        DirectCase{"K3_Factor", "4_6_3", 97, 64, 2, 2, kU, 1.5, 2, 2.0 * 64 / 480, 64, 42},
        // 16 passes on 40 x 20: the levels stop at 1 x 1 (40 20 10 5 2 1 1 ..., 20 10 5 2 1 1 ...).
        DirectCase{"K3_Deep", "4_6_3", 40, 20, 4, 16, kU, kU, 16, 4.0 * 20 / 480, 40, 20},
        // Integer factor 3: 100 / 3 = 33, 64 / 3 = 21.
        DirectCase{"K4_Factor", "4_6_4", 100, 64, 2, 2, kU, 3, 2, 2.0 * 64 / 480, 33, 21},
        DirectCase{"K4_Half", "4_6_4", 96, 64, 0.5, 4, kU, kU, 2, 2.255005 * 64 / 480, 96, 64},
        // 4_6_2: s = b x min / 480 (270 and 1080), no small-size rule.
        DirectCase{"K2_480x270", "4_6_2", 480, 270, 2, 2, kU, kU, 2, 2.0 * 270 / 480, 480, 270},
        DirectCase{"K2_1920x1080", "4_6_2", 1920, 1080, 2, 2, kU, kU, 2, 2.0 * 1080 / 480, 1920, 1080},
        DirectCase{"K2_HalfKeepsPasses", "4_6_2", 480, 270, 0.5, 4, kU, kU, 4, 0.5 * 270 / 480, 480, 270},
        DirectCase{"K2_Scale", "4_6_2", 480, 270, 2, 2, kU, 1.5, 2, 2.0 * 270 / 480, 320, 180},
        // 4_6_1: the material's _BlurSize as set, factor from _Scale: 64 / 2 = 32, 48 / 2 = 24.
        DirectCase{"K1_Scale2", "4_6_1", 64, 48, 1.5, 3, kU, 2, 3, 1.5, 32, 24},
        // 4_6_6: 10 -> 1 pass of 1.0; 10.4 -> 2 of 0.4 / 40 x 2.7 + 0.3 = 0.327 (no small-size
        // rule); 200 -> 3 of 150 / 150 x 14.6 + 1.4 = 16.
        DirectCase{"K6_10", "4_6_6", 96, 64, kU, kU, 10, kU, 1, 1.0 * 64 / 480, 96, 64},
        DirectCase{"K6_10_4", "4_6_6", 96, 64, kU, kU, 10.4, kU, 2, 0.327 * 64 / 480, 96, 64},
        DirectCase{"K6_200", "4_6_6", 96, 64, kU, kU, 200, kU, 3, 16.0 * 64 / 480, 96, 64},
        // 4_6_7: as 4_6_4.
        DirectCase{"K7_Half", "4_6_7", 96, 64, 0.5, 4, kU, kU, 2, 2.255005 * 64 / 480, 96, 64},
        DirectCase{"K7_Factor", "4_6_7", 100, 64, 3, 3, kU, 2, 3, 3.0 * 64 / 480, 50, 32},
        // 4_6_8: 200 -> 0.00023 x 40000 + 0.25 = 9.45 (4_6_5 gives 4.35).
        DirectCase{"K8_200", "4_6_8", 96, 64, kU, kU, 200, kU, 5, 9.45 * 64 / 480, 96, 64},
        DirectCase{"K5_200", "4_6_5", 96, 64, kU, kU, 200, kU, 5, 4.35 * 64 / 480, 96, 64},
        // A parent's own _BlurSize and _Iterations after _Intensity win (b 3, n 2).
        DirectCase{"K5_ParentSizes", "4_6_5", 96, 64, 3, 2, 100, kU, 2, 3.0 * 64 / 480, 96, 64}),
    [](const ::testing::TestParamInfo<DirectCase>& info) { return std::string(info.param.name); });

// The mode passed to SetupParams does not affect the mapping of that same call; it takes effect
// with the next intensity. If the two steps changed places, the first block would already find 4
// passes of 3.75.
TEST(DualKawaseSetupParams, FourSixFiveMapsWithTheModeHeldBeforeThenStoresTheMode) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_6_5_dualKawaseBlur>("4_6_5");
    const auto input = TargetHolding(Flat(8, 8, {1, 2, 3, 255}));
    // Fresh: the material's _Mode is 0, so 150 maps by mode 0: (5, 0.00006 x 22500 + 1.95 = 3.3, 1).
    effect->SetupParams(input, 150, 1);
    EXPECT_EQ(effect->GetMatTexture(F::P_InputTex), input);
    EXPECT_EQ(effect->GetMatInteger(F::P_Iterations), 5);
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), 3.3, 1e-6);
    EXPECT_EQ(effect->m_downSampleScalingFactor, 1.0);
    EXPECT_EQ(effect->GetMatInteger(F::P_Mode), 1);
    EXPECT_NEAR(effect->GetMatFloat(F::P_Intensity), 150, 1e-6) << "_Intensity also reaches the material";
    // The next application uses mode 1: (4, 150 / 40 = 3.75, 1.5).
    effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 150);
    // The same 150 now gives other values, which shows that the setter reads the mode afresh each
    // time and keeps no earlier result.
    EXPECT_EQ(effect->GetMatInteger(F::P_Iterations), 4);
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), 3.75, 1e-6);
    EXPECT_EQ(effect->m_downSampleScalingFactor, 1.5);
    // A factor set directly lasts until _Intensity is applied again.
    effect->SetDownSampleScaleFactor(2.0);
    EXPECT_EQ(effect->m_downSampleScalingFactor, 2.0);
    // Still in mode 1, so the mapping writes 1.5 over the 2.0 set by hand. A parent that wants its
    // own factor must set it after the intensity.
    effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 20);
    EXPECT_EQ(effect->m_downSampleScalingFactor, 1.5);
}

// The two classes treat their numbers differently. 4_6_6 maps the intensity and stores the results
// beside it, while 4_6_7 stores the size and the count as given, so 2.5 and 3 are read back
// unchanged.
TEST(DualKawaseSetupParams, FourSixSixAndFourSixSevenSetTheirValues) {
    const auto input = TargetHolding(Flat(8, 8, {1, 2, 3, 255}));
    auto six = MakeLoadedAs<ET::ETEffect_4_6_6_dualKawaseBlur>("4_6_6");
    six->SetupParams(input, 30);  // (2, 20 / 40 x 2.7 + 0.3 = 1.65, 1)
    EXPECT_EQ(six->GetMatTexture(F::P_InputTex), input);
    EXPECT_EQ(six->GetMatInteger(F::P_Iterations), 2);
    EXPECT_NEAR(six->GetMatFloat(F::P_BlurSize), 1.65, 1e-6);
    EXPECT_NEAR(six->GetMatFloat(F::P_Intensity), 30, 1e-6);
    auto seven = MakeLoadedAs<ET::ETEffect_4_6_7_dualKawaseBlur>("4_6_7");
    seven->SetupParams(input, 2.5, 3);
    EXPECT_EQ(seven->GetMatTexture(F::P_InputTex), input);
    EXPECT_NEAR(seven->GetMatFloat(F::P_BlurSize), 2.5, 1e-6);
    EXPECT_EQ(seven->GetMatInteger(F::P_Iterations), 3);
}

// The rows at 10 and 10.4 and at 50 show that a threshold belongs to the lower segment: 10 is
// still one pass of 1.0 and 50 still two of 3.0. Halfway up the last segment, 125 gives 75 / 150 x
// 14.6 + 1.4 = 8.7.
TEST(DualKawaseStrength, FourSixSixMappingsAndTheLinearHelper) {
    using E = ET::ETEffect_4_6_6_dualKawaseBlur;
    // By hand from the 4_6_6 row: v <= 10 (1, v / 10); v <= 50 (2, (v - 10) / 40 x 2.7 + 0.3);
    // above (3, (v - 50) / 150 x 14.6 + 1.4).
    const StrengthCase cases[] = {{0, 0, 1, 0.0, 1},    {5, 0, 1, 0.5, 1},   {10, 0, 1, 1.0, 1}, {10.4, 0, 2, 0.327, 1},
                                  {50, 0, 2, 3.0, 1},   {125, 0, 3, 8.7, 1}, {200, 0, 3, 16.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const auto got = E::GetIterAndIntensity(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.blurSize, c.blurSize, 1e-9);
        EXPECT_EQ(got.downSample, c.downSample);
    }
    // The earlier mapping: 10 -> (1, 1, 1); 17.5 (t 0.5) -> (2, 0.85, 0.875); 37.5 (t 0.5) ->
    // (3, 1.75, 0.875); 125 (t 0.5) -> (5, 2.4, 0.825).
    const StrengthCase bak[] = {{10, 0, 1, 1.0, 1}, {17.5, 0, 2, 0.85, 0.875}, {37.5, 0, 3, 1.75, 0.875}, {125, 0, 5, 2.4, 0.825}};
    for (const auto& c : bak) {
        SCOPED_TRACE(c.v);
        const auto got = E::GetIterAndIntensity_Bak(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.blurSize, c.blurSize, 1e-9);
        // The factor is compared with a tolerance here because it is computed, 0.25 x 0.5 + 0.75
        // for instance, while the mapping tested above returns a literal 1.
        EXPECT_NEAR(got.downSample, c.downSample, 1e-9);
    }
    // 30 lies halfway between 10 and 50, so the result is 0.3 + 2.7 x 20 / 40 = 1.65, the size
    // that the middle segment gives at 30. The second call gives 2 + 2 x 2.5 / 10 = 2.5.
    EXPECT_DOUBLE_EQ(E::GG(0.3, 3.0, 10, 50, 30), 1.65);
    EXPECT_DOUBLE_EQ(E::GG(2, 4, 0, 10, 2.5), 2.5);
}

// Up to 100 the table equals that of 4_6_5. Above it the same quadratic goes on, so 200 gives
// 0.00023 x 40000 + 0.25 = 9.45 instead of 4.35.
TEST(DualKawaseStrength, FourSixEightKeepsTheMiddleRowAboveOneHundred) {
    using E = ET::ETEffect_4_6_8_dualKawaseBlur;
    const StrengthCase cases[] = {{20, 0, 4, 0.32, 1}, {50, 0, 4, 2.0, 1}, {100, 0, 5, 2.55, 1}, {200, 0, 5, 9.45, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const auto got = E::GetIterAndIntensity(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.blurSize, c.blurSize, 1e-9);
    }
    // Mode 1 maps as in 4_6_5: 30 -> (4, 0.4, 1.5), written through _Intensity.
    auto effect = MakeLoadedAs<E>("4_6_8");
    // Set before the intensity, which is mapped with the mode found in the material: 30 then gives
    // 30 / 75 = 0.4.
    effect->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);
    effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 30);
    EXPECT_EQ(effect->GetMatInteger(F::P_Iterations), 4);
    EXPECT_NEAR(effect->GetMatFloat(F::P_BlurSize), 0.4, 1e-6);
    EXPECT_EQ(effect->m_downSampleScalingFactor, 1.5);
}

// ---- level formats -------------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    const char* key;
    Input input;                      // Image, R8Image, R8Target, or Target in `targetFormat`
    // Read only for Input::Target; the other kinds fix their own format, and their rows leave this
    // value-initialised.
    RenderTextureFormat targetFormat;  // for Input::Target
    RenderTextureFormat levels;        // expected
    // The pass pair tells which path ran: 0 and 1 are the colour passes, 2 and 3 the
    // single-channel ones.
    int downPass, upPass;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DualKawaseLevelFormat : public ::testing::TestWithParam<FormatCase> {};

// Draws do not record a format, so it is found out through the pool. The run's targets are
// collected from the recorder, then requests in the expected format must be answered with those
// same textures.
TEST_P(DualKawaseLevelFormat, TakesLevelsInTheFormatOfItsInput) {
    const FormatCase& c = GetParam();
    EmptyPool();
    const Image img = Flat(31, 31, {150, 150, 150, 255});
    std::shared_ptr<orvik::gpu::Texture> input;
    if (c.input == Input::Target) input = TargetHoldingAs(img, c.targetFormat);
    else input = InputAs(img, c.input);
    auto effect = MakeLoaded(c.key);
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // Size and count are set directly, so the strength curves play no part. A size of 3 is above
    // the small-size rule, which keeps exactly two passes for every key.
    effect->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, 3.0);
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 2);
    auto out = MakeTarget(31, 31);
    DrawRecorder rec;
    ASSERT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    // Levels 31 x 31 and 15 x 15: down, down, up into level 0's up, up into the output.
    ExpectPyramid(rec.DrawsOf(ShaderOf(c.key)), out.get(), 2, 31, 31, 3.0 * 31 / 480, c.downPass, c.upPass);
    // Only targets that were drawn into are collected, without the output. That gives two textures
    // of 31 x 31 and one of 15 x 15, which is why the probes below ask for two and one.
    std::set<const orvik::gpu::Texture*> levels;
    for (const auto& d : rec.Draws())
        if (d.target.id != out.get()) levels.insert(d.target.id);
    ASSERT_EQ(levels.size(), 3u);  // level 0's down and up, level 1's down (its up is not drawn into)
    EXPECT_TRUE(PoolHoldsLevelsAs(levels, 31, 31, c.levels, 2)) << "level 0 is in the expected format";
    EXPECT_TRUE(PoolHoldsLevelsAs(levels, 15, 15, c.levels, 1)) << "level 1 is in the expected format";
}

// The half-float rows separate the format rules: 4_6_5 falls back to Default levels, while 4_6_6
// and 4_6_7 keep ARGBHalf like their input. The last row shows that 4_6_3 has no single-channel
// path: an R8 target still runs the colour passes on Default levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualKawaseLevelFormat,
    ::testing::Values(
        FormatCase{"K5_Colour", "4_6_5", Input::Image, {}, RenderTextureFormat::Default, 0, 1},
        FormatCase{"K5_R8Image", "4_6_5", Input::R8Image, {}, RenderTextureFormat::R8, 2, 3},
        FormatCase{"K5_R8Target", "4_6_5", Input::R8Target, {}, RenderTextureFormat::R8, 2, 3},
        FormatCase{"K5_HalfTarget", "4_6_5", Input::Target, RenderTextureFormat::ARGBHalf, RenderTextureFormat::Default, 0, 1},
        FormatCase{"K8_R8Image", "4_6_8", Input::R8Image, {}, RenderTextureFormat::R8, 2, 3},
        FormatCase{"K6_R8Target", "4_6_6", Input::R8Target, {}, RenderTextureFormat::R8, 2, 3},
        FormatCase{"K6_HalfTarget", "4_6_6", Input::Target, RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBHalf, 0, 1},
        FormatCase{"K7_R8Target", "4_6_7", Input::R8Target, {}, RenderTextureFormat::R8, 2, 3},
        FormatCase{"K7_HalfTarget", "4_6_7", Input::Target, RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBHalf, 0, 1},
        FormatCase{"K3_R8Target", "4_6_3", Input::R8Target, {}, RenderTextureFormat::Default, 0, 1}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(DualKawaseLevelFormat, WithoutR8TargetsTheSingleChannelPassesRunOnColourLevels) {
    // A device that cannot render R8: the pool hands out Default levels; the R8 passes write the
    // value into red as an R8 level would hold it, so the result is the same.
    const Image point = BrightPixelFixture(31, 31, 15, 15);
    const HostCase c{"", "4_6_5", Input::R8Image, kUnset, kUnset, kUnset, 20, kUnset};
    // Rendered before the format query is replaced, so this picture comes from real R8 levels and
    // serves as the reference.
    const Image withR8 = RenderHosted(c, point);
    // The query is shared by the whole process. Restoring it in a destructor also covers the early
    // return of a failed ASSERT; otherwise every later test would run as if R8 were not supported.
    struct DenyR8 {
        DenyR8() {
            ZRTempRTManager::SetFormatSupportQuery([](RenderTextureFormat f) { return f != RenderTextureFormat::R8; });
        }
        ~DenyR8() { ZRTempRTManager::SetFormatSupportQuery(nullptr); }
    } deny;
    // The reference render may have left free R8 levels behind. They must go before this run, or
    // the pool could hand them out in spite of the new query.
    EmptyPool();
    auto effect = MakeLoaded("4_6_5");
    Feed(*effect, c, InputAs(point, c.input));
    auto out = MakeTarget(31, 31);
    DrawRecorder rec;
    RenderInto(*effect, out);
    const auto draws = rec.DrawsOf(ShaderOf("4_6_5"));
    // Intensity 20 maps to 0.32 with four passes, and the small-size rule makes two of them, so
    // two down and two up draws are expected.
    ASSERT_EQ(draws.size(), 4u);
    std::set<const orvik::gpu::Texture*> levels;
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].pass, i < 2 ? 2 : 3) << "draw " << i;  // two down passes, two up passes
        if (draws[i].target.id != out.get()) levels.insert(draws[i].target.id);
    }
    EXPECT_TRUE(PoolHoldsLevelsAs(levels, 31, 31, RenderTextureFormat::Default, 2));
    const Image without = ReadBack(*out);
    int worst = 0;
    // Only red is compared, as the single-channel passes carry the picture there. One step of
    // difference is allowed for rounding.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) worst = std::max(worst, std::abs(without.at(x, y, 0) - withR8.at(x, y, 0)));
    EXPECT_LE(worst, 1);
    EXPECT_GT(without.at(15, 15, 0), 0);
}

// ---- failures ----------------------------------------------------------------------------------------

// Runs DoBlit expecting a failure whose message holds every one of `parts`, with nothing drawn and
// no temporary taken.
void ExpectFailureBeforeAnyDraw(ET::ETEffect& effect, const std::vector<std::string>& parts) {
    auto out = MakeTarget(16, 16);
    // Counted after the output is made, so the later comparison shows only what DoBlit took. The
    // settings must be checked before the first temporary is requested for the count to stay the
    // same.
    const size_t poolBefore = ZRTempRTManager::Instance().Count();
    DrawRecorder rec;
    try {
        effect.DoBlit(0, 0, out, 0);
        // Records the failure and carries on, so the checks after the block still run and show
        // what was drawn instead.
        ADD_FAILURE() << "DoBlit did not fail";
    } catch (const std::exception& e) {
        // Each part is searched for on its own, so the message may change its wording or order as
        // long as the parts stay in it.
        for (const auto& p : parts) EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what() << " lacks " << p;
    }
    EXPECT_EQ(rec.size(), 0u) << "nothing is drawn";
    EXPECT_EQ(ZRTempRTManager::Instance().Count(), poolBefore) << "no temporary is taken";
    EXPECT_EQ(effect.HeldTemporaryCount(), 0u);
}

struct CountCase {
    const char* name;
    const char* key;
    double blurSize;
    // Replaces the count that the intensity has mapped, which is how an intensity-driven key can
    // get a count outside the range.
    double iterations;  // set after the intensity
    double intensity;
    const char* count;  // as the message names it
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class DualKawasePassCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(DualKawasePassCount, FailsOutsideOneToSixteenNamingKeyAndCount) {
    const CountCase& c = GetParam();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, TargetHolding(Flat(16, 16, {9, 9, 9, 255})), "");
    if (c.intensity != kUnset) effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, c.intensity);
    if (c.blurSize != kUnset) effect->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, c.blurSize);
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, static_cast<int>(c.iterations));
    // The spaces around the count keep "17" from matching inside a longer number, and "key=" ties
    // the key to its label.
    ExpectFailureBeforeAnyDraw(*effect, {std::string("key=") + c.key, std::string(" ") + c.count + " "});
    // After the failure the level array itself exists, but its entries must be empty, so there is
    // nothing that a later clear would have to give back.
    ASSERT_NE(dynamic_cast<ET::ETDualKawasePyramid&>(*effect).getPyramid(), nullptr);
    for (const auto& level : *dynamic_cast<ET::ETDualKawasePyramid&>(*effect).getPyramid())
        EXPECT_TRUE(!level.down && !level.up) << "the levels stay empty";
}

// The range applies to the count after the small-size rule. K3_40Small asks for 40 and fails with
// ceil(0.5 x 40) = 20, while 17 passes at the same size become 9 and render. The other rows have
// sizes of 1 or more, so their counts reach the check unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualKawasePassCount,
    ::testing::Values(CountCase{"K1_17", "4_6_1", 1, 17, kU, "17"}, CountCase{"K2_0", "4_6_2", 1, 0, kU, "0"},
                      // b 0.5 with 40 passes: ceil(20) = 20 after the small-size rule.
                      CountCase{"K3_40Small", "4_6_3", 0.5, 40, kU, "20"}, CountCase{"K4_17", "4_6_4", 2, 17, kU, "17"},
                      CountCase{"K5_17", "4_6_5", kU, 17, 100, "17"}, CountCase{"K6_Negative", "4_6_6", kU, -1, 100, "-1"},
                      CountCase{"K7_17", "4_6_7", 2, 17, kU, "17"}, CountCase{"K8_17", "4_6_8", kU, 17, 50, "17"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct InputCase {
    const char* name;
    const char* key;
    bool image;  // an image texture; else none at all
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class DualKawaseInputRule : public ::testing::TestWithParam<InputCase> {};

// An input that was not set and an input of the wrong kind must give the same message. Images are
// refused only by 4_6_6 and 4_6_7, whose run settings ask for a render texture; for the other keys
// the table has just the missing input.
TEST_P(DualKawaseInputRule, RefusesAMissingOrUnsuitableInput) {
    const InputCase& c = GetParam();
    EmptyPool();
    auto effect = MakeLoaded(c.key);
    if (c.image) effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(16, 16, {9, 9, 9, 255})), "");
    // Size and count are valid here, so the input is the only reason left for the failure.
    effect->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, 2.0);
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 2);
    ExpectFailureBeforeAnyDraw(*effect, {"GetMatTexture(ETShaderFactory.P_InputTex) 获取出来不是 RenderTexture， 请检查"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DualKawaseInputRule,
    ::testing::Values(InputCase{"K5_None", "4_6_5", false}, InputCase{"K8_None", "4_6_8", false},
                      InputCase{"K6_Image", "4_6_6", true}, InputCase{"K6_None", "4_6_6", false},
                      InputCase{"K7_Image", "4_6_7", true}, InputCase{"K7_None", "4_6_7", false},
                      InputCase{"K1_None", "4_6_1", false}, InputCase{"K2_None", "4_6_2", false},
                      InputCase{"K3_None", "4_6_3", false}, InputCase{"K4_None", "4_6_4", false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// The counterpart of the refusals above: the two intensity keys must render from an image.
// Intensity 50 asks for four passes, which take a 16 x 16 picture down to 2 x 2.
TEST(DualKawaseInputRule, FourSixFiveAndFourSixEightAcceptAnImageTexture) {
    for (const char* key : {"4_6_5", "4_6_8"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(16, 16, {9, 9, 9, 255})), "");
        effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 50);
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    }
}

TEST(DualKawaseInputRule, TheBlackTextureBoundAsTheInputIsAnInput) {
    // A parent may hand the shared black texture over as a real picture ("no mask" of this
    // frame); only the unbound default counts as missing.
    for (const char* key : {"4_6_5", "4_6_8"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, orvik::gpu::Texture2D::blackTexture(), "");
        effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 50);
        // The output starts out coloured, so a sum of zero in red proves that the black picture
        // was really drawn over it and not that the run left it alone.
        auto out = TargetHolding(Flat(16, 16, {200, 100, 50, 255}));
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        const Image got = ReadBack(*out);
        EXPECT_EQ(got.Sum(0), 0) << "the output is the blurred black picture";
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    }
}

// ---- a pyramid kept by the parent ------------------------------------------------------------------

TEST(DualKawaseKeptPyramid, FourSixOneKeepsItsLevelsUntilTheParentClearsThem) {
    EmptyPool();
    auto effect = MakeLoadedAs<ET::ETEffect_4_6_1_dualKawaseBlur>("4_6_1");
    EXPECT_EQ(effect->getPyramid(), nullptr) << "no pyramid before the first render";
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, TargetHolding(Flat(32, 24, {9, 9, 9, 255})), "");
    effect->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, 1.0);
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 3);
    // Level 0 is the input's size divided by this value. With 1 the three levels are 32 x 24, 16 x
    // 12 and 8 x 6.
    effect->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    // Has to be off before the render; otherwise the run drops its pyramid at the end and there is
    // nothing left to inspect.
    effect->autoCleanPyramid = false;
    auto out = MakeTarget(32, 24);
    DrawRecorder rec;
    ASSERT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_NE(effect->getPyramid(), nullptr);
    // The getter returns a plain pointer to an array that the effect goes on owning, so callers
    // must not delete it.
    EXPECT_EQ(effect->getPyramid(), effect->m_pyramid.get());
    // This reference points into the effect's own array and may be used only until
    // clearEffectTemporaryData is called further down.
    const auto& levels = *effect->getPyramid();
    const int sizes[3][2] = {{32, 24}, {16, 12}, {8, 6}};
    // Walks the whole array, not just the three used levels, because the entries beyond the pass
    // count must stay empty.
    for (int i = 0; i < ET::ETDualKawasePyramid::k_maxPyramidSize; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const auto& level = levels[static_cast<size_t>(i)];
        if (i >= 3) {
            EXPECT_TRUE(!level.down && !level.up);
            continue;
        }
        ASSERT_TRUE(level.down && level.up);
        EXPECT_EQ(level.down->width(), sizes[i][0]);
        EXPECT_EQ(level.down->height(), sizes[i][1]);
        EXPECT_EQ(level.up->width(), sizes[i][0]);
    }
    EXPECT_EQ(rec.CountDrawsInto(levels[2].up.get()), 0u) << "the last level's up is taken but not drawn into";
    EXPECT_EQ(rec.CountDrawsInto(levels[0].up.get()), 1u);
    // Three levels with a down and an up texture each make six. With automatic cleaning off they
    // stay out of the pool until the parent clears them.
    EXPECT_EQ(effect->HeldTemporaryCount(), 6u) << "the parent holds the levels";
    effect->clearEffectTemporaryData();
    EXPECT_EQ(effect->getPyramid(), nullptr);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u) << "all six went back to the pool";

    // With autoCleanPyramid on (the default) the run ends with no pyramid.
    effect->autoCleanPyramid = true;
    // The same effect renders again after the clear, so a run must be able to build its pyramid
    // anew.
    ASSERT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->getPyramid(), nullptr);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

TEST(DualKawaseKeptPyramid, SetupAndClearOfTheLevelArray) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_6_3_dualKawaseBlur>("4_6_3");
    effect->setupEffectTemporaryData();
    auto* first = effect->getPyramid();
    ASSERT_NE(first, nullptr);
    for (const auto& level : *first) EXPECT_TRUE(!level.down && !level.up);
    // Replacing the array on a second call would drop the levels that a parent may still hold in
    // the first one.
    effect->setupEffectTemporaryData();
    EXPECT_EQ(effect->getPyramid(), first) << "an existing array is kept";
    effect->clearEffectTemporaryData();
    EXPECT_EQ(effect->getPyramid(), nullptr);
    effect->clearEffectTemporaryData();  // nothing to clear
    EXPECT_EQ(effect->getPyramid(), nullptr);
}

// ---- canvas expansion --------------------------------------------------------------------------------

TEST(DualKawaseExpand, FourSixFourAndFourSixSevenEnlargeByHalf) {
    // ceil(1.5 x): 1080 -> 1620, 1920 -> 2880, 1081 -> 1621.5 -> 1622, 1921 -> 2881.5 -> 2882.
    const struct { int w, h, ew, eh; } cases[] = {{1080, 1920, 1620, 2880}, {1081, 1921, 1622, 2882}, {7, 1, 11, 2}};
    for (const char* key : {"4_6_4", "4_6_7"}) {
        auto effect = MakeLoaded(key);
        // The cast goes through the base pointer, the only type MakeLoaded is used with here, and
        // it succeeds only if the class implements the expansion interface.
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_NE(expanding, nullptr) << key;
        // The odd sizes show the rounding up: 7 x 1.5 = 10.5 gives 11 and 1 x 1.5 = 1.5 gives 2,
        // where rounding down would give 10 and 1.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            Modrel::MdExpandSizeEntity entity;
            entity.oriRenderSize = {c.w, c.h};
            entity.expandedSize = {c.w * 3, c.h * 3};  // the running size is not what it scales
            const orvik::Vector2Int got = expanding->Expand(0, entity);
            EXPECT_EQ(got.x, c.ew);
            EXPECT_EQ(got.y, c.eh);
        }
    }
    // These keys must not implement the interface at all. The temporary effect lives until the end
    // of the full expression, long enough for the cast.
    for (const char* key : {"4_6_0", "4_6_3", "4_6_5"})
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded(key).get()), nullptr) << key;
}

// ---- the Kawase blur 4_6_0 ---------------------------------------------------------------------------

TEST(KawaseBlurSchedule, OneIterationRunsTwoPassesTheSecondWithOneOverFactorMore) {
    EmptyPool();
    auto effect = MakeLoaded("4_6_0");
    const auto input = MakeTexture(Flat(30, 20, {9, 9, 9, 255}));
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_BlurSize", 1.5);
    SetInt(*effect, "_Iterations", 1);
    SetInt(*effect, "_Scale", 2);
    SetInt(*effect, "_Channel", 15);
    auto out = MakeTarget(40, 24);  // the temporaries follow the output: 40 / 2 x 24 / 2
    DrawRecorder rec;
    RenderInto(*effect, out);
    // One copy and two passes for a single iteration. The count is asserted because the checks
    // below index all three draws.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_TRUE(rec[0].isCopy()) << "the input is copied into the first temporary";
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.width, 20);
    EXPECT_EQ(rec[0].target.height, 12);
    const RecordedDraw& first = rec[1];
    const RecordedDraw& second = rec[2];
    EXPECT_EQ(first.pass, 0);
    EXPECT_EQ(first.Texture("_InputTex").id, rec[0].target.id);
    EXPECT_NE(first.target.id, out.get());
    EXPECT_EQ(first.target.width, 20);
    EXPECT_EQ(first.target.height, 12);
    EXPECT_FLOAT_EQ(first.Float("_BlurSize"), 1.5f);  // 0 / 2 + 1.5
    EXPECT_EQ(second.pass, 0);
    EXPECT_EQ(second.Texture("_InputTex").id, first.target.id) << "the temporaries swap";
    EXPECT_EQ(second.target.id, out.get());
    // The step is the pass index divided by the factor as a real number. Integer division would
    // give 0 and leave both passes at 1.5.
    EXPECT_FLOAT_EQ(second.Float("_BlurSize"), 2.0f);  // 1 / 2 + 1.5
}

// A negative count is reported as UnRender by 4_6_0, without an exception, whereas the dual Kawase
// keys throw for it. The size is positive so that the plain copy for sizes of zero or less does
// not hide the result.
TEST(KawaseBlurSchedule, ANegativeCountDrawsNothing) {
    EmptyPool();
    auto effect = MakeLoaded("4_6_0");
    SetTexture(*effect, "_InputTex", MakeTexture(Flat(16, 16, {9, 9, 9, 255})));
    SetDouble(*effect, "_BlurSize", 1.5);
    SetInt(*effect, "_Iterations", -1);
    SetInt(*effect, "_Scale", 1);
    const Image before = Flat(16, 16, {200, 0, 0, 255});
    auto out = TargetHolding(before);
    DrawRecorder rec;
    EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::UnRender);
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(ReadBack(*out), before) << "the output is untouched";
}

// ---- channel masks -----------------------------------------------------------------------------------

// Red, green and blue all hold the bright pixel; alpha is opaque.
Image ColourPoint() { return BrightPixelFixture(31, 31, 15, 15); }

// The mask adds 1 for red, 2 for green, 4 for blue and 8 for alpha, so 1 leaves three channels
// alone. They are compared exactly, since a masked-out channel must not even be rounded.
TEST(KawaseBlurChannels, FourSixZeroBlursOnlyTheMaskedChannels) {
    const Image point = ColourPoint();
    // Mask 1 (red) at factor 1: the temporaries have the picture's size, so the centre read is the
    // pixel itself and green, blue and alpha come through unchanged.
    const Image got = RenderHosted(HostCase{"", "4_6_0", Input::Image, 1.0, 2, 1, kUnset, 1}, point);
    EXPECT_LT(got.at(15, 15, 0), 200) << "red is blurred";
    EXPECT_GT(got.at(14, 15, 0), 0);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x)
            for (int k = 1; k < 4; ++k) ASSERT_EQ(got.at(x, y, k), point.at(x, y, k)) << x << "," << y << " channel " << k;
}

TEST(KawaseBlurChannels, FourSixOneBlursOnlyTheMaskedChannels) {
    const Image point = ColourPoint();
    // Mask 1: red goes through the convolutions, green only through the level resampling, so the
    // green point stays brighter; with red and green masked (3) they agree.
    const Image redOnly = RenderHosted(HostCase{"", "4_6_1", Input::Image, 2.0, 2, 1, kUnset, 1}, point);
    // The margin of 10 is far above rounding, so the gap can come only from the convolution that
    // green skips.
    EXPECT_GT(redOnly.at(15, 15, 1), redOnly.at(15, 15, 0) + 10);
    EXPECT_EQ(redOnly.at(15, 15, 1), redOnly.at(15, 15, 2)) << "green and blue are both unmasked";
    const Image both = RenderHosted(HostCase{"", "4_6_1", Input::Image, 2.0, 2, 1, kUnset, 3}, point);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) ASSERT_EQ(both.at(x, y, 0), both.at(x, y, 1)) << x << "," << y;
    EXPECT_EQ(both.at(15, 15, 0), redOnly.at(15, 15, 0)) << "the masked channel blurs the same either way";
}

// ---- premultiplied convolution -----------------------------------------------------------------------

TEST(DualKawasePremultiplied, FourSixEightAddsNoColourOfTransparentPixels) {
    // Left half transparent red, right half opaque blue: weighting by alpha, no red reaches any
    // pixel, however transparent; 4_6_5 mixes the hidden red into the soft edge.
    const Image img = MakeImage(32, 16, [](int x, int) -> std::array<int, 4> {
        // The red lies under zero alpha, so it cannot be seen in the input and shows up only if a
        // blur mixes colour without regard to alpha.
        return x < 16 ? std::array<int, 4>{255, 0, 0, 0} : std::array<int, 4>{0, 0, 255, 255};
    });
    // Intensity 50 gives both keys four passes of size 2.0, so the two pictures differ only in how
    // their passes weight the colour.
    const Image premultiplied = RenderHosted(HostCase{"", "4_6_8", Input::Image, kUnset, kUnset, kUnset, 50, kUnset}, img);
    const Image plain = RenderHosted(HostCase{"", "4_6_5", Input::Image, kUnset, kUnset, kUnset, 50, kUnset}, img);
    int edgePixels = 0, reddest = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const int a = premultiplied.at(x, y, 3);
            if (a > 0 && a < 255) ++edgePixels;
            // Fully transparent pixels are skipped, because their colour is not visible and may
            // hold anything.
            if (a > 0) {
                EXPECT_EQ(premultiplied.at(x, y, 0), 0) << x << "," << y;
                // Blue must stay near full even where alpha is low: the transparent neighbours may
                // thin out the edge but must not darken its colour.
                EXPECT_GE(premultiplied.at(x, y, 2), 250) << x << "," << y;
            }
            if (plain.at(x, y, 3) > 0) reddest = std::max(reddest, int(plain.at(x, y, 0)));
        }
    // Without half-transparent pixels the loop would pass on an unblurred picture, where red and
    // blue never meet.
    EXPECT_GT(edgePixels, 0) << "the edge is soft";
    // The control case: the same picture through 4_6_5 must show the red clearly, which proves
    // that the zero above comes from the weighting and not from the choice of picture.
    EXPECT_GT(reddest, 60) << "without the weighting the red shows";
}

}  // namespace
}  // namespace kawase_blur_test
