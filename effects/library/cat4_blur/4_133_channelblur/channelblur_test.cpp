// Channel blurs 4_133_0 .. 4_133_4: schemas, each channel blurred by its own radius (versions 0 to 3
// through their Gaussian child, version 4 in its own passes) with the other channels untouched,
// zero radii, the direction, version 3's canvas answer, and version 4's mappings and range checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_6_guassBlur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_0_channelblur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_1_channelblur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_2_channelblur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_3_channelblur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_4_channelblur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace channelblur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> Schema(ETParamType radius) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"}};
    const char* keys[4] = {"_RadiusR", "_RadiusG", "_RadiusB", "_RadiusA"};
    const char* labels[4] = {"R通道模糊半径", "G通道模糊半径", "B通道模糊半径", "A通道模糊半径"};
    for (int i = 0; i < 4; ++i) p.push_back({keys[i], radius, "50", labels[i], Style::Slider, 0, 200});
    p.push_back({"_Mode", ETParamType::Int, "2", "模糊方向 0-横 1-竖 2-横竖", Style::List, 0, 0,
                 {{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}});
    return p;
}

class ChannelBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ChannelBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ChannelBlur, ChannelBlurSchema,
    ::testing::Values(KeySpec{"4_133_0", &ET::ETEffect_4_133_0_channelblur::GetEffectDescription,
                              "<4_133_0>[通道模糊]", 20211021, Schema(ETParamType::Int)},
                      KeySpec{"4_133_1", &ET::ETEffect_4_133_1_channelblur::GetEffectDescription,
                              "<4_133_1>[通道模糊]", 20211021, Schema(ETParamType::Double)},
                      KeySpec{"4_133_2", &ET::ETEffect_4_133_2_channelblur::GetEffectDescription,
                              "<4_133_2>[通道模糊]", 20220615, Schema(ETParamType::Double)},
                      KeySpec{"4_133_3", &ET::ETEffect_4_133_3_channelblur::GetEffectDescription,
                              "<4_133_3>[通道模糊-撑大]", 20220715, Schema(ETParamType::Double)},
                      KeySpec{"4_133_4", &ET::ETEffect_4_133_4_channelblur::GetEffectDescription,
                              "<4_133_4>[AE][通道模糊 5x5 一次blit]", 20230222, Schema(ETParamType::Double)}),
    KeySpecName);

// 64 x 48: checkers of different cells in red, green and blue (none flat along a row or column, so
// any blur changes each), an alpha pattern of 8-pixel columns.
Image Checker() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {((x / 4 + y / 4) % 2) * 255, ((x / 3 + y / 5) % 3) * 110, ((x / 5 + y / 3) % 2) * 200 + 20,
                80 + ((x / 8) % 2) * 175};
    });
}

// 48 x 64 that changes only from row to row (every row flat): a horizontal blur keeps it.
Image RowsOnly() {
    return MakeImage(48, 64, [](int, int y) -> std::array<int, 4> {
        const int s = ((y / 4) % 2) * 200;
        return {s + 30, 230 - s, (y * 4) % 256, 100 + s / 2};
    });
}

const char* const kRadiusKeys[4] = {"_RadiusR", "_RadiusG", "_RadiusB", "_RadiusA"};

void SetRadii(ET::ETEffect& e, bool integer, const std::array<double, 4>& r) {
    for (int c = 0; c < 4; ++c) {
        if (integer) {
            SetInt(e, kRadiusKeys[c], static_cast<std::int32_t>(r[static_cast<size_t>(c)]));
        } else {
            SetDouble(e, kRadiusKeys[c], r[static_cast<size_t>(c)]);
        }
    }
}

// The whole input blurred by a Gaussian child of `childKey` alone, as a root.
Image ChildBlur(const std::string& childKey, const Image& input, double intensity, int mode) {
    auto child = MakeLoaded(childKey);
    SetDouble(*child, "_Intensity", intensity);
    SetInt(*child, "_Mode", mode);
    return RenderRoot(*child, input);
}

// Channel c of `got` equals channel c of `want` within tol everywhere.
void ExpectChannel(const Image& got, const Image& want, int c, int tol, const std::string& what) {
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int worst = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) worst = std::max(worst, std::abs(int(got.at(x, y, c)) - int(want.at(x, y, c))));
    EXPECT_LE(worst, tol) << what << " channel " << c;
}

// The largest difference of channel c between two images of one size.
int ChannelDifference(const Image& a, const Image& b, int c) {
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) worst = std::max(worst, std::abs(int(a.at(x, y, c)) - int(b.at(x, y, c))));
    return worst;
}

struct ByChildCase {
    const char* key;
    const char* childKey;
    bool integerRadii;
    std::array<double, 4> radii;  // R, G, B, A as set
    std::array<double, 4> used;   // the radius each channel is blurred with; 0: copied unblurred
    int mode;
};
void PrintTo(const ByChildCase& c, std::ostream* os) { *os << c.key << " mode " << c.mode; }

class ChannelBlurByChild : public ::testing::TestWithParam<ByChildCase> {};

// Channel c of the result is channel c of the input blurred by the child with radius c alone (or
// the input itself for a copied channel); the child's own output is the reference.
TEST_P(ChannelBlurByChild, EachChannelIsTheChildsBlurWithItsOwnRadius) {
    const ByChildCase& c = GetParam();
    const Image input = Checker();
    auto e = MakeLoaded(c.key);
    SetRadii(*e, c.integerRadii, c.radii);
    SetInt(*e, "_Mode", c.mode);
    const Image got = RenderRoot(*e, input);
    for (int ch = 0; ch < 4; ++ch) {
        const double r = c.used[static_cast<size_t>(ch)];
        if (r == 0) {
            ExpectChannel(got, input, ch, 0, "copied");
            continue;
        }
        const Image want = ChildBlur(c.childKey, input, r, c.mode);
        ExpectChannel(got, want, ch, 0, "blurred r=" + std::to_string(r));
        // the reference really is a blur of this channel (radius 1 changes the checker slightly)
        EXPECT_GT(ChannelDifference(want, input, ch), 0) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelBlurByChild,
    ::testing::Values(
        // version 0: _RadiusG 0 keeps green unblurred
        ByChildCase{"4_133_0", "4_0_1", true, {10, 0, 40, 120}, {10, 0, 40, 120}, 2},
        ByChildCase{"4_133_0", "4_0_1", true, {1, 30, 0, 5}, {1, 30, 0, 5}, 0},
        ByChildCase{"4_133_1", "4_0_1", false, {12.5, 0, 70, 0}, {12.5, 0, 70, 0}, 1},
        // versions 2 and 3: a radius of 0 is blurred with radius 1
        ByChildCase{"4_133_2", "4_0_3", false, {0, 25, 0.5, 150}, {1, 25, 1, 150}, 2},
        ByChildCase{"4_133_3", "4_0_3", false, {0, 25, 0.5, 150}, {1, 25, 1, 150}, 2},
        ByChildCase{"4_133_3", "4_0_3", false, {60, 0, 8, 20}, {60, 1, 8, 20}, 0}));

// Version 1 with all radii 0 copies the input four times and reassembles it unchanged.
TEST(ChannelBlurZero, Version1WithAllRadiiZeroReturnsTheInput) {
    const Image input = Checker();
    auto e = MakeLoaded("4_133_1");
    SetRadii(*e, false, {0, 0, 0, 0});
    orvik::gpu::DrawRecorder rec;
    const Image got = RenderRoot(*e, input);
    EXPECT_EQ(got, input);
    size_t copies = 0;
    for (const auto& d : rec.Draws()) copies += d.isCopy() ? 1 : 0;
    EXPECT_EQ(copies, 4u);  // only the four plain copies and the reassembling pass
    EXPECT_EQ(rec.size(), 5u);
}

// Versions 2 and 3: radius 0 renders exactly like radius 1; version 3 renders like version 2.
TEST(ChannelBlurZero, Versions2And3BlurRadiusZeroAtOneAndRenderAlike) {
    const Image input = Checker();
    std::vector<Image> results;
    for (const char* key : {"4_133_2", "4_133_3"}) {
        for (double r : {0.0, 1.0}) {
            auto e = MakeLoaded(key);
            SetRadii(*e, false, {r, r, r, r});
            results.push_back(RenderRoot(*e, input));
        }
    }
    EXPECT_GT(ChannelDifference(results[0], input, 0), 0);  // radius 0 does blur the red checker
    for (size_t i = 1; i < results.size(); ++i) EXPECT_EQ(MaxDifference(results[i], results[0]), 0) << i;
}

// The direction reaches the child: horizontally a row-only image stays, vertically it blurs.
TEST(ChannelBlurDirection, ModeZeroBlursOnlyAlongRows) {
    const Image input = RowsOnly();
    for (const char* key : {"4_133_0", "4_133_1", "4_133_2", "4_133_3"}) {
        SCOPED_TRACE(key);
        auto h = MakeLoaded(key);
        SetRadii(*h, std::string(key) == "4_133_0", {40, 40, 40, 40});
        SetInt(*h, "_Mode", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*h, input), input), 1);
        auto v = MakeLoaded(key);
        SetRadii(*v, std::string(key) == "4_133_0", {40, 40, 40, 40});
        SetInt(*v, "_Mode", 1);
        EXPECT_GT(MaxDifference(RenderRoot(*v, input), input), 30);
    }
}

// Version 3 takes part in canvas enlargement without enlarging: the running size comes back.
TEST(ChannelBlurExpand, Version3HandsTheRunningSizeOn) {
    auto e = MakeLoadedAs<ET::ETEffect_4_133_3_channelblur>("4_133_3");
    SetRadii(*e, false, {200, 200, 200, 200});
    Modrel::MdExpandSizeEntity size;
    size.oriRenderSize = {640, 360};
    size.renderSize = {640, 360};
    size.privExpandedSize = {700, 400};
    size.expandedSize = {720, 410};
    const orvik::Vector2Int got = e->Expand(0, size);
    EXPECT_EQ(got.x, 720);
    EXPECT_EQ(got.y, 410);
}

// The Gaussian child lives in the child cache under its own key and serves every frame.
TEST(ChannelBlurChildren, OneChildUnderItsKeyReusedAcrossFrames) {
    const Image input = Checker();
    auto v0 = MakeLoadedAs<ET::ETEffect_4_133_0_channelblur>("4_133_0");
    auto v2 = MakeLoadedAs<ET::ETEffect_4_133_2_channelblur>("4_133_2");
    auto v3 = MakeLoadedAs<ET::ETEffect_4_133_3_channelblur>("4_133_3");
    RenderRoot(*v0, input);
    RenderRoot(*v2, input);
    RenderRoot(*v3, input);
    const auto c0 = v0->GetEffect_4_0_1();
    const auto c2 = v2->GetEffect_4_0_3();
    const auto c3 = v3->GetEffect();
    EXPECT_EQ(c0->EffectName(), "4_0_1");
    EXPECT_EQ(c2->EffectName(), "4_0_3");
    EXPECT_EQ(c3->EffectName(), "4_0_6");
    EXPECT_EQ(v0->GetCacheEffect("4_0_1"), c0);
    EXPECT_EQ(v2->GetCacheEffect("4_0_3"), c2);
    RenderRoot(*v0, input);
    RenderRoot(*v2, input);
    RenderRoot(*v3, input);
    EXPECT_EQ(v0->GetEffect_4_0_1(), c0);
    EXPECT_EQ(v2->GetEffect_4_0_3(), c2);
    EXPECT_EQ(v3->GetEffect(), c3);
}

// Files under dir whose name holds `part`.
size_t FilesNamed(const std::filesystem::path& dir, const std::string& part) {
    size_t n = 0;
    if (!std::filesystem::exists(dir)) return 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir))
        if (f.is_regular_file() && f.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

// With blit dumps on, each blurred channel saves its source and its result; a copied one nothing.
TEST(ChannelBlurDumps, EachBlurredChannelSavesTwoPngsACopiedOneNone) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "orvik_channelblur_dumps";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::string oldRoot = ET::ETIOPlus::TempDirRoot();
    ET::ETIOPlus::TempDirRoot(root.string());
    struct Restore {
        std::string old;
        ~Restore() {
            ET::ETDebug::enableSaveTexture = 0;
            ET::ETIOPlus::TempDirRoot(old);
        }
    } restore{oldRoot};

    auto off = MakeLoaded("4_133_1");
    SetRadii(*off, false, {10, 0, 20, 0});
    RenderRoot(*off, Checker());
    EXPECT_EQ(FilesNamed(root, "_channel_0_"), 0u);

    ET::ETDebug::enableSaveTexture = static_cast<std::int32_t>(ET::ETDebug::ETSaveLayerType::SaveBlit);
    auto on = MakeLoaded("4_133_1");
    SetRadii(*on, false, {10, 0, 20, 0});
    RenderRoot(*on, Checker());
    EXPECT_EQ(FilesNamed(root, "_channel_0_in.png"), 2u);
    EXPECT_EQ(FilesNamed(root, "_channel_0_out.png"), 2u);
    std::filesystem::remove_all(root);
}

// ---- 4_133_4: one chain of passes of its own ------------------------------------------------------

using Blur4 = ET::ETEffect_4_133_4_channelblur;

struct IterCase {
    double value;
    int iterations;
    double intensity;
};

TEST(ChannelBlurOneChain, GetIterAndIntensityMapsTheSlider) {
    // hand-computed from the three ranges; 110 and 130 round 15.5 and 16.5 to the even 16
    const std::vector<IterCase> cases = {{0, 5, 0.0},     {25, 5, 0.5},      {50, 5, 1.0},
                                         {75, 10, 0.765}, {100, 10, 1.0},    {110, 16, 0.6875},
                                         {130, 16, 0.6875}, {150, 18, 13.0 / 18.0}, {200, 20, 0.75}};
    for (const IterCase& c : cases) {
        const Blur4::IterAndIntensity got = Blur4::GetIterAndIntensity(c.value);
        EXPECT_EQ(got.iterations, c.iterations) << c.value;
        EXPECT_NEAR(got.intensity, c.intensity, 1e-12) << c.value;
    }
}

struct ScaleCase {
    int w, h, bI;
    int iterations;
    float scale;
};

TEST(ChannelBlurOneChain, GetScaleFollowsTheShorterSide) {
    // s = min / 480; x = trunc((s - 1) bI 0.8); (bI + x, s bI / (bI + x))
    const std::vector<ScaleCase> cases = {{1920, 1080, 5, 10, 1.125f},
                                          {480, 480, 5, 5, 1.0f},
                                          {480, 270, 5, 4, 0.703125f},
                                          {3840, 2160, 5, 19, 4.5f * 5.0f / 19.0f},
                                          {64, 48, 5, 2, 0.25f},
                                          {64, 48, 10, 3, 1.0f / 3.0f},
                                          {64, 48, 18, 6, 0.3f}};
    auto e = MakeLoadedAs<Blur4>("4_133_4");
    for (const ScaleCase& c : cases) {
        auto out = MakeTarget(c.w, c.h);
        const Blur4::IterAndScale got = e->GetScale(out, c.bI);
        EXPECT_EQ(got.iterations, c.iterations) << c.w << "x" << c.h << " " << c.bI;
        EXPECT_NEAR(got.scale, c.scale, 1e-6f) << c.w << "x" << c.h << " " << c.bI;
    }
}

struct GroupCase {
    const char* what;
    std::array<float, 4> offsets;
    std::array<bool, 4> blurring;
    int count;
    std::array<float, 4> groupOffsets;            // the first `count` are checked
    std::array<std::array<float, 4>, 4> masks;    // all four are checked (unused groups all 0)
};

TEST(ChannelBlurOneChain, GroupChannelsReadsEachSpacingOnce) {
    constexpr std::array<float, 4> none{0, 0, 0, 0};
    const std::vector<GroupCase> cases = {
        {"four equal", {0.5f, 0.5f, 0.5f, 0.5f}, {true, true, true, true}, 1, {0.5f},
         {{{1, 1, 1, 1}, none, none, none}}},
        // the peer bench's first iteration at 1080x1920: R 20, G 50 = B 100, A 150
        {"G and B share", {0.45f, 1.125f, 1.125f, 0.8125f}, {true, true, true, true}, 3, {0.45f, 1.125f, 0.8125f},
         {{{1, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}, none}}},
        {"R and G finished", {0.45f, 1.125f, 1.125f, 0.8125f}, {false, false, true, true}, 2, {1.125f, 0.8125f},
         {{{0, 0, 1, 0}, {0, 0, 0, 1}, none, none}}},
        {"spacing 0 needs no taps", {0.0f, 0.3f, 0.0f, 0.3f}, {true, true, true, true}, 1, {0.3f},
         {{{0, 1, 0, 1}, none, none, none}}},
        {"four spacings", {0.4f, 0.3f, 0.2f, 0.1f}, {true, true, true, true}, 4, {0.4f, 0.3f, 0.2f, 0.1f},
         {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
        {"A then R share", {0.7f, 0.2f, 0.2f, 0.7f}, {true, true, false, true}, 2, {0.7f, 0.2f},
         {{{1, 0, 0, 1}, {0, 1, 0, 0}, none, none}}},
        {"all finished", {0.2f, 0.2f, 0.5f, 0.5f}, {false, false, false, false}, 0, {}, {{none, none, none, none}}},
    };
    for (const GroupCase& c : cases) {
        const Blur4::TapGroups got = Blur4::GroupChannels(c.offsets, c.blurring);
        ASSERT_EQ(got.count, c.count) << c.what;
        for (size_t g = 0; g < static_cast<size_t>(c.count); ++g)
            EXPECT_EQ(got.offsets[g], c.groupOffsets[g]) << c.what << " group " << g;
        for (size_t g = 0; g < 4; ++g)
            for (size_t ch = 0; ch < 4; ++ch) EXPECT_EQ(got.masks[g][ch], c.masks[g][ch]) << c.what << " group " << g;
    }
}

struct RangeCase {
    bool isDouble;
    const char* key;
    double value;
    const char* message;  // empty: accepted
};

TEST(ChannelBlurOneChain, OutOfRangeValuesFailBeforeTheyAreStored) {
    const std::vector<RangeCase> cases = {
        {true, "_RadiusR", 200.5, "[外部设置参数错误] _RadiusR 参数必须在 0-200， 现在它的值是：200.5"},
        {true, "_RadiusA", -1, "[外部设置参数错误] _RadiusA 参数必须在 0-200， 现在它的值是：-1"},
        {true, "_RadiusG", 200, ""},
        {true, "_RadiusB", 0, ""},
        {false, "_Mode", 3, "[外部设置参数错误] _Mode 参数必须在 0-2， 现在它的值是：3"},
        {false, "_Mode", -1, "[外部设置参数错误] _Mode 参数必须在 0-2， 现在它的值是：-1"},
        {false, "_Mode", 1, ""}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoaded("4_133_4");
        const int id = F::GetShaderPropertyID(c.key);
        const double before = c.isDouble ? 77.0 : 2.0;
        if (c.isDouble) {
            e->SetupDoubleValue(c.key, id, before);
        } else {
            e->SetupIntegerValue(c.key, id, static_cast<int>(before));
        }
        auto set = [&] {
            if (c.isDouble) {
                e->SetupDoubleValue(c.key, id, c.value);
            } else {
                e->SetupIntegerValue(c.key, id, static_cast<int>(c.value));
            }
        };
        const double stored_if_ok = c.value;
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(set());
        } else {
            try {
                set();
                ADD_FAILURE() << "no exception";
            } catch (const ET::ETAssertError& err) {
                EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + c.message);
            }
        }
        const double want = std::string(c.message).empty() ? stored_if_ok : before;
        const double got = c.isDouble ? static_cast<double>(e->GetMatFloat(id)) : e->GetMatInteger(id);
        EXPECT_EQ(got, want);
    }
    auto e = MakeLoaded("4_133_4");
    EXPECT_THROW(e->SetupIntegerValue(F::S_Iterations, F::P_Iterations, -1), ET::ETAssertError);
}

TEST(ChannelBlurOneChain, AllRadiiZeroIsOnePlainCopyWithoutTemporary) {
    const Image input = Checker();
    auto e = MakeLoaded("4_133_4");
    SetRadii(*e, false, {0, 0, 0, 0});
    SetTexture(*e, "_InputTex", MakeTexture(input));
    auto out = MakeTarget(input.w, input.h);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec.CountTargetsExcept(out.get()), 0u);
    EXPECT_EQ(ReadBack(*out), input);
}

// CPU reference of one step: channel c = sum_k w_k bilinear(p + k d_c) (clamped to the edge),
// w = (1, 4, 6, 4, 1) / 16, while i < N_c; stored as 8 bits, rounded.
Image ReferenceStep(const Image& src, bool horizontal, int i, const std::array<int, 4>& n,
                    const std::array<double, 4>& d) {
    Image out = src;
    const double w[5] = {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
    const int len = horizontal ? src.w : src.h;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            for (int c = 0; c < 4; ++c) {
                if (i >= n[static_cast<size_t>(c)]) continue;
                double sum = 0;
                for (int k = -2; k <= 2; ++k) {
                    const double p = (horizontal ? x : y) + k * d[static_cast<size_t>(c)];
                    const double f0 = std::floor(p);
                    const double f = p - f0;
                    const int i0 = std::clamp(static_cast<int>(f0), 0, len - 1);
                    const int i1 = std::clamp(static_cast<int>(f0) + 1, 0, len - 1);
                    const double a = horizontal ? src.at(i0, y, c) : src.at(x, i0, c);
                    const double b = horizontal ? src.at(i1, y, c) : src.at(x, i1, c);
                    sum += w[k + 2] * ((1 - f) * a + f * b);
                }
                out.at(x, y, c) = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
            }
    return out;
}

struct ChainCase {
    int mode;
    std::array<double, 4> radii;
    std::array<int, 4> n;        // N_c on a 64 x 48 output (s = 0.1): 5 -> 2, 10 -> 3, 18 -> 6
    std::array<double, 4> step;  // k_c s_c: the spacing of iteration i is step (i + 1) pixels
    size_t draws;                // passes, plus the closing copy when their number is odd
    std::vector<int> groups;     // per iteration: distinct spacings of the channels still blurring
};

class ChannelBlurChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChannelBlurChain, PixelsFollowTheStepsOfEachChannel) {
    const ChainCase& c = GetParam();
    const Image input = Checker();
    auto e = MakeLoaded("4_133_4");
    SetRadii(*e, false, c.radii);
    SetInt(*e, "_Mode", c.mode);
    SetTexture(*e, "_InputTex", MakeTexture(input));
    auto out = MakeTarget(input.w, input.h);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    const Image got = ReadBack(*out);

    const int loops = *std::max_element(c.n.begin(), c.n.end());
    Image want = input;
    size_t passes = 0;
    for (int i = 0; i < loops; ++i) {
        std::array<double, 4> d{};
        for (size_t ch = 0; ch < 4; ++ch) d[ch] = c.step[ch] * (i + 1);
        if (c.mode != 1) {
            want = ReferenceStep(want, true, i, c.n, d);
            ++passes;
        }
        if (c.mode != 0) {
            want = ReferenceStep(want, false, i, c.n, d);
            ++passes;
        }
    }
    for (int ch = 0; ch < 4; ++ch) {
        const bool still = c.radii[static_cast<size_t>(ch)] == 0;
        ExpectChannel(got, want, ch, still ? 0 : 3, "channel");
        if (still) {
            ExpectChannel(got, input, ch, 0, "radius 0 untouched");
        } else {
            EXPECT_GT(ChannelDifference(want, input, ch), 10) << ch;  // the reference does blur it
        }
    }
    EXPECT_EQ(rec.size(), c.draws);
    EXPECT_EQ(passes % 2 == 1, rec.size() > passes);
    // each pass draws the variant that reads the taps of its iteration's spacings, once each
    ASSERT_EQ(c.groups.size(), static_cast<size_t>(loops));
    const size_t perIteration = c.mode == 2 ? 2 : 1;
    for (size_t p = 0; p < passes && p < rec.size(); ++p) {
        const int n = c.groups[p / perIteration];
        std::set<std::string> want;
        if (n > 0) want.insert("ORVIK_CHANNEL_GROUPS_" + std::to_string(n));
        EXPECT_EQ(rec[p].keywords, want) << "pass " << p;
        EXPECT_EQ(rec[p].pass, c.mode == 2 ? static_cast<int>(p % 2) : c.mode) << "pass " << p;
    }
    if (rec.size() > passes) {
        const auto last = rec[rec.size() - 1];
        EXPECT_TRUE(last.isCopy());
        EXPECT_EQ(last.target.id, out.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelBlurChain,
    ::testing::Values(
        // R 30 (5, 0.6), G 0 (5, 0), B 75 (10, 0.765), A 150 (18, 13/18): N = 6, 12 passes
        // (G's spacing is 0: no taps; R stops after 2 iterations, B after 3)
        ChainCase{2, {30, 0, 75, 150}, {2, 2, 3, 6}, {0.6 * 0.25, 0.0, 0.765 / 3.0, 13.0 / 18.0 * 0.3}, 12,
                  {3, 3, 2, 1, 1, 1}},
        // B 75 alone, horizontal: N = 3 passes, odd, closed by the copy
        ChainCase{0, {0, 0, 75, 0}, {2, 2, 3, 2}, {0.0, 0.0, 0.765 / 3.0, 0.0}, 4, {1, 1, 1}},
        // R 40 (5, 0.8), G 100 (10, 1), vertical: N = 3, odd
        ChainCase{1, {40, 100, 0, 0}, {2, 3, 2, 2}, {0.8 * 0.25, 1.0 / 3.0, 0.0, 0.0}, 4, {2, 2, 1}},
        // all four at 75 (10, 0.765): one spacing, read once for the four channels; 6 passes
        ChainCase{2, {75, 75, 75, 75}, {3, 3, 3, 3}, {0.765 / 3.0, 0.765 / 3.0, 0.765 / 3.0, 0.765 / 3.0}, 6,
                  {1, 1, 1}},
        // R and A at 150 share a spacing, G 50 and B 75 their own, horizontal: N = 6, even
        ChainCase{0, {150, 50, 75, 150}, {6, 2, 3, 6}, {13.0 / 18.0 * 0.3, 0.25, 0.765 / 3.0, 13.0 / 18.0 * 0.3}, 6,
                  {3, 3, 2, 1, 1, 1}}));

}  // namespace
}  // namespace channelblur_test
