// The pixel sort family 1_19_0 (processor), 1_19_1 and 1_19_2 (GPU): schemas, the colour keys, the
// run windows, the exchange sort with its log line, the processor render against an independent
// CPU model (runs found with the trigger on each band's probe row, every row of the band sorted
// stably over the windows, pixels without a key as fixed barriers), and the GPU versions' pass
// sequence, views and sorted pixels against the same model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/effects/COMDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/ETEffect_1_19_0_mxPixelSort.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/ETEffect_1_19_1_mxPixelSort.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/ETEffect_1_19_2_mxPixelSort.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortColorExtension.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_pixel_sort_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using ET::PixelSortColorExtension;
using F = ET::ETShaderFactory;
using orvik::Color;

constexpr double kPi = 3.141592653589793;

// ---- schemas ----------------------------------------------------------------------------------

using Items = std::vector<std::pair<std::string, std::string>>;
const Items kTriggerItems = {{"Red Channel", "0"}, {"Green Channel", "1"}, {"Blue Channel", "2"},
                             {"Alpha Channel", "3"}, {"Minimum", "4"},       {"Maximum", "5"},
                             {"Luminosity", "6"},  {"Saturation", "7"},    {"Hue", "8"}};
const Items kGpuSortItems = {{"Red Channel", "0"}, {"Green Channel", "1"}, {"Blue Channel", "2"},
                             {"Alpha Channel", "3"}, {"Minimum", "4"},       {"Maximum", "5"},
                             {"Luminosity", "7"},  {"Saturation", "8"},    {"Hue", "9"}};

std::vector<ParamSpec> SchemaOf(bool gpu, const char* offsetDefault) {
    std::vector<ParamSpec> p = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Affect", ETParamType::Int, "0", "Affect", Style::List, 0, 0, {{"Shadows", "0"}, {"Highlights", "1"}}},
        {"_Trigger", ETParamType::Int, "0", "Trigger", Style::List, 0, 0, kTriggerItems},
        {"_Sort", ETParamType::Int, "0", "Sort by", Style::List, 0, 0, gpu ? kGpuSortItems : kTriggerItems},
        {"_Angle", ETParamType::Int, "90", "Angle", Style::Slider, gpu ? 0.0 : -720.0, gpu ? 360.0 : 720.0},
        {"_Threshold", ETParamType::Double, "0.5", "Threshold", Style::Slider, 0, 1},
        {"_Invert", ETParamType::Int, "0", "Invert Sorting", Style::Slider, 0, 1},
        {"_Size", ETParamType::Int, "1", "Block Size", Style::Slider, 1, 50},
        {"_Length", ETParamType::Double, "1", "Length", Style::Slider, -1, 1},
        {"_Offset", ETParamType::Double, offsetDefault, "Offset", Style::Slider, 0, 1}};
    if (gpu)
        p.push_back({"_Output", ETParamType::Int, "0", "Output", Style::List, 0, 0,
                     {{"Sorted Pixels", "1"}, {"Matte", "3"}, {"Map", "4"}}});
    return p;
}

class PixelSortSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PixelSortSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    PixelSort, PixelSortSchema,
    ::testing::Values(KeySpec{"1_19_0", &ET::ETEffect_1_19_0_mxPixelSort::GetEffectDescription,
                              "<1_19_0>[MX插件PixelSort2][像素拉伸]", 20220630, SchemaOf(false, "0")},
                      KeySpec{"1_19_1", &ET::ETEffect_1_19_1_mxPixelSort::GetEffectDescription,
                              "<1_19_1>[MX插件PixelSort2][像素拉伸]", 20220719, SchemaOf(true, "0")},
                      KeySpec{"1_19_2", &ET::ETEffect_1_19_2_mxPixelSort::GetEffectDescription,
                              "<1_19_2>[MX插件PixelSort2][像素拉伸][修改“偏移”参数逻辑]", 20220719,
                              SchemaOf(true, "1")}),
    KeySpecName);

// ---- colour keys --------------------------------------------------------------------------------

TEST(PixelSortColorKeys, TableOfTriggerValuesAndSortKeys) {
    // (0.8, 0.4, 0.2, 0.6): max 0.8, min 0.2, L = 0.5, S = 0.6 / (1 - 0) = 0.6,
    // H = atan2(sqrt(3) x 0.2, 1.6 - 0.6) = atan(0.34641016) = 0.33347317.
    const Color c(0.8f, 0.4f, 0.2f, 0.6f);
    const float want[] = {0.8f, 0.4f, 0.2f, 0.6f, 0.2f, 0.8f, 0.5f, 0.6f, 0.33347317f};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(PixelSortColorExtension::ColorComponentAccordingTrigger(c, static_cast<ET::EmPixelSortTriggerType>(i)),
                    want[i], 1e-6);
        EXPECT_NEAR(PixelSortColorExtension::ColorComponentAccordingSortMethod(c, static_cast<ET::EmPixelSortMethodType>(i)),
                    want[i], 1e-6);
    }
    for (int i : {-1, 9, 42}) {
        EXPECT_EQ(PixelSortColorExtension::ColorComponentAccordingTrigger(c, static_cast<ET::EmPixelSortTriggerType>(i)), -1.0f);
        EXPECT_EQ(PixelSortColorExtension::ColorComponentAccordingSortMethod(c, static_cast<ET::EmPixelSortMethodType>(i)),
                  -1.0f);
    }
    // Alpha is no part of the minimum.
    EXPECT_EQ(PixelSortColorExtension::MinComponent(Color(0.5f, 0.7f, 0.6f, 0.1f)), 0.5f);
}

TEST(PixelSortColorKeys, HueIsAnAngleInRadiansAndBlackAndWhiteHaveNoSaturation) {
    struct Case {
        Color c;
        float hue, saturation, lightness;
    };
    // Pure green: atan2(sqrt 3, -1) = 2 pi / 3; pure blue: atan2(-sqrt 3, -1) = -2 pi / 3; red 0.
    const Case cases[] = {{Color(0, 1, 0, 1), static_cast<float>(2 * kPi / 3), 1.0f, 0.5f},
                          {Color(0, 0, 1, 1), static_cast<float>(-2 * kPi / 3), 1.0f, 0.5f},
                          {Color(1, 0, 0, 1), 0.0f, 1.0f, 0.5f},
                          {Color(0.25f, 0.25f, 0.75f, 1), static_cast<float>(-2 * kPi / 3), 0.5f, 0.5f}};
    for (const Case& k : cases) {
        const ET::PixelSortHsl hsl = PixelSortColorExtension::ConvertToHslColor(k.c);
        EXPECT_NEAR(hsl.hue, k.hue, 1e-6);
        EXPECT_NEAR(hsl.saturation, k.saturation, 1e-6);
        EXPECT_NEAR(hsl.lightness, k.lightness, 1e-6);
    }
    for (const Color& c : {Color(0, 0, 0, 1), Color(1, 1, 1, 1)}) {
        const float s = PixelSortColorExtension::ConvertToHslColor(c).saturation;
        EXPECT_TRUE(std::isnan(s));
        EXPECT_TRUE(std::isnan(PixelSortColorExtension::ColorComponentAccordingTrigger(c, ET::EmPixelSortTriggerType::Saturation)));
    }
}

// ---- windows ------------------------------------------------------------------------------------

std::vector<int> Range(int first, int end) {
    std::vector<int> v;
    for (int i = first; i < end; ++i) v.push_back(i);
    return v;
}

TEST(PixelSortWindows, WindowOfARunFollowsLengthAndOffset) {
    struct Case {
        double length, offset;
        std::vector<int> want;  // of the run 100 .. 109
    };
    const Case cases[] = {
        {1, 0, Range(100, 110)},      // the whole run
        {-1, 0, Range(100, 110)},     // the whole run from the end
        {0.5, 0.2, Range(102, 107)},  // a = 2, b = 5: 2 .. 6
        {-0.5, 0.2, Range(107, 110)}, // n - b + a = 7 .. 9
        {0.25, 0.9, {109}},           // a = 9, b = 2: 9 .. min(11, 10) - 1
        {0, 0.3, {}},                 // length 0: empty
        {1, 1, {}},                   // a = 10: empty
        {-0.35, 0, Range(107, 110)},  // b = floor(3.5) = 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.offset));
        EXPECT_EQ(ET::ETEffect_1_19_0_mxPixelSort::LocateFilteredSortColorIndexes(Range(100, 110), c.length, c.offset),
                  c.want);
    }
}

TEST(PixelSortWindows, RunsOfPassingNeighboursInOrder) {
    // Red values of one row (9 pixels, starting at index 3 of the array): Highlights >= 0.5 gives
    // runs {3, 4, 5}, {7} (too short), {9, 10, 11}; Shadows <= 0.5 gives {5, 6} and {8} (too short).
    const float reds[] = {0.9f, 0.6f, 0.5f, 0.2f, 0.7f, 0.1f, 0.8f, 0.9f, 1.0f};
    std::vector<Color> row(3, Color(0, 0, 0, 1));
    for (float r : reds) row.emplace_back(r, 0.0f, 0.0f, 1.0f);
    row.emplace_back(0.9f, 0, 0, 1);  // outside the probed range
    using ET::ETEffect_1_19_0_mxPixelSort;
    const auto hi = ETEffect_1_19_0_mxPixelSort::LocateOriginalSortColorIndexes(
        row, 3, 9, ET::EmPixelSortAffectType::Highlight, ET::EmPixelSortTriggerType::RedChannel, 0.5, 1, 0);
    EXPECT_EQ(hi, (std::vector<std::vector<int>>{{3, 4, 5}, {9, 10, 11}}));
    const auto lo = ETEffect_1_19_0_mxPixelSort::LocateOriginalSortColorIndexes(
        row, 3, 9, ET::EmPixelSortAffectType::Shadows, ET::EmPixelSortTriggerType::RedChannel, 0.5, 1, 0);
    EXPECT_EQ(lo, (std::vector<std::vector<int>>{{5, 6}}));
    const auto window = ETEffect_1_19_0_mxPixelSort::LocateOriginalSortColorIndexes(
        row, 3, 9, ET::EmPixelSortAffectType::Highlight, ET::EmPixelSortTriggerType::RedChannel, 0.5, -0.4, 0);
    EXPECT_EQ(window, (std::vector<std::vector<int>>{{5}, {11}}));  // b = floor(1.2) = 1
    // An affect outside the list lets no pixel pass.
    EXPECT_TRUE(ETEffect_1_19_0_mxPixelSort::LocateOriginalSortColorIndexes(
                    row, 3, 9, static_cast<ET::EmPixelSortAffectType>(2), ET::EmPixelSortTriggerType::RedChannel, 0.5, 1, 0)
                    .empty());
}

// ---- the exchange sort ------------------------------------------------------------------------------

class CaptureLog : public COMDebug::IDebug {
public:
    void Log(COMDebug::LogType type, const COMDebug::MessageProducer& message, const void*) override {
        lines.push_back({type, message()});
    }
    std::vector<std::pair<COMDebug::LogType, std::string>> lines;
};

struct ScopedSink {
    std::shared_ptr<CaptureLog> sink = std::make_shared<CaptureLog>();
    ScopedSink() { COMDebug::instance = sink; }
    ~ScopedSink() { COMDebug::instance.reset(); }
};

std::vector<Color> Greens(const std::vector<float>& g) {
    std::vector<Color> v;
    for (size_t i = 0; i < g.size(); ++i) v.emplace_back(static_cast<float>(i) / 10.0f, g[i], 0.0f, 1.0f);
    return v;
}

TEST(PixelSortExchange, DescendingAscendingStableAndLoggedWhenItEndsEarly) {
    struct Case {
        std::vector<float> greens;
        int start, len;
        bool reverse;
        std::vector<int> order;  // the original positions, in the result's order
        std::string log;         // "" when the sort runs its len - 1 passes
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        // Already descending: pass 0 exchanges nothing.
        {{0.2f, 0.2f, 0.9f, 0.5f, 0.1f, 0.7f}, 2, 3, false, {0, 1, 2, 3, 4, 5},
         "此次循环没有出现交换位置的元素, Index = 2, sectionColors.Length = 5,节约了3次循环"},
        // One exchange in pass 0, none in pass 1.
        {{0.5f, 0.9f, 0.1f}, 0, 3, false, {1, 0, 2},
         "此次循环没有出现交换位置的元素, Index = 1, sectionColors.Length = 3,节约了2次循环"},
        // Ascending input sorted descending: both passes exchange, no log.
        {{0.1f, 0.5f, 0.9f}, 0, 3, false, {2, 1, 0}, ""},
        // Ascending with reverse; equal keys keep their order (positions 1 and 3 hold 0.4).
        {{0.9f, 0.4f, 0.1f, 0.4f}, 0, 4, true, {2, 1, 3, 0},
         "此次循环没有出现交换位置的元素, Index = 2, sectionColors.Length = 4,节约了2次循环"},
        // Equal keys, descending: 1 and 2 (0.6) stay in order.
        {{0.3f, 0.6f, 0.6f, 0.8f}, 0, 4, false, {3, 1, 2, 0}, ""},
        // A key without value is a barrier: each side sorted on its own.
        {{0.1f, 0.5f, nan, 0.2f, 0.7f}, 0, 5, false, {1, 0, 2, 4, 3},
         "此次循环没有出现交换位置的元素, Index = 1, sectionColors.Length = 5,节约了4次循环"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.order));
        ScopedSink capture;
        std::vector<Color> colors = Greens(c.greens);
        ET::ETEffect_1_19_0_mxPixelSort::SortSectionColors(colors, c.start, c.len, ET::EmPixelSortMethodType::GreenChannel,
                                                          c.reverse);
        for (size_t i = 0; i < colors.size(); ++i)
            EXPECT_FLOAT_EQ(colors[i].r, static_cast<float>(c.order[i]) / 10.0f) << "position " << i;
        if (c.log.empty()) {
            EXPECT_TRUE(capture.sink->lines.empty());
        } else {
            ASSERT_EQ(capture.sink->lines.size(), 1u);
            EXPECT_EQ(capture.sink->lines[0].first, COMDebug::LogType::Log);
            EXPECT_EQ(capture.sink->lines[0].second, c.log);
        }
    }
}

// ---- an independent model of the sort ----------------------------------------------------------------

struct Settings {
    int affect = 1, trigger = 0, sort = 1;  // the processor's numbering
    double threshold = 0.5;
    int invert = 0, size = 1;
    double length = 1, offset = 0;
};

// Value number i of a pixel as floats from its bytes; false where it has none.
bool ValueOf(const Image& img, int x, int y, int i, float& v) {
    const float r = img.at(x, y, 0) / 255.0f, g = img.at(x, y, 1) / 255.0f, b = img.at(x, y, 2) / 255.0f,
                a = img.at(x, y, 3) / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (static_cast<double>(mx) + mn) / 2;
    switch (i) {
        case 0: v = r; return true;
        case 1: v = g; return true;
        case 2: v = b; return true;
        case 3: v = a; return true;
        case 4: v = mn; return true;
        case 5: v = mx; return true;
        case 6: v = static_cast<float>(l); return true;
        case 7:
            if (l == 0 || l == 1) return false;
            v = static_cast<float>((static_cast<double>(mx) - mn) / (1 - std::abs(2 * l - 1)));
            return true;
        case 8: v = static_cast<float>(std::atan2(std::sqrt(3.0) * (static_cast<double>(g) - b), 2.0 * r - g - b)); return true;
        default: v = -1; return true;
    }
}

// The window [first, end) of a run of n pixels.
std::pair<int, int> WindowOf(int n, double length, double offset) {
    const int a = static_cast<int>(std::floor(n * offset));
    const int b = static_cast<int>(std::floor(std::abs(length) * n));
    if (length > 0) return {a, std::min(a + b, n)};
    return {n - b + a, n};
}

// Expected output: per band the runs of passing pixels on the probe row (clamped to the last row),
// each row of the band stably sorted over each window (pixels without a key stay put and split it).
Image Model(const Image& in, const Settings& s, Image* matte = nullptr) {
    Image out = in;
    if (matte) *matte = Flat(in.w, in.h, {0, 0, 0, 255});
    const int size = std::max(1, s.size);
    for (int band = 0; band < in.h; band += size) {
        const int probe = std::min(band + size / 2, in.h - 1);
        std::vector<bool> pass(static_cast<size_t>(in.w));
        for (int x = 0; x < in.w; ++x) {
            float v;
            const bool has = ValueOf(in, x, probe, s.trigger, v);
            const float th = static_cast<float>(s.threshold);  // the material holds a float
            pass[x] = has && ((s.affect == 1 && v >= th) || (s.affect == 0 && v <= th));
        }
        for (int x = 0; x < in.w;) {
            if (!pass[x]) {
                ++x;
                continue;
            }
            int e = x;
            while (e < in.w && pass[e]) ++e;
            const int n = e - x;
            if (n >= 2) {
                const auto [wf, we] = WindowOf(n, s.length, s.offset);
                for (int y = band; y < std::min(band + size, in.h); ++y) {
                    if (matte && we > wf)
                        for (int k = x + wf; k < x + we; ++k)
                            for (int c = 0; c < 3; ++c) matte->at(k, y, c) = 255;
                    if (we - wf < 2) continue;
                    // Segments between keyless pixels, each stably sorted.
                    int seg = x + wf;
                    for (int k = x + wf; k <= x + we; ++k) {
                        float v;
                        const bool barrier = k == x + we || !ValueOf(in, k, y, s.sort, v);
                        if (!barrier) continue;
                        std::vector<std::pair<float, std::array<std::uint8_t, 4>>> px;
                        for (int t = seg; t < k; ++t) {
                            ValueOf(out, t, y, s.sort, v);
                            px.push_back({v, {out.at(t, y, 0), out.at(t, y, 1), out.at(t, y, 2), out.at(t, y, 3)}});
                        }
                        std::stable_sort(px.begin(), px.end(), [&](const auto& p, const auto& q) {
                            return s.invert == 1 ? p.first < q.first : p.first > q.first;
                        });
                        for (int t = seg; t < k; ++t)
                            for (int c = 0; c < 4; ++c) out.at(t, y, c) = px[static_cast<size_t>(t - seg)].second[c];
                        seg = k + 1;
                    }
                }
            }
            x = e;
        }
    }
    return out;
}

// 16 x 8: runs of 5 bright reds (150 and up) between 3 dark ones (75 and below), shifted by 2 per
// row (the usual trigger); green with many ties (the usual key); blue and alpha patterned.
Image Fixture16x8() {
    return MakeImage(16, 8, [](int x, int y) -> std::array<int, 4> {
        const int red = (x + 2 * y) % 8 < 5 ? 150 + x * 5 : 40 + y * 5;
        return {red, ((x * 5 + y) % 4) * 60, (x * 13 + y * 29) % 256, 255 - y * 10};
    });
}

// 16 x 8 with pure white and pure black pixels among colours.
Image FixtureWithBlackAndWhite() {
    return MakeImage(16, 8, [](int x, int y) -> std::array<int, 4> {
        if ((x + 2 * y) % 7 == 3) return {255, 255, 255, 255};
        if ((x * 3 + y) % 9 == 4) return {0, 0, 0, 255};
        return {40 + x * 13, 200 - y * 20 - x * 3, (x * y * 11) % 256, 255};
    });
}

// Equal images, else the first differing pixels.
::testing::AssertionResult Same(const Image& got, const Image& want) {
    if (got.w != want.w || got.h != want.h) return ::testing::AssertionFailure() << "sizes differ";
    std::string diffs;
    int count = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int c = 0; c < 4; ++c)
                if (got.at(x, y, c) != want.at(x, y, c)) {
                    if (++count <= 6)
                        diffs += " (" + std::to_string(x) + "," + std::to_string(y) + ")c" + std::to_string(c) + " " +
                                 std::to_string(got.at(x, y, c)) + "!=" + std::to_string(want.at(x, y, c));
                    break;
                }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diffs;
}

void Apply(ET::ETEffect& e, const Settings& s, bool gpu) {
    SetInt(e, "_Affect", s.affect);
    SetInt(e, "_Trigger", s.trigger);
    // The GPU versions number lightness, saturation and hue 7, 8, 9.
    SetInt(e, "_Sort", gpu && s.sort >= 6 && s.sort <= 8 ? s.sort + 1 : s.sort);
    SetDouble(e, "_Threshold", s.threshold);
    SetInt(e, "_Invert", s.invert);
    SetInt(e, "_Size", s.size);
    SetDouble(e, "_Length", s.length);
    SetDouble(e, "_Offset", s.offset);
}

struct SortCase {
    const char* name;
    Settings s;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

// Offsets and lengths are quarters, so n x offset is exact in any precision.
const SortCase kSortCases[] = {
    {"highlightsRedByGreenDescending", {1, 0, 1, 0.5, 0, 1, 1, 0}},
    {"ascendingWithInvert", {1, 0, 1, 0.5, 1, 1, 1, 0}},
    {"shadowsByBlue", {0, 0, 2, 0.5, 0, 1, 1, 0}},
    {"blockOf3", {1, 0, 1, 0.4, 0, 3, 1, 0}},
    {"blockOf6LastBandProbesItsLastRow", {1, 0, 1, 0.4, 0, 6, 1, 0}},
    {"negativeLengthFromTheEnd", {1, 0, 2, 0.3, 0, 1, -0.75, 0.25}},
    {"halfWindowWithOffset", {1, 0, 4, 0.3, 1, 2, 0.5, 0.25}},
    {"everyPixelPassesAtThresholdZero", {1, 0, 1, 0, 0, 1, 1, 0}},
    {"hueTriggerByLightness", {1, 8, 6, 0, 0, 1, 1, 0}},
    {"saturationTriggerBySaturation", {0, 7, 7, 1, 0, 1, 1, 0}},
};

class PixelSortProcessor : public ::testing::TestWithParam<SortCase> {};

TEST_P(PixelSortProcessor, EqualsTheModelOnBothFixtures) {
    const SortCase& c = GetParam();
    for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
        SCOPED_TRACE(in == Fixture16x8() ? "fixture 1" : "fixture 2");
        auto e = MakeLoaded("1_19_0");
        Apply(*e, c.s, false);
        const Image want = Model(in, c.s);
        const Image got = RenderRoot(*e, in);  // also checks that no temporary is held
        EXPECT_TRUE(Same(got, want));
        if (c.s.length != 0) { EXPECT_NE(want, in) << "the case moves some pixels"; }
    }
}

INSTANTIATE_TEST_SUITE_P(PixelSort, PixelSortProcessor, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// One hand-made row: saturation trigger under Shadows <= 1 (every pixel with a saturation passes);
// white and black have none, so they split the row into runs {0, 1}, {3, 4}, {6, 7}; by red,
// descending, each run is sorted alone, and white and black stay where they are.
TEST(PixelSortProcessorByHand, BlackAndWhiteNeverPassASaturationTrigger) {
    const std::array<int, 4> px[] = {{50, 10, 20, 255},  {200, 10, 20, 255}, {255, 255, 255, 255}, {90, 40, 10, 255},
                                     {180, 40, 10, 255}, {0, 0, 0, 255},     {30, 60, 90, 255},    {120, 60, 90, 255}};
    const Image in = MakeImage(8, 1, [&](int x, int) { return px[x]; });
    const int order[] = {1, 0, 2, 4, 3, 5, 7, 6};
    const Image want = MakeImage(8, 1, [&](int x, int) { return px[order[x]]; });
    auto e = MakeLoaded("1_19_0");
    Apply(*e, {0, 7, 0, 1.0, 0, 1, 1, 0}, false);
    EXPECT_TRUE(Same(RenderRoot(*e, in), want));
}

TEST(PixelSortProcessorByHand, LengthZeroCopiesTheInput) {
    for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
        auto e = MakeLoaded("1_19_0");
        Apply(*e, {1, 0, 1, 0.0, 0, 1, 0, 0}, false);
        EXPECT_EQ(RenderRoot(*e, in), in);
    }
}

// A Block Size below 1 sorts like a Block Size of 1 (instead of cutting the image into an endless
// number of empty bands).
TEST(PixelSortProcessorByHand, BlockSizeBelowOneCountsAsOne) {
    const Image in = Fixture16x8();
    Settings s{1, 0, 1, 0.5, 0, 1, 1, 0};
    const Image want = Model(in, s);
    for (int size : {0, -3}) {
        SCOPED_TRACE(size);
        s.size = size;
        auto e = MakeLoaded("1_19_0");
        Apply(*e, s, false);
        EXPECT_TRUE(Same(RenderRoot(*e, in), want));
    }
}

// Height 8, Block Size 6: the second band holds rows 6 and 7; its nominal probe row 6 + 3 = 9 lies
// below the image, so row 7 is probed. Row 7 alone decides the windows of rows 6 and 7.
TEST(PixelSortProcessorByHand, ShortLastBandProbesItsLastRow) {
    // Rows 0 .. 5 all fail (red 0); row 6 fails too; row 7 passes on columns 2 .. 5.
    const Image in = MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        const int red = (y == 7 && x >= 2 && x <= 5) ? 255 : 0;
        return {red, x * 30, 0, 255};
    });
    Image want = in;
    for (int y : {6, 7})
        for (int x = 2; x <= 5; ++x) want.at(x, y, 1) = static_cast<std::uint8_t>((7 - x) * 30);  // greens 150 .. 60
    auto e = MakeLoaded("1_19_0");
    Apply(*e, {1, 0, 1, 0.5, 0, 6, 1, 0}, false);
    EXPECT_TRUE(Same(RenderRoot(*e, in), want));
}

// A texture array is neither a render texture nor a CPU texture.
TEST(PixelSortProcessorByHand, AnInputThatCannotBeReadBackFails) {
    auto e = MakeLoaded("1_19_0");
    SetTexture(*e, "_InputTex", orvik::gpu::Texture2DArray::Create(4, 4, 2));
    auto out = MakeTarget(4, 4);
    std::string message = "<no exception>";
    try {
        e->Render(nullptr, out).GetResult();
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    EXPECT_NE(message.find("不支持"), std::string::npos) << message;
}

// ---- GPU versions ------------------------------------------------------------------------------------

void SetOutput(ET::ETEffect& e, int output) { SetInt(e, "_Output", output); }

TEST(PixelSortGpu, AngleIsStoredInRadiansAndTheRotationTakesThemAsDegrees) {
    struct Case {
        int angle;
        float radians;
    };
    const Case cases[] = {{90, 0.0f}, {180, static_cast<float>(kPi / 2)}, {0, static_cast<float>(-kPi / 2)},
                          {270, static_cast<float>(kPi)}};
    for (const char* key : {"1_19_1", "1_19_2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.angle));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Angle", c.angle);
            SetOutput(*e, 1);
            RenderRoot(*e, Fixture16x8());
            EXPECT_NEAR(e->GetMatFloat(F::P_Angle), c.radians, 1e-6);
            // A rotation about z by `radians` degrees.
            const double t = c.radians * kPi / 180;
            const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_Rotation);
            EXPECT_NEAR(m(0, 0), std::cos(t), 1e-6);
            EXPECT_NEAR(m(1, 0), std::sin(t), 1e-6);
            EXPECT_NEAR(m(0, 1), -std::sin(t), 1e-6);
            EXPECT_NEAR(m(2, 2), 1.0, 1e-6);
            EXPECT_NEAR(m(0, 3), 0.0, 1e-9);
        }
    }
}

TEST(PixelSortGpu, OffsetOf1_19_2IsReversed) {
    for (double offset : {0.0, 0.25, 1.0}) {
        auto e = MakeLoaded("1_19_2");
        e->SetupDoubleValue("_Offset", F::P_Offset, offset);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Offset), static_cast<float>(1 - offset));
        e->SetupDoubleValue("_Threshold", F::P_Threshold, offset);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Threshold), static_cast<float>(offset));
    }
    auto e1 = MakeLoaded("1_19_1");
    e1->SetupDoubleValue("_Offset", F::P_Offset, 0.25);
    EXPECT_FLOAT_EQ(e1->GetMatFloat(F::P_Offset), 0.25f);
}

TEST(PixelSortGpu, OutputsOutsideTheViewsCopyTheInput) {
    for (const char* key : {"1_19_1", "1_19_2"}) {
        for (int output : {0, 5, -1}) {
            for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
                SCOPED_TRACE(std::string(key) + " output " + std::to_string(output));
                auto e = MakeLoaded(key);
                SetOutput(*e, output);
                orvik::gpu::DrawRecorder rec;
                EXPECT_EQ(RenderRoot(*e, in), in);
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_TRUE(rec[0].isCopy());
            }
        }
    }
}

// 8 pixels wide: pass 0 into an R8 temporary, pass 3 into the R8 mask, then passes 1 with
// _Iterations 0 … 7 ping-ponging between two temporaries, the last into the output; the first
// sort pass reads the input, each later one what the pass before wrote.
TEST(PixelSortGpu, SortedPixelsDrawTheMaskPassesThenOneSortPassPerColumn) {
    const Image in = MakeImage(8, 6, [](int x, int y) -> std::array<int, 4> { return {200, x * 30, y * 40, 255}; });
    auto e = MakeLoaded("1_19_1");
    Apply(*e, {1, 0, 1, 0.5, 0, 1, 1, 0}, true);
    SetOutput(*e, 1);
    const auto input = MakeTexture(in);
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(8, 6);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 10u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.format, orvik::gpu::GraphicsFormat::R8_UNorm);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_EQ(rec[1].pass, 3);
    EXPECT_EQ(rec[1].target.format, orvik::gpu::GraphicsFormat::R8_UNorm);
    EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
    const auto* mask = rec[1].target.id;
    for (int i = 0; i < 8; ++i) {
        const auto& d = rec[static_cast<size_t>(2 + i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.shader, "ETEffect_1_19_1_mxPixelSort");
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Int("_Iterations"), i);
        EXPECT_EQ(d.Texture("_InputTexMask").id, mask);
        EXPECT_EQ(d.Texture("_InputTex").id, i == 0 ? input.get() : rec[static_cast<size_t>(1 + i)].target.id);
        if (i == 7) EXPECT_EQ(d.target.id, out.get());
        else EXPECT_NE(d.target.id, out.get());
        if (i >= 2 && i < 7) { EXPECT_EQ(d.target.id, rec[static_cast<size_t>(i)].target.id); }  // A, B, A, …
    }
    EXPECT_NE(rec[2].target.id, rec[3].target.id);
    // Every row is one run sorted by green, descending.
    const Image got = ReadBack(*out);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(got.at(x, y, 1), (7 - x) * 30) << x << "," << y;
}

TEST(PixelSortGpu, OnePixelWideInputTakesOneSortPassIntoTheOutput) {
    const Image in = MakeImage(1, 6, [](int, int y) -> std::array<int, 4> { return {220, y * 40, 10, 255}; });
    auto e = MakeLoaded("1_19_1");
    SetOutput(*e, 1);
    SetTexture(*e, "_InputTex", MakeTexture(in));
    auto out = MakeTarget(1, 6);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[2].pass, 1);
    EXPECT_EQ(rec[2].Int("_Iterations"), 0);
    EXPECT_EQ(rec[2].target.id, out.get());
    EXPECT_EQ(ReadBack(*out), in);  // a run of one pixel per row: nothing moves
}

TEST(PixelSortGpu, ShadowsAtThresholdZeroCopyWithoutAMaskPass) {
    for (const char* key : {"1_19_1", "1_19_2"}) {
        auto e = MakeLoaded(key);
        Apply(*e, {0, 0, 1, 0.0, 0, 1, 1, 0}, true);
        SetOutput(*e, 1);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, Fixture16x8()), Fixture16x8());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

// Sorting along +x (Angle 90) gives what the processor version gives.
TEST_P(PixelSortProcessor, GpuVersionsSortLikeTheModelAlongRows) {
    const SortCase& c = GetParam();
    for (const char* key : {"1_19_1", "1_19_2"}) {
        for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
            SCOPED_TRACE(std::string(key) + (in == Fixture16x8() ? " fixture 1" : " fixture 2"));
            auto e = MakeLoaded(key);
            Settings s = c.s;
            Apply(*e, s, true);
            if (std::string(key) == "1_19_2") SetDouble(*e, "_Offset", 1 - s.offset);
            SetOutput(*e, 1);
            EXPECT_TRUE(Same(RenderRoot(*e, in), Model(in, s)));
        }
    }
}

Image MirrorX(const Image& in) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        return {in.at(in.w - 1 - x, y, 0), in.at(in.w - 1 - x, y, 1), in.at(in.w - 1 - x, y, 2), in.at(in.w - 1 - x, y, 3)};
    });
}
Image Transpose(const Image& in) {
    return MakeImage(in.h, in.w, [&](int x, int y) -> std::array<int, 4> {
        return {in.at(y, x, 0), in.at(y, x, 1), in.at(y, x, 2), in.at(y, x, 3)};
    });
}

// Angle 270 sorts along -x (the model of the mirrored picture, mirrored back); Angle 180 along +y
// (the model of the transposed picture, transposed back; columns are 8 long, below the 16 passes).
TEST(PixelSortGpu, TheAngleTurnsTheSortLines) {
    const Settings s{1, 0, 1, 0.4, 0, 2, 0.75, 0.25};
    const Image in = Fixture16x8();
    struct Case {
        int angle;
        Image want;
    };
    const Case cases[] = {{270, MirrorX(Model(MirrorX(in), s))}, {180, Transpose(Model(Transpose(in), s))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto e = MakeLoaded("1_19_1");
        Apply(*e, s, true);
        SetInt(*e, "_Angle", c.angle);
        SetOutput(*e, 1);
        const Image got = RenderRoot(*e, in);
        EXPECT_TRUE(Same(got, c.want));
        EXPECT_NE(got, Model(in, s));
    }
}

TEST(PixelSortGpu, MatteGradientAndMapViews) {
    const Settings s{1, 0, 1, 0.5, 0, 2, 0.5, 0.25};
    for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
        Image matte;
        Model(in, s, &matte);
        // Matte: the window mask as opaque white on black, drawn by pass 3 into the output.
        {
            auto e = MakeLoaded("1_19_1");
            Apply(*e, s, true);
            SetOutput(*e, 3);
            orvik::gpu::DrawRecorder rec;
            EXPECT_TRUE(Same(RenderRoot(*e, in), matte));
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(rec[1].pass, 3);
        }
        // Map: the input where the mask is set, opaque black elsewhere.
        // Gradient: the green sort key as grey where the mask is set, the input elsewhere.
        const Image map = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
            if (matte.at(x, y, 0) == 0) return {0, 0, 0, 255};
            return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
        });
        const Image gradient = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
            if (matte.at(x, y, 0) == 0) return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
            const int g = in.at(x, y, 1);
            return {g, g, g, 255};
        });
        for (int output : {4, 2}) {
            SCOPED_TRACE(output);
            auto e = MakeLoaded("1_19_2");
            Apply(*e, s, true);
            SetDouble(*e, "_Offset", 1 - s.offset);
            SetOutput(*e, output);
            orvik::gpu::DrawRecorder rec;
            EXPECT_TRUE(Same(RenderRoot(*e, in), output == 4 ? map : gradient));
            ASSERT_EQ(rec.size(), 3u);
            EXPECT_EQ(rec[2].pass, output);
            EXPECT_EQ(rec[2].Int("_Iterations"), 0);
        }
    }
}

TEST(PixelSortGpu, OffsetQuarterOf1_19_2RendersLikeThreeQuartersOf1_19_1) {
    const Settings s{1, 0, 1, 0.3, 0, 1, 1, 0.75};
    for (const Image& in : {Fixture16x8(), FixtureWithBlackAndWhite()}) {
        auto e1 = MakeLoaded("1_19_1");
        Apply(*e1, s, true);
        SetOutput(*e1, 1);
        auto e2 = MakeLoaded("1_19_2");
        Apply(*e2, s, true);
        SetDouble(*e2, "_Offset", 0.25);
        SetOutput(*e2, 1);
        const Image a = RenderRoot(*e1, in);
        EXPECT_EQ(RenderRoot(*e2, in), a);
        EXPECT_TRUE(Same(a, Model(in, s)));
        EXPECT_NE(a, in);
    }
}

}  // namespace
}  // namespace mx_pixel_sort_test
