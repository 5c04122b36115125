#pragma once
// Cubic Bezier control-point strips of the easing kinds, as data. A strip is P0, P1, ..., P(N-1)
// with N = 4 + 3k: P0, P3, P6, ... are points on the curve; P(3j+1) and P(3j+2) are the out
// handle of P(3j) and the in handle of P(3j+3). Every strip runs from (0, 0) to (1, 1).
#include <span>

#include "curves/EasingFunctions.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

// The strip of an easing kind; empty for Linear, Step and numbers outside the table.
std::span<const orvik::Vector2> EasingStrip(EasingFunctions::Ease kind) noexcept;

// The strip of the linear kind: (0, 0) (0.3, 0.3) (0.6, 0.6) (1, 1).
std::span<const orvik::Vector2> LinerStrip() noexcept;

} // namespace ZRCoreRender::Curve
