#pragma once
// Capability interfaces that the effect-package layer tests each of its root effects for
// (dynamic_cast on the effect). IMdExpandSizeEffect, the canvas-enlarging capability, lives in
// effects/framework/support/IMdExpandSizeEffect.h.
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

// A warp effect: distorts the image around the layer's centre. The package layer tells it where
// that centre lies, in normalised texture coordinates of the canvas it will draw on ((0.5, 0.5)
// is the canvas centre), whenever the layer stands behind a motion tile of its host.
class IMdWarpEffect {
public:
    virtual ~IMdWarpEffect() = default;
    virtual void TransformTextureCenterCoord(const orvik::Vector2& newCenter) = 0;
};

}  // namespace ET

namespace Modrel {

// An effect that may replace the layer input with a plain colour; none when it does not.
class IMdDisplaceMapEffect {
public:
    virtual ~IMdDisplaceMapEffect() = default;
    virtual std::optional<orvik::Color> WillOverWriteEngineLayerInput() = 0;
};

// Marks the carriers of related parameters; it has no operations.
class IMdRelatedEffect {
public:
    virtual ~IMdRelatedEffect() = default;
};

}  // namespace Modrel
