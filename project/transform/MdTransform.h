#pragma once
// MdTransform: the 2D/3D transform of a layer.
//
// A transform holds a local position, Euler angles (degrees), a scale, a size (the layer's extent in
// its own units, project pixels for layers), a pivot, a skew and a link to a parent transform. It
// yields the matrices layers are drawn with and the editor maps points with.
//
// Conventions: matrices are 4x4 single precision acting on column vectors (in A * B, B applies
// first); TRS(p, q, s) = translation(p) * rotation(q) * scale(s). The engine's space has y up
// and angles turning the other way from the host's; SetLocalSpaceValue(isInit = true) converts
// from the host convention and MdTransformExtension::ExtractSPTRInfo(internalData = false) back.
//
// The pivot is normalised within the layer, x from the left edge and y from the top edge. The
// point of the layer rectangle at the pivot lands on localPosition, and the layer rotates and
// scales about it. The pivot offset is recomputed only when the pivot changes (localPivot) and by
// SetLocalSpaceValue; changing the size or scale directly keeps the old offset.
//
// Transforms are shared objects (std::shared_ptr): parents are linked by reference, and the layers
// of one frame share the transforms of their parameter sets, so a change to a parent shows in the
// world matrices of all its children at their next computation. Main thread only.
#include <memory>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

class MdTransform {
public:
    // The centre pivot.
    static constexpr orvik::Vector2 DEFAULTPIVOT{0.5f, 0.5f};
    // Declared tolerance of float comparisons; the pivot test uses the vectors' own rule.
    static constexpr float FLOAT_EQUAL_TPLERANCE = 0.0001f;

    // A shared transform in its reset state, a neutral parent. Never modify it.
    static const std::shared_ptr<MdTransform>& identity();

    // Additional scale (1, 1, 1), additional position and angles (0, 0, 0), identity cached
    // parent matrix, then Reset.
    MdTransform();
    MdTransform(const MdTransform&) = delete;
    MdTransform& operator=(const MdTransform&) = delete;

    // ---- Local values ------------------------------------------------------------------------
    const orvik::Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const orvik::Vector3& value) { localPosition_ = value; }

    // The stored angles, unchanged (not wrapped). Setting them stores them and sets the rotation
    // from each angle modulo 360 (remainder with the sign of the angle): 370 is stored as 370 and
    // rotates as 10.
    const orvik::Vector3& localEulerAngles() const { return localEulerAngles_; }
    void setLocalEulerAngles(const orvik::Vector3& value);
    const orvik::Quaternion& localRotation() const { return m_LocalRotation; }

    const orvik::Vector3& localScale() const { return localScale_; }
    void setLocalScale(const orvik::Vector3& value) { localScale_ = value; }

    const orvik::Vector2& localSize() const { return localSize_; }
    void setLocalSize(const orvik::Vector2& value) { localSize_ = value; }

    // Setting the pivot moves localPosition so that no point of the layer moves, then recomputes
    // the pivot offset from the present size and scale. A pivot within 0.00001 of the present one
    // leaves the position alone.
    const orvik::Vector2& localPivot() const { return m_LocalPivot; }
    void setLocalPivot(const orvik::Vector2& pivot);
    // The pivot offset: ((0.5 - pivot.x) * size.x * scale.x, (pivot.y - 0.5) * size.y * scale.y)
    // as of the last pivot change.
    const orvik::Vector2& pivotOffset() const { return m_PivotOffsetInverse; }

    // Skew angle and skew axis in degrees as the host gives them; applied by the layer drawing.
    float skew() const { return skew_; }
    void setSkew(float value) { skew_ = value; }
    float skewAxis() const { return skewAxis_; }
    void setSkewAxis(float value) { skewAxis_ = value; }

    // What the layer's transform child effects add to the keyed transform (scale ratio, position
    // and angle differences). No matrix of this class uses them.
    const orvik::Vector3& additionalScale() const { return additionalScale_; }
    void setAdditionalScale(const orvik::Vector3& value) { additionalScale_ = value; }
    const orvik::Vector3& additionalPosition() const { return additionalPosition_; }
    void setAdditionalPosition(const orvik::Vector3& value) { additionalPosition_ = value; }
    const orvik::Vector3& additionalEulerAngles() const { return additionalEulerAngles_; }
    void setAdditionalEulerAngles(const orvik::Vector3& value) { additionalEulerAngles_ = value; }

    // ---- Matrices ----------------------------------------------------------------------------
    // TRS(localPosition, rotation, localScale).
    orvik::Matrix4x4 localTransformMatrix() const;
    // localTransformMatrix * translation(offset.x / scale.x, offset.y / scale.y, 0). A zero scale
    // component contributes no pivot term (the layer is invisible; the division is not made).
    orvik::Matrix4x4 currentTransformMatrix() const;
    // The product of currentTransformMatrix along the parent chain (top first), computed on every
    // call from the parents' present values.
    orvik::Matrix4x4 localToWorldMatrix() const;
    // localToWorldMatrix * scale(size.x, size.y, 1): maps the unit quad centred on the origin onto
    // the layer's rectangle in world space.
    orvik::Matrix4x4 localToWorldMatrixWithSize() const;
    // The inverse of localToWorldMatrix (zero when singular).
    orvik::Matrix4x4 worldToLocalMatrix() const;
    // The parent's localToWorldMatrix as it was when the parent was linked; identity without one.
    const orvik::Matrix4x4& parentLocalToWorldMatrix() const { return m_ParentLocalToWorldMatrix; }
    // (size.x * scale.x, size.y * scale.y, 1).
    orvik::Vector3 runtimeSize() const;

    // ---- Operations --------------------------------------------------------------------------
    // Size (1, 1), scale (1, 1, 1), angles 0, identity cached parent matrix, pivot (0.5, 0.5) with
    // offset (0, 0), no parent, position 0, additional values neutral. Skew is kept.
    void Reset();

    // Sets scale and size, then the angles (each negated when isInit), then the pivot without
    // moving the position (the offset is recomputed from the new size and scale), then the
    // position (y negated when isInit). isInit true reads the host convention.
    void SetLocalSpaceValue(const orvik::Vector3& position, const orvik::Vector3& eulerAngles,
                            const orvik::Vector3& scale, const orvik::Vector2& size, const orvik::Vector2& pivot,
                            bool isInit);

    const std::shared_ptr<MdTransform>& parent() const { return m_Parent; }
    // Links a parent (or none).
    //  changeWorldMatrix true: the local values stay, so the layer follows its new parent.
    //  changeWorldMatrix false: the world placement stays: the matrix cached at the last link is
    //  folded into the local values, then the local values are re-expressed under the new parent.
    // The pivot offset is not changed: with an off-centre pivot under parents that change the
    // local scale, the pivot term keeps its old length, as after a direct scale change
    // (ZRUUpdateParentAlgo recomputes it and keeps the placement exactly). The same parent again
    // does nothing. Throws std::invalid_argument when the link would make
    // the chain a cycle (this transform itself or one of its descendants as parent); nothing changes then.
    void SetParent(const std::shared_ptr<MdTransform>& parent, bool changeWorldMatrix);
    // Sets the parent link only: no matrix is cached and no local value changes. Refuses a cycle
    // like SetParent.
    void UpdateParentExternally(const std::shared_ptr<MdTransform>& parent);

    // A new transform with the same parent (linked keeping the local values), the same local
    // values (the pivot offset recomputed from the copied pivot, size and scale), skew, skew axis
    // and additional values.
    std::shared_ptr<MdTransform> GetCopy() const;

    // A transform placed by a matrix: position the fourth column, rotation the look rotation of
    // the third column with the second as up (identity when the second column is zero), scale
    // (1, 1, 1) and size the (x, y) of the matrix's extracted scale, centre pivot.
    static std::shared_ptr<MdTransform> CreateByMatrix(const orvik::Matrix4x4& matrix);

private:
    // Local position, angles (brought into 0..360) and scale from a matrix; size, pivot, offset
    // and skew are unchanged.
    void SetLocalValuesFromMatrix(const orvik::Matrix4x4& matrix);
    void RequireNoCycle(const std::shared_ptr<MdTransform>& parent, const char* operation) const;

    orvik::Vector3 localPosition_;
    orvik::Vector3 localEulerAngles_;
    orvik::Vector3 localScale_;
    orvik::Vector3 additionalScale_;
    orvik::Vector3 additionalPosition_;
    orvik::Vector3 additionalEulerAngles_;
    orvik::Vector2 localSize_;
    float skew_ = 0.0f;
    float skewAxis_ = 0.0f;
    orvik::Vector2 m_PivotOffsetInverse;
    orvik::Vector2 m_LocalPivot;
    orvik::Quaternion m_LocalRotation;
    std::shared_ptr<MdTransform> m_Parent;
    orvik::Matrix4x4 m_ParentLocalToWorldMatrix;
};
