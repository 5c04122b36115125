/*
 * Turns a camera layer's current transform and the project size into the matrices that 3D layers
 * are seen through. The plain and the observation camera share this code; the virtual
 * OnlyRender3DLayer decides which view and which relative matrix are handed out. The image-related
 * overrides only satisfy the host base, since the layer is not drawn.
 */
#include "render/layers/ZRCameraRenderLayer.h"

#include <cmath>
#include <stdexcept>

#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"

bool ZRCameraRenderLayer::IsActive() const {
    const auto& params = currentFrameParameters();
    if (!params) return false;
    const auto value = params->GetValue<bool>(P_ISACTIVE);
    return value && value->value;
}

CameraMatrices ZRCameraRenderLayer::GetCameraMatrices() const {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRCameraRenderLayer::GetCameraMatrices");
    const orvik::Vector2 size = params.projectSize();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        throw std::invalid_argument("ZRCameraRenderLayer::GetCameraMatrices: the project size is empty");
    const float w = size.x, h = size.y;

    const orvik::Matrix4x4 local = currentLayerTransform().localToWorldMatrix();
    const orvik::Vector4 t = local.GetColumn(3);
    const orvik::Vector3 p(t.x, t.y, t.z);
    // Euler angles in degrees, each in [0, 360).
    const orvik::Vector3 r = local.rotation().eulerAngles();

    // The distance at which the project height fills the default field of view, taken negative.
    const float d = -0.5f * h / 0.4244748f;
    // The z offset from the default camera distance. A project height of 1080 gives d of about
    // -1272.16, so an unmoved camera gets 0 and one at z = -1000 gets about 272.16.
    const float zPrime = p.z - d;
    const orvik::Vector2 viewport(w, h);
    const orvik::Vector3 zero(0.0f, 0.0f, 0.0f);
    const orvik::Vector3 negR(-r.x, -r.y, -r.z);

    const orvik::Matrix4x4 view = CameraMatrix::GetViewMatrix(orvik::Vector3(p.x, p.y, zPrime), r, defaultFov, viewport);
    const orvik::Matrix4x4 lookAt = CameraMatrix::GetLookAtMatrix(zPrime, zero, r, defaultFov, viewport);
    // The relative matrices take the negated position and angles, the opposite movement of the
    // camera.
    const orvik::Matrix4x4 relativeView =
        CameraMatrix::GetRelativeViewMatrix(orvik::Vector3(-p.x, -p.y, -zPrime), negR, defaultFov, viewport);
    const orvik::Matrix4x4 relativeLookAt = CameraMatrix::GetRelativeLookAtMatrix(-zPrime, negR);
    // Built from zero offset and angles, so it does not depend on where this camera stands.
    const orvik::Matrix4x4 defaultView = CameraMatrix::GetViewMatrix(zero, zero, defaultFov, viewport);

    CameraMatrices m;
    const bool only3D = OnlyRender3DLayer();
    m.view = only3D ? lookAt : view;
    m.lookAt = lookAt;
    m.projection = CameraMatrix::GetProjectionMatrix(defaultFov, w / h, defaultNearPlane, defaultFarPlane);
    m.defalutView = defaultView;
    m.relativeCameraTransformMatrix = only3D ? relativeLookAt : relativeView;
    m.lookAtDistance = d;
    m.farPlane = defaultFarPlane;
    m.nearPlane = defaultNearPlane;
    m.fov = defaultFov;
    // This is the untouched position of the transform; its z is p.z, not the offset zPrime.
    m.position = p;
    m.rotation = r;
    return m;
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRCameraRenderLayer::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture>) {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

orvik::Vector2Int ZRCameraRenderLayer::CurrentLayerSourceSize() const {
    const auto& params = currentFrameParameters();
    if (!params) return orvik::Vector2Int(0, 0);
    const orvik::Vector2 size = params->renderSize();
    // Half to even, under the default rounding mode.
    return orvik::Vector2Int(static_cast<int>(std::nearbyint(size.x)), static_cast<int>(std::nearbyint(size.y)));
}
