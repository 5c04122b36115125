/*
 * Samples the curve on first use and evaluates it for each slider value.
 */
#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"

namespace ET {

ETFractalComplexityCurve::ETFractalComplexityCurve()
    : step(0.01f), points{{0.0f, 0.0f}, {0.3f, 0.2f}, {1.0f, 0.3f}, {1.0f, 1.0f}} {}

double ETFractalComplexityCurve::Map(double value) {
    if (!Sampled()) bezierPoints = bezier.DrawBezierCurves(points, step);
    // Slider 3 gives x = 0.4 and about 1.95 octaves.
    const double x = (value - 1.0) / 5.0;
    return 1.0 + 5.0 * COMBezierHelper::ParamToCurve(*bezierPoints, x);
}

}  // namespace ET
