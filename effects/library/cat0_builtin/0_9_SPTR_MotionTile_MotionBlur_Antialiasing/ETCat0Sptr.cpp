/*
 * Turns a clip-transform record into shader values for the stages that derive from this class. A
 * derived SetupValues first binds the record, then lets SetupBlurStage or SetupMotionTile copy its
 * values to the effect. The values are copied at that moment, so later changes to the record need
 * another setup. The stage keeps only a weak reference to the record.
 */
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETCat0Sptr.h"

#include <stdexcept>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

// Blur adds 2 and tiling adds 1, so the shader's passes have to stay in this order. A blur count
// of 8 with tile mode 0 gives pass 2; a count of 1 with a non-zero mode gives pass 1.
std::int32_t ETCat0SptrStage::GetPassIndex(bool enableBlur, bool enableMotionTile) {
    return (enableBlur ? 2 : 0) + (enableMotionTile ? 1 : 0);
}

void ETCat0SptrStage::BindTransformEntity(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>& transformEntity) {
    ETDebug::Assert(transformEntity != nullptr, [] { return std::string("transformEntity 不应该为空"); });
    _transformEntity = transformEntity;
}

void ETCat0SptrStage::SetupMotionTile(const Modrel::MdPlanClipTransformEntity& r) {
    using F = ETShaderFactory;
    // The shader reads the offset and its direction from the x component of vectors.
    SetupVector4Value(F::S_MotionTileOffset, F::P_MotionTileOffset,
                      orvik::Vector4(float(r.MotionTileOffset), 0, 0, 0));
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, r.MotionTileMode);
    SetupVector4Value(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection,
                      orvik::Vector4(float(r.MotionTileOffsetDirection), 0, 0, 0));
    SetupVector4Value(F::S_MotionTileClipRange, F::P_MotionTileClipRange, r.MotionTileClipRange);
    SetupVector4Value(F::S_MotionTileClipRangeCenter, F::P_MotionTileClipRangeCenter, r.MotionTileClipRangeCenter);
}

std::int32_t ETCat0SptrStage::SetupBlurStage(const Modrel::MdPlanClipTransformEntity& r, const TexturePtr& input,
                                             const orvik::Vector2& size) {
    using F = ETShaderFactory;
    const std::int32_t b = r.BlurCount;
    const std::int32_t m = r.MotionTileMode;
    // A count of 1 is a single sample, so it takes the plain path, as do 0 and negative counts.
    const bool blur = b > 1;
    // Checked before anything is set, so that a bad record leaves the effect as it was.
    if (r.TransformMatrixs.empty() || r.TransformMatrixsInverse.empty())
        throw std::invalid_argument("效果 key=" + EffectName() +
                                    " SetupValues: TransformMatrixs 和 TransformMatrixsInverse 至少需要一个矩阵");
    const std::int32_t pass = GetPassIndex(blur, m != 0);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(size.x, size.y, 0, 0));
    // This is the current render size; the original size goes to its own property below.
    SetupVector4Value(F::S_InputTexSize, F::P_InputTexSize,
                      orvik::Vector4(float(r.renderSize.width), float(r.renderSize.height), 0, 0));
    SetupVector4Value(F::S_OrgTexSize, F::P_OrgTexSize,
                      orvik::Vector4(float(r.oriRenderSize.width), float(r.oriRenderSize.height), 0, 0));
    SetupVector4Value(F::S_CameraPos, F::P_CameraPos, orvik::Vector4(0, 0, r.cameraZ, 0));
    SetupDoubleValue(F::S_Amount, F::P_Amount, r.Amount);
    SetupDoubleValue(F::S_Skew, F::P_Skew, r.SkewAngle);
    SetupDoubleValue(F::S_SkewAxis, F::P_SkewAxis, r.SkewAxis);
    // With mode 0 the tile values of an earlier record stay set, but the pass chosen above is one
    // without tiling.
    if (m != 0) SetupMotionTile(r);
    if (blur) {
        SetupMatrixArrayValue(F::S_TransformMatrix150, F::P_TransformMatrix150, r.TransformMatrixs);
        SetupMatrixArrayValue(F::S_TransformMatrixInverse150, F::P_TransformMatrixInverse150, r.TransformMatrixsInverse);
        // The iteration count comes from BlurCount and not from the length of either matrix list.
        SetupIntegerValue(F::S_Iterations, F::P_Iterations, b);
    } else {
        // Without blur just the first matrix of each list is used; the check above ensures that
        // both exist.
        SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, r.TransformMatrixs.front());
        SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, r.TransformMatrixsInverse.front());
    }
    // The pass is returned and not stored, so the derived stage has to keep it for its DoBlit.
    return pass;
}

}  // namespace ET
