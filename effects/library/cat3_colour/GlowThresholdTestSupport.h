#pragma once
// The glow thresholds' values as a host sets them, and the CPU reference of their pass
// (shared by the threshold and glow family tests).
#include <algorithm>

#include "effects/library/cat3_colour/Cat3TestSupport.h"

namespace cat3test {

struct ThresholdValues {
    double threshold = 0.6;
    int mode = 0, glowColors = 0;
    double mid = 0.5;
    orvik::Color a{1, 1, 1, 1}, b{0, 0, 0, 1};
};

// Gives the values to a root threshold the way a host layer does (so they hold through its
// per-frame parameter application).
inline void Apply(ET::ETEffect& e, const ThresholdValues& v) {
    SetDouble(e, "_Threshold", v.threshold);
    SetDouble(e, "_MidPoint", v.mid);
    SetInt(e, "_Mode", v.mode);
    SetInt(e, "_GlowColors", v.glowColors);
    SetColor(e, "_ColorA", v.a);
    SetColor(e, "_ColorB", v.b);
}

// The measure m (alpha in mode 1, else the Rec. 601 luma); kept: 3_34_0 all of it when m > t,
// 3_34_1 clamp((m - t) / (1 - t)); colour 0 the pixel, 1 mix(B, A, clamp(q - mid + 0.5)) with
// q = (m - t) / (1 - t) and alpha times the pixel's, 2 mix(B, A, channel) per channel; all times
// the kept amount.
inline Rgba ThresholdReference(const Rgba& p, bool ramp, const ThresholdValues& v) {
    const double m = v.mode == 1 ? p[3] : Luma601(p[0], p[1], p[2]);
    const double t = v.threshold;
    const double q = t >= 1 ? 1 : std::clamp((m - t) / (1 - t), 0.0, 1.0);
    const double k = ramp ? (t >= 1 ? 0 : q) : (m > t ? 1 : 0);
    Rgba r = p;
    if (v.glowColors == 1) {
        const double s = std::clamp(q - v.mid + 0.5, 0.0, 1.0);
        for (int c = 0; c < 4; ++c) r[static_cast<size_t>(c)] = v.b[c] + s * (v.a[c] - v.b[c]);
        r[3] *= p[3];
    } else if (v.glowColors == 2) {
        for (int c = 0; c < 3; ++c) r[static_cast<size_t>(c)] = v.b[c] + p[static_cast<size_t>(c)] * (v.a[c] - v.b[c]);
    }
    for (double& x : r) x *= k;
    return r;
}

}  // namespace cat3test
