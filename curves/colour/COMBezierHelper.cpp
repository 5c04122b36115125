/*
 * Evaluates a Bezier curve as a Bernstein sum at growing values of t and caches the resulting
 * points under a text key built from step and points. The frame-table overload calls the sampling
 * overload first, so an empty point array or an unusable step fails there, before a table is made.
 * It then walks samples and frame numbers together in one forward pass, which relies on sample x
 * values that do not run backwards. ParamToCurve works on such a sample array without touching the
 * caches.
 */
#include "curves/colour/COMBezierHelper.h"

#include <cmath>
#include <stdexcept>

#include "common/effects/COMBinaryFind.h"
#include "common/effects/COMNumber.h"
#include "common/effects/COMVector.h"

using orvik::Vector2;

namespace {

std::string NumberKey(float v) { return COMNumber::TuString(v); }

std::string PointKey(const Vector2& p) { return COMVector::TuString(p); }

}  // namespace

std::string COMBezierHelper::SampleKey(const std::vector<Vector2>& points, float step) {
    std::string key = NumberKey(step);
    for (const Vector2& p : points) key += PointKey(p);
    return key;
}

std::string COMBezierHelper::FrameKey(const std::vector<Vector2>& points, float step) {
    std::string key = NumberKey(step);
    for (const Vector2& p : points) {
        key += "-";
        key += PointKey(p);
    }
    return key;
}

std::uint64_t COMBezierHelper::CalcCombinationNumber(std::int32_t n, std::int32_t k) {
    if (n < 0 || k < 0 || k > n)
        throw std::out_of_range("CalcCombinationNumber: k = " + std::to_string(k) + " is outside 0.." +
                                std::to_string(n));
    std::vector<std::uint64_t> row(static_cast<size_t>(n) + 1, 0);
    row[0] = 1;
    for (std::int32_t r = 1; r <= n; ++r) {
        row[static_cast<size_t>(r)] = 1;
        // Runs downwards so that row[j - 1] still holds the previous row's value when it is added.
        // For n = 4 the row grows 1 1, 1 2 1, 1 3 3 1, 1 4 6 4 1. Results are exact up to n = 67,
        // the last row whose middle entry fits in 64 bits.
        for (std::int32_t j = r - 1; j >= 1; --j) row[static_cast<size_t>(j)] += row[static_cast<size_t>(j - 1)];
        row[0] = 1;
    }
    return row[static_cast<size_t>(k)];
}

Vector2 COMBezierHelper::BezierInterpolationFunc(float t, const std::vector<Vector2>& points) {
    if (points.empty()) return {0.0f, 0.0f};
    const std::int32_t m = static_cast<std::int32_t>(points.size()) - 1;
    const float oneMinusT = 1.0f - t;
    float sx = 0.0f;
    float sy = 0.0f;
    for (std::int32_t i = 0; i <= m; ++i) {
        const float coef = static_cast<float>(CalcCombinationNumber(m, i));
        const double a = std::pow(static_cast<double>(oneMinusT), static_cast<double>(m - i));
        // pow(0, 0) is 1, so at t = 0 the i = 0 term has weight 1 and the others 0, and the first
        // sample is the first control point.
        const double b = std::pow(static_cast<double>(t), static_cast<double>(i));
        const Vector2& p = points[static_cast<size_t>(i)];
        // Coordinate times coefficient is rounded to single precision before the double weights
        // are applied, and each term is rounded again before it is summed. Regrouping these
        // products can change the last bits of the samples.
        const float cx = p.x * coef;
        const float cy = p.y * coef;
        double tx = static_cast<double>(cx) * a;
        tx *= b;
        double ty = static_cast<double>(cy) * a;
        ty *= b;
        sx += static_cast<float>(tx);
        sy += static_cast<float>(ty);
    }
    return {sx, sy};
}

std::shared_ptr<const COMBezierHelper::Samples> COMBezierHelper::DrawBezierCurves(const std::vector<Vector2>& points,
                                                                                  float step) {
    std::string key = SampleKey(points, step);
    if (auto it = _bezierCache.find(key); it != _bezierCache.end()) return it->second;
    if (points.empty()) throw std::out_of_range("DrawBezierCurves: the control-point array is empty");

    // Below 2^-24 the single-precision sum t + step stops growing before t reaches 1.
    if (points.size() >= 2 && !(step >= 0x1p-24f))
        throw std::invalid_argument("DrawBezierCurves: step " + NumberKey(step) + " must be at least 2^-24");

    auto samples = std::make_shared<Samples>();
    float t = 0.0f;
    do {
        samples->push_back(BezierInterpolationFunc(t, points));
        if (points.size() < 2) break;
        const float next = t + step;
        if (!(next > t))
            throw std::invalid_argument("DrawBezierCurves: step " + NumberKey(step) + " does not advance t from " +
                                        NumberKey(t));
        t = next;
    } while (t < 1.0f);
    // The loop stops short of t = 1, so the end point is added exactly instead of evaluated. A
    // step of 0.4 gives t = 0, 0.4 and 0.8 plus this point, four samples in all.
    samples->push_back(points.back());

    std::shared_ptr<const Samples> result = samples;
    _bezierCache.emplace(std::move(key), result);
    return result;
}

std::shared_ptr<const COMBezierHelper::FrameTable> COMBezierHelper::DrawBezierCurves(
    const std::vector<Vector2>& points, float step, std::int32_t dictCount, double tpf) {
    const std::shared_ptr<const Samples> samplesPtr = DrawBezierCurves(points, step);
    const Samples& s = *samplesPtr;
    std::string key = FrameKey(points, step);
    if (auto it = _bezierCacheDict.find(key); it != _bezierCacheDict.end()) return it->second;

    auto table = std::make_shared<FrameTable>();
    _bezierCacheDict.emplace(std::move(key), table);
    auto add = [&](std::int32_t index, float y) {
        if (!table->emplace(index, y).second)
            throw std::invalid_argument("DrawBezierCurves: frame table entry " + std::to_string(index) +
                                        " exists already (dictCount " + std::to_string(dictCount) + ")");
    };

    add(0, s[0].y);
    std::int32_t i = 1;
    for (size_t j = 1; j < s.size(); ++j) {
        const Vector2& prev = s[j - 1];
        const Vector2& cur = s[j];
        double b = i * tpf;
        // Frame i lies beyond this segment, so move on to the next sample without using up the
        // frame.
        if (b > cur.x) continue;
        // One segment can hold several frame times. The last index, dictCount - 1, is left out
        // here because it is filled after the loop.
        while (i < dictCount - 1 && b >= prev.x && b <= cur.x) {
            // With b = 0.3 between x = 0.25 and x = 0.5, the distances are 0.05 and 0.2, so the
            // earlier sample's y is taken.
            add(i, (b - prev.x) < (cur.x - b) ? prev.y : cur.y);
            ++i;
            b = i * tpf;
        }
    }
    add(dictCount - 1, s.back().y);
    return table;
}

double COMBezierHelper::ParamToCurve(const Samples& points, double param) {
    // The comparison looks at x alone, so the 0 in y has no effect.
    const Vector2 target(static_cast<float>(param), 0.0f);
    const auto [near, exact] =
        COMBinaryFind::BinaryNearIndex(points, target, [](const Vector2& element, const Vector2& t) {
            if (element.x < t.x) return 1;
            if (element.x > t.x) return -1;
            return 0;
        });
    if (exact >= 0) return points[static_cast<size_t>(exact)].y;
    if (near < 0) throw std::out_of_range("ParamToCurve: the sample array is empty");
    return points[static_cast<size_t>(near)].y;
}
