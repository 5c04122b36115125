// LUT 64 3_33_0: schema, the bundled identity lookup giving the input back, made lookups (a channel
// swap with inversion and a lookup that alternates between the blue slices) against a CPU
// reference of the trilinear read at several intensities, and an unusable lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat3_colour/3_33_lut64/ETEffect_3_33_0_lut64.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/resources/Resources.h"

namespace lut64_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(Lut64, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_33_0", &ET::ETEffect_3_33_0_lut64::GetEffectDescription, "<3_33_0>[lut64 512x512]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexLut", ETParamType::UrlInput, "null", "Texture (lut)"},
                    {"_Intensity", ETParamType::Double, "1", "程度 0 ～ 1.0"}}});
}

void SetLut(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& lut) {
    e.UpdateEffectParameterAsync(Param("_InputTexLut", ETParamType::UrlInput, ET::ETTexturePtr(lut)));
}

// A stored lookup: the colour of red level r, green level g and blue level k (levels of 63).
using LutFn = std::function<std::array<double, 3>(int r, int g, int k)>;

// The 512 x 512 image of 8 x 8 tiles as an image file shows it top row first (tile (tx, ty) holds
// blue level 8 ty + tx, red grows to the right, green downward), in the rows of a loaded file
// (the texture's row 0 is the image's bottom row).
Image LookupImage(const LutFn& fn) {
    return MakeImage(512, 512, [&](int x, int y) -> std::array<int, 4> {
        const int top = 511 - y;
        const auto c = fn(x % 64, top % 64, 8 * (top / 64) + x / 64);
        return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)), 255};
    });
}

// The trilinear read of the stored (byte-rounded) lookup at colour p, as the shader's header says:
// red and green bilinear inside the tiles of blue levels floor(63 b) and the next, mixed by the
// fraction of 63 b.
std::array<double, 3> TrilinearRead(const LutFn& fn, const Rgba& p) {
    auto stored = [&](int r, int g, int k) {
        auto c = fn(r, g, k);
        for (double& v : c) v = std::lround(v * 255) / 255.0;
        return c;
    };
    const double zr = p[0] * 63, zg = p[1] * 63, zb = p[2] * 63;
    const int r0 = int(std::floor(zr)), g0 = int(std::floor(zg)), k0 = int(std::floor(zb));
    const int r1 = std::min(r0 + 1, 63), g1 = std::min(g0 + 1, 63), k1 = std::min(k0 + 1, 63);
    const double fr = zr - r0, fg = zg - g0, fb = zb - k0;
    std::array<double, 3> out{};
    for (size_t c = 0; c < 3; ++c) {
        auto slice = [&](int k) {
            const double lo = stored(r0, g0, k)[c] * (1 - fr) + stored(r1, g0, k)[c] * fr;
            const double hi = stored(r0, g1, k)[c] * (1 - fr) + stored(r1, g1, k)[c] * fr;
            return lo * (1 - fg) + hi * fg;
        };
        out[c] = slice(k0) * (1 - fb) + slice(k1) * fb;
    }
    return out;
}

// out = c + t (L - c), t = clamp(intensity, 0, 1), alpha kept.
Image LookupReference(const Image& in, const LutFn& fn, double intensity) {
    const double t = std::clamp(intensity, 0.0, 1.0);
    return MapPixels(in, [&](const Rgba& p) {
        const auto l = TrilinearRead(fn, p);
        return Rgba{p[0] + t * (l[0] - p[0]), p[1] + t * (l[1] - p[1]), p[2] + t * (l[2] - p[2]), p[3]};
    });
}

// 64 x 48: every blue byte value along the rows, red and green ramps, alpha varying.
Image BlueRamp() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {x * 4, 255 - y * 5, (y * 64 + x) % 256, 255 - (x + y) % 5 * 30};
    });
}

std::vector<Image> LutFixtures() { return {GradientFixture(), BlueRamp(), Flat(8, 8, {0, 255, 128, 200})}; }

TEST(Lut64, BundledIdentityReproducesTheInput) {
    const auto lut = COMTextureHelper::LoadTexture2D(orvik::Resources::LoadBytes("CubeFile/lut64_org.png"));
    ASSERT_TRUE(lut);
    ASSERT_EQ(lut->width(), 512);
    ASSERT_EQ(lut->height(), 512);
    auto e = MakeLoaded("3_33_0");
    SetLut(*e, lut);
    for (const Image& in : LutFixtures()) {
        orvik::gpu::DrawRecorder rec;
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
        EXPECT_EQ(rec.size(), 1u);
        if (rec.size() == 1) {
            EXPECT_EQ(rec[0].pass, 0);
        }
    }
}

struct LookupCase {
    const char* what;
    LutFn fn;
};

// The swap (1 - r, b, g) shows the tile order and orientation (the blue level comes from the tile);
// the alternating lookup (k odd, r, g) shows that the two blue slices are mixed by the fraction.
TEST(Lut64, MadeLookupsMatchTheTrilinearReferenceAndMixByIntensity) {
    const LookupCase lookups[] = {
        {"swap", [](int r, int g, int k) { return std::array<double, 3>{1 - r / 63.0, k / 63.0, g / 63.0}; }},
        {"alternating slices", [](int r, int g, int k) { return std::array<double, 3>{double(k % 2), r / 63.0, g / 63.0}; }},
    };
    for (const LookupCase& lc : lookups) {
        const auto lut = MakeTexture(LookupImage(lc.fn));
        for (double intensity : {1.0, 0.5, 0.2, 0.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << lc.what << " at " << intensity);
            auto e = MakeLoaded("3_33_0");
            SetLut(*e, lut);
            SetDouble(*e, "_Intensity", intensity);
            for (const Image& in : LutFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), LookupReference(in, lc.fn, intensity)), 2);
        }
    }
}

// Hand-computed: blue byte 2 lies at 63 * 2 / 255 = 0.494 between slices 0 (red 0) and 1 (red 1).
TEST(Lut64, BlueBetweenTwoSlicesIsMixed) {
    const auto lut = MakeTexture(LookupImage([](int, int, int k) { return std::array<double, 3>{double(k % 2), 0, 0}; }));
    auto e = MakeLoaded("3_33_0");
    SetLut(*e, lut);
    const Image out = RenderRoot(*e, Flat(4, 4, {0, 0, 2, 255}));
    EXPECT_NEAR(out.at(2, 2, 0), 126, 1);  // 255 * 0.494
}

// As the colour wheels run it: the input, the lookup and the intensity set by key, pass 0 drawn.
TEST(Lut64, ParentSetsByKeyAndDrawsPassZero) {
    const LutFn swap = [](int r, int g, int k) { return std::array<double, 3>{1 - r / 63.0, k / 63.0, g / 63.0}; };
    const auto lut = MakeTexture(LookupImage(swap));
    auto child = MakeLoaded("3_33_0");
    auto id = [](const char* key) { return orvik::gpu::Shader::PropertyToID(key); };
    for (const Image& in : LutFixtures()) {
        child->SetupUrlInputValue("_InputTex", id("_InputTex"), MakeTexture(in), "");
        child->SetupUrlInputValue("_InputTexLut", id("_InputTexLut"), lut, "");
        child->SetupDoubleValue("_Intensity", id("_Intensity"), 0.75);
        auto out = MakeTarget(in.w, in.h);
        EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_LE(MaxDifference(ReadBack(*out), LookupReference(in, swap, 0.75)), 2);
    }
}

// A lookup too small for the tiles, and (as a parent that sets only the input draws it) none bound,
// which reads the black texture: the colour is left unchanged.
TEST(Lut64, WithoutAUsableLookupTheInputStays) {
    auto e = MakeLoaded("3_33_0");
    SetLut(*e, MakeTexture(Flat(16, 16, {255, 0, 0, 255})));
    for (const Image& in : LutFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);

    auto child = MakeLoaded("3_33_0");
    for (const Image& in : LutFixtures()) {
        child->SetupUrlInputValue("_InputTex", orvik::gpu::Shader::PropertyToID("_InputTex"), MakeTexture(in), "");
        auto out = MakeTarget(in.w, in.h);
        EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_LE(MaxDifference(ReadBack(*out), in), 1);
    }
}

}  // namespace
}  // namespace lut64_test
