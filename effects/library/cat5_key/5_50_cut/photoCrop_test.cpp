// Photo crops 5_50_0 and 5_50_1: schemas and the rectangle filling the output, in and beyond the picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_50_cut/ETPhotoCropEffects.h"
#include "effects/library/cat5_key/testing/CropTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace photo_crop_test {
namespace {

using namespace efftest;
using namespace croptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> RectCropSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Rect", ETParamType::Vector4, "(0, 0, 1, 1)", "裁剪框 x,y,width,height"}};
}

class RectCropKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RectCropKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    RectCrop, RectCropKeySchema,
    ::testing::Values(
        KeySpec{"5_50_0", &ET::ETEffect_5_50_0_cut::GetEffectDescription, "<5_50_0>[裁剪照片]", 20211021, RectCropSchema()},
        KeySpec{"5_50_1", &ET::ETEffect_5_50_1_cut::GetEffectDescription, "<5_50_1>[裁剪照片2.0]", 20211021,
                RectCropSchema()}),
    KeySpecName);

TEST(RectCrop, DefaultsKeepThePictureOnBothFixtures) {
    ExpectDefaultsKeepThePictureOnBothFixtures({"5_50_0", "5_50_1"});
}

// ---- photo crop -----------------------------------------------------------------------------------

TEST(RectCrop, RectangleFillsTheOutput) {
    const Image in = GradientFixture();
    // (0.25, 0.5, 0.5, 0.5) on an 8 x 8 output: output pixel (x, y) reads the centre of texel
    // (x + 4, y + 8); both versions.
    for (const char* key : {"5_50_0", "5_50_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const Image whole = RenderRoot(*e, in);
        EXPECT_EQ(whole, in);  // the default rectangle keeps the picture
        e->UpdateEffectParameterAsync(Param("_Rect", ET::ETParamType::Vector4, orvik::Vector4(0.25f, 0.5f, 0.5f, 0.5f)));
        const Image part = RenderRoot(*e, in, 8, 8);
        EXPECT_EQ(part, MakeImage(8, 8, [&](int x, int y) -> std::array<int, 4> {
                      return {in.at(x + 4, y + 8, 0), in.at(x + 4, y + 8, 1), in.at(x + 4, y + 8, 2),
                              in.at(x + 4, y + 8, 3)};
                  }));
    }
}

// A rectangle reaching a quarter beyond the left edge: texel x - 4 for x >= 4; before that 5_50_0
// repeats the edge column, 5_50_1 is transparent.
TEST(RectCrop, BeyondThePictureTheVersionsDiffer) {
    const Image in = GradientFixture();
    for (const char* key : {"5_50_0", "5_50_1"}) {
        SCOPED_TRACE(key);
        const bool edge = std::string(key) == "5_50_0";
        auto e = MakeLoaded(key);
        e->UpdateEffectParameterAsync(Param("_Rect", ET::ETParamType::Vector4, orvik::Vector4(-0.25f, 0, 1, 1)));
        const Image want = MakeImage(16, 16, [&](int x, int y) -> std::array<int, 4> {
            if (x < 4 && !edge) return {0, 0, 0, 0};
            const int sx = std::max(x - 4, 0);
            return {in.at(sx, y, 0), in.at(sx, y, 1), in.at(sx, y, 2), in.at(sx, y, 3)};
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

}  // namespace
}  // namespace photo_crop_test
