#pragma once
// Tests of category 5: the Rec. 601 luma of an RGB triple (0..1), the CPU reference of the
// shaders' orvikLuma601.
namespace cat5test {

inline double Luma601(const double* c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

}  // namespace cat5test
