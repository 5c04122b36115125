// The texture layer's frame values, blend-material choice, pass-through, canvas expansion, skew
// and the matte image.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "BlendTestSupport.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "common/TextureExtension.h"

namespace texture_layer_test {

using namespace blendtest;

namespace {

// Ties a layer to its own frame. The layer receives frame.params once, in the constructor, and the
// tests change the frame afterwards, before PreRender or Render, so those later edits must reach
// the layer through the same parameters object. The frame is declared first, so it is built before
// the layer and destroyed after it.
struct PreparedLayer {
    Frame frame;
    TestTextureLayer layer;
    PreparedLayer(int w, int h) : frame(w, h) {
        layer.Prepare("{}").GetResult();
        layer.UpdateLayerParameters(frame.params).GetResult();
    }
};

// Four bytes per pixel in the order r, g, b, a; a 4x4 image gives 64 bytes. The product is
// computed in int before the cast, which is ample for the small sizes used here.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

TEST(TextureLayerOpacity, ClampedToZeroOneAndOneWhenMissing) {
    struct Case {
        std::optional<float> value;
        float expected;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::nullopt, 1.0f}, Case{0.25f, 0.25f}}) {
        PreparedLayer p(4, 4);
        // For the nullopt case the key is left out of the frame altogether, so the expected 1
        // comes from the layer's fallback and not from clamping.
        if (c.value) p.frame.Set("Opacity", Boxed<float>(*c.value));
        EXPECT_FLOAT_EQ(p.layer.Opacity(), c.expected) << (c.value ? *c.value : -999.0f);
    }
    // This layer was neither prepared nor given parameters, so the getters must answer with their
    // defaults instead of needing a frame.
    TestTextureLayer bare;
    EXPECT_FLOAT_EQ(bare.Opacity(), 1.0f);
    EXPECT_EQ(bare.ShotAngle(), 0);
    EXPECT_FALSE(bare.Enable3D());
}

// Compares pointers, not names, to tell a reload from a reuse: the same mode twice must keep the
// material object, a new mode must replace it, and a second layer with its own frame must end up
// with the very same object. Materials are therefore shared between layers and not owned by one.
TEST(TextureLayerBlendMaterial, ReloadedOnlyWhenTheModeChangesAndSharedBetweenLayers) {
    PreparedLayer p(4, 4);
    p.frame.Set("BlendMode", Boxed<std::int32_t>(2));
    p.layer.PreRender().GetResult();
    const auto multiply = p.layer.layerBlendModeMaterial();
    ASSERT_TRUE(multiply);
    EXPECT_EQ(multiply->name(), "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_Multiply");
    p.layer.PreRender().GetResult();
    EXPECT_EQ(p.layer.layerBlendModeMaterial(), multiply);

    p.frame.Set("BlendMode", Boxed<std::int32_t>(1));
    p.layer.PreRender().GetResult();
    ASSERT_TRUE(p.layer.layerBlendModeMaterial());
    EXPECT_NE(p.layer.layerBlendModeMaterial(), multiply);
    EXPECT_EQ(*p.layer.layerBlendMode(), ZRBlendModeEnum::Screen);

    PreparedLayer other(4, 4);
    other.frame.Set("BlendMode", Boxed<std::int32_t>(1));
    other.layer.PreRender().GetResult();
    EXPECT_EQ(other.layer.layerBlendModeMaterial(), p.layer.layerBlendModeMaterial());
}

TEST(TextureLayerBlendMaterial, UnknownModeFailsPreRenderNamingTheMode) {
    PreparedLayer p(4, 4);
    p.frame.Set("BlendMode", Boxed<std::int32_t>(50));
    try {
        p.layer.PreRender().GetResult();
        FAIL() << "PreRender accepted blend mode 50";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("50"), std::string::npos) << e.what();
    }
    // The rejected mode must not be remembered as the current one; the optional stays empty after
    // the failure.
    EXPECT_FALSE(p.layer.layerBlendMode().has_value());
}

// A layer that draws nothing must still leave the composite below in its output.
TEST(TextureLayerPassThrough, NoImageAndBeyondTheMaskArraysCopyTheCompositeBelow) {
    constexpr int W = 8, H = 8;
    const auto belowPx = MakePixels(W, H, 42u, 1);
    struct Case {
        const char* what;
        bool hasImage;
        bool enable3D;
        int index3D;
    };
    // Index 200 is the first one past the masks: with 10 slices of 4 channels per array, 199 is
    // the last channel of the fifth array. 250 checks a value further out. Both 3D cases have a
    // white image, so drawing it by mistake would show in the output.
    for (const Case c : {Case{"no image", false, false, 0}, Case{"3D index 200", true, true, 200},
                         Case{"3D index 250", true, true, 250}}) {
        PreparedLayer p(W, H);
        p.frame.params->setEnable3D(c.enable3D);
        p.frame.params->layer3DParameters.layerIndexWith3D = c.index3D;
        if (c.hasImage) p.layer.image = MakeTexture(W, H, Solid(W, H, 255, 255, 255, 255));
        p.layer.PreRender().GetResult();
        auto out = orvik::gpu::RenderTexture::Make(W, H);
        // Fills the output with a flat colour first, so a layer that returned without writing
        // would leave that colour and fail the comparison with belowPx.
        TextureExtension::Clear(out, true, orvik::Color(0.3f, 0.6f, 0.9f, 1.0f));
        p.layer.Render(MakeTexture(W, H, belowPx), out).GetResult();
        EXPECT_EQ(Read(*out), belowPx) << c.what;
    }
}

TEST(TextureLayerExpansion, CanvasExpansionScalesTheQuadOnlyWithoutShutterAngle) {
    struct Case {
        int shotAngle;
        float expand;
        int covered;
    };
    // The 8x8 layer grown by 1.5 covers 12 * 12 = 144 pixels. With a shutter angle of 90 the same
    // factor must be ignored, leaving 64, as with a factor of 1. Both squares are centred in a 32
    // px frame, so their edges fall on pixel borders and the counts can be exact.
    for (const Case c : {Case{0, 1.5f, 12 * 12}, Case{90, 1.5f, 8 * 8}, Case{0, 1.0f, 8 * 8}}) {
        PreparedLayer p(32, 32);
        p.frame.transform->setLocalSize(orvik::Vector2(8, 8));
        p.frame.Set("ShotAngle", Boxed<std::int32_t>(c.shotAngle));
        p.layer.image = MakeTexture(4, 4, Solid(4, 4, 255, 255, 255, 255));
        p.layer.PreRender().GetResult();
        auto out = orvik::gpu::RenderTexture::Make(32, 32);
        const auto world = p.frame.transform->localToWorldMatrixWithSize();
        // Calls the drawing step directly, since this is where the expansion factor can be passed
        // in as the last argument.
        p.layer
            .ApplyTextureRenderLayerEffect(MakeTexture(32, 32, Solid(32, 32, 0, 0, 0, 255)), out, p.layer.image, world, 0,
                                           0, orvik::Vector2(32, 32), false, orvik::Vector2(c.expand, c.expand))
            .GetResult();
        const auto px = Read(*out);
        int n = 0;
        // White is drawn over opaque black, so the red byte alone tells whether a pixel is
        // covered.
        for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 128 ? 1 : 0;
        EXPECT_EQ(n, c.covered) << "ShotAngle " << c.shotAngle << " expand " << c.expand;
    }
}

// The pixels of a 32x32 frame whose centres an 8x8 square at the centre covers after the shear:
// points move along the axis direction by tan(skew) times their distance from the axis.
std::vector<bool> ExpectedShear(float skewDeg, float axisDeg) {
    // Uses the production angle conversion, so the expectation follows its nudge and fold. Axis 0
    // becomes about -90 degrees, which makes (dx, dy) about (0, -1) and the normal (nx, ny) about
    // (1, 0): the distance d is then simply x.
    const double phi = ZRLayersCommonUtils::ZipAndRadiansSkewAxis(axisDeg);
    const double dx = std::cos(phi), dy = std::sin(phi), nx = -dy, ny = dx;
    const double t = std::tan(skewDeg * 0.017453292);
    std::vector<bool> covered(32 * 32);
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px) {
            // Pixel centres measured from the middle of the frame: column 0 lies at -15.5 and
            // column 16 at 0.5.
            const double x = px + 0.5 - 16, y = py + 0.5 - 16;
            // Undo the shear: the distance from the axis is unchanged by it.
            const double d = x * nx + y * ny;
            // Works backwards from the output pixel to its place in the unsheared square. For skew
            // 30 and axis 0, t is about 0.577, so a pixel at x = 3.5 is moved back by about 2 px
            // in y before the bounds test.
            const double ox = x - dx * t * d, oy = y - dy * t * d;
            covered[static_cast<size_t>(py * 32 + px)] = std::fabs(ox) < 4 && std::fabs(oy) < 4;
        }
    return covered;
}

TEST(TextureLayerSkew, QuadIsShearedAlongTheAxisUnlessInVectorMode) {
    struct Case {
        float skew, axis;
        bool vectorMode;
    };
    for (const Case c : {Case{30, 0, false}, Case{-30, 0, false}, Case{25, 60, false}, Case{30, 0, true}}) {
        PreparedLayer p(32, 32);
        p.layer.IsVectorMode = c.vectorMode;
        p.frame.transform->setLocalSize(orvik::Vector2(8, 8));
        p.frame.transform->setSkew(c.skew);
        p.frame.transform->setSkewAxis(c.axis);
        p.layer.image = MakeTexture(4, 4, Solid(4, 4, 255, 255, 255, 255));
        p.layer.PreRender().GetResult();
        auto out = orvik::gpu::RenderTexture::Make(32, 32);
        p.layer.Render(MakeTexture(32, 32, Solid(32, 32, 0, 0, 0, 255)), out).GetResult();
        const auto px = Read(*out);
        // In vector mode the layer must ignore the skew, so the expected shape is the plain 8x8
        // square.
        const auto want = ExpectedShear(c.vectorMode ? 0.0f : c.skew, c.axis);
        int wrong = 0, covered = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            const bool got = px[i * 4] > 128;
            covered += got ? 1 : 0;
            // Counts mismatches in both directions, missing pixels as well as extra ones; the area
            // check below could not notice a shear of the wrong sign.
            wrong += got != want[i] ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "skew " << c.skew << " axis " << c.axis << (c.vectorMode ? " vector" : "");
        EXPECT_NEAR(covered, 64, 4);  // a shear keeps the area
    }
    // The two skew signs shear opposite ways.
    EXPECT_NE(ExpectedShear(30, 0), ExpectedShear(-30, 0));
}

TEST(TextureLayerMatte, MatteImageIsDrawnOverTransparentOrOpaqueBlack) {
    struct Case {
        ZRBlendModeEnum mode;
        uint8_t clearAlpha;
    };
    for (const Case c : {Case{ZRBlendModeEnum::AlphaMask, 0}, Case{ZRBlendModeEnum::AlphaInverseMask, 0},
                         Case{ZRBlendModeEnum::LightMask, 255}, Case{ZRBlendModeEnum::LightInverseMask, 255}}) {
        PreparedLayer p(16, 16);
        p.frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(c.mode)));
        p.layer.PreRender().GetResult();
        auto image = MakeTexture(2, 2, Solid(2, 2, 200, 100, 50, 255));
        // The quad has unit size around the origin, so scaling by 8 gives an 8x8 square in the
        // middle of the 16x16 matte, covering columns and rows 4 to 11.
        auto world = orvik::Matrix4x4::Scale({8.0f, 8.0f, 1.0f});
        auto matte = p.layer.DrawAlphaMaskByRenderMode(image, world, orvik::Vector2(16, 16), 0, 0).GetResult();
        ASSERT_TRUE(matte && matte->texture());
        EXPECT_EQ(matte->texture()->width(), 16);
        const auto px = Read(*matte->texture());
        // Corner pixel lies outside the centred 8x8 quad; the centre inside it.
        EXPECT_EQ(px[3], c.clearAlpha) << ZRCoreRender::ZRBlendModeName(c.mode);
        EXPECT_EQ(px[0], 0);
        // Pixel (8, 8) of a 16 px wide image starts at byte (8 * 16 + 8) * 4 = 544.
        const size_t centre = static_cast<size_t>((8 * 16 + 8) * 4);
        EXPECT_EQ(px[centre], 200);
        EXPECT_EQ(px[centre + 3], 255);
        // The matte comes from the texture pool and the caller has to give it back.
        ZRTempRenderTexture::ZRReleaseTemporary(matte);
    }
    // Without a matte blend mode there is nothing to build, and the result is null; callers must
    // check for that.
    PreparedLayer normal(8, 8);
    normal.layer.PreRender().GetResult();
    EXPECT_EQ(normal.layer.DrawAlphaMaskByRenderMode(MakeTexture(2, 2, Solid(2, 2, 1, 1, 1, 255)),
                                                     orvik::Matrix4x4::identity, orvik::Vector2(8, 8), 0, 0)
                  .GetResult(),
              nullptr);
}

TEST(TextureLayerComposite, MissingTexturesAreReportedNotDrawn) {
    PreparedLayer p(4, 4);
    p.layer.PreRender().GetResult();
    auto out = orvik::gpu::RenderTexture::Make(4, 4);
    EXPECT_THROW(p.layer
                     .ApplyTextureRenderLayerEffect(nullptr, out, MakeTexture(4, 4, Solid(4, 4, 1, 1, 1, 1)),
                                                    orvik::Matrix4x4::identity, 0, 0, {4, 4}, false, {1, 1})
                     .GetResult(),
                 std::invalid_argument);
    // Never prepared, so Render has to refuse it. The error is raised through the task's result,
    // which is why GetResult belongs inside the expectation.
    TestTextureLayer unprepared;
    EXPECT_THROW(unprepared.Render(MakeTexture(4, 4, Solid(4, 4, 1, 1, 1, 1)), out).GetResult(), std::logic_error);
}

}  // namespace
}  // namespace texture_layer_test
