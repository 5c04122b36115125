#pragma once
// IMdSptrEffect: the capability of an effect that generates a layer-transform delta instead of
// drawing (the position, rotation and scale generators hosted by ZRSptrEffectRenderLayer).
//
// Per frame the layer calls Reload once and then GetSptr for "_Position", "_Scale" and
// "_Rotation", in this order. Values live in pkgValue_Vector4 (x, y, z used, w ignored):
//   "_Position"  x and y in project units (the layer multiplies them by the project width and
//                height), z in scene units;
//   "_Rotation"  Euler angles in degrees, added to the host's;
//   "_Scale"     a factor per axis.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffectEntities.h"

namespace Modrel {

class IMdSptrEffect {
public:
    virtual ~IMdSptrEffect() = default;
    // The value of one transform part for frame nrfi, as computed by the last Reload; null when
    // the effect produces no value of that part.
    virtual std::shared_ptr<MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) = 0;
    // Computes the transform values for frame nrfi. tokenGuid changes whenever the layer has
    // replaced its effects; an effect that caches values per frame keys its caches by it and drops
    // them when it changes.
    virtual void Reload(std::int32_t nrfi, const std::string& tokenGuid) = 0;
};

}  // namespace Modrel
