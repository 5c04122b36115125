/*
 * Turns wheel settings into a colour lookup table on the CPU and lays that table out as a square
 * image. MakeConstants reduces the settings to curve constants, MakePlan works out the colour
 * changes once per level, and ComputeEntry combines them with a luma curve. The serial and
 * parallel forms share one function per entry or row, so they write the same bytes. Red must stay
 * the fastest index and blue the slowest from identity table to packing, since levels are
 * recovered from the entry number alone. Sizes are checked before the loops, which index without
 * bounds checks.
 */
#include "effects/library/cat3_colour/3_51_colorWheel/ETColorWheelTable.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ET::color_wheel {
namespace {

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The curve through p1 (to 0) and p2 (to 1) with the midtone power, of the shifted value x. A
// midtone of 0 gives the power 1, whose pow is the value itself exactly (pow is exact where the
// result is representable), so that case skips the call.
double Curve(double x, double p1, double p2, double power) {
    // The division relies on p2 - p1 being at least about 0.005, which Curves ensures. The sign is
    // taken off before pow and put back after, as pow of a negative base with a fractional power
    // is NaN.
    const double q = std::abs(x) / (p2 - p1);
    return Sign(x) * (power == 1.0 ? q : std::pow(q, power));
}

// d of one colour channel: the curve of the value shifted by the offset, less the value and the shift.
double ChannelDelta(double v, double p1, double p2, double power, double inner) {
    // Scaling inner by p2 - p1 cancels the division in Curve, so at power 1 it adds exactly one
    // inner to the curve, which the next line takes off again. With p1 = 0, p2 = 1 and power 1 the
    // delta is therefore 0 apart from rounding.
    const double x = (v - p1) + inner * (p2 - p1);
    return Curve(x, p1, p2, power) - v - inner;
}

// The clamp comes before the cast because converting an out-of-range double to an integer is
// undefined. The cast truncates: 0.5 gives 127.5 and so 127.
std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::clamp(v * 255.0, 0.0, 255.0)); }

void Curves(double s, double m, double h, double& p1, double& p2, double& power) {
    p2 = 1.0 / h;
    // The first term keeps p1 below p2 even for strong highlights. With s = 0 and h = 1 the second
    // term wins and p1 is 0; with s = -2 and h = 16 it would be 0.667, so p1 becomes 0.0625 -
    // 0.005 = 0.0575.
    p1 = std::min(1.0 / h - 0.005, 1.0 - 1.0 / (1.0 - s));
    // The power stays positive: m = 1 gives 1/5, m = -1 gives 5, and m = 0 gives exactly 1, the
    // value Curve tests for.
    power = std::pow(4.0 * std::abs(m) + 1.0, -Sign(m));
}

void CheckSizes(const std::vector<double>& identity, const std::vector<std::uint8_t>& out) {
    if (identity.size() % 4 != 0 || out.size() != identity.size() / 4 * 3)
        throw std::invalid_argument("colour wheel table: the output holds " + std::to_string(out.size()) +
                                    " bytes for " + std::to_string(identity.size() / 4) + " entries");
}

}  // namespace

WheelConstants MakeConstants(const WheelValues& v) {
    double s[4], m[4], h[4], o[3];
    for (int c = 0; c < 4; ++c) {
        // The upper limit stays just under 0.5 so that the doubled shadow never reaches 1, where 1
        // / (1 - s) in Curves would divide by zero.
        s[c] = 2.0 * std::clamp(static_cast<double>(v.shadow[c]), -1.0, 0.4999999);
        m[c] = std::clamp(static_cast<double>(v.midtone[c]), -1.0, 1.0);
        h[c] = std::clamp(static_cast<double>(v.highlight[c]), 0.01, 16.0);
    }
    // An offset of 25 is the neutral point and gives 0; the clamped range maps to -1 up to 0.875.
    for (int c = 0; c < 3; ++c) o[c] = (std::clamp(static_cast<double>(v.offset[c]), -175.0, 200.0) - 25.0) * 0.005;
    WheelConstants k;
    Curves(s[0], m[0], h[0], k.p1_y, k.p2_y, k.power_y);
    Curves(s[1], m[1], h[1], k.p1_r, k.p2_r, k.power_r);
    Curves(s[2], m[2], h[2], k.p1_g, k.p2_g, k.power_g);
    Curves(s[3], m[3], h[3], k.p1_b, k.p2_b, k.power_b);
    k.offset_r_inner = 1.47 * o[0];
    k.offset_g_inner = 1.47 * o[1];
    k.offset_b_inner = 1.47 * o[2];
    k.offset_r_outer = 1.4431373 * o[0];
    k.offset_g_outer = 1.4431373 * o[1];
    k.offset_b_outer = 1.4431373 * o[2];
    return k;
}

std::vector<double> MakeIdentityYrgb(int n, int maxThreads) {
    // One level would make the step 1 / (n - 1) a division by zero.
    if (n < 2) throw std::invalid_argument("colour wheel table: fewer than 2 levels");
    std::vector<double> yrgb(static_cast<std::size_t>(n) * n * n * 4);
    const double scale_v = 1.0 / (n - 1);
    const int dims2 = n * n;
    tbb::task_arena arena(std::max(1, maxThreads));
    arena.execute([&] {
        // Each blue level owns its own block of n * n entries in a vector already at full size, so
        // the tasks need no locking.
        tbb::parallel_for(0, n, [&](int b) {
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r) {
                    double* p = &yrgb[static_cast<std::size_t>(b * dims2 + g * n + r) * 4];
                    const double R = r * scale_v, G = g * scale_v, B = b * scale_v;
                    p[0] = 0.071 * B + (0.719 * G + 0.21 * R);
                    p[1] = R;
                    p[2] = G;
                    p[3] = B;
                }
        });
    });
    return yrgb;
}

TablePlan MakePlan(const std::vector<double>& identity, const WheelConstants& c) {
    const std::size_t entries = identity.size() / 4;
    int n = 0;
    while (std::size_t(n + 1) * (n + 1) * (n + 1) <= entries) ++n;
    if (n < 2 || std::size_t(n) * n * n * 4 != identity.size())
        throw std::invalid_argument("colour wheel table: " + std::to_string(identity.size()) + " values make no cube");
    TablePlan plan{c, n, std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    for (int i = 0; i < n; ++i) {
        // R of entry (i, 0, 0), G of (0, i, 0), B of (0, 0, i).
        const double R = identity[4 * std::size_t(i) + 1];
        const double G = identity[4 * std::size_t(i) * n + 2];
        const double B = identity[4 * std::size_t(i) * n * n + 3];
        plan.dR[i] = ChannelDelta(R, c.p1_r, c.p2_r, c.power_r, c.offset_r_inner);
        plan.dG[i] = ChannelDelta(G, c.p1_g, c.p2_g, c.power_g, c.offset_g_inner);
        plan.dB[i] = ChannelDelta(B, c.p1_b, c.p2_b, c.power_b, c.offset_b_inner);
    }
    return plan;
}

void ComputeEntry(const std::vector<double>& identity, const TablePlan& plan, std::size_t e, std::uint8_t* rgb) {
    const WheelConstants& c = plan.c;
    const std::size_t n = std::size_t(plan.n);
    const double* p = &identity[4 * e];
    const double Y = p[0], R = p[1], G = p[2], B = p[3];
    // Luma takes no inner offset, unlike the colour channels; the offsets reach the result through
    // the colour terms only.
    const double dY = Curve(Y - c.p1_y, c.p1_y, c.p2_y, c.power_y) - Y;
    // Splits the entry number back into its levels. With n = 64, e = 8390 gives red 6, green 3 and
    // blue 2, as 2 * 4096 + 3 * 64 + 6 = 8390.
    const double dR = plan.dR[e % n], dG = plan.dG[e / n % n], dB = plan.dB[e / (n * n)];
    // L is the luma change still owed after the channel changes. As the weights sum to about 1,
    // adding L to all three channels brings the weighted luma to Y + dY, before the outer offsets
    // and the clamp.
    const double L = dY - static_cast<double>(0.21f) * dR - static_cast<double>(0.719f) * dG -
                     static_cast<double>(0.071f) * dB;
    rgb[0] = ToByte(c.offset_r_outer + (dR + (R + L)));
    rgb[1] = ToByte(c.offset_g_outer + (dG + (G + L)));
    rgb[2] = ToByte(c.offset_b_outer + (dB + (B + L)));
}

void BuildTableSerial(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out) {
    CheckSizes(identity, out);
    const TablePlan plan = MakePlan(identity, c);
    const std::size_t entries = identity.size() / 4;
    for (std::size_t e = 0; e < entries; ++e) ComputeEntry(identity, plan, e, &out[3 * e]);
}

void BuildTableParallel(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out,
                        tbb::task_arena& arena) {
    CheckSizes(identity, out);
    // The plan is finished before the tasks start and is only read by them, and each entry writes
    // its own three bytes. Since execute waits for the loop, the captured references outlive the
    // tasks.
    const TablePlan plan = MakePlan(identity, c);
    const std::size_t entries = identity.size() / 4;
    arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, entries, 4096), [&](const tbb::blocked_range<std::size_t>& r) {
            for (std::size_t e = r.begin(); e != r.end(); ++e) ComputeEntry(identity, plan, e, &out[3 * e]);
        });
    });
}

void BuildTableParallel(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out,
                        int maxThreads) {
    // A zero or negative thread count becomes an arena of one thread.
    tbb::task_arena arena(std::max(1, maxThreads));
    BuildTableParallel(identity, c, out, arena);
}

int PackedSide(int n) {
    const double cube = static_cast<double>(n) * n * n;
    // Rounds to the nearest side without checking that it fits: 64 levels give 512 exactly, but 5
    // levels give 11 although 11 * 11 is not 125. CheckPacking rejects such counts.
    return static_cast<int>(std::floor(std::sqrt(cube) + 0.5));
}

namespace {

int CheckPacking(const std::vector<std::uint8_t>& table, int n) {
    const std::size_t entries = static_cast<std::size_t>(n) * n * n;
    if (table.size() != entries * 3)
        throw std::invalid_argument("colour wheel table: " + std::to_string(table.size()) + " bytes for " +
                                    std::to_string(n) + " levels");
    const int S = PackedSide(n);
    if (static_cast<std::size_t>(S) * S != entries || S / n * n != S)
        throw std::invalid_argument("colour wheel table: " + std::to_string(n) + " levels make no square of tiles");
    return S;
}

// Row y of the packed image.
void PackRow(const std::vector<std::uint8_t>& table, int n, int S, int y, std::uint8_t* row) {
    const int T = S / n;
    for (int x = 0; x < S; ++x) {
        // With n = 64 and S = 512 there are T = 8 tiles per row. Texel x = 70, y = 130 lies in
        // tile 8 * 2 + 1 = 17 at red 6, green 2, so e = 6 + 128 + 17 * 4096 = 69766.
        const std::size_t e = static_cast<std::size_t>(x % n + n * (y % n) + n * n * (T * (y / n) + x / n));
        std::uint8_t* p = row + 4 * static_cast<std::size_t>(x);
        p[0] = table[3 * e];
        p[1] = table[3 * e + 1];
        p[2] = table[3 * e + 2];
        p[3] = 255;
    }
}

}  // namespace

std::vector<std::uint8_t> PackTable(const std::vector<std::uint8_t>& table, int n) {
    const int S = CheckPacking(table, n);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(S) * S * 4);
    for (int y = 0; y < S; ++y) PackRow(table, n, S, y, &px[static_cast<std::size_t>(y) * S * 4]);
    return px;
}

std::vector<std::uint8_t> PackTable(const std::vector<std::uint8_t>& table, int n, tbb::task_arena& arena) {
    const int S = CheckPacking(table, n);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(S) * S * 4);
    arena.execute([&] {
        // Tasks take whole rows, and each row is a separate slice of S * 4 bytes, so no two tasks
        // write the same texel.
        tbb::parallel_for(tbb::blocked_range<int>(0, S, 16), [&](const tbb::blocked_range<int>& rows) {
            for (int y = rows.begin(); y != rows.end(); ++y) PackRow(table, n, S, y, &px[static_cast<std::size_t>(y) * S * 4]);
        });
    });
    return px;
}

}  // namespace ET::color_wheel
