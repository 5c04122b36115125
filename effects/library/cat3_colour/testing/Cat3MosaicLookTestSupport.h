#pragma once
// Helpers of the mosaic look tests (cross stitch, brick and bead): the tile blend-mode list the
// schemas show, the class names of the children whose draws the tests pick out, and a recorded
// draw's vector compared component by component.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"

namespace cat3test::mosaic {

// The 25 (title, value) items of the tile blend-mode list, in order: Normal 0 .. Saturation 25
// without Dissolve 13.
inline std::vector<std::pair<std::string, std::string>> TileModeItems() {
    return {{"Normal", "0"},        {"Screen", "1"},       {"Multiply", "2"},     {"Overlay", "3"},
            {"HardLight", "4"},     {"LinearLight", "5"},  {"Darken", "6"},       {"VividLight", "7"},
            {"SoftLight", "8"},     {"ColorDodge", "9"},   {"Lighten", "10"},     {"DarkerColor", "11"},
            {"Color", "12"},        {"ColorBurn", "14"},   {"LinearBurn", "15"},  {"LinearDodge", "16"},
            {"LighterColor", "17"}, {"PinLight", "18"},    {"HardMix", "19"},     {"Difference", "20"},
            {"Exclusion", "21"},    {"Subtract", "22"},    {"Divide", "23"},      {"Hue", "24"},
            {"Saturation", "25"}};
}

inline const char* const kLutShader = "ETEffect_3_2101_0_magicEffectLut";
inline const char* const kBrickCellShader = "ETEffect_3_2102_0_magicEffect_mosaic";
inline const char* const kBeadCellShader = "ETEffect_3_2104_0_magicEffectMosaicPd";
inline const char* const kPixelateShader = "ETEffect_3_2106_0_magicEffectMosaicPixelate";
inline const char* const kBlurShader = "ETEffect_3_2107_0_magicEffectBlur";
inline const char* const kTileShader = "ETEffect_3_2108_0_magicEffectMosaicTile";

// The lookup layout every look hands its lookup child: last level 63, tile 1/8, 8 tiles a row,
// texel 1/512.
inline const orvik::Vector4 kLutLayout{63.0f, 0.125f, 8.0f, 0.001953125f};

inline void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
    EXPECT_FLOAT_EQ(got.w, want.w);
}

// The image-size vector of a w x h output: (1 / w, 1 / h, w, h).
inline orvik::Vector4 ImageSizeOf(int w, int h) {
    return {static_cast<float>(1.0 / w), static_cast<float>(1.0 / h), static_cast<float>(w), static_cast<float>(h)};
}

// A 512 x 512 lookup in the 64-level 8 x 8-tile layout (blue level 8 ty + tx, red to the right,
// green downward) holding a visible grade that is linear in the colour, so that reading between
// its texels gives the same map: (r, g, b) -> 0.75 (g, b, r), channels rounded to bytes.
inline Rgba SwappedGrade(const Rgba& p) { return {0.75 * p[1], 0.75 * p[2], 0.75 * p[0], p[3]}; }
// Its rows are stored as a loaded image file stores them: row 0 of the texture is the image's
// bottom row (the looks read their lookups with _RevertY 1).
inline Image SwappedLookup() {
    return MakeImage(512, 512, [](int x, int yStored) -> std::array<int, 4> {
        const int y = 511 - yStored;
        const double r = (x % 64) / 63.0, g = (y % 64) / 63.0, b = (8 * (y / 64) + x / 64) / 63.0;
        const Rgba q = SwappedGrade({r, g, b, 1.0});
        return {int(std::lround(q[0] * 255)), int(std::lround(q[1] * 255)), int(std::lround(q[2] * 255)), 255};
    });
}
// A 2-pixel checker of two greys, standing in for a style cell.
inline Image StyleChecker(int dark, int light) {
    return MakeImage(8, 8, [=](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 2 + y / 2) % 2) ? light : dark;
        return {v, v, v, 255};
    });
}

struct LookTextures {
    std::shared_ptr<orvik::gpu::Texture2D> lut = MakeTexture(SwappedLookup());
    std::shared_ptr<orvik::gpu::Texture2D> tex1 = MakeTexture(StyleChecker(40, 90));
    std::shared_ptr<orvik::gpu::Texture2D> tex2 = MakeTexture(StyleChecker(255, 160));
};

// Every texture parameter of a look is a retained input that the host binds each frame; the
// tests bind these three.
inline void SetLookTextures(ET::ETEffect& e, const LookTextures& t) {
    SetTexture(e, "_InputTexLut", t.lut);
    SetTexture(e, "_ExtrenalTex1", t.tex1);
    SetTexture(e, "_ExtrenalTex2", t.tex2);
}

// ---- the brick and bead looks: a lookup child, then a cell child ------------------------------

struct CellLookSpec {
    const char* key;
    const char* cellKey;     // the cell-size parameter, also the key set on the cell child
    const char* cellShader;  // the cell child's class
    int mode1, mode2;        // the schema's blend modes
    double opacity, intensity;
};

// With its schema defaults the look copies the input exactly, in one plain copy.
inline void ExpectDefaultsCopyTheInput(const CellLookSpec& s) {
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(input.w);
        auto e = MakeLoaded(s.key);
        SetLookTextures(*e, LookTextures{});
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, input), input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

struct CellSizeCase {
    double parameter;  // -2: not set (the schema default "0"); the stored value is clamped
    int w, h;          // the output
    double cellPixels;  // stored x (w / 1000 x 100); 0: the copy path
};

// The cell sizes of the Part's examples, computed by hand: stored = clamp(p, 0, 1) x 0.95 + 0.05.
inline const std::vector<CellSizeCase>& CellSizeCases() {
    static const std::vector<CellSizeCase> cases = {
        {0.0001, 1000, 4, 5.0095},  // stored 0.050095: just above the copy threshold
        {3.0, 1000, 4, 100.0},      // stored 1: a tenth of the width
        {3.0, 500, 40, 50.0},       // sizes follow the width alone: half of 1000 wide
        {0.5, 200, 6, 10.5},        // stored 0.525
        {1.0, 64, 16, 6.4},
        {0.0, 64, 16, 0.0},   // stored 0.05: copies
        {-1.0, 64, 16, 0.0},  // clamped to 0, stored 0.05: copies
        {-2.0, 64, 16, 0.0},  // not set: the schema default 0 copies
    };
    return cases;
}

// Lookup into a temporary of the output's size with the fixed layout values, then the cells into
// the output at the cell size and image size of the output; the forwarded schema values reach the
// cell child.
inline void ExpectCellChain(const CellLookSpec& s) {
    const Image input = GradientFixture();
    const LookTextures t;
    for (const CellSizeCase& c : CellSizeCases()) {
        SCOPED_TRACE(std::to_string(c.parameter) + " on " + std::to_string(c.w));
        auto e = MakeLoaded(s.key);
        SetLookTextures(*e, t);
        if (c.parameter > -1.5) SetDouble(*e, s.cellKey, c.parameter);
        auto in = MakeTexture(input);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        if (c.cellPixels == 0.0) {
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
            continue;
        }
        ASSERT_EQ(rec.size(), 2u);
        const auto& lut = rec[0];
        EXPECT_EQ(lut.shader, kLutShader);
        EXPECT_EQ(lut.pass, 0);
        EXPECT_NE(lut.target.id, out.get());
        EXPECT_EQ(lut.target.width, c.w);
        EXPECT_EQ(lut.target.height, c.h);
        EXPECT_EQ(lut.Texture("_InputTex").id, in.get());
        ExpectVector(lut.Vector("_ScaleAndOffset"), {1, 1, 0, 0});
        ExpectVector(lut.Vector("_LutDataParam"), kLutLayout);
        ExpectVector(lut.Vector("_LutControlParam"), {1, 0, 0, static_cast<float>(s.intensity)});
        EXPECT_EQ(lut.Float("_IsWideLutParam"), 0.0f);
        EXPECT_EQ(lut.Float("_RevertY"), 1.0f);

        const auto& cells = rec[1];
        EXPECT_EQ(cells.shader, s.cellShader);
        EXPECT_EQ(cells.pass, 0);
        EXPECT_EQ(cells.target.id, out.get());
        EXPECT_EQ(cells.Texture("_InputTex").id, lut.target.id);
        EXPECT_FLOAT_EQ(cells.Float(s.cellKey), static_cast<float>(c.cellPixels));
        ExpectVector(cells.Vector("_ImageSize"), ImageSizeOf(c.w, c.h));
        EXPECT_EQ(cells.Int("_ExtrenalTex1BlendMode"), s.mode1);
        EXPECT_EQ(cells.Int("_ExtrenalTex2BlendMode"), s.mode2);
        EXPECT_FLOAT_EQ(cells.Float("_ExternalTexOpacity"), static_cast<float>(s.opacity));
    }
}

// The lookup texture reaches the lookup child, the style textures, blend modes (also 13, which
// the list does not offer) and blend amount the cell child; the intensity the lookup strength.
inline void ExpectForwarding(const CellLookSpec& s) {
    auto e = MakeLoaded(s.key);
    auto lutTex = MakeTexture(Flat(8, 8, {10, 20, 30, 255}));
    auto tex1 = MakeTexture(Flat(8, 8, {200, 0, 0, 255}));
    auto tex2 = MakeTexture(Flat(8, 8, {0, 200, 0, 255}));
    SetTexture(*e, "_InputTexLut", lutTex);
    SetTexture(*e, "_ExtrenalTex1", tex1);
    SetTexture(*e, "_ExtrenalTex2", tex2);
    SetInt(*e, "_ExtrenalTex1BlendMode", 5);
    SetInt(*e, "_ExtrenalTex2BlendMode", 13);
    SetDouble(*e, "_ExternalTexOpacity", 0.25);
    SetDouble(*e, "_Intensity", 0.3);
    SetDouble(*e, s.cellKey, 1.0);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture(), 100, 10);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].Texture("_InputTexLut").id, lutTex.get());
    ExpectVector(rec[0].Vector("_LutControlParam"), {1, 0, 0, 0.3f});
    EXPECT_EQ(rec[1].Texture("_ExtrenalTex1").id, tex1.get());
    EXPECT_EQ(rec[1].Texture("_ExtrenalTex2").id, tex2.get());
    EXPECT_EQ(rec[1].Int("_ExtrenalTex1BlendMode"), 5);
    EXPECT_EQ(rec[1].Int("_ExtrenalTex2BlendMode"), 13);
    EXPECT_FLOAT_EQ(rec[1].Float("_ExternalTexOpacity"), 0.25f);
    EXPECT_FLOAT_EQ(rec[1].Float(s.cellKey), 10.0f);  // stored 1 x 100 / 1000 x 100
    // The look keeps the forwarded keys out of its own material.
    for (const char* key : {"_Intensity", "_ExternalTexOpacity", s.cellKey, "_ExtrenalTex1BlendMode"})
        EXPECT_FALSE(e->GetMaterial()->HasProperty(key)) << key;
}

// ---- pictures: the look against its children run by hand ---------------------------------------

inline int PropertyId(const std::string& key) { return orvik::gpu::Shader::PropertyToID(key); }

// The brick or bead look renders exactly what its lookup child and cell child give when run by
// hand with the values the look hands them (lookup into a temporary of the output's size, then
// the cells).
inline void ExpectPictureOfTheChildChain(const CellLookSpec& s) {
    const LookTextures t;
    struct Case {
        Image input;
        int w, h;
        double size, opacity, intensity;
        int mode1, mode2;
    };
    const Case cases[] = {{GradientFixture(), 16, 16, 1.0, s.opacity, s.intensity, s.mode1, s.mode2},
                          {BrightPixelFixture(), 64, 32, 0.5, 0.4, 1.0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto look = MakeLoaded(s.key);
        SetLookTextures(*look, t);
        SetDouble(*look, s.cellKey, c.size);
        SetDouble(*look, "_ExternalTexOpacity", c.opacity);
        SetDouble(*look, "_Intensity", c.intensity);
        SetInt(*look, "_ExtrenalTex1BlendMode", c.mode1);
        SetInt(*look, "_ExtrenalTex2BlendMode", c.mode2);
        const Image got = RenderRoot(*look, c.input, c.w, c.h);

        auto in = MakeTexture(c.input);
        auto lut = MakeLoaded("3_2101_0");
        auto temp = MakeTarget(c.w, c.h);
        lut->SetupUrlInputValue("_InputTexLut", PropertyId("_InputTexLut"), t.lut, "");
        lut->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), in, "");
        lut->SetupVector4Value("_ScaleAndOffset", PropertyId("_ScaleAndOffset"), {1, 1, 0, 0});
        lut->SetupVector4Value("_LutDataParam", PropertyId("_LutDataParam"), kLutLayout);
        lut->SetupVector4Value("_LutControlParam", PropertyId("_LutControlParam"),
                               {1, 0, 0, static_cast<float>(c.intensity)});
        lut->SetupDoubleValue("_IsWideLutParam", PropertyId("_IsWideLutParam"), 0);
        lut->SetupDoubleValue("_RevertY", PropertyId("_RevertY"), 1);
        lut->DoBlit(0, 0, temp, 0);
        auto cells = MakeLoaded(s.key == std::string("3_2103_0") ? "3_2102_0" : "3_2104_0");
        auto out = MakeTarget(c.w, c.h);
        cells->SetupUrlInputValue("_ExtrenalTex1", PropertyId("_ExtrenalTex1"), t.tex1, "");
        cells->SetupUrlInputValue("_ExtrenalTex2", PropertyId("_ExtrenalTex2"), t.tex2, "");
        cells->SetupIntegerValue("_ExtrenalTex1BlendMode", PropertyId("_ExtrenalTex1BlendMode"), c.mode1);
        cells->SetupIntegerValue("_ExtrenalTex2BlendMode", PropertyId("_ExtrenalTex2BlendMode"), c.mode2);
        cells->SetupDoubleValue("_ExternalTexOpacity", PropertyId("_ExternalTexOpacity"), c.opacity);
        cells->SetupUrlInputValue("_InputTex", PropertyId("_InputTex"), temp, "");
        const double stored = std::clamp(c.size, 0.0, 1.0) * 0.95 + 0.05;
        cells->SetupDoubleValue(s.cellKey, PropertyId(s.cellKey), stored * (c.w / 1000.0 * 100.0));
        cells->SetupVector4Value("_ImageSize", PropertyId("_ImageSize"), ImageSizeOf(c.w, c.h));
        cells->DoBlit(0, 0, out, 0);
        const Image want = ReadBack(*out);
        EXPECT_EQ(got, want);
        if (c.input.w == c.w && c.input.h == c.h) {
            EXPECT_GT(MaxDifference(got, c.input), 0) << "the look kept its input";
        }
    }
}

// ---- CPU references ------------------------------------------------------------------------------

// A w x h image of flat square blocks of `cell` pixels, each block its own colour.
inline Image Blocks(int w, int h, int cell) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const int bx = x / cell, by = y / cell;
        return {20 + 23 * bx, 230 - 17 * bx - 40 * by, 40 + 70 * by + 5 * bx, 255};
    });
}

inline double Mix(double a, double b, double t) { return a + (b - a) * t; }
// The tile blend modes the looks use, per channel (b under, s over).
inline double TileBlend(int mode, double b, double s) {
    switch (mode) {
        case 0: return s;                              // Normal
        case 2: return b * s;                          // Multiply
        case 15: return std::max(b + s - 1.0, 0.0);    // LinearBurn
        case 16: return std::min(b + s, 1.0);          // LinearDodge
        default: ADD_FAILURE() << "no reference for mode " << mode; return b;
    }
}
inline double ToByte(double v) { return std::lround(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// One look's picture of a pixel p: the lookup grade mixed in by `intensity` (stored as bytes in
// the intermediate texture), then both flat style colours laid over it by their modes and
// coverage, mixed in by `opacity`; alpha kept.
inline Rgba LookReference(const Rgba& p, double intensity, const Rgba& s1, int mode1, const Rgba& s2, int mode2,
                          double opacity) {
    const Rgba g = SwappedGrade(p);
    Rgba out = p;
    for (size_t k = 0; k < 3; ++k) {
        const double c = ToByte(Mix(p[k], g[k], intensity));
        const double c1 = Mix(c, TileBlend(mode1, c, s1[k]), s1[3]);
        const double c2 = Mix(c1, TileBlend(mode2, c1, s2[k]), s2[3]);
        out[k] = Mix(c, c2, opacity);
    }
    return out;
}

inline Rgba Unit(const std::array<int, 4>& c) { return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0}; }

// The brick or bead look on block pictures whose blocks are exactly its cells (stored size 1: a
// tenth of the width), with flat style colours, against the reference above; within 2/255.
inline void ExpectBlocksMatchTheReference(const CellLookSpec& s, int mode2ForTest) {
    const std::array<int, 4> style1{50, 70, 90, 255}, style2{220, 180, 140, 255};
    auto lut = MakeTexture(SwappedLookup());
    auto tex1 = MakeTexture(Flat(4, 4, style1));
    auto tex2 = MakeTexture(Flat(4, 4, style2));
    struct Case {
        int w, h;
        double opacity, intensity;  // negative: the schema default
    };
    const Case cases[] = {{80, 16, -1, -1}, {40, 24, 0.5, 1.0}, {40, 24, 0.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + std::to_string(c.opacity));
        const Image input = Blocks(c.w, c.h, c.w / 10);
        auto e = MakeLoaded(s.key);
        SetTexture(*e, "_InputTexLut", lut);
        SetTexture(*e, "_ExtrenalTex1", tex1);
        SetTexture(*e, "_ExtrenalTex2", tex2);
        SetInt(*e, "_ExtrenalTex2BlendMode", mode2ForTest);
        SetDouble(*e, s.cellKey, 1.0);
        if (c.opacity >= 0) SetDouble(*e, "_ExternalTexOpacity", c.opacity);
        if (c.intensity >= 0) SetDouble(*e, "_Intensity", c.intensity);
        const double opacity = c.opacity >= 0 ? c.opacity : s.opacity;
        const double intensity = c.intensity >= 0 ? c.intensity : s.intensity;
        const Image want = MapPixels(input, [&](const Rgba& p) {
            return LookReference(p, intensity, Unit(style1), s.mode1, Unit(style2), mode2ForTest, opacity);
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), want), 2);
    }
}

}  // namespace cat3test::mosaic
