#pragma once
// Schema rows shared by the one-pass fractal noises.
#include "effects/framework/core/ETEffect.h"

namespace ET {

// The cloud rows: "_InputTex" … "_Evolution", with the "_ScaleNext" row after "_Scale" when asked.
ETEffectParamList FractalCloudPlainSchema(bool withScaleNext);
// The turbulence rows; "_Mode" slides up to modeMax, "_Iterations" has the given default.
ETEffectParamList FractalTurbulencePlainSchema(double modeMax, const char* iterationsDefault);

}  // namespace ET

namespace ET {

// The rows of the cloud noises over a noise picture, "_UseAlpha" last when asked.
ETEffectParamList FractalPictureLatticeSchema(bool withUseAlpha);

}  // namespace ET
