/*
 * Combines the input's two camera matrices into one; both UpdateData forms throw std::logic_error
 * before touching any member.
 */
#include "particles/ZRParticleShapeHelper.h"

#include <stdexcept>

#include "common/debug/IOExtension.h"

ZRParticleShapeHelper::ZRParticleShapeHelper() = default;
// The unique_ptr frees the guide here, so a pointer obtained from shapeData() must not outlive the
// helper.
ZRParticleShapeHelper::~ZRParticleShapeHelper() = default;

orvik::Matrix4x4 ZRParticleShapeHelper::ComposeMvp(ZRParticleShapeType, const ZRShapeInputData& input) {
    // For column vectors the right factor acts first: lookAt, then project; the order matters
    // because matrix products don't commute.
    return input.project * input.lookAt;
}

ZRIParticleShapeData* ZRParticleShapeHelper::UpdateData(ZRParticleShapeType, const ZRShapeInputData&) {
    throw std::logic_error("ZRParticleShapeHelper: guide classes not built yet");
}

ZRIParticleShapeData* ZRParticleShapeHelper::UpdateData(ZRParticleShapeOpMode, ZRParticleShapeType,
                                                        const ZRShapeInputData&) {
    throw std::logic_error("ZRParticleShapeHelper: guide classes not built yet");
}
