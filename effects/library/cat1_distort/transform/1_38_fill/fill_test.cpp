// The frame fill 1_38_0: schema, and the kept rectangle and its fill colour on both fixtures.
//
// Model: "_Rect" = (x, y, width, height) in fractions from the top-left corner, y down; a pixel
// whose centre (fractions, y down) lies in [x, x + width] x [y, y + height] keeps the picture,
// every other pixel is "_Color".
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "effects/library/cat1_distort/transform/1_38_fill/ETEffect_1_38_0_fill.h"
#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace fill_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;

TEST(FillSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_38_0",
                   &ET::ETEffect_1_38_0_fill::GetEffectDescription,
                   "<1_38_0>[画幅框]",
                   20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Rect", ETParamType::Vector4, "(0, 0, 1, 1)", "蒙版镂空框 x,y,width,height"},
                    {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "其他位置颜色"}}});
}

Image CpuFill(const Image& in, orvik::Vector4 rect, std::array<int, 4> colour) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double fx = (x + 0.5) / in.w, fy = (in.h - 1 - y + 0.5) / in.h;
        const bool inside = fx >= rect.x && fx <= rect.x + rect.z && fy >= rect.y && fy <= rect.y + rect.w;
        return inside ? PixelOf(in, x, y) : colour;
    });
}

struct FillCase {
    const char* name;
    orvik::Vector4 rect;
    std::array<int, 4> colour;  // bytes; handed on as byte / 255
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillPixels : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPixels, KeepsTheRectangleAndFillsTheRestOnBothFixtures) {
    const FillCase& c = GetParam();
    for (const Image& in : {Wide(), Square()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded("1_38_0");
        SetVector(*e, "_Rect", c.rect);
        SetColor(*e, "_Color", {c.colour[0] / 255.0f, c.colour[1] / 255.0f, c.colour[2] / 255.0f, c.colour[3] / 255.0f});
        const Image got = RenderRoot(*e, in);  // also: no temporary left
        EXPECT_EQ(got, CpuFill(in, c.rect, c.colour));
    }
}

// Rectangles with their edges on pixel borders of both fixtures (multiples of 1/16), or between
// pixel centres, so every centre lies clearly inside or outside.
INSTANTIATE_TEST_SUITE_P(
    Fill, FillPixels,
    ::testing::Values(FillCase{"wholePictureKept", {0, 0, 1, 1}, {255, 0, 0, 255}},
                      FillCase{"centralBlock", {0.25, 0.125, 0.5, 0.5}, {51, 102, 153, 204}},
                      FillCase{"topLeftCorner", {0, 0, 0.3125, 0.25}, {0, 0, 0, 0}},
                      FillCase{"bandBeyondTheRight", {0.5625, 0.4, 0.9, 0.2}, {255, 255, 255, 255}},
                      FillCase{"emptyRectangle", {0.5, 0.5, 0, 0}, {20, 40, 60, 80}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Hand-checked on the 16 x 16 fixture with the rectangle (0.25, 0.125, 0.5, 0.5): columns 4 to 11
// and rows 2 to 9 from the top (bottom-up rows 6 to 13) keep the picture.
TEST(FillPixels, RectangleIsMeasuredFromTheTopLeftCorner) {
    const Image in = Square();
    auto e = MakeLoaded("1_38_0");
    SetVector(*e, "_Rect", {0.25f, 0.125f, 0.5f, 0.5f});
    SetColor(*e, "_Color", {0.2f, 0.4f, 0.6f, 0.8f});
    const Image got = RenderRoot(*e, in);
    const std::array<int, 4> fill{51, 102, 153, 204};
    EXPECT_EQ(PixelOf(got, 4, 13), PixelOf(in, 4, 13));
    EXPECT_EQ(PixelOf(got, 11, 6), PixelOf(in, 11, 6));
    EXPECT_EQ(PixelOf(got, 4, 14), fill);
    EXPECT_EQ(PixelOf(got, 3, 10), fill);
    EXPECT_EQ(PixelOf(got, 11, 5), fill);
    EXPECT_EQ(PixelOf(got, 12, 6), fill);
}

}  // namespace
}  // namespace fill_test
