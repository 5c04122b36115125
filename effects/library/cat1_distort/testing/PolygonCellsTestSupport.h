#pragma once
// Helpers of the polygon-cell family tests (1_36 and 1_37): the noise picture as a host binds it,
// the cells of the four lattices found by other means than the shader's (floor, nearest lattice
// point, point-in-triangle, turned floor), the noise byte of a cell, and a bilinear read of a
// picture under a tiling.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace polygontest {
using efftest::Image;

inline const double kSqrt3 = std::sqrt(3.0);
constexpr double kPi4 = 0.7853981633974483;

// The noise picture as the host loads it: texel (x, y) holds table bytes (y * 256 + x) * 4 ...
inline std::shared_ptr<orvik::gpu::Texture2D> NoiseTexture() {
    const auto& table = ET::ETMath::ImageData256x256();
    auto t = orvik::gpu::Texture2D::Create(256, 256);
    t->LoadRawTextureData(std::vector<std::uint8_t>(table.begin(), table.end()));
    t->Apply();
    return t;
}

using V2 = std::array<double, 2>;
inline V2 Turn(V2 v, double a) { return {std::cos(a) * v[0] - std::sin(a) * v[1], std::sin(a) * v[0] + std::cos(a) * v[1]}; }

// The cell holding c (cell units): its centre, key and the distance of c from the cell's border
// (cell units, roughly), found without the shader's shortcuts.
struct Cell {
    V2 centre;
    int kx, ky;
    double border;
};

inline Cell SquareCell(V2 c) {
    const double fx = std::floor(c[0]), fy = std::floor(c[1]);
    const double b = std::min({c[0] - fx, fx + 1 - c[0], c[1] - fy, fy + 1 - c[1]});
    return {{fx + 0.5, fy + 0.5}, static_cast<int>(fx), static_cast<int>(fy), b};
}

// Nearest point of the lattice i (1, 0) + j (1/2, sqrt 3 / 2); border: half the gap to the second.
inline Cell HexCell(V2 c) {
    double best = 1e9, second = 1e9;
    V2 centre{};
    const int j0 = static_cast<int>(std::lround(c[1] / (kSqrt3 / 2)));
    for (int j = j0 - 2; j <= j0 + 2; ++j) {
        const int i0 = static_cast<int>(std::lround(c[0] - 0.5 * j));
        for (int i = i0 - 2; i <= i0 + 2; ++i) {
            const V2 p{i + 0.5 * j, j * kSqrt3 / 2};
            const double d = std::hypot(c[0] - p[0], c[1] - p[1]);
            if (d < best) {
                second = best;
                best = d;
                centre = p;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {centre, static_cast<int>(std::lround(2 * centre[0])), static_cast<int>(std::lround(2 * centre[1] / kSqrt3)),
            (second - best) / 2};
}

// The triangle of the lattice above holding c: the two triangles of the lattice cell, tested by
// the side of the shared edge; centre the centroid of its corners.
inline Cell TriangleCell(V2 c) {
    const double v = c[1] / (kSqrt3 / 2), u = c[0] - 0.5 * v;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    auto L = [](double a, double b) { return V2{a + 0.5 * b, b * kSqrt3 / 2}; };
    const V2 A = L(i, j), B = L(i + 1, j), C = L(i, j + 1), D = L(i + 1, j + 1);
    // Side of c against the edge B -> C, compared with A's side.
    auto side = [&](V2 p) { return (C[0] - B[0]) * (p[1] - B[1]) - (C[1] - B[1]) * (p[0] - B[0]); };
    const bool upper = (side(c) > 0) != (side(A) > 0);
    const V2 P = upper ? B : A, Q = upper ? D : B, R = C;
    const V2 centre{(P[0] + Q[0] + R[0]) / 3, (P[1] + Q[1] + R[1]) / 3};
    // Distance to the three edges of the triangle.
    auto lineDist = [&](V2 a, V2 b) {
        return std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / std::hypot(b[0] - a[0], b[1] - a[1]);
    };
    const double border = std::min({lineDist(P, Q), lineDist(Q, R), lineDist(R, P)});
    return {centre, 2 * i + (upper ? 1 : 0), j, border};
}

// A square turned by 45 degrees with diagonals of 1: in the frame turned by -45 degrees and scaled
// by sqrt 2 the cells are unit squares.
inline Cell RhombusCell(V2 c) {
    const double r2 = std::sqrt(2.0);
    const V2 t = Turn(c, -kPi4);
    const Cell sq = SquareCell({t[0] * r2, t[1] * r2});
    const V2 centre = Turn({sq.centre[0] / r2, sq.centre[1] / r2}, kPi4);
    return {centre, sq.kx, sq.ky, sq.border / r2};
}

// The cell of shape 0 squares, 1 hexagons, 2 triangles, 3 rhombi.
inline Cell CellOf(int shape, V2 c) {
    switch (shape) {
        case 1: return HexCell(c);
        case 2: return TriangleCell(c);
        case 3: return RhombusCell(c);
        default: return SquareCell(c);
    }
}

// Channel `channel` of the noise texel of cell (kx, ky) moved by the seed, / 255.
inline double NoiseAt(int kx, int ky, double seed, int channel) {
    const int x = (kx + static_cast<int>(std::floor(static_cast<float>(seed) * 53.0f))) & 255;
    const int y = (ky + static_cast<int>(std::floor(static_cast<float>(seed) * 29.0f))) & 255;
    return ET::ETMath::ImageData256x256()[static_cast<size_t>((y * 256 + x) * 4 + channel)] / 255.0;
}
inline double NoiseRed(int kx, int ky, double seed) { return NoiseAt(kx, ky, seed, 0); }

using Rgba = std::array<double, 4>;

// The picture read at uv with the tiling (0 transparent outside, 1 repeated, 2 mirrored),
// bilinear with clamped edges.
inline Rgba ReadTiled(const Image& img, double u, double v, int tile) {
    if (tile == 1) {
        u -= std::floor(u);
        v -= std::floor(v);
    } else if (tile == 2) {
        auto mirror = [](double t) {
            const double m = t - 2 * std::floor(t / 2);
            return m > 1 ? 2 - m : m;
        };
        u = mirror(u);
        v = mirror(v);
    } else if (u < 0 || v < 0 || u > 1 || v > 1) {
        return {0, 0, 0, 0};
    }
    Rgba r = distorttest::Bilinear(img, u, v);
    for (double& c : r) c /= 255.0;
    return r;
}

// 32 x 32 with alpha and 40 x 24 opaque; smooth enough for bilinear reads to compare.
inline efftest::Image Fixture32() {
    return efftest::MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        return {x * 8, y * 8, 120 + static_cast<int>(50 * std::sin(0.3 * x + 0.2 * y)), 255 - x * 2 - y * 2};
    });
}
inline efftest::Image Fixture40x24() {
    return efftest::MakeImage(40, 24, [](int x, int y) -> std::array<int, 4> {
        return {30 + x * 5, 240 - y * 9, 90 + static_cast<int>(70 * std::cos(0.25 * x) * std::sin(0.3 * y)), 255};
    });
}

}  // namespace polygontest
