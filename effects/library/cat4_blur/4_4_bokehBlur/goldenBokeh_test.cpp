// The golden-angle bokeh blur 4_4_0: schema, the rotation written for `_Degree`, the shrunk
// working copy, the pass schedules of both modes on recorded draws, the copies, the unknown mode,
// and the pixels of both passes against a CPU mean of the golden spiral.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_0_bokehBlur.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace golden_bokeh_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

// Each test builds the effect through MakeBokeh, starts a DrawRecorder where the draws matter,
// renders, then reads either the recorded draws or the resulting pixels. The recorder has to exist
// before the render call for the draws to be in it. Schedule tests compare texture identities from
// draw to draw, so they prove which image feeds which pass without looking at colours. Pixel tests
// rebuild the expected picture on the CPU with SpiralMean and allow a few 8-bit levels of
// difference. This name separates the effect's own passes from plain copies in the record.
const char* const kShader = "ETEffect_4_4_0_bokehBlur";

TEST(GoldenBokehSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) {
    ExpectKeySpec({"4_4_0",
                   &ET::ETEffect_4_4_0_bokehBlur::GetEffectDescription,
                   "<4_4_0>[散景模糊]",
                   20220129,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Iterations", ETParamType::Int, "32", "迭代次数", Style::Slider, 0, 100},
                    {"_Scale", ETParamType::Int, "2", "缩小倍数", Style::Slider, 0, 8},
                    {"_Degree", ETParamType::Double, "2.4", "旋转弧度", Style::Slider, 0, 8},
                    {"_Radius", ETParamType::Double, "3", "半径", Style::Slider, 0, 8},
                    {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"shader", "0"}, {"cpu", "1"}}}}});
}

// An effect fed like a host layer: the given values over the defaults.
std::shared_ptr<ET::ETEffect> MakeBokeh(int iterations, int scale, double degree, double radius, int mode) {
    // The effect must be loaded before the setters run on it. No input texture is set here: a test
    // either hands an image to RenderRoot or sets `_InputTex` itself.
    auto e = MakeLoaded("4_4_0");
    SetInt(*e, "_Iterations", iterations);
    SetInt(*e, "_Scale", scale);
    SetDouble(*e, "_Degree", degree);
    SetDouble(*e, "_Radius", radius);
    SetInt(*e, "_Mode", mode);
    return e;
}

// ---- rotation ----------------------------------------------------------------------------------------

struct RotationCase {
    const char* name;
    double degree;
    orvik::Vector4 rot;  // (cos d, sin d, -sin d, cos d) by hand
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the case type. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class GoldenBokehRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(GoldenBokehRotation, DegreeIsWrittenAsTheRotationMatrixAndNotItself) {
    const RotationCase& c = GetParam();
    // Iterations and radius are above zero so that the plain copy is not taken, and scale 1 needs
    // no working copy. That leaves a single draw, and rec[0] is the blur pass itself.
    auto e = MakeBokeh(4, 1, c.degree, 1, 0);
    DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
    ASSERT_EQ(rec.size(), 1u);
    const orvik::Vector4 got = rec[0].Vector("_GoldenRot");
    // The expected values carry four decimals, hence the tolerance of 5e-4 rather than an exact
    // comparison.
    EXPECT_NEAR(got.x, c.rot.x, 5e-4);
    EXPECT_NEAR(got.y, c.rot.y, 5e-4);
    EXPECT_NEAR(got.z, c.rot.z, 5e-4);
    EXPECT_NEAR(got.w, c.rot.w, 5e-4);
    // The shader receives only the finished matrix; the raw angle must be absent from the recorded
    // floats, not merely zero.
    EXPECT_EQ(rec[0].floats.count("_Degree"), 0u);
}

// The quarter turn fixes the signs: sine goes in y and its negative in z, so a transposed matrix
// would fail. Eight radians is more than a full turn and is equivalent to 8 - 6.2832 = 1.7168,
// where the cosine is slightly negative.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenBokehRotation,
                         ::testing::Values(RotationCase{"Default2_4", 2.4, {-0.7374f, 0.6755f, -0.6755f, -0.7374f}},
                                           RotationCase{"Zero", 0.0, {1, 0, 0, 1}},
                                           RotationCase{"QuarterTurn", 1.5707963, {0, 1, -1, 0}},
                                           RotationCase{"Eight", 8.0, {-0.1455f, 0.9894f, -0.9894f, -0.1455f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- schedules ---------------------------------------------------------------------------------------

struct ShrinkCase {
    const char* name;
    int scale, outW, outH;
    int workW, workH;  // the working copy, 0 for none
};
void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.name; }

class GoldenBokehShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(GoldenBokehShrink, ModeZeroDrawsOnePassIntoTheOutputFromTheWorkingCopy) {
    const ShrinkCase& c = GetParam();
    auto e = MakeBokeh(2, c.scale, 2.4, 3, 0);
    auto input = MakeTexture(Flat(c.outW, c.outH, {90, 60, 30, 255}));
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*e, out);

    // This number is also the index of the blur pass: with a working copy the record is copy,
    // blur; without one it is the blur alone.
    const size_t copies = c.workW > 0 ? 1 : 0;
    // An ASSERT rather than an EXPECT, because the lines below index into the record and must not
    // run when it is too short.
    ASSERT_EQ(rec.size(), copies + 1);
    const RecordedDraw& pass = rec[copies];
    EXPECT_EQ(pass.shader, kShader);
    EXPECT_EQ(pass.pass, 0);
    EXPECT_EQ(pass.target.id, out.get());
    if (c.workW > 0) {
        ASSERT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.width, c.workW);
        EXPECT_EQ(rec[0].target.height, c.workH);
        EXPECT_EQ(pass.Texture("_InputTex").id, rec[0].target.id);
    } else {
        EXPECT_EQ(pass.Texture("_InputTex").id, input.get());
    }
}

// The side is divided as an integer, so 1000 / 3 gives 333 and the remainder is dropped. Factors 0
// and 1 both mean no shrinking, and the pass then reads the input directly.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenBokehShrink,
                         ::testing::Values(ShrinkCase{"Half_1920x1080", 2, 1920, 1080, 960, 540},
                                           ShrinkCase{"Third_1000x600", 3, 1000, 600, 333, 200},
                                           ShrinkCase{"One", 1, 40, 30, 0, 0},
                                           ShrinkCase{"Zero", 0, 40, 30, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChainCase {
    const char* name;
    int iterations;
    // The last step goes to the output and the ones before it alternate, starting with B. Five
    // steps therefore give B, A, B, A, O, while a single step goes straight to the output.
    std::vector<char> targets;  // 'B', 'A' or 'O' (the output), by hand from the step rule
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class GoldenBokehChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(GoldenBokehChain, ModeOneChainsStepsThroughBAndAIntoTheOutput) {
    const ChainCase& c = GetParam();
    auto e = MakeBokeh(c.iterations, 2, 2.4, 3, 1);
    auto input = MakeTexture(Flat(64, 48, {90, 60, 30, 255}));
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(64, 48);
    DrawRecorder rec;
    RenderInto(*e, out);

    ASSERT_GE(rec.size(), 1u);
    ASSERT_TRUE(rec[0].isCopy());  // the working copy at half size
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.width, 32);
    EXPECT_EQ(rec[0].target.height, 24);
    const orvik::gpu::Texture* work = rec[0].target.id;

    const auto steps = rec.DrawsOf(kShader);
    // The working copy is the only draw besides the steps, so the chain must end by drawing into
    // the output, not by copying into it.
    ASSERT_EQ(rec.size(), steps.size() + 1);
    ASSERT_EQ(steps.size(), c.targets.size());
    // The two intermediate textures are not known in advance. Each pointer stays null until the
    // first step that writes to its role, and `previous` starts at the working copy because step 0
    // reads that.
    const orvik::gpu::Texture* a = nullptr;
    const orvik::gpu::Texture* b = nullptr;
    const orvik::gpu::Texture* previous = work;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(steps[i].pass, 1);
        EXPECT_EQ(steps[i].Texture("_InputTex").id, previous);
        const orvik::gpu::Texture* into = steps[i].target.id;
        if (c.targets[i] == 'O') {
            EXPECT_EQ(into, out.get());
        } else {
            EXPECT_NE(into, out.get());
            EXPECT_NE(into, work);
            EXPECT_EQ(steps[i].target.width, 32);
            EXPECT_EQ(steps[i].target.height, 24);
            // A reference to the pointer, so the assignment below stores into `a` or `b` itself.
            // With five steps, step 0 fixes B and step 1 fixes A; step 2 must then write to the
            // same B again, which shows that two textures are reused instead of a new one per
            // step.
            const orvik::gpu::Texture*& role = c.targets[i] == 'A' ? a : b;
            if (role == nullptr) role = into;
            EXPECT_EQ(into, role);
        }
        // The next step must read exactly what this one wrote.
        previous = into;
    }
    // With one or two steps A is never written and stays null, so there is nothing to compare.
    // From three steps on the two must differ, or a step would read the texture it is writing.
    if (a && b) {
        EXPECT_NE(a, b);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenBokehChain,
                         ::testing::Values(ChainCase{"One", 1, {'O'}}, ChainCase{"Two", 2, {'B', 'O'}},
                                           ChainCase{"Three", 3, {'B', 'A', 'O'}},
                                           ChainCase{"Five", 5, {'B', 'A', 'B', 'A', 'O'}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoldenBokehCopy, NoRadiusOrNoSampleCopiesTheLayerExactly) {
    struct Case {
        int iterations;
        double radius;
        int mode;
    };
    const Image in = GradientFixture();
    // Mode 2 is not reached either: the copy comes first.
    for (const Case& c : {Case{32, 0, 0}, Case{0, 3, 0}, Case{0, 3, 1}, Case{-2, 3, 1}, Case{10, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.iterations) + " " + std::to_string(c.radius) + " " + std::to_string(c.mode));
        auto e = MakeBokeh(c.iterations, 2, 2.4, c.radius, c.mode);
        DrawRecorder rec;
        // Exact equality, with no tolerance. The factor is 2 here, yet the one recorded draw is a
        // copy that keeps every pixel, so the layer does not pass through a half-size image.
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

TEST(GoldenBokehCopy, AnOutputNarrowerThanTheFactorWorksOnOneTexel) {
    // 3 / 4 = 0 by integer division: the working copy keeps one texel instead of none.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto e = MakeBokeh(3, 4, 2.4, 3, mode);
        // On a flat picture the result does not depend on where the samples fall, so the output
        // can be compared exactly even though the working copy is tiny.
        const Image flat = Flat(3, 9, {30, 60, 90, 255});
        DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, flat), flat);
        ASSERT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].target.width, 1);
        // The height still divides normally: 9 / 4 = 2. Only a side that would become 0 is raised
        // to 1.
        EXPECT_EQ(rec[0].target.height, 2);
    }
}

TEST(GoldenBokehMode, AnUnknownModeFailsNamingIt) {
    for (int mode : {2, -1}) {
        // Iterations and radius are above zero, since otherwise the copy would come first and the
        // mode would not be looked at.
        auto e = MakeBokeh(8, 2, 2.4, 3, mode);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 255})));
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        // Both the call and GetResult sit inside the try, so the error is caught whichever of them
        // throws it. An exception of another type is not caught here and fails the test.
        try {
            e->Render(nullptr, out).GetResult();
            ADD_FAILURE() << "mode " << mode << " rendered";
        } catch (const std::runtime_error& ex) {
            EXPECT_EQ(std::string(ex.what()), "没有实现这种mode：" + std::to_string(mode));
        }
        // Factor 2 would normally draw a working copy first. An empty record shows that the mode
        // is rejected before any drawing, and the next check that no temporary texture stays held
        // after the throw.
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- pixels ------------------------------------------------------------------------------------------

// The mean of the first `count` spiral samples of `img` about (u, v): sample k at radius x sqrt(k)
// full-size pixels, angle k x degree, read bilinearly in `img`, whose texels are `shrink` full-size
// pixels wide.
Rgba SpiralMean(const Image& img, double u, double v, int count, double degree, double radius, int shrink) {
    Rgba sum{};
    for (int k = 0; k < count; ++k) {
        // Sample 0 is the centre itself. The square root gives each sample about the same area of
        // the disc. Dividing by `shrink` turns full-size pixels into texels of `img`: radius 2, k
        // = 4 and shrink 2 give 2 x 2 / 2 = 2 texels. The division by the image's width or height
        // below then turns texels into texture coordinates.
        const double dist = radius * std::sqrt(static_cast<double>(k)) / shrink;
        const Rgba s = SampleBilinear(img, u + dist * std::cos(k * degree) / img.w, v + dist * std::sin(k * degree) / img.h);
        for (size_t c = 0; c < 4; ++c) sum[c] += s[c] / count;
    }
    return sum;
}

// A picture with no linear channel, for the pixel comparisons.
Image Picture(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        // Cells 3 wide and 2 high, worth 0 or 90. Where red gains 90, alpha drops from 255 to 165,
        // so the comparison covers hard edges and varying alpha as well as the gradients.
        const int checker = ((x / 3 + y / 2) % 2) * 90;
        return {x * 9 + checker, 240 - y * 11, (x * 7 + y * 13) % 256, 255 - checker};
    });
}

TEST(GoldenBokehPixels, ModeZeroIsTheMeanOfTheSpiral) {
    struct Case {
        int iterations, scale;
        double degree, radius;
        int tolerance;  // one level per 8-bit filtered stage: the working copy adds one
    };
    const Image in = Picture(28, 22);
    for (const Case& c : {Case{12, 1, 2.4, 1.5, 1}, Case{20, 0, 1.1, 0.8, 1}, Case{9, 2, 2.4, 2.0, 2}}) {
        SCOPED_TRACE(std::to_string(c.iterations) + " scale " + std::to_string(c.scale));
        auto e = MakeBokeh(c.iterations, c.scale, c.degree, c.radius, 0);
        const Image got = RenderRoot(*e, in);
        // The working copy: each texel the mean of a 2 x 2 block, stored in 8 bits.
        const int shrink = c.scale >= 2 ? c.scale : 1;
        const Image work = shrink == 1 ? in
                                       : ReferenceImage(in.w / shrink, in.h / shrink,
                                                        [&](double u, double v) { return SampleBilinear(in, u, v); });
        // The reference has the size of the layer but samples `work`, so the spiral's reach in
        // layer pixels stays the same whatever the factor.
        const Image want = ReferenceImage(in.w, in.h, [&](double u, double v) {
            return SpiralMean(work, u, v, c.iterations, c.degree, c.radius, shrink);
        });
        ExpectNear(got, want, c.tolerance);
    }
}

TEST(GoldenBokehPixels, ModeOneRepeatsTheEightSampleStep) {
    const Image in = Picture(30, 24);
    const double degree = 2.4, radius = 1.25;
    // In this mode `_Iterations` counts whole steps, each with a fixed 8 samples. The farthest
    // sample of a step lies 1.25 x sqrt(7) = 3.31 pixels out, so three steps reach up to about 9.9
    // pixels.
    auto e = MakeBokeh(3, 1, degree, radius, 1);
    const Image got = RenderRoot(*e, in);
    Image want = in;
    for (int step = 0; step < 3; ++step) {
        // A step reads only the finished picture of the step before it.
        const Image before = want;
        want = ReferenceImage(in.w, in.h, [&](double u, double v) { return SpiralMean(before, u, v, 8, degree, radius, 1); });
    }
    ExpectNear(got, want, 2);
}

TEST(GoldenBokehPixels, ABrightPointSpreadsOverTheMirroredSpiralKeepingItsTotal) {
    // Degree pi / 2 and radius 2: the offsets of samples 0 to 4 are (0, 0), (0, 2), (-2 sqrt 2, 0),
    // (0, -2 sqrt 3) and (4, 0) pixels. The point at c reaches the pixel p whose sample k lands on
    // it, p = c - offset_k, with 255 / 5 = 51 for a landing on the texel centre; samples 2 and 3
    // fall between two pixels and share their 51 bilinearly.
    auto e = MakeBokeh(5, 1, 1.5707963267948966, 2, 0);
    const Image got = RenderRoot(*e, BrightPixelFixture(33, 33, 16, 16));
    struct Landing {
        int x, y;
        double value;
    };
    // Sample 2 lands at x = 16 + 2.828 = 18.828, so pixel 19 takes 0.828 of its 51 (42.2) and
    // pixel 18 the remaining 8.8. Sample 3 lands at y = 19.464 and splits into 27.3 on row 19 and
    // 23.7 on row 20.
    const double r2 = 2 * std::sqrt(2.0), r3 = 2 * std::sqrt(3.0);
    for (const Landing& l : {Landing{16, 16, 51}, Landing{16, 14, 51}, Landing{12, 16, 51},
                             Landing{19, 16, 51 * (r2 - 2)}, Landing{18, 16, 51 * (1 - (r2 - 2))},
                             Landing{16, 19, 51 * (1 - (r3 - 3))}, Landing{16, 20, 51 * (r3 - 3)}}) {
        EXPECT_NEAR(got.at(l.x, l.y, 0), l.value, 1.0) << l.x << "," << l.y;
        EXPECT_EQ(got.at(l.x, l.y, 3), 255);
    }
    // Seven pixels are lit and each may be off by half a level from rounding, 3.5 in all, which
    // the tolerance of 4 covers.
    EXPECT_NEAR(static_cast<double>(got.Sum(1)), 255.0, 4.0);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x)
            if (std::abs(x - 16) > 4 || std::abs(y - 16) > 4) {
                // The farthest offset is 4 pixels, so nothing outside the 9 x 9 window may receive
                // any light, not even one level.
                EXPECT_EQ(got.at(x, y, 2), 0) << x << "," << y;
            }
}

TEST(GoldenBokehPixels, AFlatPictureStaysFlatInBothModes) {
    const Image flat = Flat(20, 20, {70, 140, 210, 255});
    // A mean of equal values is that value, so any difference would come from sample weights that
    // do not add up to 1 or from rounding that builds up over the samples or, in the next line,
    // over the four steps.
    EXPECT_EQ(RenderRoot(*MakeBokeh(32, 2, 2.4, 3, 0), flat), flat);
    EXPECT_EQ(RenderRoot(*MakeBokeh(4, 2, 2.4, 3, 1), flat), flat);
}

}  // namespace
}  // namespace golden_bokeh_test
