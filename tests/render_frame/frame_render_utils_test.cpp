#include "render/renderer/ZRFrameRenderUtils.h"

#include <gtest/gtest.h>

#include "project/transform/MdTransform.h"

namespace frame_render_utils_test {
namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(ZRFrameRenderUtils, CanvasPointsMapOntoTheCanvasShownCentredOnTheScreen) {
    const Vector2 frame(1080, 1920), canvas(540, 960), screen(1080, 2340);
    struct Case {
        Vector2 point, expected;
    };
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}},                                              // centre to centre
        {{-540, 960}, {270.0f / 1080, (2340 - 960) * 0.5f / 2340}},          // top left of the canvas
        {{540, -960}, {810.0f / 1080, ((2340 - 960) * 0.5f + 960) / 2340}},  // bottom right
    };
    for (const Case& c : cases) ExpectNear(ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(c.point, frame, canvas, screen), c.expected);
    const auto all = ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(
        std::vector<Vector2>{cases[0].point, cases[1].point, cases[2].point}, frame, canvas, screen);
    ASSERT_EQ(all.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectNear(all[i], cases[i].expected);
}

TEST(ZRFrameRenderUtils, TextureSpaceProjectsThroughTheMatrixAndHandlesAZeroW) {
    const Vector2 frame(200, 100);
    // An orthographic projection of the frame: canvas pixels come back unchanged.
    const Matrix4x4 ortho = Matrix4x4::Scale(Vector3(2.0f / 200, 2.0f / 100, 1.0f));
    std::vector<Vector2> points{{50, -25}, {-100, 50}};
    ZRFrameRenderUtils::ConvertPoints2TextureSpace(points, frame, ortho, 0.0f, 0.0f, Matrix4x4::identity);
    ExpectNear(points[0], {50, -25}, 1e-4f);
    ExpectNear(points[1], {-100, 50}, 1e-4f);

    // w = 0.00005: the array form divides, the single-point form gives (0, 0).
    Matrix4x4 tiny = Matrix4x4::identity;
    tiny(3, 3) = 0.00005f;
    std::vector<Vector2> one{{0.0001f, 0.0f}};
    ZRFrameRenderUtils::ConvertPoints2TextureSpace(one, frame, tiny, 0.0f, 0.0f, Matrix4x4::identity);
    EXPECT_NEAR(one[0].x, 200 * 0.0001f / 0.00005f * 0.5f, 1e-3f);
    ExpectNear(ZRFrameRenderUtils::ConvertPoint2TextureSpace({0.0001f, 0.0f}, frame, tiny, 0, 0, Matrix4x4::identity), {0, 0});
    // w exactly 0 in the array form.
    Matrix4x4 zero = Matrix4x4::identity;
    zero(3, 3) = 0.0f;
    std::vector<Vector2> z{{3, 4}};
    ZRFrameRenderUtils::ConvertPoints2TextureSpace(z, frame, zero, 0, 0, Matrix4x4::identity);
    ExpectNear(z[0], {0, 0});
}

TEST(ZRFrameRenderUtils, SkewActsAboutTheLayerPosition) {
    const Vector2 frame(200, 200);
    const Matrix4x4 ortho = Matrix4x4::Scale(Vector3(2.0f / 200, 2.0f / 200, 1.0f));
    const Matrix4x4 model = Matrix4x4::Translate(Vector3(30, 40, 0));
    // The layer's own position does not move under any skew; other points do.
    const Vector2 centre = ZRFrameRenderUtils::ConvertPoint2TextureSpace({30, 40}, frame, ortho, 30.0f, 0.0f, model);
    ExpectNear(centre, {30, 40}, 1e-3f);
    // Off the skew axis a point moves; the same offset from the origin instead of the layer
    // position would move it by a different amount.
    const Vector2 moved = ZRFrameRenderUtils::ConvertPoint2TextureSpace({70, 40}, frame, ortho, 30.0f, 0.0f, model);
    EXPECT_GT(std::fabs(moved.x - 70.0f) + std::fabs(moved.y - 40.0f), 1.0f);
    const Vector2 aboutOrigin =
        ZRFrameRenderUtils::ConvertPoint2TextureSpace({70, 40}, frame, ortho, 30.0f, 0.0f, Matrix4x4::identity);
    EXPECT_GT(std::fabs(aboutOrigin.x - moved.x) + std::fabs(aboutOrigin.y - moved.y), 1.0f);
}

TEST(ZRFrameRenderUtils, PivotTranslateAtTheCentreIsTheLayerTranslation) {
    MdTransform t;
    t.setLocalPosition(Vector3(12, -7, 0));
    t.setLocalSize(Vector2(40, 20));
    const Vector3 same = ZRFrameRenderUtils::GetPivotNewTranslate(t, {0.5f, 0.5f});
    const orvik::Vector4 col = t.localToWorldMatrixWithSize().GetColumn(3);
    EXPECT_NEAR(same.x, col.x, 1e-4f);
    EXPECT_NEAR(same.y, col.y, 1e-4f);
    // Moving the pivot to the top left corner shifts the translation by half the size.
    const Vector3 corner = ZRFrameRenderUtils::GetPivotNewTranslate(t, {0.0f, 0.0f});
    EXPECT_NEAR(corner.x - same.x, -20.0f, 1e-3f);
    EXPECT_NEAR(corner.y - same.y, 10.0f, 1e-3f);
}

TEST(ZRFrameRenderUtils, FrustumCornersOfAnOrthographicCamera) {
    const Matrix4x4 proj = Matrix4x4::Ortho(-2, 2, -1, 1, 1, 10);
    const auto corners = ZRFrameRenderUtils::SpawnCamera3DFrustumVertices(proj, Matrix4x4::identity);
    EXPECT_NEAR(corners[0].x, -2, 1e-4f);
    EXPECT_NEAR(corners[0].y, -1, 1e-4f);
    EXPECT_NEAR(corners[2].x, 2, 1e-4f);
    EXPECT_NEAR(corners[2].y, 1, 1e-4f);
    // The near and far planes with z negated back to the camera's forward side.
    EXPECT_NEAR(std::fabs(corners[0].z - corners[4].z), 9.0f, 1e-3f);
}

}  // namespace
}  // namespace frame_render_utils_test
