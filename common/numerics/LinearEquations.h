#pragma once
// Solvers of the matrix library. Each is a class whose constructor does all the work and keeps
// the result in read-only accessors.
#include <span>
#include <string>
#include <vector>

#include "common/numerics/Matrix.h"

namespace LinearAlgebra::LinearEquations {

// Conjugate gradient for a square system A x = B (converges for symmetric positive definite A).
// From x = 0 and p = r = B, each step moves x by (p'r / p'Ap) p, recomputes r = B - A x and turns
// p into r - (r'Ap / p'Ap) p. Runs at most n steps and stops early once the residual norm is
// below 1e-9; it never fails for lack of convergence, and a zero curvature p'Ap yields
// infinities or NaN in X.
// std::invalid_argument for a non-square A, std::out_of_range for a B shorter than the order
// (only the first n values of a longer B are used).
class ConjugateGradient {
public:
    ConjugateGradient(const Matrix& A, std::span<const double> B);
    const std::vector<double>& X() const noexcept { return x_; }

private:
    static std::vector<double> Solve(const Array2D& A, std::span<const double> B);
    static std::vector<double> MatrixMultiplyVector(const Array2D& A, std::span<const double> B);
    std::vector<double> x_;
};

// Gaussian elimination with full pivoting for a square system A x = B.
// std::invalid_argument "系数矩阵的行数与列数必须相等" for a non-square A; NumericsError "求解失败……"
// when a pivot (the last diagonal element included) is below eps. The empty system has the
// empty solution.
class GaussElimination {
public:
    static constexpr double eps = 1e-9;

    // Solves in place: with CreateNewInstance false, the caller's A storage is overwritten by the
    // elimination and B by the solution (X() holds the same values); with true both are copied
    // first. A failure leaves the arrays it worked on partly transformed.
    GaussElimination(const Matrix& A, std::span<double> B, bool CreateNewInstance);
    // Works on copies of A and B.
    GaussElimination(const Matrix& A, std::span<const double> B);

    const std::vector<double>& X() const noexcept { return x_; }
    // "X<i> = <value with six decimals>" and "\n" for every value.
    std::string ToString() const;

private:
    static void Solve(Array2D& A, std::span<double> B);
    std::vector<double> x_;
};

// Ordinary least squares with an intercept: Y ~ Beta[0] + Beta[1] X1 + ... + Beta[k] Xk,
// by Householder triangularisation of [1 X Y].
// std::invalid_argument "X矩阵与Y矩阵的行数需要相同" when Y's length differs from X's rows;
// NumericsError "进行QR变换的矩阵的行数需要大于等于列数" with fewer than k + 2 observations and
// "解不出……" for a column norm below 1e-9 that is not zero (including the residue of Y for data
// the model fits exactly).
class LinearLeastSquares {
public:
    LinearLeastSquares(const Matrix& X, std::span<const double> Y);

    const std::vector<double>& Beta() const noexcept { return beta_; }  // intercept first
    double TSS() const noexcept { return tss_; }                         // total sum of squares
    double ESS() const noexcept { return ess_; }                         // residual (error) sum of squares
    double RSS() const noexcept { return rss_; }                         // TSS - ESS, explained by the regression
    int VariableCount() const noexcept { return k_; }
    int Obs() const noexcept { return obs_; }
    double F() const noexcept;
    double Rsq() const noexcept;
    double AdjRsq() const noexcept;

    // The regression line, a rule of 44 hyphens and the statistics, numbers with six decimals.
    std::string ToString() const;

private:
    static double SST(std::span<const double> Y);
    static ArrayPtr BindXY(const Array2D& X, std::span<const double> Y);
    static void QR(Array2D& XY);
    static std::vector<double> BackSolve(const Array2D& R, int n);
    static double SSE(const Array2D& R, int k);

    std::vector<double> beta_;
    double tss_ = 0, ess_ = 0, rss_ = 0;
    int k_ = 0, obs_ = 0;
};

}  // namespace LinearAlgebra::LinearEquations
