#include "native/face/BezierAssistant.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/VectorExtension.h"

namespace ZRCoreRender::Algorithm {

using orvik::Vector2;
using orvik::Vector3;

namespace {

// The control point of the sampling operations: s = 0.5 * sqrt(|a * b|).
Vector2 SamplingControlPoint(Vector2 p0, Vector2 p1, Vector2 p2) {
    const float a = Vector2::Distance(p0, p1);
    const float b = Vector2::Distance(p2, p1);
    const float s = 0.5f * std::sqrt(std::fabs(a * b));
    return p1 - ((p0 - p1) / a + (p2 - p1) / b) * s;
}

Vector2 Quadratic(Vector2 p0, Vector2 c, Vector2 p2, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u) + c * (2.0f * t * u) + p2 * (t * t);
}

// Calls emit(point) for the samples i = startCut .. count - endCut - 1.
template <typename Emit>
void Sample(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 shift, int count, int startCut, int endCut, Emit&& emit) {
    if (startCut >= count - endCut) return;
    const Vector2 c = SamplingControlPoint(p0, p1, p2);
    const float step = 1.0f / static_cast<float>(count);
    for (int i = startCut; i < count - endCut; ++i) {
        emit(Quadratic(p0, c, p2, step * static_cast<float>(i)) + shift);
    }
}

}  // namespace

void BezierAssistant::AddBesierPoints(std::vector<Vector2>& orgList, Vector2 p0, Vector2 p1, Vector2 p2, int count,
                                      int startCut, int endCut) {
    Sample(p0, p1, p2, Vector2(), count, startCut, endCut, [&](Vector2 p) { orgList.push_back(p); });
}

void BezierAssistant::AddBesierPoints(std::vector<Vector3>& orgList, Vector2 p0, Vector2 p1, Vector2 p2, int count,
                                      int startCut, int endCut) {
    Sample(p0, p1, p2, Vector2(), count, startCut, endCut, [&](Vector2 p) { orgList.emplace_back(p.x, p.y, 0.0f); });
}

void BezierAssistant::AddBesierPointsWithDirection(std::vector<Vector2>& orgList, Vector2 p0, Vector2 p1, Vector2 p2,
                                                   Vector2 withDirction, int count, int startCut, int endCut) {
    Sample(p0, p1, p2, withDirction, count, startCut, endCut, [&](Vector2 p) { orgList.push_back(p); });
}

std::vector<Vector2> BezierAssistant::GetBesierPoints(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 withDirction,
                                                      int count, int startCut, int endCut) {
    std::vector<Vector2> list;
    const int n = count - endCut - startCut;
    if (n > 0) list.reserve(static_cast<size_t>(n));
    AddBesierPointsWithDirection(list, p0, p1, p2, withDirction, count, startCut, endCut);
    return list;
}

Vector2 BezierAssistant::GetBezierControlPointByMiddlePoint(Vector2 p0, Vector2 p1, Vector2 p2) {
    const float a = VectorExtension::DistanceOfPoint(p0, p1);
    const float b = VectorExtension::DistanceOfPoint(p2, p1);
    const float s = 0.5f * std::sqrt(a * b);
    return p1 - ((p0 - p1) / a + (p2 - p1) / b) * s;
}

std::vector<Vector2> BezierAssistant::GetDoubleBezier(Vector2 cp0, Vector2 cp1, Vector2 cp2, int partCount) {
    std::vector<Vector2> list;
    if (partCount < 1) return list;
    list.reserve(static_cast<size_t>(partCount));
    const float step = 1.0f / static_cast<float>(partCount + 1);
    for (int i = 1; i <= partCount; ++i) list.push_back(Quadratic(cp0, cp1, cp2, step * static_cast<float>(i)));
    return list;
}

std::vector<Vector2> BezierAssistant::GetDoubleBezierPassPoints(Vector2 cp0, Vector2 cp1, Vector2 cp2,
                                                                int partCount) {
    return GetDoubleBezier(cp0, GetBezierControlPointByMiddlePoint(cp0, cp1, cp2), cp2, partCount);
}

std::vector<Vector2> BezierAssistant::GetDoubleBezierPassPoints(const std::vector<Vector2>& pts, int partCount) {
    if (pts.size() < 3) {
        throw std::invalid_argument("BezierAssistant::GetDoubleBezierPassPoints: needs 3 points, got " +
                                    std::to_string(pts.size()));
    }
    return GetDoubleBezierPassPoints(pts[0], pts[1], pts[2], partCount);
}

Vector2 BezierAssistant::ExtensionPoint(Vector2 p0, Vector2 p1, float distance) {
    const float d = std::fabs(distance);
    if (p0.x == p1.x) return {p0.x, p1.y + d};
    const float k = (p1.y - p0.y) / (p1.x - p0.x);
    const float dx = d / std::sqrt(k * k + 1.0f);
    float x;
    if (distance < 0.0f && p0.x < p1.x) {
        x = p1.x - dx;
    } else if (distance > 0.0f && p1.x < p0.x) {
        x = p1.x - dx;
    } else {
        x = p1.x + dx;
    }
    return {x, p1.y + k * (x - p1.x)};
}

Vector2 BezierAssistant::ExtensionPointByPercent(Vector2 p0, Vector2 p1, float percent) {
    return ExtensionPoint(p0, p1, Vector2::Distance(p0, p1) * percent);
}

Vector2 BezierAssistant::GetCrossPoint(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
    const float k1 = (p1.y - p0.y) / (p1.x - p0.x);
    const float k2 = (p3.y - p2.y) / (p3.x - p2.x);
    const float c1 = p0.y - p0.x * k1;
    const float x = (p2.y - p2.x * k2 - c1) / (k1 - k2);
    return {x, c1 + k1 * x};
}

Vector2 BezierAssistant::GetVeticalVector(Vector2 vector, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vector2 r(vector.x * c - vector.y * s, vector.x * s + vector.y * c);
    return r / r.magnitude();
}

}  // namespace ZRCoreRender::Algorithm
