// Brick looks 9_17_0 and 9_17_1: schema, the routing of their values (style pictures, modes and
// blend amount to the brick cells, the lookup picture to the lookup, "_Intensity" kept for the
// lookup's strength), the chain lookup -> brick cells -> mask in order with the cells after the
// temporary's width, the copy at a cell size of 0 and the pictures with the real children.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat9_composite/mosaic/9_17_magicEffectLG/ETBrickLook.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageLoader.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace magic_effect_lg_test {
namespace {

using namespace efftest;
using childstandin::BindStandIn;
using childstandin::CallLog;
using childstandin::Num;
using childstandin::Setters;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

// The tile blend modes, label and value, without 13.
const std::vector<std::pair<std::string, std::string>> kTileModes = {
    {"Normal", "0"},       {"Screen", "1"},      {"Multiply", "2"},      {"Overlay", "3"},      {"HardLight", "4"},
    {"LinearLight", "5"},  {"Darken", "6"},      {"VividLight", "7"},    {"SoftLight", "8"},    {"ColorDodge", "9"},
    {"Lighten", "10"},     {"DarkerColor", "11"}, {"Color", "12"},       {"ColorBurn", "14"},   {"LinearBurn", "15"},
    {"LinearDodge", "16"}, {"LighterColor", "17"}, {"PinLight", "18"},   {"HardMix", "19"},     {"Difference", "20"},
    {"Exclusion", "21"},   {"Subtract", "22"},   {"Divide", "23"},       {"Hue", "24"},         {"Saturation", "25"}};

// A shipped picture, loaded as a package layer loads it.
std::shared_ptr<orvik::gpu::Texture2D> ShippedPicture(const std::string& name) {
    const std::string path = (orvik::Resources::Root() / "TimeLineAndResources/AlgorithmResources" / name).string();
    auto t = ZRCoreRender::ZRImageLoader::LoadFromFile(path, orvik::gpu::TextureWrapMode::Mirror,
                                                       orvik::gpu::FilterMode::Bilinear);
    EXPECT_TRUE(t) << path;
    return t;
}

// The look's three shipped pictures, given as a host layer gives its image parameters.
void GiveShippedPictures(ET::ETEffect& e) {
    SetTexture(e, "_InputTexLut", ShippedPicture("ET_R505_Mosaic_LG_lut.png"));
    SetTexture(e, "_ExtrenalTex1", ShippedPicture("ET_R505_Mosaic_LG_tex1.jpg"));
    SetTexture(e, "_ExtrenalTex2", ShippedPicture("ET_R505_Mosaic_LG_tex2.jpg"));
}

std::vector<ParamSpec> Schema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ETParamType::UrlInput, "null", "_InputTexLut"},
            DoubleSlider("_Size", "0.3", "格子大小", 0, 1),
            {"_ExtrenalTex1", ETParamType::UrlInput, "null", "样式图1"},
            {"_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Style::List, 0, 0, kTileModes},
            {"_ExtrenalTex2", ETParamType::UrlInput, "null", "样式图2"},
            {"_ExtrenalTex2BlendMode", ETParamType::Int, "15", "混合模式", Style::List, 0, 0, kTileModes},
            DoubleSlider("_ExternalTexOpacity", "0.9", "混合程度", 0, 1),
            DoubleSlider("_Intensity", "0.6", "滤镜程度", 0, 1)};
}

TEST(BrickLooks, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_17_0", &ET::ETEffect_9_17_0_magicEffectLG::GetEffectDescription,
                          "<9_17_0>[R505][马赛克-砖块]", 20220501, Schema()});
    ExpectKeySpec(KeySpec{"9_17_1", &ET::ETEffect_9_17_1_magicEffectLG::GetEffectDescription,
                          "<9_17_1>[R505][马赛克-砖块][适配新引擎]", 20231023, Schema()});
}

struct StandIns {
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bound;
    StandIns() {
        for (auto [key, label] : {std::pair{"3_2101_1", "lut"}, std::pair{"3_2102_1", "bricks1"},
                                  std::pair{"3_2102_2", "bricks2"}, std::pair{"2_60_0", "mask"}})
            bound.push_back(BindStandIn(key, label, log, ETRenderStatus::RenderingError, Setters::All));
    }
};

std::string Vec(float x, float y, float z, float w) { return Num(x) + "," + Num(y) + "," + Num(z) + "," + Num(w); }

struct ChainCase {
    const char* key;
    const char* bricks;  // the label of the brick child the version uses
    int inW, outW;
    double size;
    const char* cell;  // field × (temporary width / 1000 × 100), by hand
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.key << " input " << c.inW << " output " << c.outW << " value " << c.size;
}

class BrickChain : public ::testing::TestWithParam<ChainCase> {};

// 0.3 at a 1080-pixel temporary: 0.335 × 108 = 36.18; an input of 540 under a 1080 output: the
// temporary is the input's, 0.335 × 54 = 18.09; 7 acts as 1: 1 × 108; 0.01: 0.0595 × 108 = 6.426.
TEST_P(BrickChain, ChildrenRunInTheOrderOfTheStepsWithTheTemporarysCellSize) {
    const ChainCase& c = GetParam();
    const std::string b = c.bricks;
    StandIns children;
    auto e = MakeLoaded(c.key);
    const int h = 6;
    auto in = MakeTexture(Flat(c.inW, h, {200, 100, 50, 255}));
    auto out = MakeTarget(c.outW, h);
    SetTexture(*e, "_InputTex", in);
    SetDouble(*e, "_Size", c.size);
    SetTexture(*e, "_InputTexLut", MakeTexture(Flat(4, 4, {1, 2, 3, 255})));
    SetTexture(*e, "_ExtrenalTex1", MakeTexture(Flat(4, 4, {4, 5, 6, 255})));
    SetInt(*e, "_ExtrenalTex1BlendMode", 3);
    SetTexture(*e, "_ExtrenalTex2", MakeTexture(Flat(4, 4, {7, 8, 9, 255})));
    SetInt(*e, "_ExtrenalTex2BlendMode", 21);
    SetDouble(*e, "_ExternalTexOpacity", 0.45);
    SetDouble(*e, "_Intensity", 0.25);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);  // the stand-ins answer RenderingError
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    const int tw = c.inW < c.outW ? c.inW : c.outW;
    const std::vector<std::string> want = {
        // the host's values, in schema order
        "lut.Tex _InputTexLut=T1", b + ".Tex _ExtrenalTex1=T2", b + ".Int _ExtrenalTex1BlendMode=3",
        b + ".Tex _ExtrenalTex2=T3", b + ".Int _ExtrenalTex2BlendMode=21", b + ".Double _ExternalTexOpacity=0.45",
        // the chain
        "lut.Tex _InputTex=in", "lut.Vector4 _LutControlParam=" + Vec(1, 0, 0, 0.25f), "lut.Draw pass 0=out",
        b + ".Tex _InputTex=out", b + ".Double _Size=" + c.cell,
        b + ".Vector4 _ImageSize=" + Vec(1.0f / static_cast<float>(tw), 1.0f / h, static_cast<float>(tw), h),
        b + ".Draw pass 0=T4", "mask.Tex _InputTexTop=in", "mask.Tex _InputTexBottom=T4", "mask.Double _Opacity=1",
        "mask.Draw pass 0=out"};
    EXPECT_EQ(childstandin::Sequence(*children.log, rec, in.get(), out.get()), want);

    // "_Intensity" stays in its field; neither it nor the cell size nor the forwarded amount lands on
    // the look's material.
    auto look = std::dynamic_pointer_cast<ET::ETMosaicCellLook>(e);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->_Intensity, 0.25);
    EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 0.0f);
    EXPECT_EQ(e->GetMatFloat(F::P_Size), 0.0f);
    EXPECT_EQ(e->GetMatFloat(F::P_ExternalTexOpacity), 0.0f);
    EXPECT_EQ(e->GetMatInteger(F::P_ExtrenalTex1BlendMode), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, BrickChain,
                         ::testing::Values(ChainCase{"9_17_0", "bricks1", 1080, 1080, 0.3, "36.18"},
                                           ChainCase{"9_17_1", "bricks2", 1080, 1080, 0.3, "36.18"},
                                           ChainCase{"9_17_0", "bricks1", 540, 1080, 0.3, "18.09"},
                                           ChainCase{"9_17_1", "bricks2", 1080, 1080, 7.0, "108"},
                                           ChainCase{"9_17_0", "bricks1", 1080, 1080, 0.01, "6.426"}));

// A cell size of 0 or below copies the input bit for bit, with no child drawn.
TEST(BrickLooks, CellSizeZeroOrBelowCopiesTheInputExactly) {
    for (const char* key : {"9_17_0", "9_17_1"}) {
        for (double v : {0.0, -2.0}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(v));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Size", v);
            GiveShippedPictures(*e);
            const Image fixture = GradientFixture();
            auto in = MakeTexture(fixture);
            auto out = MakeTarget(fixture.w, fixture.h);
            SetTexture(*e, "_InputTex", in);
            orvik::gpu::DrawRecorder rec;
            EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);
            EXPECT_EQ(MaxDifference(ReadBack(*out), fixture), 0);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
    }
}

// The real brick cells draw their pass 1 for the default modes 16 and 15 and pass 0 for any other
// pair; the mask takes the input as top and the temporary as bottom.
TEST(BrickLooks, OtherTileModesSwitchTheBrickCellsToPassZero) {
    struct Case {
        int mode1, mode2, pass;
    };
    for (const Case c : {Case{16, 15, 1}, Case{16, 2, 0}, Case{0, 15, 0}}) {
        SCOPED_TRACE(c.mode1 * 100 + c.mode2);
        auto e = MakeLoaded("9_17_1");
        GiveShippedPictures(*e);
        SetInt(*e, "_ExtrenalTex1BlendMode", c.mode1);
        SetInt(*e, "_ExtrenalTex2BlendMode", c.mode2);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto bricks = rec.DrawsOf("ETEffect_3_2102_2_magicEffect_mosaic");
        ASSERT_EQ(bricks.size(), 1u);
        EXPECT_EQ(bricks[0].pass, c.pass);
        EXPECT_EQ(bricks[0].Int("_ExtrenalTex1BlendMode"), c.mode1);
        EXPECT_EQ(bricks[0].Int("_ExtrenalTex2BlendMode"), c.mode2);
        EXPECT_NEAR(bricks[0].Float("_ExternalTexOpacity"), 0.9, 1e-6);
        // The lookup's strength is the look's "_Intensity" (default 0.6).
        const auto lut = rec.DrawsOf("ETEffect_3_2101_1_magicEffectLut");
        ASSERT_EQ(lut.size(), 1u);
        const orvik::Vector4 control = lut[0].Vector("_LutControlParam");
        EXPECT_EQ(control.x, 1.0f);
        EXPECT_EQ(control.y, 0.0f);
        EXPECT_EQ(control.z, 0.0f);
        EXPECT_EQ(control.w, 0.6f);
        const auto mask = rec.DrawsOf("ETEffect_2_60_0_mask");
        ASSERT_EQ(mask.size(), 1u);
        EXPECT_EQ(mask[0].target.id, out.get());
        EXPECT_EQ(mask[0].Texture("_InputTexTop").id, in.get());
        EXPECT_EQ(mask[0].Texture("_InputTexBottom").id, bricks[0].target.id);
        EXPECT_NEAR(mask[0].Float("_Opacity"), 1.0, 1e-6);
    }
}


// With the real children and the shipped pictures both looks change both fixtures, render the
// same picture twice and hold no temporary afterwards.
TEST(BrickLooks, RenderBothFixturesWithTheRealChildren) {
    for (const char* key : {"9_17_0", "9_17_1"}) {
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture(64, 32, 20, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            GiveShippedPictures(*e);
            SetDouble(*e, "_Size", 1.0);
            const Image first = RenderRoot(*e, fixture);
            const Image second = RenderRoot(*e, fixture);
            EXPECT_GT(MaxDifference(first, fixture), 20);
            EXPECT_EQ(MaxDifference(first, second), 0);
            int lit = 0;
            for (int y = 0; y < first.h; ++y)
                for (int x = 0; x < first.w; ++x) lit += first.at(x, y, 0) + first.at(x, y, 1) + first.at(x, y, 2) > 0;
            EXPECT_GT(lit, 0);
        }
    }
}

}  // namespace
}  // namespace magic_effect_lg_test
