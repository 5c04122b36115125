/*
 * Maps points between canvas, texture and screen space, and unprojects a camera's view volume into
 * world space. The 2D and 3D screen conversions share one layout, a canvas centred on the screen
 * with y flipped, but expect different input units. Both texture space conversions project first
 * and then skew through SkewAbout, so the skew works on frame pixels.
 */
#include "render/renderer/ZRFrameRenderUtils.h"

#include <cmath>

#include "platform/math/Quaternion.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

Vector2 ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(Vector2 p, Vector2 f, Vector2 c, Vector2 s) {
    // The first term is the margin beside the centred canvas, the second the position inside it.
    // With f = (100, 100), c = (200, 200) and s = (400, 800), the top right corner p = (50, 50)
    // gives x = (100 + 200) / 400 = 0.75 and y = (300 + 0) / 800 = 0.375. No component of f or s
    // may be zero, since both are divisors.
    return Vector2(((s.x - c.x) * 0.5f + c.x * (p.x + f.x * 0.5f) / f.x) / s.x,
                   ((s.y - c.y) * 0.5f + c.y * (f.y * 0.5f - p.y) / f.y) / s.y);
}

std::vector<Vector2> ZRFrameRenderUtils::Convert2DCanvasSpaceToScreenSpace(const std::vector<Vector2>& targetVertices,
                                                                           Vector2 f, Vector2 c, Vector2 s) {
    std::vector<Vector2> out;
    out.reserve(targetVertices.size());
    for (const Vector2& p : targetVertices) out.push_back(Convert2DCanvasSpaceToScreenSpace(p, f, c, s));
    return out;
}

namespace {

void SkewAbout(std::vector<Vector2>& points, const Matrix4x4& modelMatrix, float skew, float skewAxis) {
    // Column 3 holds the translation. The points are moved so that it becomes the origin, skewed
    // there, and moved back; without the shift the skew would also displace the layer.
    const Vector4 t = modelMatrix.GetColumn(3);
    for (Vector2& p : points) p = Vector2(p.x - t.x, p.y - t.y);
    ZRLayersCommonUtils::ApplySkewTransform(points, 1.0f, 1.0f, skew, skewAxis);
    for (Vector2& p : points) p = Vector2(p.x + t.x, p.y + t.y);
}

}  // namespace

std::vector<Vector2>& ZRFrameRenderUtils::ConvertPoints2TextureSpace(std::vector<Vector2>& points, Vector2 f,
                                                                     const Matrix4x4& wordMatrix, float skew,
                                                                     float skewAxis, const Matrix4x4& modelMatrix) {
    for (Vector2& p : points) {
        const Vector4 v = wordMatrix * Vector4(p.x, p.y, 0.0f, 1.0f);
        // After the division by w the frame spans -1..1, so half the frame size scales it to
        // centred pixels: 1 on a 1920 wide frame becomes 960.
        p = v.w != 0.0f ? Vector2(f.x * v.x / v.w * 0.5f, f.y * v.y / v.w * 0.5f) : Vector2(0.0f, 0.0f);
    }
    SkewAbout(points, modelMatrix, skew, skewAxis);
    return points;
}

Vector2 ZRFrameRenderUtils::ConvertPoint2TextureSpace(Vector2 point, Vector2 f, const Matrix4x4& wordMatrix, float skew,
                                                      float skewAxis, const Matrix4x4& modelMatrix) {
    const Vector4 v = wordMatrix * Vector4(point.x, point.y, 0.0f, 1.0f);
    // A one-element vector lets the single point go through the same skew helper as a whole set.
    std::vector<Vector2> one{std::fabs(v.w) < 0.0001f ? Vector2(0.0f, 0.0f)
                                                      : Vector2(f.x * v.x / v.w * 0.5f, f.y * v.y / v.w * 0.5f)};
    SkewAbout(one, modelMatrix, skew, skewAxis);
    return one.front();
}

Vector3 ZRFrameRenderUtils::GetPivotNewTranslate(const MdTransform& oldTransform, Vector2 pivot) {
    // The pivot runs 0..1 with y down, the layer's unit square is centred with y up: pivot (0.5,
    // 0.5) is no offset, (0, 0) is (-0.5, 0.5). The translation column of the product is where
    // that point lands in the parent's space.
    const Matrix4x4 m = oldTransform.parentLocalToWorldMatrix().inverse() * oldTransform.localToWorldMatrixWithSize() *
                        Matrix4x4::Translate(Vector3(pivot.x - 0.5f, 0.5f - pivot.y, 0.0f));
    const Vector4 t = m.GetColumn(3);
    return Vector3(t.x, t.y, t.z);
}

std::vector<Vector2> ZRFrameRenderUtils::Convert3DTextureSpaceToScreenSpace(std::vector<Vector3>& targetVertices,
                                                                            Vector2 f, Vector2 c, Vector2 s,
                                                                            CameraMode mode,
                                                                            const Matrix4x4& projectionMatrix) {
    const Matrix4x4 r = mode == CameraMode::Top
                            ? Matrix4x4::TRS(Vector3(0.0f, 0.0f, 0.0f), orvik::Quaternion::Euler(0.0f, 90.0f, 0.0f),
                                             Vector3(1.0f, 1.0f, 1.0f))
                            : Matrix4x4::identity;
    const Matrix4x4 p = projectionMatrix * r;
    std::vector<Vector2> out;
    out.reserve(targetVertices.size());
    for (Vector3& vertex : targetVertices) {
        const Vector4 v = p * Vector4(vertex.x, vertex.y, vertex.z, 1.0f);
        vertex = Vector3(v.x, v.y, v.z);
        // Here the projected range that fills the canvas is -0.5..0.5, not -1..1: v.x = 0.5 gives
        // f.x * 0.5 + f.x * 0.5 = f.x, the right edge of the canvas.
        out.emplace_back(((s.x - c.x) * 0.5f + c.x * (f.x * 0.5f + f.x * v.x) / f.x) / s.x,
                         ((s.y - c.y) * 0.5f + c.y * (f.y * 0.5f - f.y * v.y) / f.y) / s.y);
    }
    return out;
}

std::array<Vector3, 8> ZRFrameRenderUtils::SpawnCamera3DFrustumVertices(const Matrix4x4& cameraProjectionMatrix,
                                                                        const Matrix4x4& cameraLocalToWorldMatrix) {
    static const Vector3 corners[8] = {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1},
                                       {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}};
    const Matrix4x4 inverse = cameraProjectionMatrix.inverse();
    std::array<Vector3, 8> out{};
    for (int i = 0; i < 8; ++i) {
        const Vector4 v = inverse * Vector4(corners[i].x, corners[i].y, corners[i].z, 1.0f);
        // The divide by w undoes the perspective, and z changes sign between the projection's view
        // space and the camera's local space; without the sign change the volume would lie on the
        // other side of the camera. Results keep the order of the corner table, the four z = 1
        // corners first.
        const Vector4 view(v.x / v.w, v.y / v.w, -v.z / v.w, 1.0f);
        const Vector4 w = cameraLocalToWorldMatrix * view;
        out[i] = Vector3(w.x, w.y, w.z);
    }
    return out;
}
