// The offset family 1_4_0 and 1_4_1: schemas, and the pixels against a CPU model of the wrapped
// shift with its feathered seams.
//
// Model (as the shaders document it, offset.glsl): the content moves right by x × W and
// down by y × H pixels and wraps around; output pixel (column c, row r from the top) shows the
// source column (c − x W) mod W and row (r − y H) mod H. With a feather f, per axis the source
// index i of N pixels (centre s = (i + 0.5) / N) is mixed with its mirror N − 1 − i: own weight
// 1/2 + 1/2 d / (f / 2) where d = min(s, 1 − s) < f / 2, else 1.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "effects/library/cat1_distort/transform/1_4_offset/ETOffset.h"
#include "effects/library/cat1_distort/testing/PictureReadTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace offset_test {
namespace {

using namespace efftest;
using namespace picturetest;
using ET::ETParamType;

// ---- schemas --------------------------------------------------------------------------------------

class OffsetSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(OffsetSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入"};
const ParamSpec kFeather{"_Feather", ETParamType::Double, "0", "羽化程度", Style::Slider, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Offset, OffsetSchema,
    ::testing::Values(KeySpec{"1_4_0", &ET::ETEffect_1_4_0_offset::GetEffectDescription, "<1_4_0>[偏移]", 20211021,
                              {kInput,
                               {"_PositionX", ETParamType::Double, "0", "偏移中心-X轴", Style::Slider, -3, 3},
                               {"_PositionY", ETParamType::Double, "0", "偏移中心-Y轴", Style::Slider, -3, 3},
                               kFeather}},
                      KeySpec{"1_4_1", &ET::ETEffect_1_4_1_offset::GetEffectDescription, "<1_4_1>[偏移][合XY]",
                              20220501,
                              {kInput, {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移中心"}, kFeather}}),
    KeySpecName);

// ---- CPU model ------------------------------------------------------------------------------------

int Wrap(int i, int n) { return ((i % n) + n) % n; }

// The own weight of source index i of n under the feather (the mirror n − 1 − i takes the rest).
double OwnWeight(int i, int n, double feather) {
    const double s = (i + 0.5) / n, d = std::min(s, 1.0 - s), half = feather / 2;
    return d < half ? 0.5 + 0.5 * d / half : 1.0;
}

// The offset picture for whole-pixel shifts (kx, ky pixels; x right, y down).
Image WholePixelOffset(const Image& in, int kx, int ky, double feather) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const int i = Wrap(x - kx, in.w);
        const int jTop = Wrap((in.h - 1 - y) - ky, in.h);
        const int j = in.h - 1 - jTop;  // bottom-up row
        const double wx = OwnWeight(i, in.w, feather), wy = OwnWeight(j, in.h, feather);
        const int mi = in.w - 1 - i, mj = in.h - 1 - j;
        std::array<int, 4> out{};
        for (int c = 0; c < 4; ++c)
            out[c] = int(std::lround(wx * wy * in.at(i, j, c) + (1 - wx) * wy * in.at(mi, j, c) +
                                     wx * (1 - wy) * in.at(i, mj, c) + (1 - wx) * (1 - wy) * in.at(mi, mj, c)));
        return out;
    });
}

// The offset picture for any shift without feather: pixel centre moved back by the shift,
// wrapped into the picture, read bilinearly (edges clamped, as the texture is).
Image SubPixelOffset(const Image& in, double sx, double sy) {
    return Picture(in.w, in.h, [&](double u, double v) {
        const double xs = std::fmod(std::fmod(u * in.w - sx * in.w, in.w) + in.w, in.w);
        const double ys = std::fmod(std::fmod(v * in.h + sy * in.h, in.h) + in.h, in.h);
        return Bilinear(in, xs / in.w, ys / in.h);
    });
}

std::shared_ptr<ET::ETEffect> OffsetEffect(const std::string& key, double x, double y, double feather) {
    auto e = MakeLoaded(key);
    if (key == "1_4_1") {
        SetVector(*e, "_Position", {float(x), float(y), 0.7f, -0.3f});  // z and w play no part
    } else {
        SetDouble(*e, "_PositionX", x);
        SetDouble(*e, "_PositionY", y);
    }
    SetDouble(*e, "_Feather", feather);
    return e;
}

// ---- pixels ---------------------------------------------------------------------------------------

struct OffsetCase {
    const char* name;
    double x, y, feather;
    bool wholePixels;  // the shift is whole pixels on both fixtures (32 x 16 and 16 x 16)
    int tolerance;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetPixels : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetPixels, BothKeysMatchTheWrappedShiftOnBothFixtures) {
    const OffsetCase& c = GetParam();
    for (const char* key : {"1_4_0", "1_4_1"}) {
        for (const Image& in : {Wide(), Square()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = OffsetEffect(key, c.x, c.y, c.feather);
            const Image got = RenderRoot(*e, in);  // also: no temporary left
            const Image want = c.wholePixels ? WholePixelOffset(in, int(std::lround(c.x * in.w)),
                                                                int(std::lround(c.y * in.h)), c.feather)
                                             : SubPixelOffset(in, c.x, c.y);
            EXPECT_LE(MaxDifference(got, want), c.tolerance);
            if (c.x != 0 || c.y != 0 || c.feather != 0) {
                EXPECT_NE(got, in);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offset, OffsetPixels,
    ::testing::Values(OffsetCase{"none", 0, 0, 0, true, 0}, OffsetCase{"rightQuarter", 0.25, 0, 0, true, 0},
                      OffsetCase{"downHalf", 0, 0.5, 0, true, 0},
                      OffsetCase{"leftAndUpWrappingOnce", -1.25, -0.75, 0, true, 0},
                      OffsetCase{"beyondTwoPictures", 2.5, 1.25, 0, true, 0},
                      OffsetCase{"featherHalf", 0.25, 0.5, 0.5, true, 1},
                      OffsetCase{"featherFullUnshifted", 0, 0, 1, true, 1},
                      OffsetCase{"subPixel", 0.1, -0.3, 0, false, 2}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// Hand-checked pixels: on the 32 x 16 fixture a shift of (0.25, 0.25) moves the content 8
// pixels right and 4 down, so output (8, 3) shows input (0, 7) and output (0, 15) shows
// input (24, 3) (rows bottom-up: 15 + 4 = 19, wrapped to 3).
TEST(OffsetPixels, WholePixelShiftMovesTheContentRightAndDown) {
    const Image in = Wide();
    auto e = OffsetEffect("1_4_0", 0.25, 0.25, 0);
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ(PixelOf(got, 8, 3), PixelOf(in, 0, 7));
    EXPECT_EQ(PixelOf(got, 0, 15), PixelOf(in, 24, 3));
    EXPECT_EQ(PixelOf(got, 31, 0), PixelOf(in, 23, 4));
}

// Feather 0.5 on the 16 x 16 fixture (red = 15 x + 10), unshifted: the band is a quarter of the
// picture on each side of the seam. Column 0 (s = 1/32): own weight 1/2 + 1/2 × (1/32) / (1/4) =
// 0.5625, so red = 0.5625 × 10 + 0.4375 × 235 = 108.4; column 15 mixes the other way: 0.5625 ×
// 235 + 0.4375 × 10 = 136.6; column 4 (s = 0.28) lies outside the band and keeps 70. Row 8 lies
// outside the vertical band, so the rows do not mix there.
TEST(OffsetPixels, FeatherCrossFadesEachSeamWithItsMirror) {
    const Image in = Square();
    auto e = OffsetEffect("1_4_0", 0, 0, 0.5);
    const Image got = RenderRoot(*e, in);
    EXPECT_NEAR(got.at(0, 8, 0), 108, 1);
    EXPECT_NEAR(got.at(15, 8, 0), 137, 1);
    EXPECT_EQ(got.at(4, 8, 0), 70);
    EXPECT_EQ(got.at(4, 8, 1), in.at(4, 8, 1));
}

}  // namespace
}  // namespace offset_test
