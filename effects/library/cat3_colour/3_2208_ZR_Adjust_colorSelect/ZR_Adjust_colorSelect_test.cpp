// Selective colour 3_2208_0 and its separate-parameter wrapper 3_2208_1: schemas, the range
// weights and ink changes against a CPU reference and hand-worked colours, and what the wrapper
// routes to its child.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"
#include "effects/library/cat3_colour/3_2208_ZR_Adjust_colorSelect/ETEffect_3_2208_0_ZR_Adjust_colorSelect.h"
#include "effects/library/cat3_colour/3_2208_ZR_Adjust_colorSelect/ETEffect_3_2208_1_ZR_Adjust_colorSelect.h"

namespace zr_adjust_color_select_test {
namespace {

using namespace zradjusttest;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Vector4;

// Ranges in schema order.
enum Range { kCyan, kRed, kGreen, kBlue, kYellow, kMagenta, kBlack, kGray, kWhite };
const char* const kRangeNames[] = {"Cyan", "Red", "Green", "Blue", "Yellow", "Magenta", "Black", "Gray", "White"};
using Vectors = std::array<Vector4, 9>;

KeySpec SelectiveSpec() {
    return {"3_2208_0", &ET::ETEffect_3_2208_0_ZR_Adjust_colorSelect::GetEffectDescription, "<3_2208_0>[可选颜色]", 20220727,
            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
             {"_ColorCyan", ETParamType::Vector4, "(0, 0, 0, 0)", "青色"},
             {"_ColorRed", ETParamType::Vector4, "(0, 0, 0, 0)", "红色"},
             {"_ColorGreen", ETParamType::Vector4, "(0, 0, 0, 0)", "绿色"},
             {"_ColorBlue", ETParamType::Vector4, "(0, 0, 0, 0)", "蓝色"},
             {"_ColorYellow", ETParamType::Vector4, "(0, 0, 0, 0)", "黄色"},
             {"_ColorMagenta", ETParamType::Vector4, "(0, 0, 0, 0)", "洋红色"},
             {"_ColorBlack", ETParamType::Vector4, "(0, 0, 0, 0)", "黑色"},
             {"_ColorGray", ETParamType::Vector4, "(0, 0, 0, 0)", "灰色"},
             {"_ColorWhite", ETParamType::Vector4, "(0, 0, 0, 0)", "白色"},
             {"_Relative", ETParamType::Double, "0", "绝对-相对", Style::Slider, 0, 1}}};
}

KeySpec SeparateSpec() {
    static std::vector<std::string> keys;
    if (keys.empty())
        for (const char* r : kRangeNames)
            for (int c = 1; c <= 4; ++c) keys.push_back(std::string("_Color") + r + std::to_string(c));
    const char* const labels[] = {"青色", "洋红色", "黄色", "黑色"};
    KeySpec s{"3_2208_1", &ET::ETEffect_3_2208_1_ZR_Adjust_colorSelect::GetEffectDescription,
              "<3_2208_1>[可选颜色][参数分离]", 20220824, {{"_InputTex", ETParamType::RetainInput, "null", "输入"}}};
    for (size_t i = 0; i < keys.size(); ++i) s.params.push_back({keys[i].c_str(), ETParamType::Double, "0", labels[i % 4]});
    s.params.push_back({"_Relative", ETParamType::Double, "0", "绝对-相对", Style::Slider, 0, 1});
    return s;
}

class ZRAdjustSelectiveSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ZRAdjustSelectiveSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(ZRAdjustSelective, ZRAdjustSelectiveSchema, ::testing::Values(SelectiveSpec(), SeparateSpec()),
                         KeySpecName);

// ---- the adjustment ------------------------------------------------------------------------------

// The documented formula: range weights from the largest, middle and smallest channel; the inks
// 1 - c change by the weighted colour plus black amounts, absolutely or in proportion to the ink.
Rgb SelectiveReference(const Rgb& c, const Vectors& v, double relative) {
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]}), md = c[0] + c[1] + c[2] - mx - mn;
    std::array<double, 9> w{};
    w[kRed] = c[0] == mx ? mx - md : 0;
    w[kGreen] = c[1] == mx ? mx - md : 0;
    w[kBlue] = c[2] == mx ? mx - md : 0;
    w[kCyan] = c[0] == mn ? md - mn : 0;
    w[kMagenta] = c[1] == mn ? md - mn : 0;
    w[kYellow] = c[2] == mn ? md - mn : 0;
    w[kWhite] = std::max(0.0, 2 * mn - 1);
    w[kBlack] = std::max(0.0, 1 - 2 * mx);
    w[kGray] = 1 - std::abs(mx - 0.5) - std::abs(mn - 0.5);
    Rgb out{};
    for (size_t k = 0; k < 3; ++k) {
        double change = 0;
        for (size_t r = 0; r < 9; ++r) change += w[r] * (v[r][static_cast<int>(k)] + v[r].w);
        const double ink = 1 - c[k];
        out[k] = 1 - std::clamp(ink + change * ((1 - relative) + relative * ink), 0.0, 1.0);
    }
    return out;
}

void SetSelective(ET::ETEffect& e, const Vectors& v, double relative) {
    for (size_t r = 0; r < 9; ++r) SetVector(e, std::string("_Color") + kRangeNames[r], v[r]);
    SetDouble(e, "_Relative", relative);
}

Image SelectiveReferenceImage(const Image& in, const Vectors& v, double relative) {
    return MapPixels(in, [&](const Rgba& p) {
        const Rgb c = SelectiveReference({p[0], p[1], p[2]}, v, relative);
        return Rgba{c[0], c[1], c[2], p[3]};
    });
}

TEST(ZRAdjustSelective, ZeroVectorsLeaveTheInput) {
    for (const double relative : {0.0, 1.0}) {
        auto e = MakeLoaded("3_2208_0");
        SetSelective(*e, Vectors{}, relative);
        for (const Image& in : LookupFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

TEST(ZRAdjustSelective, RangesAndModesMatchTheReference) {
    Vectors all{};
    all[kCyan] = Vector4(0.5f, -0.25f, 0, 0.1f);
    all[kRed] = Vector4(-0.6f, 0.3f, 0.2f, 0);
    all[kGreen] = Vector4(0.2f, 0.4f, -0.3f, -0.2f);
    all[kBlue] = Vector4(0, -0.5f, 0.6f, 0);
    all[kYellow] = Vector4(0.3f, 0, -0.8f, 0.2f);
    all[kMagenta] = Vector4(-0.2f, 0.7f, 0, 0);
    all[kBlack] = Vector4(0, 0, 0, 0.5f);
    all[kGray] = Vector4(0.1f, -0.1f, 0.2f, -0.3f);
    all[kWhite] = Vector4(0, 0.3f, 0.4f, 0.1f);
    for (const double relative : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(relative);
        auto e = MakeLoaded("3_2208_0");
        SetSelective(*e, all, relative);
        for (const Image& in : LookupFixtures())
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), SelectiveReferenceImage(in, all, relative)), 1);
    }
}

struct SelectiveHandCase {
    const char* what;
    std::array<int, 4> in;
    Range range;
    Vector4 amounts;
    double relative;
    std::array<double, 3> out;  // bytes
};

TEST(ZRAdjustSelective, HandWorkedColours) {
    const SelectiveHandCase cases[] = {
        // pure red is all red (weight 1): full cyan fills its empty cyan ink, absolutely...
        {"red + cyan", {255, 0, 0, 255}, kRed, Vector4(1, 0, 0, 0), 0, {0, 0, 0}},
        // ...but relatively there is no cyan ink to add to
        {"red + cyan relative", {255, 0, 0, 180}, kRed, Vector4(1, 0, 0, 0), 1, {255, 0, 0}},
        // red does not move green
        {"green untouched by red", {0, 255, 0, 255}, kRed, Vector4(1, 1, 1, 1), 0, {0, 255, 0}},
        // mid grey (0.5) is all grey: cyan 0.2 makes red's ink 0.7 absolutely, 0.6 relatively,
        // 0.65 at half relative (the ink change scaled by 1 - 0.5 + 0.5 * 0.5)
        {"grey + cyan", {128, 128, 128, 255}, kGray, Vector4(0.2f, 0, 0, 0), 0, {128 - 51, 128, 128}},
        {"grey + cyan relative", {128, 128, 128, 255}, kGray, Vector4(0.2f, 0, 0, 0), 1, {128 - 0.2 * 127, 128, 128}},
        {"grey + cyan half", {128, 128, 128, 255}, kGray, Vector4(0.2f, 0, 0, 0), 0.5, {128 - 0.2 * (0.5 + 0.5 * 127 / 255.0) * 255, 128, 128}},
        // black adds to all three inks
        {"grey + black", {128, 128, 128, 255}, kGray, Vector4(0, 0, 0, 0.1f), 0, {102.5, 102.5, 102.5}},
        // orange (1, 0.5, 0) is half red, half yellow: yellow -1 takes 0.5 off its yellow ink
        {"orange - yellow", {255, 128, 0, 255}, kYellow, Vector4(0, 0, -1, 0), 0, {255, 128, 127.5}},
        // white is all white: magenta 0.4 gives green ink 0.4
        {"white + magenta", {255, 255, 255, 255}, kWhite, Vector4(0, 0.4f, 0, 0), 0, {255, 153, 255}},
        // black is all black: negative black takes 0.25 off every ink
        {"black - black", {0, 0, 0, 255}, kBlack, Vector4(0, 0, 0, -0.25f), 0, {63.75, 63.75, 63.75}},
        // white is no grey, black no white
        {"white untouched by grey", {255, 255, 255, 255}, kGray, Vector4(1, 1, 1, 1), 0, {255, 255, 255}},
        {"black untouched by white", {0, 0, 0, 255}, kWhite, Vector4(-1, -1, -1, -1), 0, {0, 0, 0}},
    };
    for (const SelectiveHandCase& hc : cases) {
        SCOPED_TRACE(hc.what);
        Vectors v{};
        v[hc.range] = hc.amounts;
        auto e = MakeLoaded("3_2208_0");
        SetSelective(*e, v, hc.relative);
        const Image out = RenderRoot(*e, Flat(8, 8, hc.in));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(out.at(2, 5, c), hc.out[static_cast<size_t>(c)], 1.0) << c;
        EXPECT_EQ(out.at(2, 5, 3), hc.in[3]);
    }
}

// ---- the wrapper ---------------------------------------------------------------------------------

const char* const kSelectiveShader = "ETEffect_3_2208_0_ZR_Adjust_colorSelect";

Vectors VectorsDrawn(const orvik::gpu::RecordedDraw& d) {
    Vectors v{};
    for (size_t r = 0; r < 9; ++r) v[r] = d.Vector(std::string("_Color") + kRangeNames[r]);
    return v;
}

void ExpectVectors(const Vectors& got, const Vectors& want) {
    for (size_t r = 0; r < 9; ++r) {
        SCOPED_TRACE(kRangeNames[r]);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[r][k], want[r][k]) << k;
    }
}

// "_ColorCyan3" 0.5 makes the child receive "_ColorCyan" (0, 0, 0.5, 0) at the next draw and
// nothing else; the other keys fill x to w of their range; values stay until replaced.
TEST(ZRAdjustSelectiveSeparate, EachKeyFillsOneComponentOfItsRange) {
    struct Step {
        const char* key;
        double value;
        Range range;
        int component;
    };
    const Step steps[] = {{"_ColorCyan3", 0.5, kCyan, 2},    {"_ColorGray2", -0.25, kGray, 1},
                          {"_ColorWhite4", 1.0, kWhite, 3},  {"_ColorRed1", 0.75, kRed, 0},
                          {"_ColorCyan3", -0.5, kCyan, 2},   {"_ColorMagenta4", 0.125, kMagenta, 3}};
    auto e = MakeLoaded("3_2208_1");
    Vectors want{};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        SetDouble(*e, s.key, s.value);
        want[s.range][s.component] = float(s.value);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {200, 40, 90, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kSelectiveShader);
        ExpectVectors(VectorsDrawn(rec[0]), want);
    }
}

// At the defaults the child sees zero vectors and draws the input unchanged.
TEST(ZRAdjustSelectiveSeparate, DefaultsSendZeroVectorsAndKeepTheInput) {
    auto e = MakeLoaded("3_2208_1");
    for (const Image& in : LookupFixtures()) {
        orvik::gpu::DrawRecorder rec;
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
        ASSERT_EQ(rec.size(), 1u);
        ExpectVectors(VectorsDrawn(rec[0]), Vectors{});
        EXPECT_FLOAT_EQ(rec[0].Float("_Relative"), 0.0f);
    }
}

// Rendered as a host renders it, the 36 values and _Relative give the selective colour.
TEST(ZRAdjustSelectiveSeparate, RendersTheAdjustmentOfItsValues) {
    Vectors v{};
    auto e = MakeLoaded("3_2208_1");
    for (size_t r = 0; r < 9; ++r)
        for (int k = 0; k < 4; ++k) {
            const double value = std::sin(double(r * 4 + size_t(k)) * 1.7) * 0.6;
            v[r][k] = float(value);
            SetDouble(*e, std::string("_Color") + kRangeNames[r] + std::to_string(k + 1), value);
        }
    SetDouble(*e, "_Relative", 0.75);
    for (const Image& in : LookupFixtures())
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), SelectiveReferenceImage(in, v, 0.75)), 1);
}

// Doubles it does not gather go unchanged to the child's material, not to its own.
TEST(ZRAdjustSelectiveSeparate, OtherDoublesReachTheChild) {
    auto e = MakeLoadedAs<ET::ETEffect_3_2208_1_ZR_Adjust_colorSelect>("3_2208_1");
    auto child = e->GetHSLEffect();
    for (const auto& [key, value] : {std::pair<const char*, double>{"_Intensity", 0.7}, {"_Relative", 0.25}}) {
        SCOPED_TRACE(key);
        const int id = orvik::gpu::Shader::PropertyToID(key);
        e->SetupDoubleValue(key, id, value);
        EXPECT_FLOAT_EQ(child->GetMatFloat(id), float(value));
        EXPECT_EQ(e->GetMatFloat(id), 0.0f);
    }
    // A gathered key reaches neither material directly.
    e->SetupDoubleValue("_ColorCyan3", ETShaderFactory::P_ColorCyan3, 0.5);
    EXPECT_EQ(child->GetMatFloat(ETShaderFactory::P_ColorCyan3), 0.0f);
    EXPECT_FLOAT_EQ(float(e->_Cyan.z), 0.5f);
    orvik::gpu::DrawRecorder rec;
    e->SetupUrlInputValue("_InputTex", ETShaderFactory::P_InputTex, MakeTexture(Flat(8, 8, {128, 128, 128, 255})), "");
    e->DoBlit(0, 0, MakeTarget(8, 8), 0);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 0.7f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Relative"), 0.25f);
}

TEST(ZRAdjustSelectiveSeparate, HandsThePassIndexAndTexturesToTheChild) {
    auto e = MakeLoadedAs<ET::ETEffect_3_2208_1_ZR_Adjust_colorSelect>("3_2208_1");
    auto child = e->GetHSLEffect();
    EXPECT_EQ(child, e->GetHSLEffect());
    EXPECT_EQ(child->EffectName(), "3_2208_0");
    ExpectWrapperHandsPassAndTexturesToTheChild(*e, *child, kSelectiveShader);
}

}  // namespace
}  // namespace zr_adjust_color_select_test
