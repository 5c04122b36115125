// Random matrices checked against Eigen, an independent implementation used here only as an oracle.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "common/numerics/LinearEquations.h"
#include "common/numerics/Matrix.h"

namespace eigen_oracle_test {
namespace {

using LinearAlgebra::Matrix;
using LinearAlgebra::LinearEquations::GaussElimination;
using LinearAlgebra::LinearEquations::LinearLeastSquares;

// Copies through the element operators of both libraries, so neither storage order matters.
Eigen::MatrixXd ToEigen(const Matrix& m) {
    Eigen::MatrixXd e(m.RowCount(), m.ColumnCount());
    for (int i = 0; i < m.RowCount(); ++i)
        for (int j = 0; j < m.ColumnCount(); ++j) e(i, j) = m(i, j);
    return e;
}

// Frobenius norm of the difference relative to that of the oracle. A zero oracle would divide by
// zero, so the absolute error is returned in that case.
double RelativeError(const Matrix& ours, const Eigen::MatrixXd& oracle) {
    const double norm = oracle.norm();
    return (ToEigen(ours) - oracle).norm() / (norm == 0 ? 1.0 : norm);
}

// Uniform in [-1, 1).
Matrix Signed(int rows, int cols, int seed) { return Matrix::Random(rows, cols, seed) * 2.0 - 1.0; }

// The sizes run from the trivial 1 through odd ones such as 17 and 131 up to 200. They also serve
// as seeds, so each run sees the same matrices.
const std::vector<int> kSizes = {1, 2, 3, 8, 17, 64, 131, 200};

TEST(EigenOracle, Product) {
    for (int n : kSizes) {
        // The shapes are rectangular so that mixed-up dimensions show: n = 8 gives 8 x 11 times 11
        // x 5, and n = 1 gives 1 x 4 times 4 x 1.
        const Matrix a = Signed(n, n + 3, n);
        const Matrix b = Signed(n + 3, n / 2 + 1, n + 1);
        EXPECT_LT(RelativeError(a * b, ToEigen(a) * ToEigen(b)), 1e-9) << n;
    }
}

TEST(EigenOracle, InverseAndDeterminant) {
    for (int n : kSizes) {
        const Matrix a = Signed(n, n, 100 + n);
        const Eigen::MatrixXd e = ToEigen(a);
        EXPECT_LT(RelativeError(a.Inverse(), e.inverse()), 1e-9) << n;
        // Det works on its own copy, so whatever it does to its matrix cannot reach a.
        Matrix work(a);
        const double det = work.Det();
        const double oracle = e.determinant();
        // The error is relative because the size of a determinant changes by many orders of
        // magnitude with n.
        EXPECT_LT(std::fabs(det - oracle) / std::fabs(oracle), 1e-9) << n << ": " << det << " vs " << oracle;
    }
}

TEST(EigenOracle, GaussianEliminationSolve) {
    for (int n : kSizes) {
        const Matrix a = Signed(n, n, 200 + n);
        const Matrix b = Signed(n, 1, 300 + n);
        const std::vector<double> rhs(b.begin(), b.end());
        const GaussElimination g(a, std::span<const double>(rhs));
        // The oracle solves with full pivoting as well, on its own copies of a and b.
        const Eigen::VectorXd oracle = ToEigen(a).fullPivLu().solve(ToEigen(b));
        const Matrix x = Matrix::Create(n, 1, g.X());
        EXPECT_LT(RelativeError(x, oracle), 1e-9) << n;
    }
}

TEST(EigenOracle, LeastSquares) {
    const int m = 120, k = 4;
    const Matrix x = Signed(m, k, 7);
    const Matrix noise = Signed(m, 1, 8) * 0.1;
    std::vector<double> y(m);
    // Column 2 has no weight, so its coefficient should come out near zero. The noise, within 0.1,
    // keeps the residual well away from zero; LinearLeastSquares rejects a fit that leaves only a
    // rounding residue.
    for (int i = 0; i < m; ++i) y[i] = 0.5 + 2 * x(i, 0) - x(i, 1) + 0.25 * x(i, 3) + noise(i, 0);
    const LinearLeastSquares fit(x, y);
    Eigen::MatrixXd design(m, k + 1);
    // The column of ones stands for the intercept, which the fit adds by itself and reports as
    // Beta()[0]. That makes k + 1 = 5 coefficients.
    design.col(0).setOnes();
    design.rightCols(k) = ToEigen(x);
    const Eigen::VectorXd ey = Eigen::Map<const Eigen::VectorXd>(y.data(), m);
    const Eigen::VectorXd beta = design.householderQr().solve(ey);
    ASSERT_EQ(fit.Beta().size(), static_cast<size_t>(k + 1));
    // The tolerance is absolute for small coefficients and relative for large ones: for a
    // coefficient of 2 it is 3e-9.
    for (int i = 0; i <= k; ++i) EXPECT_NEAR(fit.Beta()[i], beta(i), 1e-9 * (1 + std::fabs(beta(i)))) << i;
    const double ess = (design * beta - ey).squaredNorm();
    EXPECT_NEAR(fit.ESS(), ess, 1e-9 * ess);
    EXPECT_NEAR(fit.TSS(), (ey.array() - ey.mean()).square().sum(), 1e-9);
}

TEST(EigenOracle, QRAndEigenvalues) {
    for (int n : {3, 6, 12}) {
        const Matrix a = Signed(n + 2, n, 400 + n);
        Matrix work(a);
        const auto qr = work.QR();
        // Eigen packs R into the upper triangle and its reflection vectors below it, so the lower
        // part has to be cut off.
        const Eigen::MatrixXd r = ToEigen(a).householderQr().matrixQR().triangularView<Eigen::Upper>();
        // The sign of each row of R depends on the reflection convention, so only magnitudes are
        // compared.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(std::fabs(qr.R(i, i)), std::fabs(r(i, i)), 1e-12) << n << " R(" << i << ")";

        // The matrix is not symmetric, so complex eigenvalues can occur and both sides are
        // compared as complex numbers.
        const Matrix s = Signed(n, n, 500 + n);
        const auto ours = s.Eigen(100, 1e-15).ComplexArray();
        const Eigen::VectorXcd oracle = Eigen::EigenSolver<Eigen::MatrixXd>(ToEigen(s)).eigenvalues();
        std::vector<std::complex<double>> a1(ours.begin(), ours.end()), b1(oracle.data(), oracle.data() + n);
        // The two solvers may list eigenvalues in different orders, and std::complex has no
        // operator<. A conjugate pair shares its real part, so the imaginary part decides and the
        // negative one comes first.
        const auto byParts = [](const std::complex<double>& p, const std::complex<double>& q) {
            return p.real() != q.real() ? p.real() < q.real() : p.imag() < q.imag();
        };
        std::sort(a1.begin(), a1.end(), byParts);
        std::sort(b1.begin(), b1.end(), byParts);
        for (int i = 0; i < n; ++i) EXPECT_LT(std::abs(a1[i] - b1[i]), 1e-9) << n << " eigenvalue " << i;
    }
}

}  // namespace
}  // namespace eigen_oracle_test
