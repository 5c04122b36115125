// The motion-tile layer: parameter lookup and defaults, the frame record, the material
// properties, and the tile plane it draws (positions checked by pixels on small targets).
#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include <memory>
#include <string>

#include "common/CommandBufferExtension.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Shader.h"
#include "platform/math/Quaternion.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerFactory.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace motion_tile_layer_test {
namespace {

using adjustblur::MakeImage;
using adjustblur::MakeTarget;
using adjustblur::Px;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;
using framefx::SetValue;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;
using orvik::Vector2;
using orvik::Vector4;

std::shared_ptr<ZRMotionTileRenderLayer> MakeTile(float project) {
    auto layer = std::make_shared<ZRMotionTileRenderLayer>();
    EXPECT_TRUE(Await(layer->Prepare("{}")));
    layer->currentFrameParameters(adjustblur::Parameters(project, {project, project}, {0, 0, 0}));
    return layer;
}

template <class T>
void SetTileParam(ZRMotionTileRenderLayer& layer, const std::string& name, T value, const std::string& guid = "g1") {
    SetValue(*layer.currentFrameParameters(), name + ":" + guid, value);
}

TEST(MotionTileLayer, DefaultsApplyWhenParametersAreMissingOrOfAnotherType) {
    auto layer = MakeTile(32);
    SetTileParam(*layer, "_MotionTileScale", std::string("not a number"));
    const auto s = layer->GetMotionTileLayerParameter();
    EXPECT_EQ(s._MotionTileMode, 1);
    EXPECT_DOUBLE_EQ(s._MotionTileSize, 1.0);
    EXPECT_DOUBLE_EQ(s._MotionTileScale, 1.0);
    EXPECT_EQ(s._MotionTileClipRange, Vector4(1, 1, 0, 0));
    EXPECT_EQ(s._MotionTileCenter, Vector4(0.5f, 0.5f, 0, 0));
    EXPECT_DOUBLE_EQ(s._MotionTileOffset, 0.0);
    EXPECT_DOUBLE_EQ(s._MotionTileRotation, 1.0);  // one degree
    EXPECT_EQ(s._MotionTileOutputScale, Vector4(0, 0, 0, 0));
    EXPECT_TRUE(s.modelMatrices.empty());
    EXPECT_EQ(layer->LayerType(), ZRRenderLayerType::MotionTileEffect);
}

TEST(MotionTileLayer, KeyedParametersOffsetMappingTheFirstKeyMapAndKeysThatAppearLater) {
    auto layer = MakeTile(32);
    SetTileParam(*layer, "_MotionTileOffset", 180.0);
    SetTileParam(*layer, "_MotionTileSize", 2.0, "a");
    SetTileParam(*layer, "_MotionTileSize", 3.0, "b");  // the later key of the same name wins
    SetTileParam(*layer, "_MotionTileMode", std::int32_t{2});
    EXPECT_DOUBLE_EQ(layer->GetMotionTileLayerParameter()._MotionTileOffset, 0.5);
    EXPECT_FLOAT_EQ(layer->motionTileSize(), 3.0f);
    EXPECT_EQ(layer->motionTileMode(), 2);
    orvik::Vector3 p(1, 2, 3), r(4, 5, 6), sc(1, 2, 0.5f);
    layer->AddTransformDeltaAsChildEffect(p, r, sc);
    EXPECT_EQ(sc, orvik::Vector3(3, 6, 1.5f));
    EXPECT_EQ(p, orvik::Vector3(1, 2, 3));
    // A new frame with other suffixes: the map built from the first frame stays.
    auto next = adjustblur::Parameters(32, {32, 32}, {0, 0, 0});
    SetValue(*next, "_MotionTileSize:c", 5.0);
    SetValue(*next, "_MotionTileSize:b", 4.0);
    layer->currentFrameParameters(next);
    EXPECT_FLOAT_EQ(layer->motionTileSize(), 4.0f);
    // Keys that appear after the first frame are followed: a name the first frame did not have,
    // and a name whose mapped key is gone.
    auto later = adjustblur::Parameters(32, {32, 32}, {0, 0, 0});
    SetValue(*later, "_MotionTileScale:n", 0.5);
    SetValue(*later, "_MotionTileSize:z", 6.0);
    layer->currentFrameParameters(later);
    EXPECT_FLOAT_EQ(layer->motionTileScale(), 0.5f);
    EXPECT_FLOAT_EQ(layer->motionTileSize(), 6.0f);
    EXPECT_EQ(layer->oldKeyToNewKey().at("_MotionTileSize"), "_MotionTileSize:z");
    EXPECT_EQ(layer->motionTileMode(), 1);  // no key of that name in this frame: the default
}

TEST(MotionTileLayer, RenderPassAndTransformFollowTheHostSettings) {
    auto layer = MakeTile(32);
    auto& s = layer->motionTileHostSettings();
    s.isFirst = true;
    EXPECT_EQ(layer->GetMotionTileRenderPass(), 0);
    s.isTextOrVector = true;
    EXPECT_EQ(layer->GetMotionTileRenderPass(), 1);
    s.isFirst = false;
    EXPECT_EQ(layer->GetMotionTileRenderPass(), 2);

    s.scaleWithNextMotionTile = 0.5f;
    EXPECT_FLOAT_EQ(layer->MotionTileTransformMatrix()(0, 0), 0.5f);
    s.isFinal = true;
    s.isAdjustLayer = true;
    s.sizeWithAllMotionTile = 6.0f;
    EXPECT_FLOAT_EQ(layer->MotionTileTransformMatrix()(0, 0), 6.0f);
    s.isAdjustLayer = false;
    EXPECT_THROW(layer->MotionTileTransformMatrix(), std::logic_error);  // no host transform yet
    auto t = std::make_shared<MdTransform>();
    t->SetLocalSpaceValue({7, 8, 0}, {0, 0, 0}, {1, 1, 1}, {203, 103}, {0.5f, 0.5f}, false);
    s.parentMdTransform = t;
    s.relativeCameraTransformMatrix = orvik::Matrix4x4::Translate({1, 0, 0});
    EXPECT_FLOAT_EQ(layer->MotionTileTransformMatrix().GetColumn(3).x, 8.0f);
}

TEST(MotionTileLayer, EdgeOnRotationsAreExtreme) {
    struct Case {
        orvik::Vector3 euler;
        bool extreme;
    } cases[] = {{{90, 0, 0}, true}, {{89.8f, 0, 0}, false}, {{0, 89.5f, 0}, true}, {{0, 88.0f, 0}, false},
                 {{0, 0, 0}, false}};
    for (const auto& c : cases) {
        const auto m = orvik::Matrix4x4::TRS({0, 0, 0}, orvik::Quaternion::Euler(c.euler), {1, 1, 1});
        EXPECT_EQ(ZRMotionTileRenderLayer::IsExtremeAngle(m), c.extreme) << c.euler.x << "," << c.euler.y;
    }
}

TEST(MotionTileLayer, VectorHostLayerSizeAndMaterialProperties) {
    auto layer = MakeTile(32);
    SetTileParam(*layer, "_MotionTileRotation", 90.0);
    auto& s = layer->motionTileHostSettings();
    s.isVector = s.isTextOrVector = true;
    auto t = std::make_shared<MdTransform>();
    t->SetLocalSpaceValue({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {203, 103}, {0.5f, 0.5f}, false);
    s.parentMdTransform = t;
    auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(ZRMotionTileRenderLayer::kShaderPath));
    auto src = MakeTarget(8, 8, Px{255, 0, 0, 255});
    auto dst = orvik::gpu::RenderTexture::Make(32, 32);
    layer->SetMotionTileMaterialParameters(*material, src, dst, {32, 32});
    EXPECT_EQ(material->GetVector(orvik::gpu::Shader::PropertyToID("_LayerSize")), Vector4(200, 100, 0, 0));
    EXPECT_EQ(material->GetInt(orvik::gpu::Shader::PropertyToID("_ClampMode")), 0);
    EXPECT_NEAR(material->GetFloat(orvik::gpu::Shader::PropertyToID("_MotionTileRotation")), 1.5707963f, 1e-5f);
    EXPECT_EQ(material->GetVector(orvik::gpu::Shader::PropertyToID("_AntialiasingSize")).x, 0.0f);
}

// An 8 x 8 image: each 4 x 4 quadrant its own colour (seen from the top-left).
Px Quadrant(int x, int y) {
    if (y < 4) return x < 4 ? Px{255, 0, 0, 255} : Px{0, 255, 0, 255};
    return x < 4 ? Px{0, 0, 255, 255} : Px{255, 255, 255, 255};
}

bool Same(const std::array<int, 4>& a, const Px& b) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > 2) return false;
    return true;
}

int FloorMod(int a, int m) { return ((a % m) + m) % m; }

class MotionTileDraw : public adjustblur::GpuLayerTest {};

// Tiles of 8 px centred on the canvas: target pixel x maps to image pixel (x - W/2 + 4) mod 8.
TEST_F(MotionTileDraw, RepeatsTheImageMirrorsAndDrawsASingleTile) {
    constexpr int W = 32;
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        auto layer = MakeTile(W);
        SetTileParam(*layer, "_MotionTileMode", std::int32_t{mode});
        SetTileParam(*layer, "_MotionTileRotation", 0.0);
        layer->motionTileHostSettings().isFirst = true;
        auto src = MakeTarget(8, 8, Quadrant);
        auto dst = orvik::gpu::RenderTexture::Make(W, W);
        const auto [scale, drawn] = Await(layer->RenderAsChildEffect(src, dst, {1, 1}, {W, W}));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(scale, Vector2(1, 1));
        const auto px = ReadBack(dst);
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x) {
                const int cx = (x - W / 2 + 4), cy = (y - W / 2 + 4);  // tile-local from the top-left
                const int col = cx >= 0 ? cx / 8 : -((7 - cx) / 8), row = cy >= 0 ? cy / 8 : -((7 - cy) / 8);
                int ix = FloorMod(cx, 8), iy = FloorMod(cy, 8);
                Px expect;
                if (mode == 3 && (row != 0 || col != 0)) expect = Px{0, 0, 0, 0};
                else {
                    if (mode == 2 && col % 2 != 0) ix = 7 - ix;
                    if (mode == 2 && row % 2 != 0) iy = 7 - iy;
                    expect = Quadrant(ix, iy);
                }
                ASSERT_TRUE(Same(px.AtTop(x, y), expect)) << x << "," << y;
            }
        Await(layer->Cleanup());
    }
}

// Spacing of two tiles leaves a tile-wide gap; offset 180 shifts odd rows by half the spacing.
TEST_F(MotionTileDraw, SpacingAndOddRowOffset) {
    constexpr int W = 32;
    auto layer = MakeTile(W);
    SetTileParam(*layer, "_MotionTileClipRange", Vector4(2, 2, 0, 0));
    SetTileParam(*layer, "_MotionTileOffset", 180.0);
    SetTileParam(*layer, "_MotionTileRotation", 0.0);
    auto src = MakeTarget(8, 8, [](int, int) { return Px{255, 0, 0, 255}; });
    auto dst = orvik::gpu::RenderTexture::Make(W, W);
    Await(layer->RenderAsChildEffect(src, dst, {1, 1}, {W, W}));
    const auto px = ReadBack(dst);
    // Row 0 (y 12..19 from the top): tiles at x 12..19 and x -4..3 / 28..35; gaps between.
    EXPECT_EQ(px.AtTop(16, 16)[3], 255);
    EXPECT_EQ(px.AtTop(8, 16)[3], 0);
    EXPECT_EQ(px.AtTop(2, 16)[3], 255);
    // Row 1 (16 px lower, y 28..31): shifted by 8 px, so x 20..27 is covered and x 16 is not.
    // Row -1 is at the top rows 28..31, row +1 at the top rows 0..3: both shifted.
    for (int y : {1, 30}) {
        EXPECT_EQ(px.AtTop(24, y)[3], 255) << y;
        EXPECT_EQ(px.AtTop(16, y)[3], 0) << y;
        EXPECT_EQ(px.AtTop(8, y)[3], 255) << y;
    }
    Await(layer->Cleanup());
}

// 2D planes cover every canvas pixel; a 3D plane stops at its 7 x 7 budget grid.
TEST_F(MotionTileDraw, ThreeDimensionalPlaneIsLimitedToTheTileBudget) {
    constexpr int W = 96;
    ZRMotionTileUtils::maxMotionTileCount3D = 50;
    for (bool is3D : {false, true}) {
        SCOPED_TRACE(is3D);
        auto layer = MakeTile(W);
        SetTileParam(*layer, "_MotionTileRotation", 0.0);
        layer->motionTileHostSettings().is3D = is3D;
        // The host's camera: the default 3D camera, whose view the project frame fills at z = 0.
        layer->motionTileHostSettings().cameraPos =
            orvik::Vector3(0.0f, 0.0f, CameraMatrix::GetLookAtDistance(CameraMatrices::DefaultFOV, Vector2(W, W)));
        auto src = MakeTarget(8, 8, [](int, int) { return Px{0, 255, 0, 255}; });
        auto dst = orvik::gpu::RenderTexture::Make(W, W);
        Await(layer->RenderAsChildEffect(src, dst, {1, 1}, {W, W}));
        const auto px = ReadBack(dst);
        int covered = 0, minX = W, maxX = -1;
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x)
                if (px.AtTop(x, y)[3] > 128) {
                    ++covered;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        if (!is3D) EXPECT_EQ(covered, W * W);
        else {
            EXPECT_EQ(covered, 56 * 56);  // 7 x 7 tiles of 8 px about the centre
            EXPECT_EQ(minX, W / 2 - 28);
            EXPECT_EQ(maxX, W / 2 + 27);
        }
        Await(layer->Cleanup());
    }
}

// A final tile of a 3D host shows the tile plane as the host's camera sees it: a single centre
// tile of a layer turned out of the image plane matches the layer's quad drawn through the
// default 3D camera.
TEST_F(MotionTileDraw, AThreeDimensionalHostIsSeenInPerspective) {
    constexpr int W = 64;
    const CameraMatrices camera = CameraMatrices::Build3DDefault(Vector2(W, W));
    auto image = MakeTarget(16, 12, [](int x, int y) {
        return Px{static_cast<std::uint8_t>(30 + x * 14), static_cast<std::uint8_t>(y < 6 ? 230 : 40), 200, 255};
    });
    for (const orvik::Vector3 angles : {orvik::Vector3(0, 50, 0), orvik::Vector3(35, -25, 10)}) {
        SCOPED_TRACE(angles.x + angles.y);
        auto host = std::make_shared<MdTransform>();
        host->setLocalSize(Vector2(16, 12));
        host->setLocalScale(orvik::Vector3(2, 2, 1));
        host->setLocalPosition(orvik::Vector3(6, -4, 0));
        host->setLocalEulerAngles(angles);

        // The reference: the layer's quad through the camera.
        auto want = orvik::gpu::RenderTexture::Make(W, W);
        orvik::gpu::CommandBuffer cmd("reference");
        cmd.SetRenderTarget(want);
        cmd.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
        cmd.SetViewProjectionMatrices(camera.view, camera.projection);
        CommandBufferExtension::DrawTexture(&cmd, image, host->localToWorldMatrixWithSize());
        cmd.Execute();

        auto layer = MakeTile(W);
        SetTileParam(*layer, "_MotionTileMode", std::int32_t{3});
        SetTileParam(*layer, "_MotionTileRotation", 0.0);
        auto& s = layer->motionTileHostSettings();
        s.isFirst = s.isFinal = true;
        s.is3D = true;
        s.parentMdTransform = host;
        s.cameraPos = orvik::Vector3(0, 0, camera.lookAtDistance);
        s.relativeCameraTransformMatrix = camera.relativeCameraTransformMatrix;
        auto got = orvik::gpu::RenderTexture::Make(W, W);
        Await(layer->RenderAsChildEffect(image, got, {1, 1}, {W, W}));

        const auto a = ReadBack(want), b = ReadBack(got);
        int covered = 0, far = 0;
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x) {
                const auto pa = a.AtTop(x, y), pb = b.AtTop(x, y);
                if (pa[3] > 128) ++covered;
                int d = 0;
                for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(pa[k] - pb[k]));
                if (d > 48) ++far;  // edge pixels differ by coverage and filtering
            }
        EXPECT_GT(covered, 150);
        EXPECT_LE(far, covered / 10) << far << " of " << covered << " pixels differ";
        Await(layer->Cleanup());
    }
}

// A 20 x 14 canvas tiled with a 6 x 4 image whose odd rows are shifted by half a tile: the tiles
// at the borders are cut by the frame and keep exactly the pixels the plane puts there, and of
// the 25 x 25 grid only the 23 tiles that reach the frame are drawn (two triangles each).
TEST_F(MotionTileDraw, TilesCutByTheFrameKeepTheirPixelsAndTilesOutsideAreNotDrawn) {
    constexpr int W = 20, H = 14, TW = 6, TH = 4;
    auto layer = std::make_shared<ZRMotionTileRenderLayer>();
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    layer->currentFrameParameters(framefx::MakeParameters({W, H}, {W, H}));
    SetTileParam(*layer, "_MotionTileOffset", 180.0);
    SetTileParam(*layer, "_MotionTileRotation", 0.0);
    layer->motionTileHostSettings().isFirst = true;
    auto image = [](int x, int y) {
        return Px{static_cast<std::uint8_t>(20 + 40 * x), static_cast<std::uint8_t>(30 + 60 * y), 90, 255};
    };
    auto src = MakeTarget(TW, TH, image);
    auto dst = orvik::gpu::RenderTexture::Make(W, H);

    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    Await(layer->RenderAsChildEffect(src, dst, {1, 1}, {W, H}));
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    // Rows -2 .. 2 reach the frame (y -3 .. 16 from the top); the even ones hold columns -2 .. 2
    // (x -5 .. 24), the odd ones, shifted by 3 px, columns -2 .. 1 (x -2 .. 21).
    EXPECT_EQ(primitives, 2u * (3 * 5 + 2 * 4));

    // The centre tile covers x 7 .. 12 and y 5 .. 8; odd rows start 3 px further right.
    const auto px = ReadBack(dst);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int cy = y - (H / 2 - TH / 2);
            const int row = cy >= 0 ? cy / TH : -((TH - 1 - cy) / TH);
            const int cx = x - (W / 2 - TW / 2) - (row % 2 != 0 ? TW / 2 : 0);
            ASSERT_TRUE(Same(px.AtTop(x, y), image(FloorMod(cx, TW), FloorMod(cy, TH)))) << x << "," << y;
        }
    Await(layer->Cleanup());
}

TEST(MotionTileLayer, RenderWithoutParametersFailsWithAMessage) {
    ZRMotionTileRenderLayer layer;
    auto src = orvik::gpu::RenderTexture::Make(4, 4);
    auto dst = orvik::gpu::RenderTexture::Make(4, 4);
    EXPECT_THROW(Await(layer.RenderAsChildEffect(src, dst, {1, 1}, {4, 4})), std::logic_error);
}

}  // namespace
}  // namespace motion_tile_layer_test
