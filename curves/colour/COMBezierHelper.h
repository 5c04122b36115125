#pragma once
// COMBezierHelper: samples one Bezier curve of degree n - 1 over all n control points (Bernstein
// form, not a chain of cubic pieces) and looks up y for a given x on the samples.
//
// Effects use it for easing: x is a normalised time or parameter, y the eased value. Each effect
// owns one helper; a curve is sampled once per distinct (points, step) and the sample arrays and
// frame tables handed out are the cached objects themselves, shared with every later caller of
// the same key (read-only).
//
// Keys are the exact "en-US" texts of the numbers (7 significant digits), so points that differ
// in any printed digit are sampled again.
//
// Main thread only; the caches take no lock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"

class COMBezierHelper {
public:
    using Samples = std::vector<orvik::Vector2>;
    using FrameTable = std::map<std::int32_t, float>;

    COMBezierHelper() = default;

    // The samples of the curve at t = 0, step, 2 step, ... (accumulated in single precision)
    // while t < 1, followed by the last control point itself. A one-point curve gives two samples
    // equal to that point. Throws std::out_of_range for an empty point array (nothing is cached)
    // and std::invalid_argument for a step below 2^-24 (0, negative, NaN or so small that t would
    // stop advancing before 1) when there are two or more points.
    std::shared_ptr<const Samples> DrawBezierCurves(const std::vector<orvik::Vector2>& points, float step);

    // Frame index -> y of the sample nearest to index * tpf (the later sample on a tie), for the
    // frame times inside the sampled x range; entry 0 is the first sample's y and entry
    // dictCount - 1 the last one's. Cached by points and step only: a later call with another
    // dictCount or tpf returns the first table. Throws std::invalid_argument for dictCount 1
    // (its first and last entries collide) after the partly filled table has been cached.
    std::shared_ptr<const FrameTable> DrawBezierCurves(const std::vector<orvik::Vector2>& points, float step,
                                                       std::int32_t dictCount, double tpf);

    // The curve point at t; (0, 0) for no points.
    static orvik::Vector2 BezierInterpolationFunc(float t, const std::vector<orvik::Vector2>& points);

    // C(n, k) from one row of Pascal's triangle. Throws std::out_of_range unless 0 <= k <= n.
    static std::uint64_t CalcCombinationNumber(std::int32_t n, std::int32_t k);

    // y of the sample whose x equals param (narrowed to single precision), else of the last
    // sample below it (the first sample when param lies below every sample): a step function,
    // no interpolation. The samples must be sorted by ascending x. Throws std::out_of_range for
    // no samples.
    static double ParamToCurve(const Samples& points, double param);

    // Empties the sample cache (the frame tables stay).
    void Clear() { _bezierCache.clear(); }

    // The cache keys, e.g. "0.01(0,0)(1,1)" and "0.01-(0,0)-(1,1)".
    static std::string SampleKey(const std::vector<orvik::Vector2>& points, float step);
    static std::string FrameKey(const std::vector<orvik::Vector2>& points, float step);

private:
    std::unordered_map<std::string, std::shared_ptr<const Samples>> _bezierCache;
    std::unordered_map<std::string, std::shared_ptr<FrameTable>> _bezierCacheDict;
};
