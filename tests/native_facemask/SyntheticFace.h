#pragma once
// A synthetic face of 106 landmarks for the face-mask tests, laid out by the landmark scheme's
// roles (contour 0..32 from the L0 side round the chin, brows, nose, eyes, lips, pupils) and
// mirror-symmetric about x = 0 in its own frame (y up, the forehead at +y). Landmark i and its
// left-right partner differ only in the sign of x.
//
// The face is placed with a rotation about the origin and an offset; an exactly upright face
// has a nose line parallel to the y axis, whose infinite slope leaves the forehead arch
// non-finite, so the tests place it at a small angle at least.
//
// Measures of the upright frame used by the hand computations: L0 = (-160, 30), L32 = (160, 30),
// L16 = (0, -170), L43 = (0, 42), L44 = (0, 20), L45 = (0, -5), L46 = (0, -28), L49 = (0, -53),
// L55 = (-50, 40), L58 = (50, 40) (|L55 - L58| = 100), eyes 60 wide and 24 open, inner lips 14
// apart.
//
// The upright layout is also the neutral face of apps/tools/make_face_base_mesh.cpp (the base
// face-mask mesh), which keeps its own copy.
#include <cmath>
#include <vector>

#include "platform/math/Vector.h"

namespace facetest {

using orvik::Vector2;

struct FaceOptions {
    float angleDegrees = 3.0f;  // rotation about the origin
    Vector2 offset{0.0f, 0.0f};
    bool eyesClosed = false;    // both eyes nearly shut (lid opening 2 of 60)
    bool mouthClosed = false;   // inner lips 2 apart
    float jitter = 0.0f;        // deterministic per-landmark displacement of up to this size
};

// The upright landmarks (before rotation and offset).
inline std::vector<Vector2> UprightLandmarks(const FaceOptions& o = {}) {
    std::vector<Vector2> L(106);
    const float pi = 3.14159265358979f;
    for (int i = 0; i <= 32; ++i) {
        const float phi = pi * static_cast<float>(i) / 32.0f;
        L[i] = {-160.0f * std::cos(phi), 30.0f - 200.0f * std::sin(phi)};
    }
    L[16] = {0.0f, -170.0f};
    L[32] = {160.0f, 30.0f};
    auto pair = [&](int a, int b, float x, float y) {
        L[a] = {x, y};
        L[b] = {-x, y};
    };
    // Brows: upper edge 33..37 (outer end 33), lower edge 64..67; partners 42..38, 71..68.
    pair(33, 42, -130, 75); pair(34, 41, -110, 90); pair(35, 40, -85, 95); pair(36, 39, -60, 92);
    pair(37, 38, -35, 85);
    pair(64, 71, -110, 80); pair(65, 70, -85, 84); pair(66, 69, -60, 81); pair(67, 68, -38, 77);
    // Eyes: 52 outer corner, 53 72 54 upper lid, 55 inner corner, 56 73 57 lower lid, 74 centre.
    pair(52, 61, -110, 40); pair(53, 60, -95, 50); pair(72, 75, -80, 53); pair(54, 59, -65, 50);
    pair(55, 58, -50, 40); pair(56, 63, -65, 32); pair(73, 76, -80, 29); pair(57, 62, -95, 32);
    pair(74, 77, -80, 41); pair(104, 105, -80, 42);
    if (o.eyesClosed) {
        pair(53, 60, -95, 33); pair(72, 75, -80, 31); pair(54, 59, -65, 33);
    }
    // Nose: bridge 43..46 on the centre line, base row 47..51, sides 78..83.
    L[43] = {0, 42}; L[44] = {0, 20}; L[45] = {0, -5}; L[46] = {0, -28};
    pair(47, 51, -28, -45); pair(48, 50, -14, -50); L[49] = {0, -53};
    pair(78, 79, -22, 38); pair(80, 81, -25, -5); pair(82, 83, -34, -35);
    // Outer lips 84..95 (84 and 90 the corners, 87 and 93 the middles).
    pair(84, 90, -50, -95); pair(85, 89, -35, -85); pair(86, 88, -15, -80); L[87] = {0, -83};
    pair(95, 91, -35, -108); pair(94, 92, -18, -115); L[93] = {0, -117};
    // Inner lips 96..103 (96 and 100 the corners, 98 and 102 the middles).
    pair(96, 100, -42, -95); pair(97, 99, -20, -89); L[98] = {0, -90};
    pair(103, 101, -20, -102); L[102] = {0, -104};
    if (o.mouthClosed) {
        pair(97, 99, -20, -100); L[98] = {0, -102};
    }
    if (o.jitter != 0.0f) {
        for (int i = 0; i < 106; ++i) {
            // A fixed pseudo-random pattern (no generator state).
            const float a = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
            const float b = std::sin(static_cast<float>(i) * 78.233f) * 12345.6789f;
            L[i] += Vector2(a - std::floor(a) - 0.5f, b - std::floor(b) - 0.5f) * (2.0f * o.jitter);
        }
    }
    return L;
}

inline Vector2 Place(Vector2 p, const FaceOptions& o) {
    const float a = o.angleDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return Vector2(p.x * c - p.y * s, p.x * s + p.y * c) + o.offset;
}

inline std::vector<Vector2> Landmarks(const FaceOptions& o = {}) {
    std::vector<Vector2> L = UprightLandmarks(o);
    for (Vector2& p : L) p = Place(p, o);
    return L;
}

}  // namespace facetest
