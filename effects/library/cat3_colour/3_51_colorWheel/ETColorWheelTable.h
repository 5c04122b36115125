#pragma once
// The CPU side of the working colour wheel 3_51_1: the wheel values turned into curve constants, the
// 64-level lookup table computed from them entry by entry, and its packing into the 512 x 512 RGBA
// image of 8 x 8 tiles that the wheel uploads.
//
// Entries: e = (b N + g) N + r for the red, green and blue levels r, g, b of N - 1 (red fastest).
// The identity table holds (Y, R, G, B) per entry (4 doubles); the lookup table (R, G, B) bytes.
//
// Per entry, in double precision, with p1, p2 and power per channel Y, R, G, B and the offset
// terms inner, outer per colour channel:
//   luma:    yy = sign(Y - p1Y) (|Y - p1Y| / (p2Y - p1Y))^powerY,  dY = yy - Y
//   colour:  x = (v - p1) + inner (p2 - p1),  curve = sign(x) (|x| / (p2 - p1))^power,
//            d = curve - v - inner
//   L = dY - 0.21 dR - 0.719 dG - 0.071 dB  (the weights as floats)
//   byte = trunc(clamp((outer + (d + (v + L))) 255, 0, 255))
// A colour channel's d depends on that channel's level alone, so the builders work it out once per
// level (from the identity table's own values, so with the very same doubles as per entry) and
// each entry computes the luma curve and the sums. The serial and the parallel builders run the
// same per-entry function; the parallel one splits the entries over a TBB arena of at most
// maxThreads threads and waits for it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <tbb/task_arena.h>

namespace ET::color_wheel {

// The sixteen wheel values as the material holds them (floats), channels Y, R, G, B (offsets R, G, B).
struct WheelValues {
    float shadow[4] = {0, 0, 0, 0};
    float midtone[4] = {0, 0, 0, 0};
    float highlight[4] = {1, 1, 1, 1};
    float offset[3] = {25, 25, 25};
};

// The curve and offset constants of one render.
struct WheelConstants {
    double p1_y = 0, p2_y = 1, power_y = 1;
    double p1_r = 0, p2_r = 1, power_r = 1;
    double p1_g = 0, p2_g = 1, power_g = 1;
    double p1_b = 0, p2_b = 1, power_b = 1;
    double offset_r_inner = 0, offset_g_inner = 0, offset_b_inner = 0;
    double offset_r_outer = 0, offset_g_outer = 0, offset_b_outer = 0;
};

// Clamps the values (shadow 2 clamp(s, -1, 0.4999999), midtone clamp(m, -1, 1), highlight
// clamp(h, 0.01, 16), offset (clamp(o, -175, 200) - 25) 0.005) and derives p2 = 1 / h,
// p1 = min(1 / h - 0.005, 1 - 1 / (1 - s)), power = (4 |m| + 1)^-sign(m), inner = 1.47 o,
// outer = 1.4431373 o.
WheelConstants MakeConstants(const WheelValues& v);

// The identity table of n levels per axis: (Y, R, G, B) with R = r / (n - 1) (as r times the
// reciprocal) and Y = 0.071 B + (0.719 G + 0.21 R); filled by a parallel loop over the blue levels.
std::vector<double> MakeIdentityYrgb(int n, int maxThreads);

// The constants with the colour channels' d of every level of an identity table of n levels.
struct TablePlan {
    WheelConstants c;
    int n = 0;
    std::vector<double> dR, dG, dB;  // by level
};
TablePlan MakePlan(const std::vector<double>& identity, const WheelConstants& c);

// The (R, G, B) bytes of entry e of the identity table.
void ComputeEntry(const std::vector<double>& identity, const TablePlan& plan, std::size_t e, std::uint8_t* rgb);

// The whole table (3 bytes per entry of identity) into out, which holds 3 bytes per entry.
void BuildTableSerial(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out);
void BuildTableParallel(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out,
                        int maxThreads);
// The same in an arena the caller keeps (an effect reuses one for all its renders).
void BuildTableParallel(const std::vector<double>& identity, const WheelConstants& c, std::vector<std::uint8_t>& out,
                        tbb::task_arena& arena);

// The table of n levels as a square RGBA image of side S = floor(sqrt(n^3) + 0.5), T = S / n tiles
// per row, texels row-major from row 0: texel (x, y) holds entry
//   (x mod n) + n (y mod n) + n^2 (T (y div n) + x div n)
// and alpha 255 (tile k = blue level k, red along x, green along y inside a tile).
// The rows are filled serially, or in parallel in the given arena.
int PackedSide(int n);
std::vector<std::uint8_t> PackTable(const std::vector<std::uint8_t>& table, int n);
std::vector<std::uint8_t> PackTable(const std::vector<std::uint8_t>& table, int n, tbb::task_arena& arena);

}  // namespace ET::color_wheel
