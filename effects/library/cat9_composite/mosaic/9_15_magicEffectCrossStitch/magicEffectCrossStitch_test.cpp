// Cross-stitch looks 9_15_0 and 9_15_1: schema, the routing of their values, the chain of children
// in order (lookup, pixelation, blur, tiles, mask blend through the dispatcher), the cells after
// the output width, the copy at a cell size of 0 and the pictures with the real children.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat9_composite/mosaic/9_15_magicEffectCrossStitch/ETCrossStitchLook.h"
#include "effects/library/cat9_composite/testing/MosaicLookTestSupport.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace magic_effect_cross_stitch_test {
namespace {

using namespace efftest;
using namespace mosaiclooktest;
using childstandin::BindStandIn;
using childstandin::CallLog;
using childstandin::Setters;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

// The stem of the look's three shipped pictures.
const std::string kPictures = "ET_R505_Mosaic_SZX";

std::vector<ParamSpec> Schema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            DoubleSlider("_BlurSize", "0.24", "_BlurSize", 0, 1),
            {"_InputTexLut", ETParamType::UrlInput, "null", "_InputTexLut"},
            {"_ExtrenalTex1", ETParamType::UrlInput, "null", "样式图1"},
            {"_ExtrenalTex2", ETParamType::UrlInput, "null", "样式图2"}};
}

TEST(CrossStitchLooks, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_15_0", &ET::ETEffect_9_15_0_magicEffectCrossStitch::GetEffectDescription,
                          "<9_15_0>[R505][十字绣]", 20220501, Schema()});
    ExpectKeySpec(KeySpec{"9_15_1", &ET::ETEffect_9_15_1_magicEffectCrossStitch::GetEffectDescription,
                          "<9_15_1>[R505][十字绣][适配新引擎]", 20220501, Schema()});
}

// Every child of the look replaced by a stand-in; the pixelation of each version has its own label.
struct StandIns {
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bound;
    StandIns() {
        for (auto [key, label] : {std::pair{"3_2101_1", "lut"}, std::pair{"3_2106_1", "pix1"}, std::pair{"3_2106_2", "pix2"},
                                  std::pair{"4_6_2", "blur"}, std::pair{"3_2108_1", "tile"}, std::pair{"2_60_0", "mask"}})
            bound.push_back(BindStandIn(key, label, log, ETRenderStatus::RenderingError, Setters::All));
    }
};

// The host writes the schema (the lookup to the lookup child, the style pictures to the tiles),
// then the chain of the step list: T1..T3 the three pictures, T4 the temporary.
std::vector<std::string> ExpectedChain(const std::string& pix, const std::string& cell, const std::string& imageSize) {
    return {"lut.Tex _InputTexLut=T1",
            "tile.Tex _ExtrenalTex1=T2",
            "tile.Tex _ExtrenalTex2=T3",
            "lut.Tex _InputTex=in",
            "lut.Draw pass 0=out",
            pix + ".Tex _InputTex=out",
            pix + ".Vector4 _ImageSize=" + imageSize,
            pix + ".Double _BlurSize=" + cell,
            pix + ".Draw pass 0=T4",
            "blur.Tex _InputTex=T4",
            "blur.Double _BlurSize=2",
            "blur.Int _Iterations=1",
            "blur.Double _Scale=1",
            "blur.Draw pass 0=out",
            "tile.Vector4 _ImageSize=" + imageSize,
            "tile.Double _BlurSize=" + cell,
            "tile.Double _ExternalTexOpacity=0.95",
            "tile.Int _ExtrenalTex1BlendMode=2",
            "tile.Int _ExtrenalTex2BlendMode=0",
            "tile.Tex _InputTex=out",
            "tile.Draw pass 0=T4",
            // the dispatcher in mode 60 hands its inputs and opacity to the mask blend
            "mask.Tex _InputTexTop=in",
            "mask.Tex _InputTexBottom=T4",
            "mask.Double _Opacity=1",
            "mask.Draw pass 0=out"};
}

struct ChainCase {
    const char* key;
    const char* pix;  // the label of the pixelation child the version uses
    int inW, outW;
    double blurSize;
    const char* cell;  // field × (output width / 1000 × 100), by hand
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.key << " input " << c.inW << " output " << c.outW << " value " << c.blurSize;
}

class CrossStitchChain : public ::testing::TestWithParam<ChainCase> {};

// The default 0.24 at 1080 pixels: (0.24 × 0.95 + 0.05) × 108 = 30.024; an input half as wide
// keeps the output's cells (and the temporary takes the input's size); 3 acts as 1: 1 × 108;
// 0.01: 0.0595 × 108 = 6.426.
TEST_P(CrossStitchChain, ChildrenRunInTheOrderOfTheStepsWithTheOutputsCellSize) {
    const ChainCase& c = GetParam();
    StandIns children;
    auto e = MakeLoaded(c.key);
    const int h = 6;
    auto in = MakeTexture(Flat(c.inW, h, {200, 100, 50, 255}));
    auto out = MakeTarget(c.outW, h);
    SetTexture(*e, "_InputTex", in);
    SetDouble(*e, "_BlurSize", c.blurSize);
    SetTexture(*e, "_InputTexLut", MakeTexture(Flat(4, 4, {1, 2, 3, 255})));
    SetTexture(*e, "_ExtrenalTex1", MakeTexture(Flat(4, 4, {4, 5, 6, 255})));
    SetTexture(*e, "_ExtrenalTex2", MakeTexture(Flat(4, 4, {7, 8, 9, 255})));
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);  // the stand-ins answer RenderingError
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    const std::string imageSize = Vec(1.0f / static_cast<float>(c.outW), 1.0f / h, static_cast<float>(c.outW), h);
    EXPECT_EQ(childstandin::Sequence(*children.log, rec, in.get(), out.get()), ExpectedChain(c.pix, c.cell, imageSize));

    // The mask blend reached through the dispatcher: mode 60 with alpha.
    const auto blend = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
    ASSERT_TRUE(blend);
    EXPECT_EQ(blend->CacheMode(), 60);
    EXPECT_EQ(blend->UseAlpha(), 1);
    // The cell size stays off the look's own material.
    EXPECT_EQ(e->GetMatFloat(F::P_BlurSize), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Looks, CrossStitchChain,
                         ::testing::Values(ChainCase{"9_15_0", "pix1", 1080, 1080, 0.24, "30.024"},
                                           ChainCase{"9_15_1", "pix2", 1080, 1080, 0.24, "30.024"},
                                           ChainCase{"9_15_0", "pix1", 540, 1080, 0.24, "30.024"},
                                           ChainCase{"9_15_1", "pix2", 1080, 1080, 3.0, "108"},
                                           ChainCase{"9_15_0", "pix1", 1080, 1080, 0.01, "6.426"}));

// The temporary the chain draws into has the input's size when the input is narrower.
TEST(CrossStitchLooks, TheTemporaryTakesTheNarrowerInputsSize) {
    auto e = MakeLoaded("9_15_0");
    GiveShippedPictures(*e, kPictures);
    auto in = MakeTexture(GradientFixture());  // 16 x 16
    auto out = MakeTarget(40, 8);
    SetTexture(*e, "_InputTex", in);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    const auto pix = rec.DrawsOf("ETEffect_3_2106_1_magicEffectMosaicPixelate");
    ASSERT_EQ(pix.size(), 1u);
    EXPECT_EQ(pix[0].target.width, 16);
    EXPECT_EQ(pix[0].target.height, 16);
    // ... while the cells follow the output: 0.278 × 4.
    EXPECT_NEAR(pix[0].Float("_BlurSize"), 0.278 * 4.0, 1e-5);
    const auto tiles = rec.DrawsOf("ETEffect_3_2108_1_magicEffectMosaicTile");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].pass, 1);  // Multiply and Normal
    EXPECT_EQ(tiles[0].target.id, pix[0].target.id);
}

// The blend is driven through the dispatcher's own class: a child of another class under its key
// fails the render (no status), and the temporary still goes back to the pool.
TEST(CrossStitchLooks, ABlendChildOfAnotherClassFailsTheRender) {
    auto log = std::make_shared<CallLog>();
    const auto bound = BindStandIn("2_999_0", "blend", log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_15_0");
    GiveShippedPictures(*e, kPictures);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    EXPECT_THROW(AwaitRender(e->Render(nullptr, out)), std::bad_cast);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// A cell size of 0 or below copies the input bit for bit, with no child drawn.
TEST(CrossStitchLooks, CellSizeZeroOrBelowCopiesTheInputExactly) {
    for (const char* key : {"9_15_0", "9_15_1"}) {
        for (double v : {0.0, -0.5}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(v));
            StandIns children;
            auto e = MakeLoaded(key);
            const Image fixture = GradientFixture();
            auto in = MakeTexture(fixture);
            auto out = MakeTarget(fixture.w, fixture.h);
            SetTexture(*e, "_InputTex", in);
            SetDouble(*e, "_BlurSize", v);
            GiveShippedPictures(*e, kPictures);
            orvik::gpu::DrawRecorder rec;
            EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::Rendered);
            EXPECT_EQ(MaxDifference(ReadBack(*out), fixture), 0);
            // only the host's forwarding of the three pictures and the copy, no child drawn
            EXPECT_EQ(childstandin::Sequence(*children.log, rec, in.get(), out.get()),
                      (std::vector<std::string>{"lut.Tex _InputTexLut=T1", "tile.Tex _ExtrenalTex1=T2",
                                                "tile.Tex _ExtrenalTex2=T3", "copy in->out"}));
        }
    }
}


// With the real children and the shipped pictures both looks change both fixtures and render the
// same picture twice.
TEST(CrossStitchLooks, RenderBothFixturesWithTheRealChildren) {
    ExpectBothFixturesChangeWithTheRealChildren({"9_15_0", "9_15_1"}, "_BlurSize", kPictures);
}

}  // namespace
}  // namespace magic_effect_cross_stitch_test
