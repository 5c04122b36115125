#pragma once
// ETEffect_1_34_0_CCPowerPin: version 0 of the corner pin (see ETCCPowerPinShared.h). Its solve is
// unguarded: a degenerate corner set that the nudges leave singular fails the render with the
// dense matrix's "解不出啊！". The water reflection composites draw it as a child through
// SetupParams (their own corners, markers off) and DoBlit.
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETCCPowerPinShared.h"

namespace ET {

// Check of the material's corners; a text or vector layer's clip-rectangle quad; CheckAngle on a
// copy; with a size record the unfixed corners written mapped in solve space, the fixed corners
// and the source mapped, "_Ratio" and "_Scale" from the record (else both 1); "_PreviewSize",
// "_MatrixSize", "_Size", "_RatioWtoH"; pass 1 with the markers, else 0.
ET_EFFECT_DRAWING_VARIANT(ETEffect_1_34_0_CCPowerPin, ETCCPowerPinEffect);

}  // namespace ET
