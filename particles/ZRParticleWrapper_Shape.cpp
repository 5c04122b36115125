// ZRParticleWrapperWithoutCache: where the baked mesh is drawn (SPTR matrix), where a sprite
// emitter's base image is drawn (shape matrix), and the inputs of the emitter-shape guides.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Texture.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
namespace op = orvik::particles;

namespace {

using Prefix = ZRParticleWrapperWithoutCache;

void Log(const std::string& text) { ZRLogger::Log(std::string(ZRParticleWrapperWithoutCache::kLogPrefix) + text); }

// Multiplies component by component, so (1, 2, 3) and (2, 2, 0.5) give (2, 4, 1.5).
Vector3 Times(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }

std::string Text(const Vector3& v) {
    return ZRLogger::Format(v.x) + "," + ZRLogger::Format(v.y) + "," + ZRLogger::Format(v.z);
}

}  // namespace

// The time argument is ignored; the result follows curLocalToWorldMatrix alone. Only the position
// is kept, so rotation and scale do not reach the baked mesh through this matrix, while
// GetShapeMatrix applies all three.
Matrix4x4 ZRParticleWrapperWithoutCache::GetSptrMatrix(float /*renderTime*/) {
    return Matrix4x4::Translate(GetSptrTRS(curParticleInfo.curLocalToWorldMatrix).position);
}

// Combines two transforms: the emitter's on the left and the shape record's, sized to the image,
// on the right. Throws std::logic_error when there is no base image, because the quad's size comes
// from its pixels.
Matrix4x4 ZRParticleWrapperWithoutCache::GetShapeMatrix(float time) {
    const int n = TimeToIndex(time, curParticleInfo.fps);
    Vector3 p, q, s(1, 1, 1);
    // Only an exact frame match counts here. Without one, position and rotation stay
    // default-constructed and the scale stays 1; there is no fallback to frame 0 and no sign
    // change, unlike in GetShapeTransform.
    if (const auto it = shapeTrans.find(n); it != shapeTrans.end()) {
        p = it->second.position;
        q = it->second.rotation;
        s = it->second.scale;
    }
    const TextureRef base = GetSpriteTexture();
    // Logged ahead of the check, so the log shows the null state even when the throw follows.
    Log("imgLoader tex==null" + ZRLogger::Format(base == nullptr));
    if (!base)
        throw std::logic_error(
            Prefix::Prefixed("GetShapeMatrix: the sprite base image (spriteBaseTex) is not loaded; "
                     "\"PARTICLE_SHAPE_SPRITE_URL\" named no readable image"));
    const float w = static_cast<float>(base->width());
    const float h = static_cast<float>(base->height());
    // Pixels become units by two divisions: a 256 pixel wide image with s.x = 2 gives 512 /
    // SHAPE_PIXEL_UNIT / defaultParticleScale. The image has no depth, so z keeps the record's
    // scale.
    const Vector3 quadScale(s.x * w / SHAPE_PIXEL_UNIT / defaultParticleScale,
                            s.y * h / SHAPE_PIXEL_UNIT / defaultParticleScale, s.z);
    Log("shapeS=[" + Text(quadScale) + "] shapeT=" + Text(p) + " shapeR=" + Text(q) + " size:[" +
        ZRLogger::Format(w) + "," + ZRLogger::Format(h) + "] defaultParticleScale=" +
        ZRLogger::Format(defaultParticleScale));
    const SptrTRS trs = GetSptrTRS(curParticleInfo.curLocalToWorldMatrix);
    return Matrix4x4::TRS(trs.position, Quaternion::Euler(trs.rotation), trs.scale) *
           Matrix4x4::TRS(p, Quaternion::Euler(q), quadScale);
}

// Looks up the exact frame, then frame 0, then settles for a default record, so it does not throw
// on a missing frame. With records for frames 0 and 5, frame 3 gets the record of frame 0, not the
// nearest one.
ZRParticleWrapperWithoutCache::ShapeRecord ZRParticleWrapperWithoutCache::GetShapeTransform(int frameIdx) const {
    if (shapeTrans.empty()) return ShapeRecord{};
    auto it = shapeTrans.find(frameIdx);
    if (it == shapeTrans.end()) it = shapeTrans.find(0);
    if (it == shapeTrans.end()) return ShapeRecord{};
    // Works on a copy, so the sign changes below never reach shapeTrans and repeated calls give
    // the same result.
    ShapeRecord view = it->second;
    // Position and rotation both change sign in y and z: (1, 2, 3) becomes (1, -2, -3). The other
    // fields pass through as stored.
    view.position = Vector3(view.position.x, -view.position.y, -view.position.z);
    view.rotation = Vector3(view.rotation.x, -view.rotation.y, -view.rotation.z);
    return view;
}

// Several kinds share one guide: the volume, shell and edge variants lose their distinction here.
// A kind without a case falls out of the switch and reaches the throw.
ZRParticleShapeType ZRParticleWrapperWithoutCache::ConvertShapeType(op::ShapeKind kind) {
    switch (kind) {
        case op::ShapeKind::Sphere: return ZRParticleShapeType::Sphere;
        case op::ShapeKind::Cone:
        case op::ShapeKind::ConeVolume: return ZRParticleShapeType::Cone;
        case op::ShapeKind::Box:
        case op::ShapeKind::BoxShell:
        case op::ShapeKind::BoxEdge: return ZRParticleShapeType::Box;
        case op::ShapeKind::Circle: return ZRParticleShapeType::Circle;
        case op::ShapeKind::Sprite: return ZRParticleShapeType::Sprite;
    }
    // The simulation's enumeration names only the kinds above; any other value is shown by number.
    throw InvalidDataError(Prefix::Prefixed("该类型暂不支持 $" + std::to_string(static_cast<int>(kind))));
}

// Fills the guide input with the emitter's real dimensions for the frame and returns the helper's
// pointer unchanged, without taking charge of its lifetime.
ZRIParticleShapeData* ZRParticleWrapperWithoutCache::GetShapeData(ZRIShapeHelper& helper, int frameIdx,
                                                                  const Vector2& canvasSize,
                                                                  const Matrix4x4& viewMatrix,
                                                                  const Matrix4x4& projectMatrix,
                                                                  float pointMultiplier, float scale) {
    // Must come before shapeModule is dereferenced for its shapeType below.
    if (particleSystem == nullptr || shapeModule == nullptr) throw std::runtime_error(Prefix::Prefixed("粒子还没加载好"));
    const ShapeRecord g = GetShapeTransform(frameIdx);
    const SptrTRS trs = GetSptrTRS(curParticleInfo.curLocalToWorldMatrix);
    const ZRParticleShapeType k = ConvertShapeType(shapeModule->shapeType);

    // The caller's scale is a uniform factor on top of the record's own. For a sprite with
    // g.scale.x = 2, scale = 0.5 and a 128 pixel wide image, x ends as 128 / SHAPE_PIXEL_UNIT /
    // defaultParticleScale.
    Vector3 shapeScale = g.scale * scale;
    if (k == ZRParticleShapeType::Sprite) {
        if (!spriteTex)
            throw std::logic_error(
                Prefix::Prefixed("GetShapeData: the sprite image (spriteTex) of the sprite shape is not loaded; "
                         "\"PARTICLE_SHAPE_SPRITE_URL\" named no readable image"));
        shapeScale.x *= static_cast<float>(spriteTex->width()) / SHAPE_PIXEL_UNIT / defaultParticleScale;
        shapeScale.y *= static_cast<float>(spriteTex->height()) / SHAPE_PIXEL_UNIT / defaultParticleScale;
    }

    ZRShapeInputData input;
    input.canvasSize = canvasSize;
    // Only the emitter's scale is multiplied into the offset; its position and rotation travel
    // separately in the sptr fields.
    input.shapePosition = Times(g.position, trs.scale);
    input.shapeRotation = g.rotation;
    input.shapeScale = shapeScale;
    input.lookAt = viewMatrix;
    input.project = projectMatrix;
    input.ptCountMult = pointMultiplier;
    input.coordScale = 1.0f;
    // Carries the record's scale alone, without the caller's factor or the sprite's image size
    // that went into shapeScale.
    input.axisScale = g.scale;
    // Out-of-range values are pulled in, not rejected: an angle of 120 becomes 89.9, a radius of 0
    // becomes 0.001 and a thickness of 1.5 becomes 1.
    input.angle = std::clamp(g.angle, 0.0f, 89.9f);
    input.radius = std::max(g.radius, 0.001f);
    input.thick = std::clamp(g.thickness, 0.0f, 1.0f);
    input.sptrPosition = trs.position;
    input.sptrRotation = trs.rotation;
    input.sptrScale = trs.scale;
    return helper.UpdateData(k, input);
}

// Uses the same pose as GetShapeData but neutral dimensions, so the record's scale, angle, radius
// and thickness have no effect. No sprite image is needed either.
ZRIParticleShapeData* ZRParticleWrapperWithoutCache::GetShapeOpData(ZRIShapeHelper& helper, int frameIdx,
                                                                    ZRParticleShapeOpMode opMode,
                                                                    const Vector2& canvasSize,
                                                                    const Matrix4x4& viewMatrix,
                                                                    const Matrix4x4& projectMatrix,
                                                                    float pointMultiplier, float scale) {
    // Comes before the loaded check, so this mode returns null even with no particle system;
    // callers must expect null.
    if (opMode == ZRParticleShapeOpMode::Nothing) return nullptr;
    if (particleSystem == nullptr || shapeModule == nullptr) throw std::runtime_error(Prefix::Prefixed("粒子还没加载好"));
    const ShapeRecord g = GetShapeTransform(frameIdx);
    const SptrTRS trs = GetSptrTRS(curParticleInfo.curLocalToWorldMatrix);
    const ZRParticleShapeType k = ConvertShapeType(shapeModule->shapeType);

    ZRShapeInputData input;
    input.canvasSize = canvasSize;
    input.shapePosition = Times(g.position, trs.scale);
    input.shapeRotation = g.rotation;
    // Only the caller's factor sets the size here; g.scale is left out.
    input.shapeScale = Vector3(scale, scale, scale);
    input.lookAt = viewMatrix;
    input.project = projectMatrix;
    input.ptCountMult = pointMultiplier;
    input.coordScale = 1.0f;
    input.axisScale = Vector3(1, 1, 1);
    input.angle = 0.0f;
    input.radius = 0.0f;
    input.thick = 0.0f;
    input.sptrPosition = trs.position;
    input.sptrRotation = trs.rotation;
    input.sptrScale = trs.scale;
    return helper.UpdateData(opMode, k, input);
}

// The request is taken by value and so lives in the coroutine frame, but the helper is a reference
// and must outlive the task.
orvik::Task<ZRIParticleShapeData*> ZRParticleWrapperWithoutCache::GetShapeLine(ZRIShapeHelper& helper,
                                                                               ZRShapeHelperInput request) {
    // For Shape the request's opMode is not looked at; any other point type takes the operation
    // path, where opMode may still yield null.
    if (request.pointType == ZRShapeHelperPointType::Shape) {
        co_return GetShapeData(helper, request.frameIdx, request.canvasSize, request.viewMatrix,
                               request.projectMatrix, request.pointMultiplier, request.scale);
    }
    co_return GetShapeOpData(helper, request.frameIdx, request.opMode, request.canvasSize, request.viewMatrix,
                             request.projectMatrix, request.pointMultiplier, request.scale);
}
