#pragma once
// IMdMotionTileEffect: marks the effects that make a package a motion-tile package (the package
// is hosted by a motion-tile layer, type 105). It has no operations; the package import only
// tests an effect for it.
namespace Modrel {

class IMdMotionTileEffect {
public:
    virtual ~IMdMotionTileEffect() = default;
};

}  // namespace Modrel
