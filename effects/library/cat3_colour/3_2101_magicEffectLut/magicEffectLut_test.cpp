// Mosaic lookups 3_2101_0 and 3_2101_1: schemas, the bundled identity lookup giving the input back,
// an inverting lookup against the CPU reference at several strengths, and the layout values.
#include <gtest/gtest.h>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat3_colour/3_2101_magicEffectLut/ETMosaicLut.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"
#include "platform/resources/Resources.h"

namespace magic_effect_lut_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(MosaicLut, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2101_0", &ET::ETEffect_3_2101_0_magicEffectLut::GetEffectDescription, "<3_2101_0>[R505][马赛克lut]",
                   20220501,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexLut", ETParamType::RetainInput, "null", "_InputTexLut"},
                    {"_ScaleAndOffset", ETParamType::Vector4, "(1, 1, 0, 0)", "_ScaleAndOffset"},
                    {"_LutDataParam", ETParamType::Vector4, "(63, 0.125, 8, 0.001953125)", "_LutDataParam"},
                    {"_LutControlParam", ETParamType::Vector4, "(1, 0, 0, 1)", "_LutControlParam"},
                    {"_IsWideLutParam", ETParamType::Double, "0", "_IsWideLutParam"},
                    {"_RevertY", ETParamType::Double, "1", "_RevertY"}}});
    ExpectKeySpec({"3_2101_1", &ET::ETEffect_3_2101_1_magicEffectLut::GetEffectDescription,
                   "<3_2101_1>[R505][马赛克lut][参数写死了]", 20220501,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexLut", ETParamType::RetainInput, "null", "_InputTexLut"},
                    {"_LutControlParam", ETParamType::Vector4, "(1, 0, 0, 0.9)", "_LutControlParam"}}});
}

// A 512x512 lookup of 64 levels in 8x8 tiles, as its image shows it top row first: tile (tx, ty)
// holds blue 8 ty + tx, red grows to the right and green downward. `fn` maps the identity colour
// to the stored one. topFirst: rows stored as a loaded image file (row 0 of the texture is the
// image's bottom row), else the layout as it is, bottom-up.
Image LookupImage(const std::function<double(double)>& fn, bool topFirst = true) {
    return MakeImage(512, 512, [&](int x, int y) -> std::array<int, 4> {
        const int yf = topFirst ? 511 - y : y;
        const double r = (x % 64) / 63.0, g = (yf % 64) / 63.0, b = (8 * (yf / 64) + x / 64) / 63.0;
        return {int(std::lround(fn(r) * 255)), int(std::lround(fn(g) * 255)), int(std::lround(fn(b) * 255)), 255};
    });
}

std::shared_ptr<orvik::gpu::Texture> BundledIdentity() {
    return COMTextureHelper::LoadTexture2D(orvik::Resources::LoadBytes("CubeFile/lut64_org.png"));
}

std::vector<Image> LutFixtures() { return {GradientFixture(), CellFixtures()[1], Flat(8, 8, {0, 255, 128, 200})}; }

// The bundled identity lookup gives the input back within 1/255, for both keys at their defaults.
TEST(MosaicLut, BundledIdentityLookupReproducesTheInput) {
    const auto lut = BundledIdentity();
    ASSERT_TRUE(lut);
    ASSERT_EQ(lut->width(), 512);
    for (const char* key : {"3_2101_0", "3_2101_1"})
        for (const Image& input : LutFixtures()) {
            SCOPED_TRACE(key);
            auto e = MakeLoaded(key);
            SetTexture(*e, "_InputTexLut", lut);
            EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
        }
}

// An inverting lookup: the result is c + w ((1 - c) - c), alpha kept.
TEST(MosaicLut, InvertingLookupMixesByTheStrength) {
    const auto lut = MakeTexture(LookupImage([](double v) { return 1 - v; }));
    for (const char* key : {"3_2101_0", "3_2101_1"})
        for (double w : {1.0, 0.5, 0.25, 0.0})
            for (const Image& input : LutFixtures()) {
                SCOPED_TRACE(std::string(key) + " strength " + std::to_string(w));
                auto e = MakeLoaded(key);
                SetTexture(*e, "_InputTexLut", lut);
                SetVector(*e, "_LutControlParam", orvik::Vector4(1, 0, 0, static_cast<float>(w)));
                const Image want = MapPixels(input, [w](const Rgba& p) {
                    return Rgba{p[0] + w * (1 - 2 * p[0]), p[1] + w * (1 - 2 * p[1]), p[2] + w * (1 - 2 * p[2]), p[3]};
                });
                EXPECT_LE(MaxDifference(RenderRoot(*e, input), want), 1);
            }
}

// 3_2101_1 uses the strength 0.9 when none is set: 0.9 of the inverted colour.
TEST(MosaicLut, FixedVersionDefaultsToStrengthNineTenths) {
    const Image input = GradientFixture();
    auto e = MakeLoaded("3_2101_1");
    SetTexture(*e, "_InputTexLut", MakeTexture(LookupImage([](double v) { return 1 - v; })));
    const Image want = MapPixels(input, [](const Rgba& p) {
        return Rgba{p[0] + 0.9 * (1 - 2 * p[0]), p[1] + 0.9 * (1 - 2 * p[1]), p[2] + 0.9 * (1 - 2 * p[2]), p[3]};
    });
    EXPECT_LE(MaxDifference(RenderRoot(*e, input), want), 1);
}

// _RevertY 0 reads a lookup laid out bottom-up; _IsWideLutParam 1 indexes by sqrt(c) and squares
// the result back (with the inverting lookup: (1 - sqrt(c))^2); _ScaleAndOffset moves the read.
TEST(MosaicLut, LayoutValuesOfTheFullVersion) {
    const Image input = GradientFixture();
    {
        auto e = MakeLoaded("3_2101_0");
        SetTexture(*e, "_InputTexLut", MakeTexture(LookupImage([](double v) { return v; }, false)));
        SetDouble(*e, "_RevertY", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
    }
    {
        auto e = MakeLoaded("3_2101_0");
        SetTexture(*e, "_InputTexLut", MakeTexture(LookupImage([](double v) { return 1 - v; })));
        SetDouble(*e, "_IsWideLutParam", 1);
        const Image want = MapPixels(input, [](const Rgba& p) {
            Rgba r = p;
            for (size_t k = 0; k < 3; ++k) r[k] = (1 - std::sqrt(p[k])) * (1 - std::sqrt(p[k]));
            return r;
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), want), 2);
    }
    {
        // offset by one pixel to the right: pixel x shows input x + 1, the last column repeated
        auto e = MakeLoaded("3_2101_0");
        SetTexture(*e, "_InputTexLut", BundledIdentity());
        SetVector(*e, "_ScaleAndOffset", orvik::Vector4(1, 1, 1.0f / 16, 0));
        const Image want = MakeImage(16, 16, [&](int x, int y) -> std::array<int, 4> {
            const int sx = std::min(x + 1, 15);
            return {input.at(sx, y, 0), input.at(sx, y, 1), input.at(sx, y, 2), input.at(sx, y, 3)};
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), want), 1);
    }
}

}  // namespace
}  // namespace magic_effect_lut_test
