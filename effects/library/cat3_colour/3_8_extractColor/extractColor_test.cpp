// Channel extraction 3_8_0 and 3_8_1: schemas with the mode lists, the pass chosen by "_Mode" and
// the channel each mode picks (3_8_1 premultiplied by alpha), SetupParams as a parent calls it, the
// shader's own mode when nothing sets it, and a mode without a pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_0_extractColor.h"
#include "effects/library/cat3_colour/3_8_extractColor/ETEffect_3_8_1_extractColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace extract_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

const std::vector<std::pair<std::string, std::string>> kModes = {
    {"输入RGBA_to_R", "0"},
    {"输入RGBA_to_G", "1"},
    {"输入RGBA_to_B", "2"},
    {"输入RGBA_to_A", "3"},
    {"输入RGBA_to_Luminance单通道", "4"},
    {"输入R_to_RGB_A使用1代替", "5"},
    {"输入R_to_RGBA_RGB使用1代替_A使用R代替", "6"},
};
const std::vector<std::pair<std::string, std::string>> kModes0(kModes.begin(), kModes.end() - 1);

class ExtractColorSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ExtractColorSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ExtractColor, ExtractColorSchema,
    ::testing::Values(KeySpec{"3_8_0", &ET::ETEffect_3_8_0_extractColor::GetEffectDescription, "<3_8_0>[提取颜色]", 20230411,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, kModes0}}},
                      KeySpec{"3_8_1", &ET::ETEffect_3_8_1_extractColor::GetEffectDescription,
                              "<3_8_1>[提取颜色, 返回的通道谍颜色都会预乘以alpha]", 20230411,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, kModes}}}),
    KeySpecName);

// The enumerations' numbers are the list values.
static_assert(static_cast<int>(ET::ETEffect_3_8_0_extractColor::Mode::输入R_to_RGB_A使用1代替) == 5);
static_assert(static_cast<int>(ET::ETEffect_3_8_1_extractColor::Mode::输入R_to_RGBA_RGB使用1代替_A使用R代替) == 6);

// What each mode makes of the straight pixel p. A single channel v fills all four channels.
Rgba ExtractReference(const Rgba& p, int mode, bool premultiplied) {
    const double a = p[3];
    auto single = [](double v) { return Rgba{v, v, v, v}; };
    switch (mode) {
        case 0:
        case 1:
        case 2: return single(p[static_cast<size_t>(mode)] * (premultiplied ? a : 1.0));
        case 3: return single(a);
        case 4: return single(Luma601(p[0], p[1], p[2]) * (premultiplied ? a : 1.0));
        case 5: return {p[0], p[0], p[0], 1.0};
        case 6: return single(p[0]);  // white at alpha r, premultiplied
    }
    ADD_FAILURE() << "no mode " << mode;
    return {};
}

struct ExtractCase {
    const char* key;
    int mode;
    bool premultiplied;
};

TEST(ExtractColor, EachModeDrawsItsPassAndPicksItsChannel) {
    const std::vector<ExtractCase> cases = {
        {"3_8_0", 0, false}, {"3_8_0", 1, false}, {"3_8_0", 2, false}, {"3_8_0", 3, false}, {"3_8_0", 4, false},
        {"3_8_0", 5, false}, {"3_8_1", 0, true},  {"3_8_1", 1, true},  {"3_8_1", 2, true},  {"3_8_1", 3, true},
        {"3_8_1", 4, true},  {"3_8_1", 5, true},  {"3_8_1", 6, true},
    };
    const Image in = GradientFixture();  // every channel varies, alpha too
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        orvik::gpu::DrawRecorder rec;
        const Image got = RenderRoot(*e, in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, e->ShaderName());
        EXPECT_EQ(rec[0].pass, c.mode);
        EXPECT_LE(MaxDifference(got, MapPixels(in, [&](const Rgba& p) { return ExtractReference(p, c.mode, c.premultiplied); })), 1);
    }
}

// A parent binds the input and the mode through SetupParams and draws the child; the pass index it
// hands down does not choose the pass.
TEST(ExtractColor, SetupParamsBindsTheInputAndTheModeForTheDraw) {
    const Image in = GradientFixture();
    auto out = MakeTarget(in.w, in.h);
    {
        auto e = MakeLoadedAs<ET::ETEffect_3_8_0_extractColor>("3_8_0");
        e->SetupParams(MakeTexture(in), ET::ETEffect_3_8_0_extractColor::Mode::输入RGBA_to_B);
        EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_Mode), 2);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 2);
        EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [](const Rgba& p) { return ExtractReference(p, 2, false); })), 1);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_3_8_1_extractColor>("3_8_1");
        e->SetupParams(MakeTexture(in), ET::ETEffect_3_8_1_extractColor::Mode::输入R_to_RGBA_RGB使用1代替_A使用R代替);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 3), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 6);
        EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [](const Rgba& p) { return ExtractReference(p, 6, true); })), 1);
    }
}

// A child whose parent never set "_Mode" draws the shader's own mode, 0 (the red channel).
TEST(ExtractColor, ChildWithoutModeDrawsTheShadersDefaultPass) {
    const Image in = GradientFixture();
    for (const char* key : {"3_8_0", "3_8_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(in), "");
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        e->DoBlit(0, 0, out, 4);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        const bool premultiplied = std::string(key) == "3_8_1";
        EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return ExtractReference(p, 0, premultiplied); })), 1);
    }
}

// A mode without a pass is an error naming the effect; nothing is drawn (not every pass, not another).
TEST(ExtractColor, ModeWithoutAPassFailsAndDrawsNothing) {
    const std::vector<std::pair<const char*, int>> cases = {{"3_8_0", 6}, {"3_8_0", -1}, {"3_8_1", 7}, {"3_8_1", -1}};
    for (const auto& [key, mode] : cases) {
        SCOPED_TRACE(std::string(key) + " mode " + std::to_string(mode));
        auto e = MakeLoaded(key);
        SetInt(*e, "_Mode", mode);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        orvik::gpu::DrawRecorder rec;
        try {
            e->Render(nullptr, MakeTarget(16, 16)).GetResult();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& err) {
            EXPECT_NE(std::string(err.what()).find(key), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find("_Mode " + std::to_string(mode)), std::string::npos) << err.what();
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace
}  // namespace extract_color_test
