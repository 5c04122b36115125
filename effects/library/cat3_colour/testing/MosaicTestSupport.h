#pragma once
// Helpers of the mosaic family tests: the tile blend-mode list as the effects must offer it, CPU
// references of the cells, tiles and pixelation, and the check of the copy / pass choice of the
// later versions.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace cat3test {

// The 25 tile modes, in list order: ZRBlendModeEnum 0..25 without 13.
inline std::vector<std::pair<std::string, std::string>> ExpectedTileModes() {
    const char* names[] = {"Normal",     "Screen",     "Multiply",    "Overlay",      "HardLight",
                           "LinearLight", "Darken",    "VividLight",  "SoftLight",    "ColorDodge",
                           "Lighten",    "DarkerColor", "Color",      "ColorBurn",    "LinearBurn",
                           "LinearDodge", "LighterColor", "PinLight", "HardMix",      "Difference",
                           "Exclusion",  "Subtract",   "Divide",      "Hue",          "Saturation"};
    std::vector<std::pair<std::string, std::string>> items;
    int value = 0;
    for (const char* n : names) {
        if (value == 13) ++value;
        items.emplace_back(n, std::to_string(value++));
    }
    return items;
}

// The per-channel blend B(b, s) of the separable tile modes the tests use.
inline double TileBlend(int mode, double b, double s) {
    switch (mode) {
        case 1: return b + s - b * s;                  // Screen
        case 2: return b * s;                          // Multiply
        case 6: return std::min(b, s);                 // Darken
        case 15: return std::max(b + s - 1.0, 0.0);    // LinearBurn
        case 16: return std::min(b + s, 1.0);          // LinearDodge
        case 20: return std::abs(b - s);               // Difference
        case 21: return b + s - 2 * b * s;             // Exclusion
        case 22: return std::max(b - s, 0.0);          // Subtract
        default: return s;                             // Normal (0) and 13
    }
}

// Two style colours laid over c: c1 = mix(c, B1(c, s1), a1), c2 = mix(c1, B2(c1, s2), a2), then
// mix(c, c2, amount); alpha of c.
inline Rgba StylesOver(const Rgba& c, int mode1, const Rgba& s1, int mode2, const Rgba& s2, double amount) {
    Rgba r = c;
    for (size_t k = 0; k < 3; ++k) {
        const double c1 = c[k] + s1[3] * (TileBlend(mode1, c[k], s1[k]) - c[k]);
        const double c2 = c1 + s2[3] * (TileBlend(mode2, c1, s2[k]) - c1);
        r[k] = c[k] + amount * (c2 - c[k]);
    }
    return r;
}

inline Rgba PixelOf(const Image& img, int x, int y) {
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}
inline Rgba Unit(std::array<int, 4> c) { return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0}; }

// The pixel at the centre of the cell of pixel i along one axis: cells of `size` pixels (at least
// 1), centre floor((floor(i / size) + 0.5) size), kept inside n pixels.
inline int CellCentre(int i, double size, int n) {
    const double s = std::max(size, 1.0);
    const double cell = std::floor((i + 0.5) / s);
    return std::min(static_cast<int>(std::floor((cell + 0.5) * s)), n - 1);
}

// Each pixel replaced by fn(x, y) as bytes.
inline Image MapXY(int w, int h, const std::function<Rgba(int, int)>& fn) {
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba r = fn(x, y);
        std::array<int, 4> out{};
        for (size_t k = 0; k < 4; ++k) out[k] = static_cast<int>(std::lround(std::clamp(r[k], 0.0, 1.0) * 255.0));
        return out;
    });
}

// The cells of `size`: the centre pixel of the cell, flat style colours over it.
inline Image CellsReference(const Image& in, double size, int mode1, std::array<int, 4> s1, int mode2,
                            std::array<int, 4> s2, double amount) {
    return MapXY(in.w, in.h, [&](int x, int y) {
        return StylesOver(PixelOf(in, CellCentre(x, size, in.w), CellCentre(y, size, in.h)), mode1, Unit(s1), mode2,
                          Unit(s2), amount);
    });
}

// The tiles: every input pixel with flat style colours over it.
inline Image TilesReference(const Image& in, int mode1, std::array<int, 4> s1, int mode2, std::array<int, 4> s2,
                            double amount) {
    return MapXY(in.w, in.h, [&](int x, int y) { return StylesOver(PixelOf(in, x, y), mode1, Unit(s1), mode2, Unit(s2), amount); });
}

inline orvik::Vector4 ImageSizeOf(const Image& img) {
    return orvik::Vector4(1.0f / static_cast<float>(img.w), 1.0f / static_cast<float>(img.h), static_cast<float>(img.w),
                          static_cast<float>(img.h));
}

// What one render of the effect drew: a copy (-1) or the pass index of its single draw.
inline int DrawnPass(ET::ETEffect& e, const Image& input) {
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, input);
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1) return -2;
    return rec[0].isCopy() ? -1 : rec[0].pass;
}

}  // namespace cat3test

namespace cat3test {

// A cells or tiles effect set up for one case: cell size, flat style colours, modes and amount.
struct CellCase {
    double size;
    int mode1, mode2;
    std::array<int, 4> style1, style2;
    double amount;
};
inline void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "size " << c.size << " modes " << c.mode1 << "," << c.mode2 << " amount " << c.amount;
}

inline void SetupCells(ET::ETEffect& e, const std::string& sizeKey, const CellCase& c, const Image& input,
                       bool imageSize) {
    SetDouble(e, sizeKey, c.size);
    SetInt(e, "_ExtrenalTex1BlendMode", c.mode1);
    SetInt(e, "_ExtrenalTex2BlendMode", c.mode2);
    SetTexture(e, "_ExtrenalTex1", MakeTexture(Flat(2, 2, c.style1)));
    SetTexture(e, "_ExtrenalTex2", MakeTexture(Flat(2, 2, c.style2)));
    SetDouble(e, "_ExternalTexOpacity", c.amount);
    if (imageSize) SetVector(e, "_ImageSize", ImageSizeOf(input));
}

// The cases the cells and tiles are drawn with (the fixtures are 16x16 and 12x8).
inline std::vector<CellCase> CellCases() {
    return {
        {4, 2, 16, {200, 100, 50, 255}, {30, 60, 90, 255}, 1.0},   // Multiply, LinearDodge
        {3, 16, 15, {40, 80, 120, 255}, {220, 200, 180, 255}, 0.6}, // the brick pair; partial cells
        {5, 0, 20, {255, 0, 128, 128}, {90, 90, 90, 255}, 0.75},    // Normal at half coverage, Difference
        {2.6, 1, 22, {10, 200, 30, 255}, {50, 20, 10, 200}, 0.5},   // Screen, Subtract; fractional cells
        {6, 21, 6, {128, 64, 32, 255}, {100, 150, 200, 255}, 1.0},  // Exclusion, Darken
    };
}

inline std::vector<Image> CellFixtures() {
    return {GradientFixture(), MakeImage(12, 8, [](int x, int y) -> std::array<int, 4> {
                return {x * 20, 255 - y * 30, (x * y * 7) % 256, 255 - x * 5};
            })};
}

// The cells effect of `key` against the reference on both fixtures and every case.
inline void ExpectCellsMatchReference(const std::string& key, const std::string& sizeKey, bool imageSize) {
    for (const Image& input : CellFixtures())
        for (const CellCase& c : CellCases()) {
            SCOPED_TRACE(::testing::PrintToString(c) + " on " + std::to_string(input.w) + "x" + std::to_string(input.h));
            auto e = MakeLoaded(key);
            SetupCells(*e, sizeKey, c, input, imageSize);
            const Image got = RenderRoot(*e, input);
            EXPECT_LE(MaxDifference(got, CellsReference(input, c.size, c.mode1, c.style1, c.mode2, c.style2, c.amount)), 1);
        }
}

// A style picture with distinct texels is stretched over each cell: with cells of 4 pixels and a
// 4x1 style laid Normal at full amount, pixel x shows texel x mod 4.
inline void ExpectStyleStretchedOverCells(const std::string& key, const std::string& sizeKey, bool imageSize) {
    const Image style = MakeImage(4, 1, [](int x, int) -> std::array<int, 4> { return {x * 60, 255 - x * 60, 77, 255}; });
    const Image input = GradientFixture();
    auto e = MakeLoaded(key);
    SetupCells(*e, sizeKey, {4, 0, 2, {0, 0, 0, 0}, {255, 255, 255, 255}, 1.0}, input, imageSize);
    SetTexture(*e, "_ExtrenalTex1", MakeTexture(style));
    const Image got = RenderRoot(*e, input);
    // colour of the style texel, alpha of the cell's centre pixel
    for (int y = 0; y < input.h; ++y)
        for (int x = 0; x < input.w; ++x) {
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(x, y, k), style.at(x % 4, 0, k), 1) << x << "," << y;
            EXPECT_NEAR(got.at(x, y, 3), input.at(CellCentre(x, 4, input.w), CellCentre(y, 4, input.h), 3), 1);
        }
}

// Cells of one pixel at amount 0 give the input back.
inline void ExpectZeroAmountKeepsInput(const std::string& key, const std::string& sizeKey, bool imageSize) {
    for (const Image& input : CellFixtures()) {
        auto e = MakeLoaded(key);
        SetupCells(*e, sizeKey, {1, 16, 15, {255, 255, 255, 255}, {0, 0, 0, 255}, 0.0}, input, imageSize);
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
    }
}

// The later versions: copy below 0.001, pass 1 for the look's pair only.
struct PassCase {
    double size;
    int mode1, mode2;
    int pass;  // -1: copied
};
inline void ExpectPassChoice(const std::string& key, const std::string& sizeKey, const std::vector<PassCase>& cases,
                             bool withStyles = true) {
    const Image input = GradientFixture();
    for (const PassCase& pc : cases) {
        SCOPED_TRACE(key + " size " + std::to_string(pc.size) + " modes " + std::to_string(pc.mode1) + "," +
                     std::to_string(pc.mode2));
        auto e = MakeLoaded(key);
        SetDouble(*e, sizeKey, pc.size);
        SetVector(*e, "_ImageSize", ImageSizeOf(input));
        if (withStyles) {
            SetInt(*e, "_ExtrenalTex1BlendMode", pc.mode1);
            SetInt(*e, "_ExtrenalTex2BlendMode", pc.mode2);
            SetDouble(*e, "_ExternalTexOpacity", 1.0);
            SetTexture(*e, "_ExtrenalTex1", MakeTexture(Flat(2, 2, {90, 40, 200, 255})));
            SetTexture(*e, "_ExtrenalTex2", MakeTexture(Flat(2, 2, {30, 140, 20, 255})));
        }
        EXPECT_EQ(DrawnPass(*e, input), pc.pass);
        if (pc.pass == -1) {
            EXPECT_EQ(RenderRoot(*e, input), input);  // a copy is exact
        }
    }
}

}  // namespace cat3test
