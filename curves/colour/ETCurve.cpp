/*
 * Turns a few control points into a 256-level table, either by walking cubic segments with forward
 * differences or by solving a natural spline and evaluating it level by level. Points enter
 * through Append or AppendPS, the matching Make call writes cd.curve, and CopyCurveToTable then
 * hands that to Table. The two modes keep separate points but share cd.curve, so one mode's Make
 * call overwrites levels written by the other. The arrays hold a single channel, so FChannel has
 * to be 0.
 */
#include "curves/colour/ETCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>



namespace {

using Mat4 = double[4][4];

// ab = a x b, each entry summed left to right. Every product is its own statement so that no
// compiler fuses a multiply and an add into one rounding step.
void MatMul(const Mat4& a, const Mat4& b, Mat4& ab) {
    // ab is written while a and b are still being read, so it must be a different array from both.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = a[i][0] * b[0][j];
            const double t1 = a[i][1] * b[1][j];
            sum += t1;
            const double t2 = a[i][2] * b[2][j];
            sum += t2;
            const double t3 = a[i][3] * b[3][j];
            sum += t3;
            ab[i][j] = sum;
        }
    }
}

// Truncation toward zero of a double that may be far outside the int range.
std::int32_t TruncToInt(double v) {
    // The negated comparison also catches NaN, which gives 0. Casting a double outside the int
    // range is undefined in C++, hence both limits before the cast.
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(v);
}

}  // namespace

ETCurve::_Curves::_Curves() {
    std::memset(points, 0, sizeof(points));
    std::memset(curve, 0, sizeof(curve));
}

ETCurve::ETCurve() {
    // Rows belong to t cubed, t squared, t and 1, columns to the four points. At t = 0 only the
    // second point counts and at t = 1 only the third, so neighbouring segments meet at their
    // shared point.
    static constexpr double kBasis[4][4] = {
        {-0.5, 1.5, -1.5, 0.5},
        {1.0, -2.5, 2.0, -0.5},
        {-0.5, 0.0, 0.5, 0.0},
        {0.0, 1.0, 0.0, 0.0},
    };
    std::memcpy(CR_basis, kBasis, sizeof(CR_basis));
    Reset();
}

std::int32_t ETCurve::SROUND(float x) {
    const float r = std::round(x);  // exact: nearest integer, halves away from zero
    if (!(r > -2147483648.0f)) return r != r ? 0 : INT32_MIN;
    // 2147483647 has no exact float value, so the bound is 2 to the power 31, the first float too
    // large for the result.
    if (r >= 2147483648.0f) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

void ETCurve::Reset() {
    auto& pts = cd.points[FChannel];
    for (int i = 0; i < kSlotCount; ++i) {
        // -1 can mark an empty slot because Append clamps x to 0..255.
        pts[i][0] = -1.0;
        pts[i][1] = -1.0;
    }
    pts[0][0] = 0.0;
    pts[0][1] = 0.0;
    pts[kSlotCount - 1][0] = 255.0;
    pts[kSlotCount - 1][1] = 255.0;
    m_vPoints.clear();
}

void ETCurve::Append(std::int32_t x, std::int32_t y) {
    const std::int32_t cx = CLAMP0255(x);
    const std::int32_t cy = CLAMP0255(y);
    // An x of 7 gives 15 / 16 = 0, 8 gives 1, 128 gives 8 and 255 gives 263 / 16 = 16. Clamping
    // first keeps the slot within 0..16.
    const int slot = (cx + 8) / 16;
    cd.points[FChannel][slot][0] = cx;
    cd.points[FChannel][slot][1] = cy;
}

void ETCurve::AppendPS(std::int32_t x, std::int32_t y) { m_vPoints.emplace_back(CLAMP0255(x), CLAMP0255(y)); }

void ETCurve::CopyCurveToTable() {
    for (int i = 0; i < kLevels; ++i) Table[static_cast<size_t>(i)] = cd.curve[FChannel][i];
}

void ETCurve::MakeCurve() {
    const auto& pts = cd.points[FChannel];
    auto& curve = cd.curve[FChannel];
    int used[kSlotCount];
    int count = 0;
    // Slots cover rising ranges of x, so appended points are listed in x order without a sort.
    for (int i = 0; i < kSlotCount; ++i)
        if (pts[i][0] != -1.0) used[count++] = i;

    if (count > 0) {
        // Levels outside the points repeat the nearest end point's y. The segments are plotted
        // afterwards, so they decide the levels they share with these flat parts.
        const int first = used[0];
        const int last = used[count - 1];
        const std::int32_t firstY = CLAMP0255(TruncToInt(pts[first][1]));
        for (int i = 0; i < kLevels && i < pts[first][0]; ++i) curve[i] = static_cast<std::uint16_t>(firstY);

        const std::int32_t k = TruncToInt(pts[last][0]);
        if (k < kLevels) {
            const std::int32_t lastY = CLAMP0255(TruncToInt(pts[last][1]));
            for (int i = std::max(k, 0); i < kLevels; ++i) curve[i] = static_cast<std::uint16_t>(lastY);
        }

        for (int i = 0; i < count - 1; ++i) {
            // An end segment has no neighbour outside it, so its own end point is used twice. With
            // slots 0, 8 and 16 filled, the calls are (0, 0, 8, 16) and (0, 8, 16, 16).
            const int p1 = i == 0 ? used[0] : used[i - 1];
            const int p4 = i == count - 2 ? used[count - 1] : used[i + 2];
            PlotCurve(p1, used[i], used[i + 1], p4);
        }
    }
    CopyCurveToTable();
}

void ETCurve::PlotCurve(int p1, int p2, int p3, int p4) {
    const auto& pts = cd.points[FChannel];
    auto& curve = cd.curve[FChannel];

    Mat4 geometry = {};
    const int rows[4] = {p1, p2, p3, p4};
    for (int r = 0; r < 4; ++r) {
        geometry[r][0] = pts[rows[r]][0];
        geometry[r][1] = pts[rows[r]][1];
    }

    // The step matrix turns the cubic's coefficients into its start value and its first three
    // differences for a step of 1/1024. This d must match the 1024 iterations below, or the walk
    // would not end at p3.
    const double d = 1.0 / 1024.0;
    const double d2 = d * d;
    const double d3 = d * d2;
    Mat4 step = {};
    step[0][3] = 1.0;
    step[1][0] = d3;
    step[1][1] = d2;
    step[1][2] = d;
    step[2][0] = 6.0 * d3;
    step[2][1] = 2.0 * d2;
    step[3][0] = 6.0 * d3;

    Mat4 t1;
    Mat4 delta;
    MatMul(CR_basis, geometry, t1);
    MatMul(step, t1, delta);

    double x = delta[0][0], dx = delta[1][0], dx2 = delta[2][0], dx3 = delta[3][0];
    double y = delta[0][1], dy = delta[1][1], dy2 = delta[2][1], dy3 = delta[3][1];

    std::int32_t lastx = CLAMP0255(TruncToInt(x));
    std::int32_t lasty = CLAMP0255(TruncToInt(y));
    curve[lastx] = static_cast<std::uint16_t>(lasty);

    for (int i = 0; i < 1024; ++i) {
        // Each value advances by the difference from before this step, so x moves before dx and dx
        // before dx2.
        x += dx;
        dx += dx2;
        dx2 += dx3;
        y += dy;
        dy += dy2;
        dy2 += dy3;
        // A segment can overshoot its points, and newx indexes 256 levels, so both are clamped.
        // When several steps round to one x, the last y stays.
        const std::int32_t newx = CLAMP0255(SROUND(static_cast<float>(x)));
        const std::int32_t newy = CLAMP0255(SROUND(static_cast<float>(y)));
        if (newx != lastx || newy != lasty) curve[newx] = static_cast<std::uint16_t>(newy);
        lastx = newx;
        lasty = newy;
    }
}

void ETCurve::MakeCurvePS() {
    auto& curve = cd.curve[FChannel];
    if (m_vPoints.size() > 1) {
        std::vector<CurvePoint> sorted = m_vPoints;
        // The gaps between x values are divisors below, so they must not be 0. The stable sort
        // keeps append order for equal x: (10, 20) followed by (10, 90) leaves (10, 20).
        std::stable_sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        m_vPoints = sorted;

        const size_t n = m_vPoints.size();
        std::vector<double> M(n, 0.0);
        if (n > 1) {
            // M is the second derivative at each point. A row holds its left, centre and right
            // coefficients; the first and last rows stay at M = 0, which makes the spline natural.
            std::vector<std::array<double, 3>> row(n, {0.0, 1.0, 0.0});
            std::vector<double> rhs(n, 0.0);
            for (size_t i = 1; i + 1 < n; ++i) {
                const double x0 = m_vPoints[i - 1].x, x1 = m_vPoints[i].x, x2 = m_vPoints[i + 1].x;
                const double y0 = m_vPoints[i - 1].y, y1 = m_vPoints[i].y, y2 = m_vPoints[i + 1].y;
                row[i] = {(x1 - x0) / 6.0, (x2 - x0) / 3.0, (x2 - x1) / 6.0};
                rhs[i] = (y2 - y1) / (x2 - x1) - (y1 - y0) / (x1 - x0);
            }
            // Clears the left coefficients going down, then the right ones going up. No pivoting
            // is needed, as an inner centre, (x2 - x0) / 3, is twice the sum of its two
            // neighbours.
            for (size_t i = 1; i < n; ++i) {
                const double factor = row[i][0] / row[i - 1][1];
                const double a = factor * row[i - 1][2];
                row[i][1] -= a;
                row[i][0] = 0.0;
                const double b = factor * rhs[i - 1];
                rhs[i] -= b;
            }
            for (size_t k = n - 1; k-- > 0;) {
                const double factor = row[k][2] / row[k + 1][1];
                const double a = factor * row[k + 1][0];
                row[k][1] -= a;
                row[k][2] = 0.0;
                const double b = factor * rhs[k + 1];
                rhs[k] -= b;
            }
            // For (0, 0), (128, 150), (255, 255) the middle value is (105 / 127 - 150 / 128) / 85,
            // about -0.00406.
            for (size_t i = 0; i < n; ++i) M[i] = rhs[i] / row[i][1];
        }

        const CurvePoint& firstPt = m_vPoints.front();
        for (int i = 0; i < firstPt.x; ++i) curve[i] = static_cast<std::uint16_t>(firstPt.y);

        for (size_t j = 0; j + 1 < n; ++j) {
            const CurvePoint& a = m_vPoints[j];
            const CurvePoint& b = m_vPoints[j + 1];
            const double h = static_cast<double>(b.x) - static_cast<double>(a.x);
            for (int i = a.x; i <= b.x; ++i) {
                // The result is the straight line between a and b plus a bend that is 0 at both
                // ends, so two segments agree on their shared level. In the same example level 64
                // has t = 0.5, 75 on the line and a bend of about 4.16, stored as 79.
                const double t = (static_cast<double>(i) - a.x) / h;
                const double s = 1.0 - t;
                const double cubicS = s * s * s - s;
                const double cubicT = t * t * t - t;
                const double ma = cubicS * M[j];
                const double mb = cubicT * M[j + 1];
                const double bend = h * h / 6.0 * (ma + mb);
                const double ty = t * b.y;
                const double sy = s * a.y;
                double v = ty + sy;
                v += bend;
                // Overshoot below 0 would wrap in the unsigned table. The cast then drops the
                // fraction, whereas PlotCurve rounds.
                v = std::clamp(v, 0.0, 255.0);
                curve[i] = static_cast<std::uint16_t>(static_cast<std::int32_t>(v));
            }
        }

        const CurvePoint& lastPt = m_vPoints.back();
        if (lastPt.x <= 254)
            for (int i = lastPt.x + 1; i < kLevels; ++i) curve[i] = static_cast<std::uint16_t>(lastPt.y);
    }
    CopyCurveToTable();
}


