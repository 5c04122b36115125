// Cross stitch 3_2100_0: schema, the copy at the smallest size, the seven child draws with their
// sizes and values, the fixed tile modes, the forwarded textures, the missing-input error and the
// picture against the children run by hand, and the look with its own stand-in pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>

#include "effects/library/cat3_colour/3_2100_magicEffectCrossStitch/ETEffect_3_2100_0_magicEffectCrossStitch.h"
#include "effects/library/cat3_colour/testing/Cat3MosaicLookTestSupport.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageLoader.h"

namespace magic_effect_cross_stitch_test {
namespace {

using namespace cat3test;
using namespace cat3test::mosaic;
using ET::ETParamType;

TEST(CrossStitchLook, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2100_0", &ET::ETEffect_3_2100_0_magicEffectCrossStitch::GetEffectDescription,
                          "<3_2100_0>[R505][十字绣]", 20220501,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0.9", "程度", Style::Slider, 0, 1},
                           {"_BlurSize", ETParamType::Double, "0.24", "_BlurSize", Style::Slider, 0, 1},
                           {"_BlurImageSize", ETParamType::Double, "0.2", "_GaussBlurSize", Style::Slider, 0, 1},
                           {"_Opacity", ETParamType::Double, "0.95", "_TexOpacity", Style::Slider, 0, 1},
                           {"_InputTexLut", ETParamType::RetainInput, "null", "_InputTexLut"},
                           {"_ExtrenalTex1BlendMode", ETParamType::Int, "2", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, TileModeItems()},
                           {"_ExtrenalTex1", ETParamType::RetainInput, "null", "样式图1"},
                           {"_ExtrenalTex2", ETParamType::RetainInput, "null", "样式图2"}}});
}

// The stored fields: cell size clamp(v, 0, 1) x 0.95 + 0.05; the other three as given. None of
// the four reaches the look's own material.
TEST(CrossStitchLook, SettersStoreTheFieldsOutsideTheMaterial) {
    struct Case {
        double blurSize, storedBlurSize;
    };
    const Case cases[] = {{0.24, 0.278}, {0.0, 0.05}, {-1.0, 0.05}, {1.0, 1.0}, {3.0, 1.0}, {0.5, 0.525}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blurSize);
        auto e = MakeLoadedAs<ET::ETEffect_3_2100_0_magicEffectCrossStitch>("3_2100_0");
        const int id = orvik::gpu::Shader::PropertyToID("_BlurSize");
        e->SetupDoubleValue("_BlurSize", id, c.blurSize);
        EXPECT_DOUBLE_EQ(e->_BlurSize, c.storedBlurSize);
        e->SetupDoubleValue("_Intensity", orvik::gpu::Shader::PropertyToID("_Intensity"), 0.4);
        e->SetupDoubleValue("_BlurImageSize", orvik::gpu::Shader::PropertyToID("_BlurImageSize"), 0.7);
        e->SetupDoubleValue("_Opacity", orvik::gpu::Shader::PropertyToID("_Opacity"), 0.3);
        EXPECT_EQ(e->_Intensity, 0.4);
        EXPECT_EQ(e->_GaussBlurSize, 0.7);
        EXPECT_EQ(e->_TexOpacity, 0.3);
        for (const char* key : {"_BlurSize", "_Intensity", "_BlurImageSize", "_Opacity"})
            EXPECT_FALSE(e->GetMaterial()->HasProperty(key)) << key;
    }
}

// At a cell-size parameter of 0 or less (stored 0.05) the look copies its input exactly.
TEST(CrossStitchLook, SmallestCellSizeCopiesTheInputExactly) {
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(input.w);
        auto e = MakeLoaded("3_2100_0");
        SetLookTextures(*e, LookTextures{});
        SetDouble(*e, "_BlurSize", 0.0);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, input), input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

struct ChainCase {
    double blurSize;   // negative: the schema default 0.24
    double gaussSize;  // negative: the schema default 0.2
    int w, h;          // the output
    double cell;       // stored size x (w / 1000 x 100)
    double blur;       // w / 1000 x 20 x gauss
};

// Hand-computed sizes: the default 0.24 is stored as 0.278, so a 1000-wide output pixelates at
// 27.8 with blur size 4; sizes follow the width alone.
const ChainCase kChainCases[] = {
    {-1, -1, 1000, 4, 27.8, 4.0},
    {-1, -1, 500, 40, 13.9, 2.0},
    {3.0, 0.7, 200, 6, 20.0, 2.8},   // stored 1
    {0.5, 1.0, 100, 8, 5.25, 2.0},   // stored 0.525
    {0.0001, 0.0, 64, 16, 0.0050095 * 64, 0.0},
};

// Lookup -> A, pixelation A -> B, the blur's pass 1 then pass 0 twice (B -> A -> B), tiles B ->
// output; both temporaries take the input's size.
TEST(CrossStitchLook, SevenChildDrawsInOrderWithTheirSizes) {
    const Image input = GradientFixture();  // 16 x 16
    const LookTextures t;
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(std::to_string(c.blurSize) + " on " + std::to_string(c.w));
        auto e = MakeLoaded("3_2100_0");
        SetLookTextures(*e, t);
        if (c.blurSize >= 0) SetDouble(*e, "_BlurSize", c.blurSize);
        if (c.gaussSize >= 0) SetDouble(*e, "_BlurImageSize", c.gaussSize);
        SetInt(*e, "_ExtrenalTex1BlendMode", 5);  // the tiles keep Multiply and Normal all the same
        SetInt(*e, "_ExtrenalTex2BlendMode", 7);
        auto in = MakeTexture(input);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 7u);

        const auto& lut = rec[0];
        const auto* a = lut.target.id;
        const auto& pixelate = rec[1];
        const auto* b = pixelate.target.id;
        EXPECT_NE(a, b);
        for (const auto* t : {a, b}) EXPECT_NE(t, out.get());
        EXPECT_EQ(lut.target.width, input.w);
        EXPECT_EQ(lut.target.height, input.h);
        EXPECT_EQ(pixelate.target.width, input.w);
        EXPECT_EQ(pixelate.target.height, input.h);

        struct Step {
            const char* shader;
            int pass;
            const void* source;
            const void* target;
        };
        const Step steps[] = {{kLutShader, 0, in.get(), a},  {kPixelateShader, 0, a, b}, {kBlurShader, 1, b, a},
                              {kBlurShader, 0, a, b},        {kBlurShader, 1, b, a},     {kBlurShader, 0, a, b},
                              {kTileShader, 0, b, out.get()}};
        for (size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rec[i].shader, steps[i].shader);
            EXPECT_EQ(rec[i].pass, steps[i].pass);
            EXPECT_EQ(rec[i].Texture("_InputTex").id, steps[i].source);
            EXPECT_EQ(rec[i].target.id, steps[i].target);
        }

        ExpectVector(lut.Vector("_LutDataParam"), kLutLayout);
        ExpectVector(lut.Vector("_LutControlParam"), {1, 0, 0, 0.9f});
        const orvik::Vector4 s = ImageSizeOf(c.w, c.h);
        ExpectVector(pixelate.Vector("_ImageSize"), s);
        EXPECT_FLOAT_EQ(pixelate.Float("_BlurSize"), static_cast<float>(c.cell));
        for (size_t i = 2; i < 6; ++i) {
            ExpectVector(rec[i].Vector("_ImageSize"), s);
            EXPECT_FLOAT_EQ(rec[i].Float("_BlurSize"), static_cast<float>(c.blur));
        }
        const auto& tile = rec[6];
        ExpectVector(tile.Vector("_ImageSize"), s);
        EXPECT_FLOAT_EQ(tile.Float("_BlurSize"), static_cast<float>(c.cell));
        EXPECT_FLOAT_EQ(tile.Float("_ExternalTexOpacity"), 0.95f);
        EXPECT_EQ(tile.Int("_ExtrenalTex1BlendMode"), 2);
        EXPECT_EQ(tile.Int("_ExtrenalTex2BlendMode"), 0);
    }
}

// The lookup texture reaches the lookup child, the style textures the tile child; intensity and
// texture amount reach the lookup strength and the tiles' blend amount.
TEST(CrossStitchLook, ForwardsTexturesAndAmounts) {
    auto e = MakeLoaded("3_2100_0");
    auto lutTex = MakeTexture(Flat(8, 8, {10, 20, 30, 255}));
    auto tex1 = MakeTexture(Flat(8, 8, {200, 0, 0, 255}));
    auto tex2 = MakeTexture(Flat(8, 8, {0, 200, 0, 255}));
    SetTexture(*e, "_InputTexLut", lutTex);
    SetTexture(*e, "_ExtrenalTex1", tex1);
    SetTexture(*e, "_ExtrenalTex2", tex2);
    SetDouble(*e, "_Intensity", 0.35);
    SetDouble(*e, "_Opacity", 0.6);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    ASSERT_EQ(rec.size(), 7u);
    EXPECT_EQ(rec[0].Texture("_InputTexLut").id, lutTex.get());
    ExpectVector(rec[0].Vector("_LutControlParam"), {1, 0, 0, 0.35f});
    EXPECT_EQ(rec[6].Texture("_ExtrenalTex1").id, tex1.get());
    EXPECT_EQ(rec[6].Texture("_ExtrenalTex2").id, tex2.get());
    EXPECT_FLOAT_EQ(rec[6].Float("_ExternalTexOpacity"), 0.6f);
}

// Without an input the look fails naming itself and the input, whether the host leaves the
// retained input empty or a parent draws the look without binding one; at the default size and
// at the copy size.
TEST(CrossStitchLook, MissingInputFailsNamingTheEffect) {
    const LookTextures t;
    auto expectNamed = [](const std::function<void()>& draw) {
        try {
            draw();
            ADD_FAILURE() << "rendered without an input";
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find("3_2100_0"), std::string::npos) << ex.what();
            EXPECT_NE(std::string(ex.what()).find("_InputTex"), std::string::npos) << ex.what();
        }
    };
    for (double blurSize : {0.24, 0.0}) {
        SCOPED_TRACE(blurSize);
        auto hosted = MakeLoaded("3_2100_0");
        SetLookTextures(*hosted, t);
        SetDouble(*hosted, "_BlurSize", blurSize);
        auto out = MakeTarget(8, 8);
        expectNamed([&] { hosted->Render(nullptr, out).GetResult(); });

        auto drawn = MakeLoaded("3_2100_0");
        drawn->SetupDoubleValue("_BlurSize", orvik::gpu::Shader::PropertyToID("_BlurSize"), blurSize);
        expectNamed([&] { drawn->DoBlit(0, 0, out, 0); });

        // A frame after one with an input: the reset after that render left the input unbound.
        auto again = MakeLoaded("3_2100_0");
        SetLookTextures(*again, t);
        SetDouble(*again, "_BlurSize", blurSize);
        RenderRoot(*again, GradientFixture());
        expectNamed([&] { again->DoBlit(0, 0, out, 0); });
    }
}

// The look renders exactly what its four children give when run by hand with the values it hands
// them: two temporaries of the input's size, the blur's two rounds, the tiles with Multiply and
// Normal whatever the look's blend-mode parameters say.
TEST(CrossStitchLook, PictureIsTheChildChainRunByHand) {
    const LookTextures t;
    struct Case {
        Image input;
        int w, h;
        double size, gauss, intensity, opacity;
    };
    const Case cases[] = {{GradientFixture(), 16, 16, 1.0, 1.0, 0.9, 0.95},
                          {BrightPixelFixture(), 64, 24, 0.5, 0.6, 1.0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto look = MakeLoaded("3_2100_0");
        SetLookTextures(*look, t);
        SetDouble(*look, "_BlurSize", c.size);
        SetDouble(*look, "_BlurImageSize", c.gauss);
        SetDouble(*look, "_Intensity", c.intensity);
        SetDouble(*look, "_Opacity", c.opacity);
        SetInt(*look, "_ExtrenalTex1BlendMode", 16);
        SetInt(*look, "_ExtrenalTex2BlendMode", 15);
        const Image got = RenderRoot(*look, c.input, c.w, c.h);

        const double stored = std::clamp(c.size, 0.0, 1.0) * 0.95 + 0.05;
        const double cell = stored * (c.w / 1000.0 * 100.0);
        const orvik::Vector4 s = ImageSizeOf(c.w, c.h);
        auto in = MakeTexture(c.input);
        auto a = MakeTarget(c.input.w, c.input.h);
        auto b = MakeTarget(c.input.w, c.input.h);
        auto out = MakeTarget(c.w, c.h);

        auto lut = MakeLoaded("3_2101_0");
        lut->SetupUrlInputValue("_InputTexLut", PropertyId("_InputTexLut"), t.lut, "");
        lut->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), in, "");
        lut->SetupVector4Value("_LutDataParam", PropertyId("_LutDataParam"), kLutLayout);
        lut->SetupVector4Value("_LutControlParam", PropertyId("_LutControlParam"),
                               {1, 0, 0, static_cast<float>(c.intensity)});
        lut->DoBlit(0, 0, a, 0);

        auto pixelate = MakeLoaded("3_2106_0");
        pixelate->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), a, "");
        pixelate->SetupVector4Value("_ImageSize", PropertyId("_ImageSize"), s);
        pixelate->SetupDoubleValue("_BlurSize", PropertyId("_BlurSize"), cell);
        pixelate->DoBlit(0, 0, b, 0);

        auto blur = MakeLoaded("3_2107_0");
        blur->SetupVector4Value("_ImageSize", PropertyId("_ImageSize"), s);
        blur->SetupDoubleValue("_BlurSize", PropertyId("_BlurSize"), c.w / 1000.0 * 20.0 * c.gauss);
        for (int round = 0; round < 2; ++round) {
            blur->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), b, "");
            blur->DoBlit(0, 0, a, 1);
            blur->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), a, "");
            blur->DoBlit(0, 0, b, 0);
        }

        auto tile = MakeLoaded("3_2108_0");
        tile->SetupUrlInputValue("_ExtrenalTex1", PropertyId("_ExtrenalTex1"), t.tex1, "");
        tile->SetupUrlInputValue("_ExtrenalTex2", PropertyId("_ExtrenalTex2"), t.tex2, "");
        tile->SetupVector4Value("_ImageSize", PropertyId("_ImageSize"), s);
        tile->SetupDoubleValue("_BlurSize", PropertyId("_BlurSize"), cell);
        tile->SetupDoubleValue("_ExternalTexOpacity", PropertyId("_ExternalTexOpacity"), c.opacity);
        tile->SetupIntegerValue("_ExtrenalTex1BlendMode", PropertyId("_ExtrenalTex1BlendMode"), 2);
        tile->SetupIntegerValue("_ExtrenalTex2BlendMode", PropertyId("_ExtrenalTex2BlendMode"), 0);
        tile->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), b, "");
        tile->DoBlit(0, 0, out, 0);

        EXPECT_EQ(got, ReadBack(*out));
        if (c.input.w == c.w && c.input.h == c.h) {
            EXPECT_GT(MaxDifference(got, c.input), 0) << "the look kept its input";
        }
    }
}

// Block pictures whose blocks are exactly the cells (stored size 1: a tenth of the width) with
// no blur, and a flat picture that the blur keeps flat, with flat style colours: the lookup, then
// Multiply and Normal (whatever the look's own blend-mode parameters) against the CPU reference,
// within 2/255.
TEST(CrossStitchLook, PicturesMatchTheReference) {
    const std::array<int, 4> style1{150, 200, 250, 255}, style2{255, 0, 0, 128};
    auto lut = MakeTexture(SwappedLookup());
    auto tex1 = MakeTexture(Flat(4, 4, style1));
    auto tex2 = MakeTexture(Flat(4, 4, style2));
    struct Case {
        Image input;
        double size, gauss, opacity, intensity;  // negative: the schema default
    };
    const Case cases[] = {{Blocks(80, 16, 8), 1.0, 0.0, -1, -1},
                          {Blocks(40, 24, 4), 1.0, 0.0, 0.6, 0.5},
                          {Flat(16, 16, {200, 90, 30, 255}), -1, 1.0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.w);
        auto e = MakeLoaded("3_2100_0");
        SetTexture(*e, "_InputTexLut", lut);
        SetTexture(*e, "_ExtrenalTex1", tex1);
        SetTexture(*e, "_ExtrenalTex2", tex2);
        SetInt(*e, "_ExtrenalTex1BlendMode", 16);
        SetInt(*e, "_ExtrenalTex2BlendMode", 15);
        if (c.size >= 0) SetDouble(*e, "_BlurSize", c.size);
        SetDouble(*e, "_BlurImageSize", c.gauss);
        if (c.opacity >= 0) SetDouble(*e, "_Opacity", c.opacity);
        if (c.intensity >= 0) SetDouble(*e, "_Intensity", c.intensity);
        const double opacity = c.opacity >= 0 ? c.opacity : 0.95;
        const double intensity = c.intensity >= 0 ? c.intensity : 0.9;
        const Image want = MapPixels(c.input, [&](const Rgba& p) {
            return LookReference(p, intensity, Unit(style1), 2, Unit(style2), 0, opacity);
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, c.input), want), 2);
    }
}

// The look's shipped pictures (the lookup and the two style pictures the composite cross stitches
// name), loaded as a package layer loads them.
std::shared_ptr<orvik::gpu::Texture2D> ShippedPicture(const std::string& name) {
    const std::string path = (orvik::Resources::Root() / "TimeLineAndResources/AlgorithmResources" / name).string();
    auto t = ZRCoreRender::ZRImageLoader::LoadFromFile(path, orvik::gpu::TextureWrapMode::Mirror,
                                                       orvik::gpu::FilterMode::Bilinear);
    EXPECT_TRUE(t) << path;
    return t;
}

// At its defaults (style picture 2 laid with Normal at 0.95) the stitches still carry the picture:
// the fabric picture covers only the cloth between the arms of each cross, so a red left half and
// a blue right half stay red and blue. A style picture 2 without alpha covers every cell at 0.95 and
// both halves come out as the same cloth.
TEST(CrossStitchLook, AtItsDefaultsTheStitchesShowThePicture) {
    const int w = 400, h = 100;
    const Image halves = MakeImage(w, h, [](int x, int) {
        return x < w / 2 ? std::array<int, 4>{220, 40, 40, 255} : std::array<int, 4>{40, 60, 220, 255};
    });
    auto e = MakeLoaded("3_2100_0");
    SetTexture(*e, "_InputTexLut", ShippedPicture("ET_R505_Mosaic_SZX_lut.png"));
    SetTexture(*e, "_ExtrenalTex1", ShippedPicture("ET_R505_Mosaic_SZX_tex1.jpg"));
    SetTexture(*e, "_ExtrenalTex2", ShippedPicture("ET_R505_Mosaic_SZX_tex2.jpg"));
    const Image got = RenderRoot(*e, halves);
    // Means over each half, leaving out the middle where the blur mixes the two.
    const auto mean = [&](int x0, int x1, int c) {
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x) sum += got.at(x, y, c);
        return sum / ((x1 - x0) * h);
    };
    const double leftRed = mean(0, 160, 0), rightRed = mean(240, w, 0);
    const double leftBlue = mean(0, 160, 2), rightBlue = mean(240, w, 2);
    EXPECT_GT(leftRed - rightRed, 40.0);
    EXPECT_GT(rightBlue - leftBlue, 40.0);
    EXPECT_GT(leftRed, leftBlue + 40.0);
    EXPECT_GT(rightBlue, rightRed);
}

}  // namespace
}  // namespace magic_effect_cross_stitch_test
