#pragma once
// MdTransformExtension: turns a transform back into the host's transform parameter values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"
#include "project/transform/MdTransform.h"

class MdTransformExtension {
public:
    MdTransformExtension() = delete;

    // Named transform values, in insertion order.
    using SPTRInfo = std::vector<std::pair<std::string, orvik::Vector3>>;

    // Empty for no transform; otherwise, in this order:
    //   "Anchor"    (pivot x, pivot y, 0)
    //   "Scale"     localScale
    //   "Rotation"  the stored Euler angles, all three negated unless internalData
    //   "Translate" localPosition with y negated unless internalData
    // With internalData false the values are in the host convention: the inverse of
    // SetLocalSpaceValue with isInit true.
    static SPTRInfo ExtractSPTRInfo(const MdTransform* transform, bool internalData);

    // The value stored under key, or nullptr.
    static const orvik::Vector3* Find(const SPTRInfo& info, std::string_view key);
};
