// Edge crops 5_10_0 and 5_10_1: schemas, the fractions removed at each side against a CPU
// reference, SetupParams, the single-channel pass and the missing target.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_10_cut/ETEdgeCropEffects.h"
#include "effects/library/cat5_key/testing/CropTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace edge_crop_test {
namespace {

using namespace efftest;
using namespace croptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> EdgeCropSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Left", ETParamType::Double, "0", "裁剪框 left", Style::Slider, 0, 1},
            {"_Top", ETParamType::Double, "0", "裁剪框 top", Style::Slider, 0, 1},
            {"_Right", ETParamType::Double, "0", "裁剪框 right", Style::Slider, 0, 1},
            {"_Bottom", ETParamType::Double, "0", "裁剪框 bottom", Style::Slider, 0, 1}};
}

class EdgeCropKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(EdgeCropKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    EdgeCrop, EdgeCropKeySchema,
    ::testing::Values(
        KeySpec{"5_10_0", &ET::ETEffect_5_10_0_cut::GetEffectDescription, "<5_10_0>[裁剪]", 20220525, EdgeCropSchema()},
        KeySpec{"5_10_1", &ET::ETEffect_5_10_1_cut::GetEffectDescription, "<5_10_1>[裁剪]", 20220525, EdgeCropSchema()}),
    KeySpecName);

TEST(EdgeCrop, DefaultsKeepThePictureOnBothFixtures) {
    ExpectDefaultsKeepThePictureOnBothFixtures({"5_10_0", "5_10_1"});
}

// ---- edge crops ------------------------------------------------------------------------------------

// The kept box of a 16 x 16 picture (rows bottom-up: the top edge is row 15), by hand: a pixel
// stays when its centre is inside [left, 1 - right] x [bottom, 1 - top].
struct EdgeCase {
    double left, top, right, bottom;
    int x0, x1, y0, y1;  // kept columns and rows, inclusive (x0 > x1: nothing kept)
};
const EdgeCase kEdgeCases[] = {
    {0, 0, 0, 0, 0, 15, 0, 15},           // the defaults keep everything
    {0.25, 0, 0, 0, 4, 15, 0, 15},        // a quarter of 16 columns off the left
    {0, 0.25, 0, 0, 0, 15, 0, 11},        // the top four rows
    {0, 0, 0.5, 0, 0, 7, 0, 15},          // the right half
    {0, 0, 0, 0.125, 0, 15, 2, 15},       // the bottom two rows
    {0.1, 0.2, 0.3, 0.4, 2, 10, 6, 12},   // 1.6 / 3.2 / 4.8 / 6.4 pixels: centres 2.5 .. 10.5, 6.5 .. 12.5
    {0.6, 0, 0.6, 0, 1, 0, 0, 15},        // the sides overlap: nothing left
};

Image KeepBox(const Image& in, const EdgeCase& c) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        if (x < c.x0 || x > c.x1 || y < c.y0 || y > c.y1) return {0, 0, 0, 0};
        return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
    });
}

std::string EdgeName(const EdgeCase& c) {
    return std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.right) + " " +
           std::to_string(c.bottom);
}

TEST(EdgeCrop, RootRenderRemovesTheFractionsAtEachSide) {
    const Image in = GradientFixture();
    for (const char* key : {"5_10_0", "5_10_1"})
        for (const EdgeCase& c : kEdgeCases) {
            SCOPED_TRACE(std::string(key) + " " + EdgeName(c));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Left", c.left);
            SetDouble(*e, "_Top", c.top);
            SetDouble(*e, "_Right", c.right);
            SetDouble(*e, "_Bottom", c.bottom);
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(got, KeepBox(in, c));  // kept pixels are copied bit for bit
        }
}

// SetupParams (texture, left, top, right, bottom) as a composite calls it, then its own DoBlit:
// each value reaches its own property, and the texture is one of the inputs cleared after a
// render.
template <class Cut>
void ExpectSetupParamsCrops(const char* key) {
    SCOPED_TRACE(key);
    const Image in = GradientFixture();
    const EdgeCase& c = kEdgeCases[5];
    auto e = MakeLoadedAs<Cut>(key);
    auto tex = MakeTexture(in);
    e->SetupParams(tex, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(e->BoundInputIDs().count(F::P_InputTex), 1u);
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_Left"), 0.1f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Top"), 0.2f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Right"), 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Bottom"), 0.4f);
    EXPECT_EQ(ReadBack(*out), KeepBox(in, c));
}
TEST(EdgeCrop, SetupParamsSetsTheTextureAndTheFourSidesInOrder) {
    ExpectSetupParamsCrops<ET::ETEffect_5_10_0_cut>("5_10_0");
    ExpectSetupParamsCrops<ET::ETEffect_5_10_1_cut>("5_10_1");
}

// The single-channel pass: an R8 target gets pass 1, whatever pass the caller asks for, and holds
// the input's first channel inside the box and 0 outside; other formats get pass 0.
TEST(EdgeCrop, SingleChannelTargetDrawsPassOneWithTheSameBox) {
    using orvik::gpu::RenderTextureFormat;
    struct Case {
        RenderTextureFormat format;
        int askedPass, pass;
    };
    const Image in = GradientFixture();
    const EdgeCase& box = kEdgeCases[5];
    for (const Case& c : {Case{RenderTextureFormat::R8, 0, 1}, Case{RenderTextureFormat::R8, 3, 1},
                          Case{RenderTextureFormat::ARGB32, 1, 0}, Case{RenderTextureFormat::Default, 0, 0},
                          Case{RenderTextureFormat::ARGBHalf, 1, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " asked " + std::to_string(c.askedPass));
        auto e = MakeLoadedAs<ET::ETEffect_5_10_1_cut>("5_10_1");
        e->SetupParams(MakeTexture(in), box.left, box.top, box.right, box.bottom);
        auto out = orvik::gpu::RenderTexture::Make(16, 16, 0, c.format);
        out->Create();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, c.askedPass), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, c.pass);
        if (c.format != RenderTextureFormat::R8) {
            if (c.format != RenderTextureFormat::ARGBHalf) { EXPECT_EQ(ReadBack(*out), KeepBox(in, box)); }
            continue;
        }
        const std::vector<std::uint8_t> red = orvik::gpu::ReadPixelsBlocking(*out);
        ASSERT_EQ(red.size(), 16u * 16u);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool kept = x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
                EXPECT_EQ(red[static_cast<size_t>(y * 16 + x)], kept ? in.at(x, y, 0) : 0) << x << ", " << y;
            }
    }
}

TEST(EdgeCrop, MissingRenderTextureOutputFailsNamingTheKey) {
    ExpectMissingRenderTextureOutputFailsNamingTheKey("5_10_1");
}

}  // namespace
}  // namespace edge_crop_test
