#pragma once
// PerlinNoise: deterministic two-dimensional gradient noise of single-precision coordinates.
// Values lie around 0 ... 1 (0.5 at every lattice point, within [0, 1] everywhere), vary smoothly
// with both coordinates (quintic fade, continuous first and second derivatives) and depend on the
// coordinates alone: the gradient of each lattice corner comes from a fixed permutation table, so
// the same point gives the same value on every run. The lattice repeats every 256 units.
namespace orvik {

float PerlinNoise(float x, float y);

}  // namespace orvik
