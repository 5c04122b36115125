#pragma once
// ZRUUpdateParentAlgo: gives a transform a new parent while keeping, when asked, its placement in
// world space.
//
// Both parent chains are mirrored as plain placements (one per transform: the translation of its
// current local matrix, which includes the pivot offset, its rotation and its scale); the child's
// mirror is re-expressed under the new parent's mirror chain, and its local position, Euler
// angles (degrees, 0..360) and scale are decomposed from the resulting matrix. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "project/transform/MdTransform.h"

class ZRUUpdateParentAlgo {
public:
    ZRUUpdateParentAlgo() = delete;

    // Longest chain that is mirrored; a longer one logs "BuildUTransformHierarchy 超过最大迭代次数！".
    static constexpr int MaxHierarchyIterations = 10001;

    // Re-parents child under newParent (none: the scene root). With staysWorldPosition the child's
    // local position, angles and scale are recomputed so that its world matrix stays the same;
    // its size and pivot are kept. A null child logs "未获取到父级uTrans!" and changes nothing; a new
    // parent inside the child's own subtree throws std::invalid_argument before anything changes.
    static void UpdateParentAndUpdateSelfData(const std::shared_ptr<MdTransform>& child,
                                              const std::shared_ptr<MdTransform>& newParent,
                                              bool staysWorldPosition);

private:
    // One mirrored transform: its local matrix and the product of its chain.
    struct Mirror {
        orvik::Matrix4x4 local;
        orvik::Matrix4x4 world;
    };
    // Element 0 mirrors the transform, the last element the top of its chain; none for no
    // transform or a chain longer than MaxHierarchyIterations.
    static std::optional<std::vector<Mirror>> BuildUTransformHierarchy(const MdTransform* transform);
    static orvik::Matrix4x4 GenerateNewUTransform(const MdTransform& transform);
};
