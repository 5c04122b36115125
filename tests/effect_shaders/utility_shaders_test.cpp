// What the passes of the category-0 utility shaders compute, on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "EffectShaderTestSupport.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace utility_shaders_test {

using namespace effectshadertest;
namespace ref = orvik::effect_reference;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;

namespace {

// Counted in 8-bit steps. It bounds the largest channel difference of the whole image, so a single
// pixel that is 3 off fails.
constexpr int kTolerance = 2;

// The width only turns an index into a position for the message, so it must be the width that was
// drawn. Images of different sizes fail too, since Compare reports them as a difference of 255.
void ExpectImage(const Pixels& got, const Pixels& want, const std::string& what, int w = kW) {
    const Difference d = Compare(got, want, w);
    EXPECT_LE(d.max, kTolerance) << what << ": " << d.where;
}

// Leaves the opacities of PixelInputs at their defaults, so only the alphas of the two colours
// decide the mix.
RGBA Over(const RGBA& top, const RGBA& bottom) {
    ref::PixelInputs in;
    in.top = top;
    in.bottom = bottom;
    return ref::NormalAlpha(in);
}

// ---- input stages -------------------------------------------------------------------------------

struct OrientCase {
    // In degrees; the test converts it to radians for its own formula and hands the shader the
    // degrees.
    float rotation;
    int flipH, flipV;
};

void PrintTo(const OrientCase& c, std::ostream* os) {
    *os << "rotation " << c.rotation << " flipH " << c.flipH << " flipV " << c.flipV;
}

class InputOrientationTest : public ::testing::TestWithParam<OrientCase> {};

TEST_P(InputOrientationTest, RotatesAndMirrorsThePixels) {
    const OrientCase c = GetParam();
    const Pixels px = TopFixture();
    auto m = MaterialOf("ETEffect_0_0_0_input");
    m->SetTexture("_InputTex", MakeTexture(px));
    m->SetFloat("_Rotation", c.rotation);
    m->SetInt("_FlipHorizontal", c.flipH);
    m->SetInt("_FlipVertical", c.flipV);
    const double r = c.rotation * M_PI / 180.0;
    // Works backwards from each output pixel to the input pixel it shows. Positions are taken from
    // the centre 7.5, turned by the inverse rotation and only then mirrored, so the flips act
    // along the input's own axes. At 90 degrees output (0, 0) becomes (-7.5, -7.5), turns to
    // (-7.5, 7.5) and reads input (0, 15).
    const Pixels want = Expected([&](int x, int y) {
        const double cx = x - 7.5, cy = y - 7.5;
        double qx = std::cos(r) * cx + std::sin(r) * cy, qy = -std::sin(r) * cx + std::cos(r) * cy;
        if (c.flipH) qx = -qx;
        if (c.flipV) qy = -qy;
        // Sine and cosine of quarter turns leave tiny residues, so the position is rounded;
        // truncation could pick the neighbouring pixel.
        return At(px, static_cast<int>(std::lround(qx + 7.5)), static_cast<int>(std::lround(qy + 7.5)));
    });
    ExpectImage(Draw(*m, 0), want, "rotation " + std::to_string(c.rotation));
}

// The angles must stay multiples of 90. At 45 degrees the corner would map to about -3, outside
// the pixel array that At indexes without a check.
INSTANTIATE_TEST_SUITE_P(Cases, InputOrientationTest,
                         ::testing::Values(OrientCase{0, 0, 0}, OrientCase{90, 0, 0}, OrientCase{180, 1, 0},
                                           OrientCase{270, 0, 1}, OrientCase{360, 1, 1}));

TEST(InputStage, RotationOfNinetyIsAQuarterTurnCounterClockwise) {
    // Output (x, y) shows input (y, 15 - x): the input's bottom-right corner comes to the bottom-left.
    const Pixels px = TopFixture();
    auto m = MaterialOf("ETEffect_0_0_0_input");
    m->SetTexture("_InputTex", MakeTexture(px));
    m->SetFloat("_Rotation", 90.0f);
    const Pixels got = Draw(*m, 0);
    // Checks the direction of the turn without any trigonometry. Input (0, 15) has red 0 and green
    // 255, while a clockwise turn would bring (15, 0) here, with red 255 and green 0. The bytes
    // must match exactly.
    const RGBA want = At(px, 0, 15), have = At(got, 0, 0);
    EXPECT_NEAR(have.r, want.r, 1e-9);
    EXPECT_NEAR(have.g, want.g, 1e-9);
}

TEST(InputStage, PremultipliedPassReturnsStraightColours) {
    Pixels premul = TopFixture();
    // Multiplies the three colour bytes by alpha and leaves alpha as it is, so every step of the
    // inner loop reads the same alpha.
    for (size_t i = 0; i < premul.size(); i += 4)
        for (int k = 0; k < 3; ++k) premul[i + k] = Quantize(premul[i + k] / 255.0 * premul[i + 3] / 255.0);
    for (const char* name : {"ETEffect_0_0_0_input", "ETEffect_0_0_2_input"}) {
        auto m = MaterialOf(name);
        m->SetTexture("_InputTex", MakeTexture(premul));
        // White makes the mask factor, red times alpha, equal to 1, so both shaders can share one
        // expected image.
        m->SetTexture("_InputTexMask", orvik::gpu::Texture2D::whiteTexture());
        // The expectation starts from the rounded premultiplied bytes, not from the fixture,
        // because rounding loses precision at low alpha. A byte of 100 at alpha 17 is stored as 7
        // and divides back to 105, which is beyond the tolerance. Pixels with alpha 0 are expected
        // as RGBA{}, which avoids dividing by zero.
        const Pixels want = Expected([&](int x, int y) {
            const RGBA c = At(premul, x, y);
            return c.a > 0 ? RGBA{std::min(1.0, c.r / c.a), std::min(1.0, c.g / c.a), std::min(1.0, c.b / c.a), c.a} : RGBA{};
        });
        ExpectImage(Draw(*m, 1), want, name);
        // Pass 0 takes the same pixels as straight colours: unchanged.
        ExpectImage(Draw(*m, 0), premul, std::string(name) + " pass 0");
    }
}

TEST(InputStage, MaskScalesAlphaByItsRedTimesAlpha) {
    const Pixels px = TopFixture(), mask = BottomFixture();
    auto m = MaterialOf("ETEffect_0_0_2_input");
    m->SetTexture("_InputTex", MakeTexture(px));
    m->SetTexture("_InputTexMask", MakeTexture(mask));
    m->SetInt("_FlipHorizontal", 1);
    // The flip applies to the input and the mask alike, so both are read at 15 - x. Output (0, 5)
    // reads (15, 5) in each: mask red 170 and alpha 144 give a factor of about 0.376, which takes
    // the input alpha from 34 to 13. The colours stay as they are.
    const Pixels want = Expected([&](int x, int y) {
        RGBA c = At(px, 15 - x, y);
        const RGBA k = At(mask, 15 - x, y);
        c.a *= k.r * k.a;
        return c;
    });
    ExpectImage(Draw(*m, 0), want, "mask");
}

TEST(InputStage, RecoloursTransparentAreas) {
    const Pixels px = TopFixture();
    auto m = MaterialOf("ETEffect_0_0_1_input");
    m->SetTexture("_InputTex", MakeTexture(px));
    m->SetInt("_FlipVertical", 1);
    // The same colour is written twice, as doubles for the reference and as floats for the
    // material; change both together.
    const RGBA colour{0.2, 0.4, 0.6, 1.0};
    m->SetColor("_Color", orvik::Color(0.2f, 0.4f, 0.6f, 1.0f));
    const Pixels want = Expected([&](int x, int y) { return Over(At(px, x, 15 - y), colour); });
    ExpectImage(Draw(*m, 0), want, "recolour");
    // With the default colour (alpha 0) the alpha stays and fully transparent pixels turn white.
    auto d = MaterialOf("ETEffect_0_0_1_input");
    // A new material is needed here because the first one already carries a colour and a flip.
    d->SetTexture("_InputTex", MakeTexture(px));
    const Pixels got = Draw(*d, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const RGBA in = At(px, x, y), out = At(got, x, y);
            // Allows one 8-bit step for rounding.
            EXPECT_NEAR(out.a, in.a, 1.5 / 255) << x << "," << y;
            // The fixture does reach this branch, for instance at (0, 0), where its alpha is 0.
            // Exact equality works because byte 255 divided by 255.0 is exactly 1.
            if (in.a == 0) {
                EXPECT_EQ(out.r, 1.0) << x << "," << y;
            }
        }
}

// ---- merges and overlays ------------------------------------------------------------------------

TEST(RetainMerge, IsSourceOverOfTopOntoBottom) {
    // The two fixtures cover the edge cases of the formula: the bottom is fully transparent in
    // rows 0 and 1, the top has scattered pixels of alpha 0, and at (0, 0) both are transparent,
    // so the resulting alpha is zero there.
    const Pixels top = TopFixture(), bottom = BottomFixture();
    auto m = MaterialOf("ETEffect_0_4_0_blendmode");
    m->SetTexture("_InputTexTop", MakeTexture(top));
    m->SetTexture("_InputTexBottom", MakeTexture(bottom));
    ExpectImage(Draw(*m, 0), Expected([&](int x, int y) { return Over(At(top, x, y), At(bottom, x, y)); }), "merge");
}

TEST(AlphaOverlayOnColour, DrawsOverTheColourFlippedOnRequest) {
    const Pixels px = TopFixture();
    // The half alpha matters: where the input is fully transparent the result must be this colour
    // at alpha 0.5, not an opaque one.
    const RGBA colour{0.9, 0.1, 0.3, 0.5};
    for (const char* name : {"ETEffect_0_5_0_blendAlphaOverlay", "ETEffect_0_5_1_blendAlphaOverlay"}) {
        for (int flip : {0, 1}) {
            auto m = MaterialOf(name);
            m->SetTexture("_InputTex", MakeTexture(px));
            m->SetColor("_Color", orvik::Color(0.9f, 0.1f, 0.3f, 0.5f));
            m->SetInt("_FlipVertical", flip);
            const Pixels want = Expected([&](int x, int y) { return Over(At(px, x, flip ? 15 - y : y), colour); });
            ExpectImage(Draw(*m, 0), want, std::string(name) + " flip " + std::to_string(flip));
        }
    }
    // The second version's pass 1 draws the input alone.
    auto m = MaterialOf("ETEffect_0_5_1_blendAlphaOverlay");
    // No colour is set, since the expected image is the flipped input with its own alpha.
    m->SetTexture("_InputTex", MakeTexture(px));
    m->SetInt("_FlipVertical", 1);
    ExpectImage(Draw(*m, 1), Expected([&](int x, int y) { return At(px, x, 15 - y); }), "0_5_1 pass 1");
}

TEST(ThreeDStage, PassesTheInputThrough) {
    const Pixels px = TopFixture();
    auto m = MaterialOf("ETEffect_0_7_0_3D");
    m->SetTexture("_InputTex", MakeTexture(px));
    ExpectImage(Draw(*m, 0), px, "3D");
}

TEST(FloatAlpha, DividesTheAccumulationByTheCount) {
    const Pixels px = TopFixture();
    // The sums reach 3.0, which an 8-bit texture would clamp to 1; a full red would then come back
    // as a third.
    auto acc = orvik::gpu::Texture2D::Create(kW, kH, orvik::gpu::TextureFormat::RGBAFloat);
    acc->setFilterMode(orvik::gpu::FilterMode::Point);
    std::vector<orvik::Color> sum;
    // Rows are the outer loop, bottom row first, so the colours are appended in the same order as
    // the fixture's bytes.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const RGBA c = At(px, x, y);
            sum.emplace_back(float(3 * c.r), float(3 * c.g), float(3 * c.b), float(3 * c.a));
        }
    acc->SetPixels(sum);
    acc->Apply();
    auto m = MaterialOf("ETEffect_0_8_0_ARGBFloat_Alpha");
    m->SetTexture("_InputTex", acc);
    // Matches the factor 3 used for the sums. Alpha was summed as well, so it has to be divided
    // along with the colours.
    m->SetFloat("_IntensityBlur", 3.0f);
    ExpectImage(Draw(*m, 0), px, "float alpha");
}

TEST(FetchColour, AveragesTheRotatedRectangle) {
    // Left half red, right half blue.
    Pixels px(static_cast<size_t>(kW * kH * 4));
    // Green is not written, because the vector starts out zeroed.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>((y * kW + x) * 4);
            px[i] = x < 8 ? 255 : 0;
            px[i + 2] = x < 8 ? 0 : 255;
            px[i + 3] = 255;
        }
    // The range holds centre x, centre y, width and height in input pixels. Centre 4 with width 6
    // spans x from 1 to 7, all red. Width 14 spans -3 to 11: the part beyond the left edge still
    // counts as red, so two blue columns of eight give 0.75 and 0.25 at full alpha. Turned upright
    // about its centre, the same rectangle spans only 3 to 5 in x.
    struct Case {
        Vector4 range;
        float radian;
        RGBA want;
    } cases[] = {
        {{4, 8, 6, 2}, 0.0f, {1, 0, 0, 1}},              // inside the red half
        {{4, 8, 14, 2}, 0.0f, {0.75, 0, 0.25, 1}},       // two of eight sample columns in the blue half
        {{4, 8, 14, 2}, float(M_PI / 2), {1, 0, 0, 1}},  // turned upright: all red again
    };
    for (const auto& c : cases) {
        auto m = MaterialOf("ETEffect_0_10_0_FeatchColor");
        m->SetTexture("_InputTex", MakeTexture(px));
        m->SetVector("_Range", c.range);
        m->SetVector("_InputTexSize", Vector4(kW, kH, 0, 0));
        m->SetFloat("_Radian", c.radian);
        // The target is just 4 by 4 and every pixel of it must hold the same average, so the
        // output position is ignored. The 4 passed at the end keeps the reported position right.
        ExpectImage(Draw(*m, 0, 4, 4), Expected([&](int, int) { return c.want; }, 4, 4),
                    "range width " + std::to_string(c.range.z) + " radian " + std::to_string(c.radian), 4);
    }
}

TEST(ShowPoints, DrawsADotAtTheAnchorAndKeepsTheRest) {
    constexpr int S = 360;
    Pixels grey(static_cast<size_t>(S * S * 4));
    for (size_t i = 0; i < grey.size(); i += 4) grey[i] = grey[i + 1] = grey[i + 2] = 128, grey[i + 3] = 255;
    for (const char* name : {"ETEffect_0_100_0_showPoints", "ETEffect_0_100_1_showPoints"}) {
        auto m = MaterialOf(name);
        m->SetTexture("_InputTex", MakeTexture(grey, S, S));
        m->SetVector("_PreviewSize", Vector4(0, 0, S, S));
        m->SetVector("_Anchor", Vector4(100.0f / S, 200.0f / S, 0, 0));  // (100, 200) in pixels
        m->SetVector("_Size", Vector4(0, 0, S, S));
        const Pixels got = Draw(*m, 0, S, S);
        // The anchor is at (100, 200) and pixel centres lie half a pixel further on. Pixel (100,
        // 200) is about 0.7 from the anchor, inside the disc. Pixel (103, 200) is about 3.5 away,
        // inside the ring. Pixel (150, 150) is far outside both.
        const RGBA centre = At(got, 100, 200, S), ring = At(got, 103, 200, S), away = At(got, 150, 150, S);
        EXPECT_GT(centre.r, 0.95) << name;   // white disc (radius 3 at this preview size)
        EXPECT_LT(ring.r, 0.2) << name;      // dark ring between 3 and 4.5 pixels
        // The tolerance is far below one 8-bit step, so the grey has to come through with its
        // exact byte.
        EXPECT_NEAR(away.r, 128 / 255.0, 1e-9) << name;
        EXPECT_DOUBLE_EQ(away.a, 1.0) << name;
    }
}

// ---- transformed draws --------------------------------------------------------------------------

TEST(AreaCrop, DrawsTheTopLayerThroughTheInverseTransform) {
    const Pixels px = TopFixture();
    struct Case {
        Matrix4x4 inverse;
        float cameraZ;
        std::function<RGBA(int, int)> want;
    };
    // The matrix takes a canvas position, measured from the centre, to a layer position. With
    // scale 0.5, pixel x reads (x + 0.5 - 8) * 0.5 + 8 = x / 2 + 4.25, so x from 0 to 15 covers
    // texels 4 to 11, each shown twice. A shift of -8 in the inverse moves the picture 8 to the
    // right. The first two cases differ only in camera z: 0 and -500 must give the same unscaled
    // image.
    const Case cases[] = {
        {Matrix4x4::identity, 0.0f, [&](int x, int y) { return At(px, x, y); }},
        {Matrix4x4::identity, -500.0f, [&](int x, int y) { return At(px, x, y); }},
        // the layer drawn at twice its size about the centre
        {Matrix4x4::Scale(Vector3(0.5f, 0.5f, 1.0f)), 0.0f,
         [&](int x, int y) { return At(px, int(std::floor(x / 2.0 + 4.25)), int(std::floor(y / 2.0 + 4.25))); }},
        // moved 8 pixels right: the left half of the canvas is empty
        {Matrix4x4::Translate(Vector3(-8, 0, 0)), 0.0f,
         [&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto m = MaterialOf("ETEffect_0_1_0_blend");
        m->SetTexture("_InputTexTop", MakeTexture(px));
        m->SetMatrix("_TransformMatrixInverse", cases[i].inverse);
        m->SetVector("_Size", Vector4(kW, kH, 0, 0));
        m->SetVector("_InputTexSize", Vector4(kW, kH, 0, 0));
        m->SetVector("_CameraPos", Vector4(0, 0, cases[i].cameraZ, 0));
        // The expected function goes by output position and reads the fixture by reference, so px
        // must outlive the cases.
        ExpectImage(Draw(*m, 0), Expected(cases[i].want), "case " + std::to_string(i));
    }
}

// The layer at a third of its size: canvas pixel x shows layer coordinate 3 x - 14.5.
int TiledTexel(int x, int mode) {
    // The centre of pixel x, scaled by 3 about the canvas centre: (x + 0.5 - 8) * 3 + 8.
    const double t = 3.0 * x - 14.5;
    // Floor, not truncation, keeps the cells left of the layer apart from cell 0. For x = 0, t is
    // -14.5, the cell is -1 and f is 1.5, which gives texel 1.
    const double cell = std::floor(t / 16.0);
    double f = t - 16.0 * cell;
    // Mirrors every odd cell, so x = 0 reads 16 - 1.5 = 14.5, texel 14. The abs is needed because
    // fmod keeps the sign and would give -1 for cell -1. Since t always ends in .5, f lies between
    // 0.5 and 15.5, and the mirrored value cannot reach 16.
    if (mode == 2 && std::fmod(std::abs(cell), 2.0) == 1.0) f = 16.0 - f;
    return static_cast<int>(std::floor(f));
}

// Sets only what the tile tests share. The matrix and, where it matters, the tile mode or
// iteration count are left to the caller; a test that sets no mode runs with the shader's initial
// value.
void SetSptrCommon(orvik::gpu::Material& m, const Pixels& px) {
    m.SetTexture("_InputTex", MakeTexture(px));
    m.SetVector("_Size", Vector4(kW, kH, 0, 0));
    m.SetVector("_InputTexSize", Vector4(kW, kH, 0, 0));
}

TEST(SptrMotionTile, PassZeroIsOneTransformedDraw) {
    const Pixels px = TopFixture();
    for (const char* name : {"ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing", "ETEffect_0_9_2_SPTR_MotionTile"}) {
        auto m = MaterialOf(name);
        SetSptrCommon(*m, px);
        m->SetMatrix("_TransformMatrixInverse", Matrix4x4::Translate(Vector3(-8, 0, 0)));
        // The uncovered left half must stay empty; a tiled draw would fill it with the right half
        // of the layer.
        ExpectImage(Draw(*m, 0), Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); }), name);
    }
}

TEST(SptrMotionTile, TilesRepeatPlainOrMirrored) {
    const Pixels px = TopFixture();
    for (int mode : {1, 2}) {
        // One expected image serves both shaders, because an inverse scale of 3 and a forward
        // scale of 1/3 describe the same placement. Samples fall on texel centres, so the rounding
        // of 1.0f / 3 cannot move them to another texel.
        const auto want = Expected([&](int x, int y) { return At(px, TiledTexel(x, mode), TiledTexel(y, mode)); });
        auto m0 = MaterialOf("ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing");
        SetSptrCommon(*m0, px);
        m0->SetMatrix("_TransformMatrixInverse", Matrix4x4::Scale(Vector3(3, 3, 1)));
        m0->SetInt("_MotionTileMode", mode);
        ExpectImage(Draw(*m0, 1), want, "0_9_0 mode " + std::to_string(mode));
        // 0_9_1 takes the forward scale matrix.
        auto m1 = MaterialOf("ETEffect_0_9_1_SPTR_MotionTile");
        SetSptrCommon(*m1, px);
        m1->SetMatrix("_TransformMatrix", Matrix4x4::Scale(Vector3(1.0f / 3, 1.0f / 3, 1)));
        m1->SetInt("_MotionTileMode", mode);
        ExpectImage(Draw(*m1, 0), want, "0_9_1 mode " + std::to_string(mode));
    }
    // Mode 0 of 0_9_1: nothing outside the layer.
    auto m = MaterialOf("ETEffect_0_9_1_SPTR_MotionTile");
    SetSptrCommon(*m, px);
    m->SetMatrix("_TransformMatrix", Matrix4x4::Scale(Vector3(1.0f / 3, 1.0f / 3, 1)));
    const Pixels got = Draw(*m, 0);
    // Pixel 0 maps to layer position -14.5, outside the layer, so it must be empty. Pixel 8 maps
    // to 9.5, inside cell 0, where the tiled index and the untiled one agree; that is why
    // TiledTexel can be used for it.
    EXPECT_EQ(At(got, 0, 0).a, 0.0);
    EXPECT_EQ(At(got, 8, 8).r, At(px, TiledTexel(8, 1), TiledTexel(8, 1)).r);
}

TEST(SptrMotionTile, BlurPassAveragesTheMatrices) {
    const Pixels px = TopFixture();
    const std::vector<Matrix4x4> inverses = {Matrix4x4::identity, Matrix4x4::Translate(Vector3(2, 0, 0))};
    auto m = MaterialOf("ETEffect_0_9_2_SPTR_MotionTile");
    SetSptrCommon(*m, px);
    m->SetMatrixArray("_TransformMatrixInverse150", inverses);
    // Equals the number of matrices in the array, and the expected image divides by the same 2.
    m->SetInt("_Iterations", 2);
    const Pixels want = Expected([&](int x, int y) {
        // The second matrix reads two pixels to the right. In the last two columns that lies off
        // the layer and adds an empty sample, which still counts in the average, so alpha is
        // halved there.
        const RGBA a = At(px, x, y), b = x + 2 < kW ? At(px, x + 2, y) : RGBA{};
        return RGBA{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
    });
    ExpectImage(Draw(*m, 2), want, "blur");
    // Pass 3 with tiling on: the shifted copy wraps round instead of vanishing.
    m->SetInt("_MotionTileMode", 1);
    // Uses the matrices and iteration count already set on the material. At x = 15 the shifted
    // sample is 17, which wraps to 1, so red averages 255 and 17 to 136. An empty sample would
    // give 127.5, well outside the tolerance of 1.5 steps.
    const Pixels tiled = Draw(*m, 3);
    const RGBA a = At(px, 15, 3), b = At(px, 1, 3);
    EXPECT_NEAR(At(tiled, 15, 3).r, (a.r + b.r) / 2, 1.5 / 255);
}

}  // namespace
}  // namespace utility_shaders_test
