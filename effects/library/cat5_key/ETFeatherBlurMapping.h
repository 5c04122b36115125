#pragma once
// The feather-to-blur mapping of the category's transitions: a feather value (the "羽化" slider,
// 0..5) becomes the iteration count and the blur size of the dual Kawase blur 4_6_2 that softens
// a transition's edge. Used by the radial wipe and the blinds.
#include <cstdint>

namespace ET {

struct ETFeatherBlur {
    std::int32_t iterations = 1;  // the blur's "_Iterations"
    double blurSize = 0.0;        // the blur's "_BlurSize"
};

// In double precision, for a feather b:
//   b >= 1: 4 iterations, size b;
//   0 <= b < 1: m = max(ceil(4 b), 1) iterations; when m < 4, with lo = (m - 1) / 4,
//     k = (ln(m) / 2 + 1 - lo) / (m / 4 - lo) and c = lo (1 - k), size = c + k sqrt(b);
//     when m = 4, size = sqrt(b).
// So the size grows with b within each iteration count and falls back where the count steps up
// (just above 0.25, 0.5 and 0.75), and 0 gives (1, 0), a blur that copies.
// A negative (or NaN) feather is taken as 0, since its square root has no meaning: (1, 0).
ETFeatherBlur ETFeatherToBlur(double feather);

}  // namespace ET
