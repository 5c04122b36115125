#pragma once
// ETCurve: a 256-entry tone curve built from a few control points on the 0..255 grid.
//
// Two independent modes:
//  - Catmull-Rom (Append / MakeCurve): up to 17 control points held in fixed slots. A point
//    (x, y) goes to slot (x + 8) / 16, replacing whatever the slot held; after Reset slot 0 holds
//    (0, 0) and slot 16 holds (255, 255). The curve is plotted segment by segment with forward
//    differences over 1024 steps per segment.
//  - Natural cubic spline (AppendPS / MakeCurvePS): a free list of points, one per x.
//
// After either Make call, Table[i] is the output level for input level i (0..255).
// The arithmetic follows a fixed order of double-precision operations (with one narrowing to
// single precision before rounding), so results are reproducible bit for bit across builds.
#include <array>
#include <cstdint>
#include <vector>



class ETCurve {
public:
    static constexpr int kSlotCount = 17;
    static constexpr int kLevels = 256;

    // Control-point slots and the computed curve, for one channel.
    class _Curves {
    public:
        _Curves();
        // points[channel][slot] = {x, y}; an empty slot has x = -1.
        double points[1][kSlotCount][2];
        // curve[channel][level]
        std::uint16_t curve[1][kLevels];
    };

    // A point of the natural-spline mode. Ordered and compared by x only: two points with the
    // same x are the same point.
    class CurvePoint {
    public:
        CurvePoint() = default;
        CurvePoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
        int CompareTo(const CurvePoint& other) const { return x < other.x ? -1 : (x > other.x ? 1 : 0); }
        bool Equals(const CurvePoint& other) const { return x == other.x; }
        friend bool operator<(const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; }
        friend bool operator>(const CurvePoint& a, const CurvePoint& b) { return a.x > b.x; }
        friend bool operator==(const CurvePoint& a, const CurvePoint& b) { return a.x == b.x; }
        friend bool operator!=(const CurvePoint& a, const CurvePoint& b) { return a.x != b.x; }

        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    ETCurve();
    virtual ~ETCurve() = default;
    ETCurve(const ETCurve&) = default;
    ETCurve& operator=(const ETCurve&) = default;

    // Identity: slots 0 = (0, 0) and 16 = (255, 255), every other slot empty; the spline points
    // are dropped. The computed curve and Table keep their values until the next Make call.
    void Reset();
    // (CLAMP0255(x), CLAMP0255(y)) into slot (CLAMP0255(x) + 8) / 16.
    void Append(std::int32_t x, std::int32_t y);
    // Adds a spline point with both coordinates limited to 0..255.
    void AppendPS(std::int32_t x, std::int32_t y);
    // Catmull-Rom curve from the slots; Table receives the result.
    void MakeCurve();
    // Natural spline through the points when there are two or more (the point list is then
    // sorted by x, one point per x, the earliest appended kept); Table receives the curve
    // either way.
    void MakeCurvePS();

    static constexpr std::int32_t CLAMP0255(std::int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
    // Nearest integer, halves away from zero. Values beyond the 32-bit range saturate.
    static std::int32_t SROUND(float x);
    static float SIGN(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

    _Curves cd;
    std::int32_t FChannel = 0;
    std::array<std::int32_t, kLevels> Table{};
    std::vector<CurvePoint> m_vPoints;
    double CR_basis[4][4];

private:
    void PlotCurve(int p1, int p2, int p3, int p4);
    void CopyCurveToTable();
};


