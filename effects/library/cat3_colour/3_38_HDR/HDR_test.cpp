// HDR 3_38_0: schema, the blur factor and sigma by output size, the temporaries and the raw pass
// sequence, the composite values it writes every frame, and the pixels of the whole chain (seven
// rounds of the separable Gaussian at half size, then the composite) against a CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_38_HDR/ETEffect_3_38_0_HDR.h"
#include "effects/library/cat3_colour/testing/Cat3SamplingTestSupport.h"

namespace hdr_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using HDR = ET::ETEffect_3_38_0_HDR;

class HdrSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HdrSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Hdr, HdrSchema,
                         ::testing::Values(KeySpec{"3_38_0", &HDR::GetEffectDescription, "<3_38_0>[HDR]", 20230310,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                                    {"_Radius", ETParamType::Double, "0", "模糊程度", Style::Slider, -1, 1},
                                                    {"_Intensity", ETParamType::Double, "0", "曝光", Style::Slider, -1, 1}}}),
                         KeySpecName);

struct FactorCase {
    int m;     // the shorter side
    float k;   // m / 480 in floats
    int n;     // 7 + ((k - 1) * 7) * 0.8 truncated, by hand
};

// d = k * (7 / n): 480 gives exactly 1, 960 gives 2 * 7 / 12; 48 gives n = 1 (7 - 5.04).
TEST(Hdr, BlurFactorFollowsTheShorterSide) {
    const std::vector<FactorCase> cases = {
        {480, 1.0f, 7}, {960, 2.0f, 12}, {721, 721.0f / 480.0f, 9}, {1080, 2.25f, 14}, {48, 0.1f, 1}, {240, 0.5f, 4}};
    for (const FactorCase& fc : cases) {
        SCOPED_TRACE(fc.m);
        EXPECT_EQ(HDR::BlurFactor(fc.m), fc.k * (7.0f / static_cast<float>(fc.n)));
    }
    EXPECT_EQ(HDR::BlurFactor(480), 1.0f);
    EXPECT_EQ(HDR::BlurFactor(960), 2.0f * (7.0f / 12.0f));
}

// The passes of one render, in order.
std::vector<int> PassesOf(const orvik::gpu::DrawRecorder& rec) {
    std::vector<int> passes;
    for (const auto& d : rec.Draws()) passes.push_back(d.isCopy() ? -1 : d.pass);
    return passes;
}

const std::vector<int> kPassSequence = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 3};

struct SigmaCase {
    int w, h;
    double radius;
    float sigma;  // d * (radius * 3.8) in floats
};

TEST(Hdr, SigmaFollowsTheRadiusAndTheOutputSize) {
    const std::vector<SigmaCase> cases = {
        {480, 640, 0.5, 1.0f * (0.5f * 3.8f)},
        {1200, 960, 0.25, (2.0f * (7.0f / 12.0f)) * (0.25f * 3.8f)},
        {1200, 960, -0.5, (2.0f * (7.0f / 12.0f)) * (-0.5f * 3.8f)},
        {64, 48, 1.0, (0.1f * 7.0f) * (1.0f * 3.8f)},
    };
    for (const SigmaCase& sc : cases) {
        SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " radius " << sc.radius);
        auto e = MakeLoaded("3_38_0");
        SetDouble(*e, "_Radius", sc.radius);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(sc.w, sc.h, {120, 60, 200, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(sc.w, sc.h));
        ASSERT_EQ(PassesOf(rec), kPassSequence);
        for (const auto& d : rec.Draws()) EXPECT_EQ(d.Float("_BlurSigma"), sc.sigma);
    }
}

// 1081 x 721 at radius 0: 540 x 360 temporaries, fourteen blur passes at sigma 0, pass 2 never;
// pass 0 reads the source first and then A, pass 1 reads B, pass 3 the source and A.
TEST(Hdr, OddOutputTakesHalfSizeTemporariesAndDrawsAllRounds) {
    auto e = MakeLoaded("3_38_0");
    auto source = MakeTexture(Flat(1081, 721, {90, 140, 30, 255}));
    SetTexture(*e, "_InputTex", source);
    auto out = MakeTarget(1081, 721);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(PassesOf(rec), kPassSequence);
    const orvik::gpu::Texture* b = rec[0].target.id;
    const orvik::gpu::Texture* a = rec[1].target.id;
    EXPECT_NE(a, b);
    EXPECT_EQ(rec.Targets(out.get()).size(), 2u);
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const auto draw = rec[i];
        EXPECT_EQ(draw.target.id, i % 2 == 0 ? b : a);
        EXPECT_EQ(draw.target.width, 540);
        EXPECT_EQ(draw.target.height, 360);
        EXPECT_EQ(draw.Float("_BlurSigma"), 0.0f);
        const orvik::gpu::Texture* read = i == 0 ? source.get() : (i % 2 == 0 ? a : b);
        EXPECT_EQ(draw.Texture("_InputTex").id, read);
    }
    const auto last = rec[14];
    EXPECT_EQ(last.target.id, out.get());
    EXPECT_EQ(last.Texture("_InputTex").id, source.get());
    EXPECT_EQ(last.Texture("_InputTex1").id, a);
}

// A side of one pixel halves to zero; the temporaries keep one pixel there and the render completes.
TEST(Hdr, OnePixelSideStillRenders) {
    auto e = MakeLoaded("3_38_0");
    SetDouble(*e, "_Radius", 0.5);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, Flat(5, 1, {100, 150, 200, 255}));
    ASSERT_EQ(PassesOf(rec), kPassSequence);
    EXPECT_EQ(rec[0].target.width, 2);
    EXPECT_EQ(rec[0].target.height, 1);
    // A flat image has no detail: the composite is the source to the power 1 / 1.01.
    const Image want = MapPixels(Flat(5, 1, {100, 150, 200, 255}), [](const Rgba& p) {
        return Rgba{std::pow(p[0], 1 / 1.01), std::pow(p[1], 1 / 1.01), std::pow(p[2], 1 / 1.01), p[3]};
    });
    EXPECT_LE(MaxDifference(out, want), 1);
}

// Whatever the material held, each frame's draws see the composite's fixed values.
TEST(Hdr, CompositeValuesAreWrittenEveryFrame) {
    auto e = MakeLoaded("3_38_0");
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        e->SetupIntegerValue("_Mode", ETShaderFactory::P_Mode, 2);
        e->SetupColorValue("_Color", ETShaderFactory::P_Color, orvik::Color(1, 0, 0, 0.5f));
        e->SetupDoubleValue("_Offset", ETShaderFactory::P_Offset, 0.3);
        e->SetupDoubleValue("_GammaCorrection", ETShaderFactory::P_GammaCorrection, 2.0);
        e->SetupDoubleValue("_Intensity1", ETShaderFactory::P_Intensity1, 0.2);
        e->SetupDoubleValue("_Intensity2", ETShaderFactory::P_Intensity2, 0.4);
        SetTexture(*e, "_InputTex", MakeTexture(ColourCheckerboard()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(64, 48));
        ASSERT_EQ(rec.size(), kPassSequence.size());
        const auto last = rec[rec.size() - 1];
        EXPECT_EQ(last.Int("_Mode"), 0);
        const orvik::Vector4 c = last.Vector("_Color");
        EXPECT_EQ(c.x, 1.0f);
        EXPECT_EQ(c.y, 1.0f);
        EXPECT_EQ(c.z, 1.0f);
        EXPECT_EQ(c.w, 1.0f);
        EXPECT_EQ(last.Float("_Offset"), 0.0f);
        EXPECT_EQ(last.Float("_GammaCorrection"), 1.01f);
        EXPECT_EQ(last.Float("_Intensity1"), 1.0f);
        EXPECT_EQ(last.Float("_Intensity2"), 1.0f);
    }
}

// One Gaussian pass into a w x h target: sigma in texels of src, reads clamped to the centres of
// the edge pixels, a plain read below 1e-4.
FImage GaussPass(const FImage& src, int w, int h, bool horizontal, double sigma) {
    const double tx = 1.0 / src.w, ty = 1.0 / src.h;
    const double s = std::abs(sigma);
    return Quantised(DrawAtCentres(w, h, [&](double u, double v) {
        auto read = [&](int j) {
            const double su = horizontal ? u + j * tx : u, sv = horizontal ? v : v + j * ty;
            return Bilinear(src, std::clamp(su, tx / 2, 1 - tx / 2), std::clamp(sv, ty / 2, 1 - ty / 2));
        };
        if (s < 1e-4) return read(0);
        const int r = std::min(static_cast<int>(std::ceil(3 * s)), 16);
        Rgba sum{};
        double weights = 0;
        for (int j = -r; j <= r; ++j) {
            const double wj = std::exp(-double(j * j) / (2 * s * s));
            const Rgba p = read(j);
            for (size_t c = 0; c < 4; ++c) sum[c] += wj * p[c];
            weights += wj;
        }
        for (double& c : sum) c /= weights;
        return sum;
    }));
}

// Seven rounds at the temporaries' size hw x hh, then c = (s + (s - b)) * 2^exposure, to the power
// 1 / 1.01.
Image HdrReference(const Image& in, int hw, int hh, double sigma, double exposure) {
    const FImage src = ToFloat(in);
    FImage a;
    for (int round = 0; round < 7; ++round) {
        const FImage b = GaussPass(round == 0 ? src : a, hw, hh, true, sigma);
        a = GaussPass(b, hw, hh, false, sigma);
    }
    return ToImage(DrawAtCentres(in.w, in.h, [&](double u, double v) {
        const Rgba s = Bilinear(src, u, v), b = Bilinear(a, u, v);
        Rgba r{};
        for (size_t c = 0; c < 3; ++c) {
            const double x = (s[c] + (s[c] - b[c])) * std::exp2(exposure);
            r[c] = std::pow(std::max(x, 0.0), 1 / 1.01);
        }
        r[3] = s[3];
        return r;
    }));
}

// A 48 x 64 gradient with an alpha ramp.
Image TallGradient() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, 255 - y * 4, ((x / 6 + y / 6) % 2) * 200 + 20, 80 + y * 2};
    });
}

struct PixelCase {
    double radius, exposure;
};

TEST(Hdr, ChainMatchesTheReference) {
    const std::vector<PixelCase> cases = {{0, 0}, {0.5, 0}, {1.0, 0.5}, {-0.6, -0.4}};
    for (const PixelCase& pc : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << pc.radius << " exposure " << pc.exposure);
        // Both fixtures have a shorter side of 48: d = 0.1 * 7.
        const double sigma = (0.1f * 7.0f) * (static_cast<float>(pc.radius) * 3.8f);
        auto e = MakeLoaded("3_38_0");
        SetDouble(*e, "_Radius", pc.radius);
        SetDouble(*e, "_Intensity", pc.exposure);
        for (const Image& in : {ColourCheckerboard(), TallGradient()}) {
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), kPassSequence.size());
            // The pool may hand out a free texture a few pixels off the half size asked for.
            const int hw = rec[0].target.width, hh = rec[0].target.height;
            EXPECT_LE(std::abs(hw - in.w / 2), 9);
            EXPECT_LE(std::abs(hh - in.h / 2), 9);
            EXPECT_LE(MaxDifference(out, HdrReference(in, hw, hh, sigma, pc.exposure)), 3);
        }
    }
}

}  // namespace
}  // namespace hdr_test
