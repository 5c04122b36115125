// The optics compensation family 1_3_0 to 1_3_2: schemas, the field-of-view values each version
// stores, the exact copy of 1_3_2 near 0, its SetupParams, and the pixels of every key on two
// fixtures against a CPU reference of the lens mapping (optics_compensation.glsl):
//   p = (uv - c) x (ratio, 1) / (sqrt(ratio^2 + 1) / 2), rho = |p|,
//   barrel: rho_s = tan(rho atan k) / k, pincushion: rho_s = atan(rho k) / atan k,
//   read at c + p (rho_s / (rho zoom)) / scale, transparent outside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_0_opticsCompensation.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_1_opticsCompensation.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_2_opticsCompensation.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETOpticsCompensationShared.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace optics_compensation_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using F = ET::ETShaderFactory;

// ---- fixtures -----------------------------------------------------------------------------------

// 32 x 18 (ratio 16 / 9): 4-pixel checker over colour ramps, opaque.
Image WideChecker() {
    return MakeImage(32, 18, [](int x, int y) -> std::array<int, 4> {
        // k flips between 0 and 90 from cell to cell: pixel (4, 0) gets 90, pixel (4, 4) gets 0.
        // It is added to green and taken from blue, so neighbouring cells differ in two channels.
        const int k = ((x / 4 + y / 4) % 2) * 90;
        return {40 + x * 6, 30 + y * 10 + k, 200 - k, 255};
    });
}

// ---- CPU reference ------------------------------------------------------------------------------

using Rgba = std::array<double, 4>;

Rgba Sample(const Image& img, double u, double v) { return SampleBilinearClamped(img, u, v); }

// The strength carries no sign; barrel holds the direction instead, because a positive field of
// view bulges in 1_3_0 but pinches in the two later versions.
struct Lens {
    double cx, cy;  // centre, UV
    double k;       // strength (0: none)
    bool barrel;
    // Divides the distance of the read from the centre, so 1.5 reads closer in and enlarges the
    // picture.
    double zoom = 1;
};

// The expected picture, or nothing at a pixel whose read lies within 0.002 of the picture's border
// or of the tangent's pole (where single and double precision may fall on different sides).
struct Expected {
    Image img;
    // One flag per pixel in row order, at index y * width + x.
    std::vector<bool> borderline;
};

Expected ReferenceLens(const Image& in, const Lens& l) {
    // Heights count as 1 and widths as ratio, so half is half the diagonal. With a centred lens
    // each picture corner therefore has rho = 1, whatever the proportions.
    const double ratio = static_cast<double>(in.w) / in.h, half = 0.5 * std::sqrt(ratio * ratio + 1);
    Expected e{in, std::vector<bool>(static_cast<size_t>(in.w * in.h), false)};
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            // Reads are taken at pixel centres: on a 32-pixel row the first one is u = 0.5 / 32 =
            // 0.015625.
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            const double px = (u - l.cx) * ratio / half, py = (v - l.cy) / half;
            const double rho = std::hypot(px, py);
            // A pixel practically on the lens centre keeps this default, which avoids dividing by
            // a rho of 0 further down.
            double qu = l.cx, qv = l.cy;
            bool inside = true;
            if (rho >= 1e-6) {
                double rs = rho;
                // Below this strength rs stays equal to rho and only the zoom acts; it also keeps
                // k = 0 out of the divisions by k and atan k.
                if (l.k >= 1e-4) {
                    if (l.barrel) {
                        // The tangent diverges where this angle reaches pi / 2. For k = 5.666667
                        // that is at rho of about 1.125, just outside the corners of a centred
                        // lens.
                        const double a = rho * std::atan(l.k);
                        if (std::abs(a - M_PI / 2) < 0.002) e.borderline[static_cast<size_t>(y * in.w + x)] = true;
                        // Beyond the pole there is no point to read, so -1 marks the pixel and the
                        // test below makes it transparent. Before the pole, k = 1.2 and rho = 0.5
                        // give about 0.39: the read moves inwards and the middle looks larger.
                        rs = a < M_PI / 2 ? std::tan(a) / l.k : -1;
                    } else {
                        // Dividing by atan k leaves rho = 1 in place, as the barrel formula does
                        // too. With k = 0.8, rho = 0.5 gives about 0.56, so the read moves
                        // outwards and the middle looks smaller.
                        rs = std::atan(rho * l.k) / std::atan(l.k);
                    }
                }
                if (rs < 0) {
                    inside = false;
                } else {
                    const double f = rs / (rho * l.zoom);
                    // Multiplying by half and dividing by ratio undoes the scaling of px, which
                    // brings the offset back to UV; py needs only half.
                    qu = l.cx + px * f * half / ratio;
                    qv = l.cy + py * f * half;
                }
            }
            if (inside) {
                // Distance to the nearest border line. The absolute values make it count on both
                // sides, so a read at 1.001 is flagged just like one at 0.999.
                const double m = std::min({std::abs(qu), std::abs(qv), std::abs(1 - qu), std::abs(1 - qv)});
                if (m < 0.002) e.borderline[static_cast<size_t>(y * in.w + x)] = true;
                inside = qu >= 0 && qv >= 0 && qu <= 1 && qv <= 1;
            }
            // Sample clamps at the border, so reads outside must be caught here or they would
            // return edge colours instead of transparency.
            const Rgba s = inside ? Sample(in, qu, qv) : Rgba{0, 0, 0, 0};
            // Rounds to the nearest level instead of truncating: 0.5 becomes 128, not 127.
            for (int c = 0; c < 4; ++c) e.img.at(x, y, c) = static_cast<std::uint8_t>(std::lround(s[c] * 255));
        }
    return e;
}

// Pixels that differ by more than `tolerance` in some channel, borderline pixels left out.
int CountMismatches(const Image& got, const Expected& want, int tolerance) {
    // The loops run over the size of got and index want with it, so both pictures must have the
    // same dimensions.
    int n = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            if (want.borderline[static_cast<size_t>(y * got.w + x)]) continue;
            for (int c = 0; c < 4; ++c)
                if (std::abs(got.at(x, y, c) - want.img.at(x, y, c)) > tolerance) {
                    ++n;
                    // Leaves the channel loop, so a pixel wrong in several channels counts once.
                    break;
                }
        }
    return n;
}

// ---- schemas ------------------------------------------------------------------------------------

class OpticsCompensationSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(OpticsCompensationSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入原图"};
const ParamSpec kPosX{"_PositionX", ETParamType::Double, "0.5", "位置", Style::Slider, 0, 1};
const ParamSpec kPosY{"_PositionY", ETParamType::Double, "0.5", "位置", Style::Slider, 0, 1};
// Used by the two later versions only; 1_3_0 has a slider from -1 to 1 and an additional zoom row.
const ParamSpec kFov3{"_FOV", ETParamType::Double, "0", "视口", Style::Slider, -3, 3};

INSTANTIATE_TEST_SUITE_P(
    OpticsCompensation, OpticsCompensationSchema,
    ::testing::Values(
        KeySpec{"1_3_0", &ET::ETEffect_1_3_0_opticsCompensation::GetEffectDescription, "<1_3_0>[光学补偿]", 20220129,
                {kInput, kPosX, kPosY,
                 {"_Threshold", ETParamType::Double, "1", "缩放", Style::Slider, 0, 5},
                 {"_FOV", ETParamType::Double, "0", "视口", Style::Slider, -1, 1}}},
        KeySpec{"1_3_1", &ET::ETEffect_1_3_1_opticsCompensation::GetEffectDescription,
                "<1_3_1>[光学补偿, 反方向对齐AE]", 20221019, {kInput, kPosX, kPosY, kFov3}},
        KeySpec{"1_3_2", &ET::ETEffect_1_3_2_opticsCompensation::GetEffectDescription,
                "<1_3_2>[光学补偿][修复安卓异常]", 20230712, {kInput, kPosX, kPosY, kFov3}}),
    KeySpecName);

// ---- the field of view each version stores -------------------------------------------------------

TEST(OpticsCompensationFov, RemappingBeyondOneInSinglePrecision) {
    struct Case {
        float in, out;
    };
    // (|f| + 1)^3 / 12 + 0.33333334 by hand: 2 -> 27 / 12 + 1/3 = 2.5833333; 3 -> 64 / 12 + 1/3 =
    // 5.666667; 1.5 -> 15.625 / 12 + 1/3 = 1.6354167.
    const Case cases[] = {{0, 0},         {0.5f, 0.5f},     {1, 1},           {-1, -1},
                          {2, 2.5833333f}, {-3, -5.666667f}, {1.5f, 1.6354167f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ET::optics_compensation::RemapFOV(c.in), c.out) << c.in;
    // Continuous at 1: just above 1 is just above 1.
    EXPECT_NEAR(ET::optics_compensation::RemapFOV(1.0001f), 1.0f, 1e-3f);
}

// fov is the slider value put into the material; stored and pass are what the recorded draw must
// show after the version's own mapping.
struct FovCase {
    const char* name;
    const char* key;
    double fov;
    float stored;
    int pass;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FovCase& c, std::ostream* os) { *os << c.name; }

class OpticsCompensationStored : public ::testing::TestWithParam<FovCase> {};

TEST_P(OpticsCompensationStored, DrawsWithTheMappedFieldOfView) {
    const FovCase& c = GetParam();
    auto e = MakeLoaded(c.key);
    SetDouble(*e, "_FOV", c.fov);
    SetTexture(*e, "_InputTex", MakeTexture(WideChecker()));
    // 1_3_1 sets the motion-tile values to 0 before it draws, whatever the material held.
    e->SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 2);
    e->SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.25);
    auto out = MakeTarget(32, 18);
    DrawRecorder rec;
    RenderInto(*e, out);
    // Has to be an assertion that ends the test, since the lines below index the first record.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, std::string("ETEffect_") + c.key + "_opticsCompensation");
    // 1_3_0 and 1_3_1 expect pass 0 for either sign; 1_3_2 expects pass 1 for a negative value.
    EXPECT_EQ(rec[0].pass, c.pass);
    EXPECT_FLOAT_EQ(rec[0].Float("_FOV"), c.stored);
    // The other two versions do not write these values, so zeros are expected of 1_3_1 alone.
    if (std::string(c.key) == "1_3_1") {
        EXPECT_EQ(rec[0].Int("_MotionTileMode"), 0);
        EXPECT_EQ(rec[0].Int("_MotionTileOffsetDirection"), 0);
        EXPECT_EQ(rec[0].Float("_MotionTileOffset"), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OpticsCompensation, OpticsCompensationStored,
    ::testing::Values(FovCase{"k0PositiveTripled", "1_3_0", 0.5, 1.5f, 0},
                      FovCase{"k0NegativeKept", "1_3_0", -0.5, -0.5f, 0},
                      FovCase{"k1One", "1_3_1", 1, 1.0f, 0}, FovCase{"k1Two", "1_3_1", 2, 2.5833333f, 0},
                      FovCase{"k1MinusThree", "1_3_1", -3, -5.666667f, 0},
                      FovCase{"k2One", "1_3_2", 1, 1.0f, 0}, FovCase{"k2Two", "1_3_2", 2, 2.5833333f, 0},
                      FovCase{"k2MinusThree", "1_3_2", -3, -5.666667f, 1},
                      FovCase{"k2Negative", "1_3_2", -0.5, -0.5f, 1}),
    [](const ::testing::TestParamInfo<FovCase>& info) { return std::string(info.param.name); });

TEST(OpticsCompensationStored, OneThirdTwoOnFullHdSendsTheDiagonalRatioAndRadius) {
    // r = 1920 / 1080 = 1.7777778; sqrt(r^2 + 1) = sqrt(4.1604938) = 2.0397289; |1 / -0.5| = 2.
    auto e = MakeLoaded("1_3_2");
    SetDouble(*e, "_FOV", -0.5);
    // Of the input, only width and height enter the checked values, so a flat colour is enough.
    SetTexture(*e, "_InputTex", MakeTexture(Flat(1920, 1080, {10, 20, 30, 255})));
    auto out = MakeTarget(48, 27);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 1);
    EXPECT_FLOAT_EQ(rec[0].Float("_Length"), 2.0397289f);
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.7777778f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 2.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_FOV"), -0.5f);
}

TEST(OpticsCompensationCopy, FieldOfViewWithinAThousandthCopiesExactly) {
    // Both ends of the copy range are included: 0.001 narrowed to single precision equals 0.001f,
    // and the comparison in DoBlit is <=.
    for (const double fov : {0.0, 0.0005, -0.001, 0.001}) {
        for (const Image& in : {WideChecker(), GradientFixture()}) {
            SCOPED_TRACE(std::to_string(fov) + " " + std::to_string(in.w));
            auto e = MakeLoaded("1_3_2");
            SetDouble(*e, "_FOV", fov);
            DrawRecorder rec;
            // Compares whole pictures without a tolerance, which a resampling lens pass need not
            // satisfy even at a tiny field of view.
            EXPECT_EQ(RenderRoot(*e, in), in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
    }
}

TEST(OpticsCompensationSetupParams, StoresTheInputCentreAndFieldOfViewForTheDraw) {
    // The concrete type is needed because SetupParams is declared by this class.
    auto e = MakeLoadedAs<ET::ETEffect_1_3_2_opticsCompensation>("1_3_2");
    auto tex = MakeTexture(WideChecker());
    e->SetupParams(tex, 0.3, 0.6, 2.0);
    auto out = MakeTarget(32, 18);
    DrawRecorder rec;
    // Called directly, so the values stored by SetupParams are the ones drawn. The last argument
    // does not select the pass; the sign of the field of view does.
    ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_PositionX"), 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Float("_PositionY"), 0.6f);
    // SetupParams stored 2; DoBlit remapped it to 27 / 12 + 1/3 before the draw.
    EXPECT_FLOAT_EQ(rec[0].Float("_FOV"), 2.5833333f);
    EXPECT_EQ(rec[0].pass, 0);
}

// ---- pixels ---------------------------------------------------------------------------------------

struct PixelCase {
    const char* name;
    const char* key;
    // threshold is put into the material for 1_3_0 only; for the other versions it has no effect.
    double posX, posY, fov, threshold;
    Lens lens;  // the centre is taken from posX / posY; k, direction and zoom by hand
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class OpticsCompensationPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(OpticsCompensationPixels, MatchTheCpuLensOnBothFixtures) {
    const PixelCase& c = GetParam();
    // The two fixtures run the same lens on different pictures, and the reference takes its ratio
    // from each picture.
    for (const Image& in : {WideChecker(), GradientFixture()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_PositionX", c.posX);
        SetDouble(*e, "_PositionY", c.posY);
        SetDouble(*e, "_FOV", c.fov);
        if (std::string(c.key) == "1_3_0") SetDouble(*e, "_Threshold", c.threshold);
        const Image got = RenderRoot(*e, in);
        // A copy, because the test parameter is const and its centre still has to be filled in.
        Lens lens = c.lens;
        lens.cx = c.posX;
        lens.cy = c.posY;
        // Allows three levels out of 255 per channel for differences in filtering and precision;
        // not one pixel outside the borderline set may exceed that.
        EXPECT_EQ(CountMismatches(got, ReferenceLens(in, lens), 3), 0);
        // A real lens must also change the picture. The case with k = 0 is left out, as it should
        // reproduce its input.
        if (lens.k > 0) { EXPECT_NE(got, in); }
    }
}

// k by hand: 1_3_0 triples positive values (0.4 -> 1.2 barrel), keeps negative ones (-0.8 ->
// pincushion 0.8); 1_3_1 and 1_3_2 remap (2 -> 2.5833333 pincushion, -1.5 -> 1.6354167 barrel).
INSTANTIATE_TEST_SUITE_P(
    OpticsCompensation, OpticsCompensationPixels,
    ::testing::Values(PixelCase{"k0Barrel", "1_3_0", 0.5, 0.5, 0.4, 1, {0, 0, 1.2, true}},
                      PixelCase{"k0PincushionZoomed", "1_3_0", 0.4, 0.6, -0.8, 1.5, {0, 0, 0.8, false, 1.5}},
                      PixelCase{"k0None", "1_3_0", 0.5, 0.5, 0, 1, {0, 0, 0, false}},
                      PixelCase{"k1Pincushion", "1_3_1", 0.5, 0.5, 2, 1, {0, 0, 2.5833333, false}},
                      PixelCase{"k1Barrel", "1_3_1", 0.6, 0.45, -1.5, 1, {0, 0, 1.6354167, true}},
                      PixelCase{"k2Pincushion", "1_3_2", 0.5, 0.5, 2, 1, {0, 0, 2.5833333, false}},
                      PixelCase{"k2Barrel", "1_3_2", 0.6, 0.45, -1.5, 1, {0, 0, 1.6354167, true}},
                      PixelCase{"k2StrongBarrel", "1_3_2", 0.5, 0.5, -3, 1, {0, 0, 5.666667, true}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace optics_compensation_test
