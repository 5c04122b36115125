/*
 * Solve zeroes the matrices, BuildSystem writes two equations per point pair into them, and
 * ResultMatrix lays out the solved column as a 4 x 4 matrix.
 */
#include "effects/library/cat1_distort/ETPerspectiveSolve.h"

#include <cstddef>

namespace ET::perspective_solve {

void BuildSystem(const Quad& src, const Quad& dst, LinearAlgebra::Matrix& a, LinearAlgebra::Matrix& b) {
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double x = src[k].x, y = src[k].y, u = dst[k].x, v = dst[k].y;
        // Pair 1 fills rows 2 and 3: (1, 0) -> (0.5, 0.25) makes row 2 (1, 0, 1, 0, 0, 0, -0.5, 0
        // | 0.5).
        const int r = 2 * i;
        a(r, 0) = x;
        a(r, 1) = y;
        a(r, 2) = 1;
        // Multiplying u = (...) / w by w and moving the h6 and h7 terms left keeps the equation
        // linear.
        a(r, 6) = -x * u;
        a(r, 7) = -y * u;
        b(r, 0) = u;
        a(r + 1, 3) = x;
        a(r + 1, 4) = y;
        a(r + 1, 5) = 1;
        a(r + 1, 6) = -x * v;
        a(r + 1, 7) = -y * v;
        b(r + 1, 0) = v;
    }
}

orvik::Matrix4x4 ResultMatrix(const LinearAlgebra::Matrix& h) {
    auto c = [&h](int i) { return static_cast<float>(h(i, 0)); };
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m.SetRow(0, {c(0), c(1), c(2), 0});
    m.SetRow(1, {c(3), c(4), c(5), 0});
    // The fixed 1 leaves eight unknowns; a mapping with w = 0 at source (0, 0) makes the system
    // singular.
    m.SetRow(2, {c(6), c(7), 1, 0});
    m.SetRow(3, {0, 0, 0, 1});
    return m;
}

orvik::Matrix4x4 Solve(const Quad& src, const Quad& dst) {
    // BuildSystem skips the zero coefficients, so they must already be there.
    LinearAlgebra::Matrix a = LinearAlgebra::Matrix::Zeros(8, 8);
    LinearAlgebra::Matrix b = LinearAlgebra::Matrix::Zeros(8, 1);
    BuildSystem(src, dst, a, b);
    return ResultMatrix(a.Inverse() * b);
}

}  // namespace ET::perspective_solve
