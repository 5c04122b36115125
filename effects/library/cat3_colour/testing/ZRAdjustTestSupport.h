#pragma once
// Helpers of the ZR_Adjust family tests: 64-level lookup images built from a colour mapping in the
// layout the adjustments read (8 x 8 tiles of 64 x 64, seen top row first tile row ty / column tx
// holds blue level 8 ty + tx, red grows right and green downward inside a tile), the bundled
// identity lookup, and the CPU trilinear lookup of the stored bytes.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageLoader.h"

namespace zradjusttest {

using namespace cat3test;

using Rgb = std::array<double, 3>;
using ColourMap = std::function<Rgb(const Rgb&)>;

// The 512 x 512 lookup image of `fn` at the 64 levels of each channel (i / 63), bytes rounded.
// Image rows are bottom-up, so the top tile row of the stored layout is the last 64 rows here.
inline Image LookupImage(const ColourMap& fn) {
    return MakeImage(512, 512, [&](int x, int yUp) -> std::array<int, 4> {
        const int y = 511 - yUp;  // row in the image seen top row first
        const int blue = 8 * (y / 64) + x / 64;
        const Rgb out = fn({(x % 64) / 63.0, (y % 64) / 63.0, blue / 63.0});
        return {static_cast<int>(std::lround(out[0] * 255)), static_cast<int>(std::lround(out[1] * 255)),
                static_cast<int>(std::lround(out[2] * 255)), 255};
    });
}

// A lookup as the CPU reads it: the stored bytes at the 64^3 lattice points, trilinear in between.
struct Lookup {
    Image image;
    std::shared_ptr<orvik::gpu::Texture2D> texture;

    // The stored colour of lattice point (red level r, green level g, blue level b).
    Rgb At(int r, int g, int b) const {
        const int x = 64 * (b % 8) + r, y = 64 * (b / 8) + g;
        const int yUp = 511 - y;
        return {image.at(x, yUp, 0) / 255.0, image.at(x, yUp, 1) / 255.0, image.at(x, yUp, 2) / 255.0};
    }
    Rgb operator()(const Rgb& c) const {
        std::array<int, 3> i0{};
        std::array<double, 3> f{};
        for (size_t k = 0; k < 3; ++k) {
            const double v = std::clamp(c[k], 0.0, 1.0) * 63;
            i0[k] = std::min(static_cast<int>(std::floor(v)), 62);
            f[k] = v - i0[k];
        }
        Rgb out{};
        for (int corner = 0; corner < 8; ++corner) {
            const int dr = corner & 1, dg = (corner >> 1) & 1, db = (corner >> 2) & 1;
            const double w = (dr ? f[0] : 1 - f[0]) * (dg ? f[1] : 1 - f[1]) * (db ? f[2] : 1 - f[2]);
            const Rgb p = At(i0[0] + dr, i0[1] + dg, i0[2] + db);
            for (size_t k = 0; k < 3; ++k) out[k] += w * p[k];
        }
        return out;
    }
};

inline Lookup MakeLookup(const ColourMap& fn) {
    Lookup l{LookupImage(fn), nullptr};
    l.texture = MakeTexture(l.image);
    return l;
}

// The bundled identity lookup, loaded as the engine loads a PNG (rows turned bottom-up).
inline std::shared_ptr<orvik::gpu::Texture2D> BundledIdentityLookup() {
    return ZRCoreRender::ZRImageLoader::LoadFromFile(orvik::Resources::ResolvePath("CubeFile/lut64_org", "png").string(),
                                                     orvik::gpu::TextureWrapMode::Clamp, orvik::gpu::FilterMode::Bilinear);
}

// Synthetic looks: the negative, a channel rotation (red takes green, green blue, blue red) and
// the squares (a curve, so the trilinear read between lattice points shows).
inline Rgb Invert(const Rgb& c) { return {1 - c[0], 1 - c[1], 1 - c[2]}; }
inline Rgb RotateChannels(const Rgb& c) { return {c[1], c[2], c[0]}; }
inline Rgb Squares(const Rgb& c) { return {c[0] * c[0], c[1] * c[1], c[2] * c[2]}; }

// c + a (lut(c) - c), amount clamped to -1..1, result clamped to 0..1.
inline Rgb AdjustByLookup(const Lookup& lut, const Rgb& c, double amount) {
    const double a = std::clamp(amount, -1.0, 1.0);
    const Rgb l = lut(c);
    Rgb out{};
    for (size_t k = 0; k < 3; ++k) out[k] = std::clamp(c[k] + a * (l[k] - c[k]), 0.0, 1.0);
    return out;
}

// 8 x 8 colours over the whole cube (every channel reaches 0 and 255), with partial alpha.
inline Image ColourSpreadFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 255 / 7, y * 255 / 7, (x * 5 + y * 3) % 8 * 255 / 7, 255 - (x + y) * 10};
    });
}

// The two fixtures of the pixel checks: the category's colour gradient and the colour spread.
inline std::vector<Image> LookupFixtures() { return {GradientFixture(), ColourSpreadFixture()}; }

// ---- the checks of the one-lookup adjustments (3_2202_0 to 3_2206_0), one call per family ------

inline std::vector<ParamSpec> LookupSchema() {
    return {{"_InputTex", ET::ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ET::ETParamType::RetainInput, "null", "输入lut"},
            {"_Intensity", ET::ETParamType::Double, "0", "程度", Style::Slider, -1, 1}};
}

// The adjustment rendered with the lookup and the amount as a host sets them.
inline Image RenderAdjusted(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& lut, double amount,
                            const Image& in) {
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTexLut", lut);
    SetDouble(*e, "_Intensity", amount);
    return RenderRoot(*e, in);
}

inline Image AdjustReference(const Image& in, const Lookup& lut, double amount) {
    return MapPixels(in, [&](const Rgba& p) {
        const Rgb c = AdjustByLookup(lut, {p[0], p[1], p[2]}, amount);
        return Rgba{c[0], c[1], c[2], p[3]};
    });
}

// The bundled identity lookup gives the input back at any amount, 0 included.
inline void ExpectIdentityLookupKeepsTheInput(const std::string& key) {
    const auto identity = BundledIdentityLookup();
    ASSERT_TRUE(identity);
    ASSERT_EQ(identity->width(), 512);
    ASSERT_EQ(identity->height(), 512);
    for (const double amount : {0.0, 1.0, -1.0, 0.5})
        for (const Image& in : LookupFixtures()) {
            SCOPED_TRACE(key + " amount " + std::to_string(amount));
            EXPECT_LE(MaxDifference(RenderAdjusted(key, identity, amount, in), in), 1);
        }
}

// Amount 1 gives the lookup's mapping, other amounts their share of the way there (or back);
// amounts beyond the slider act as its ends.
inline void ExpectSyntheticLooksMatchTheReference(const std::string& key) {
    const std::pair<const char*, ColourMap> looks[] = {{"invert", Invert}, {"rotate", RotateChannels}, {"squares", Squares}};
    for (const auto& [name, look] : looks) {
        const Lookup lut = MakeLookup(look);
        for (const double amount : {1.0, 0.5, -0.5, -1.0, 3.0})
            for (const Image& in : LookupFixtures()) {
                SCOPED_TRACE(key + " " + name + " amount " + std::to_string(amount));
                EXPECT_LE(MaxDifference(RenderAdjusted(key, lut.texture, amount, in), AdjustReference(in, lut, amount)), 2);
            }
    }
}

// Worked by hand: half-way to the negative is c + (1 - 2c) / 2 = 0.5 for every colour; all the way
// to the channel rotation moves (r, g, b) to (g, b, r); alpha stays. A texture that cannot hold
// the lookup (the black texture an unset lookup reads, a small image) is no lookup: the input is
// copied rather than turned black.
inline void ExpectHandComputedLooks(const std::string& key) {
    const Image in = ColourSpreadFixture();
    const Lookup invert = MakeLookup(Invert), rotate = MakeLookup(RotateChannels);
    const Image half = RenderAdjusted(key, invert.texture, 0.5, in);
    const Image rotated = RenderAdjusted(key, rotate.texture, 1.0, in);
    const Image unbound = RenderAdjusted(key, orvik::gpu::Texture2D::blackTexture(), 1.0, in);
    const Image tooSmall = RenderAdjusted(key, MakeTexture(Flat(16, 16, {255, 0, 0, 255})), 1.0, in);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            SCOPED_TRACE(::testing::Message() << key << " pixel " << x << "," << y);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(half.at(x, y, c), 127.5, 1.0);
                EXPECT_NEAR(rotated.at(x, y, c), in.at(x, y, (c + 1) % 3), 1);
            }
            EXPECT_EQ(half.at(x, y, 3), in.at(x, y, 3));
            EXPECT_EQ(rotated.at(x, y, 3), in.at(x, y, 3));
        }
    EXPECT_LE(MaxDifference(unbound, in), 1);
    EXPECT_LE(MaxDifference(tooSmall, in), 1);
}

// ---- the two wrappers (3_2201_1, 3_2208_1) -------------------------------------------------------

// The wrapper hands the caller's pass index to its child (`child`, the child's shader name), and
// every texture it is given reaches the child, not the wrapper.
inline void ExpectWrapperHandsPassAndTexturesToTheChild(ET::ETEffect& wrapper, ET::ETEffect& child,
                                                        const std::string& childShader) {
    const Image in = ColourSpreadFixture();
    const auto tex = MakeTexture(in);
    const int id = orvik::gpu::Shader::PropertyToID("_InputTex");
    wrapper.SetupUrlInputValue("_InputTex", id, tex, "");
    EXPECT_EQ(child.GetMatTexture(id), tex);
    EXPECT_NE(wrapper.GetMatTexture(id), tex);
    EXPECT_TRUE(wrapper.BoundInputIDs().empty());
    EXPECT_EQ(child.BoundInputIDs().count(id), 1u);

    auto out = MakeTarget(in.w, in.h);
    for (const int pass : {0, -1}) {
        SCOPED_TRACE(pass);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(wrapper.DoBlit(7, 5, out, pass), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, childShader);
        EXPECT_EQ(rec[0].pass, pass);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
        // All amounts are 0: the child draws the input unchanged.
        EXPECT_LE(MaxDifference(ReadBack(*out), in), 1);
    }
}

}  // namespace zradjusttest
