#pragma once
// Internal helpers of the face-mask builders (FaceMaskPoints.cpp, FaceMaskBuilders.cpp): the point
// forms the builders share, the landmark-count check, and the construction steps that more than
// one builder repeats (forehead arch, contour ring, lip lines, eyebrows, eye contours).
#include <cmath>
#include <stdexcept>
#include <string>

#include "native/face/BezierAssistant.h"
#include "native/face/ZRUFaceFeature.h"

namespace ZRCoreRender::Face::maskdetail {

using orvik::Vector2;
using Algorithm::BezierAssistant;

inline constexpr size_t kLandmarkCount = 106;

// Throws std::invalid_argument naming the list when it holds fewer than 106 landmarks.
inline void RequireLandmarks(const PointList& points, const char* what, const char* listName) {
    if (points.size() < kLandmarkCount) {
        throw std::invalid_argument(std::string(what) + ": " + listName + " holds " + std::to_string(points.size()) +
                                    " landmarks, 106 needed");
    }
}

inline float Dist(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
inline Vector2 Mid(Vector2 a, Vector2 b) { return (a + b) / 2.0f; }
// (a - w * b) / divisor, the divisor being the builders' literal 1 - w.
inline Vector2 E(Vector2 a, Vector2 b, float w, float divisor) { return (a - b * w) / divisor; }

// k samples of the arc p0 -> p2 through p1 (t = 0 .. (k - 1) / k).
inline void Arc(PointList& out, Vector2 p0, Vector2 p1, Vector2 p2, int k) {
    BezierAssistant::AddBesierPoints(out, p0, p1, p2, k, 0, 0);
}
// The same, each point shifted by d.
inline void ArcD(PointList& out, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 d, int k) {
    BezierAssistant::AddBesierPointsWithDirection(out, p0, p1, p2, d, k, 0, 0);
}
// The same without the point at t = 0 (k - 1 points).
inline void ArcD1(PointList& out, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 d, int k) {
    BezierAssistant::AddBesierPointsWithDirection(out, p0, p1, p2, d, k, 1, 0);
}

// Forehead top Q and the 16-point arch over the width line L0-L32 (Q first, then the arch points
// from the L32 side to the L0 side). A nose line L43-L49 parallel to the y axis has an infinite
// slope and makes these points non-finite.
inline void AppendForehead(PointList& out, const PointList& L) {
    const float c = (L[0].y - L[32].y) / (L[0].x - L[32].x);
    const float b0 = L[0].y - L[0].x * c;
    const float f = (L[43].y - L[49].y) / (L[43].x - L[49].x);
    Vector2 X;
    X.x = (L[43].y - L[43].x * f - b0) / (c - f);
    X.y = b0 + c * X.x;
    const Vector2 Q = E(Mid(L[43], X), L[49], 0.58f, 0.42f);
    out.push_back(Q);

    const float w = std::sqrt(c * c + 1.0f);
    const float H = std::fabs(c * Q.x - Q.y + b0) / w;
    static constexpr float kFactors[8] = {0.02f, 0.05f, 0.085f, 0.135f, 0.21f, 0.35f, 0.55f, 0.75f};
    auto archPoint = [&](Vector2 anchor, float t) {
        const float xt = anchor.x + (X.x - anchor.x) * t;
        const Vector2 base(xt, b0 + c * xt);
        const float h = H * (1.0f - std::pow(2.0f, -10.0f * t));
        const Vector2 d = Vector2(1.0f, f) * (w * h / (c - f));
        out.push_back(Vector2::Dot(Q - X, d) >= 0.0f ? base + d : base - d);
    };
    for (int i = 0; i < 8; ++i) archPoint(L[32], kFactors[i]);
    for (int i = 7; i >= 0; --i) archPoint(L[0], kFactors[i]);
}

// The 33 contour landmarks moved away from L46 by 0.2 times the distance between L55 and L58.
inline void AppendContourRing(PointList& out, const PointList& L) {
    const float push = 0.2f * Dist(L[55], L[58]);
    for (int i = 0; i <= 32; ++i) {
        out.push_back(L[i] + (L[i] - L[46]) * (push / Dist(L[i], L[46])));
    }
}

// Outer lip line: six arcs, 52 points.
inline void AppendOuterLip(PointList& out, const PointList& L) {
    Arc(out, L[84], L[85], L[86], 9);
    Arc(out, L[86], L[87], L[88], 7);
    Arc(out, L[88], L[89], L[90], 9);
    Arc(out, L[90], L[91], L[92], 9);
    Arc(out, L[92], L[93], L[94], 9);
    Arc(out, L[94], L[95], L[84], 9);
}

// Inner lip line: four arcs, 36 points.
inline void AppendInnerLip(PointList& out, const PointList& L) {
    Arc(out, L[96], L[97], L[98], 9);
    Arc(out, L[98], L[99], L[100], 9);
    Arc(out, L[100], L[101], L[102], 9);
    Arc(out, L[102], L[103], L[96], 9);
}

// Both eyebrows: 25 points each, the outer end first.
inline void AppendEyebrows(PointList& out, const PointList& L) {
    Vector2 g = (L[35] - L[65]) * 0.1f;
    out.push_back(L[33]);
    ArcD(out, L[37], L[36], L[35], g, 6);
    ArcD(out, L[35], L[34], L[33], g, 6);
    ArcD(out, L[67], L[66], L[65], -g, 6);
    ArcD(out, L[65], L[64], L[33], -g, 6);
    g = (L[40] - L[70]) * 0.1f;
    out.push_back(L[42]);
    ArcD(out, L[38], L[39], L[40], g, 6);
    ArcD(out, L[40], L[41], L[42], g, 6);
    ArcD(out, L[68], L[69], L[70], -g, 6);
    ArcD(out, L[70], L[71], L[42], -g, 6);
}

// Both eye contours: four arcs of 8 each, lids pushed apart by 2 % of the lid opening.
inline void AppendEyeContours(PointList& out, const PointList& L) {
    Vector2 e = (L[72] - L[73]) * 0.02f;
    ArcD(out, L[52], L[53], L[72], e, 8);
    ArcD(out, L[72], L[54], L[55], e, 8);
    ArcD(out, L[55], L[56], L[73], -e, 8);
    ArcD(out, L[73], L[57], L[52], -e, 8);
    e = (L[75] - L[76]) * 0.02f;
    ArcD(out, L[61], L[60], L[75], e, 8);
    ArcD(out, L[75], L[59], L[58], e, 8);
    ArcD(out, L[58], L[63], L[76], -e, 8);
    ArcD(out, L[76], L[62], L[61], -e, 8);
}

}  // namespace ZRCoreRender::Face::maskdetail
