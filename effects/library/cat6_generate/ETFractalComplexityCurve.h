#pragma once
// ETFractalComplexityCurve: the complexity slider of the fractal noises mapped onto the octave
// count their shaders draw.
//
// The slider value v becomes 1 + 5 * y, y being the sampled cubic Bezier curve through
// (0, 0), (0.3, 0.2), (1.0, 0.3), (1, 1) read as a step function at x = (v - 1) / 5
// (COMBezierHelper::ParamToCurve). Low complexities rise slowly; every value of 6 or more gives
// 6 because the curve ends at (1, 1). The curve is sampled (step 0.01) on the first Map and kept
// for the owner's lifetime; each effect owns one instance.
//
// Main thread only.
#include <memory>
#include <vector>

#include "curves/colour/COMBezierHelper.h"
#include "platform/math/Vector.h"

namespace ET {

class ETFractalComplexityCurve {
public:
    ETFractalComplexityCurve();

    // The octave count for the slider value.
    double Map(double value);

    // Whether the curve has been sampled (after the first Map).
    bool Sampled() const { return bezierPoints && !bezierPoints->empty(); }
    const COMBezierHelper::Samples* Samples() const { return bezierPoints.get(); }

    const float step;                             // sampling step of the curve parameter
    const std::vector<orvik::Vector2> points;     // the four control points

private:
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;
    COMBezierHelper bezier;
};

}  // namespace ET
