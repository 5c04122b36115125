/*
 * Solves dense linear systems iteratively and by direct elimination, and fits a regression line by
 * orthogonal reduction. The work happens inside the constructors, which pass raw arrays to static
 * helpers and store what comes back, so an exception means that no solver object exists. The two
 * direct solvers transform their arrays in place: the elimination overwrites its matrix and
 * right-hand side, while the regression builds a bound array of its own and leaves the caller's
 * data untouched. The regression steps depend on their order, because the coefficients and the
 * residual sum are both read from the array that the triangularisation leaves behind.
 */
#include "common/numerics/LinearEquations.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <stdexcept>

#include "common/numerics/NumberFormat.h"
#include "common/numerics/NumericsErrors.h"

namespace LinearAlgebra::LinearEquations {

namespace {

std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// ---- ConjugateGradient -------------------------------------------------------------------------

ConjugateGradient::ConjugateGradient(const Matrix& A, std::span<const double> B) : x_(Solve(*A.Elements(), B)) {}

// Forms each output value as the dot product of one row with B. Unlike Solve, it insists on an
// exact length, which Solve meets by passing vectors cut to the order n.
std::vector<double> ConjugateGradient::MatrixMultiplyVector(const Array2D& A, std::span<const double> B) {
    if (A.Rows() != A.Cols())
        throw std::invalid_argument("conjugate gradient: the coefficient matrix is " + std::to_string(A.Rows()) + " x " +
                                    std::to_string(A.Cols()) + ", not square");
    if (B.size() != Idx(A.Cols()))
        throw std::invalid_argument("conjugate gradient: a vector of " + std::to_string(B.size()) +
                                    " values cannot multiply an order-" + std::to_string(A.Cols()) + " matrix");
    std::vector<double> out(Idx(A.Rows()), 0.0);
    for (int i = 0; i < A.Rows(); ++i) {
        const double* row = A.Row(i);
        double sum = 0.0;
        for (int j = 0; j < A.Cols(); ++j) sum += row[j] * B[Idx(j)];
        out[Idx(i)] = sum;
    }
    return out;
}

std::vector<double> ConjugateGradient::Solve(const Array2D& A, std::span<const double> B) {
    if (A.Rows() != A.Cols())
        throw std::invalid_argument("conjugate gradient: the coefficient matrix is " + std::to_string(A.Rows()) + " x " +
                                    std::to_string(A.Cols()) + ", not square");
    const int n = A.Rows();
    if (B.size() < Idx(n))
        throw std::out_of_range("conjugate gradient: the right-hand side has " + std::to_string(B.size()) +
                                " values, the system " + std::to_string(n));
    std::vector<double> x(Idx(n), 0.0);
    // The first search direction is the residual itself, which equals B because x starts at zero.
    std::vector<double> p(B.begin(), B.begin() + n);
    std::vector<double> r(B.begin(), B.begin() + n);
    if (n < 1) return x;
    // For A = [4 1; 1 3] and B = (1, 2), the first step has Ap = (6, 7), p'r = 5 and p'Ap = 20, so
    // alpha = 0.25 and x = (0.25, 0.5). The new residual is (-0.5, 0.25), beta = -1.25 / 20 =
    // -0.0625, and the next p is (-0.4375, 0.375). The second step reaches (1/11, 7/11).
    for (int step = 0; step < n; ++step) {
        const std::vector<double> ap = MatrixMultiplyVector(A, p);
        // Step length p'r / p'Ap with the current residual r (B itself on the first step). In exact
        // arithmetic p'B equals p'r, since p is A-conjugate to every earlier direction; in floating
        // point p'B = p'r + p'Ax cancels catastrophically once r is small, and the lost conjugacy
        // stalls the iteration far from the solution (errors of 0.1 on a 30 x 30 system of
        // condition 10), so the residual form is used.
        double pr = 0.0, pAp = 0.0;
        for (int k = 0; k < n; ++k) {
            pr += p[Idx(k)] * r[Idx(k)];
            pAp += p[Idx(k)] * ap[Idx(k)];
        }
        const double alpha = pr / pAp;
        for (int k = 0; k < n; ++k) x[Idx(k)] += alpha * p[Idx(k)];
        // The residual is rebuilt from x instead of being updated from ap. This costs a second
        // matrix product per step but keeps rounding errors from accumulating in r.
        const std::vector<double> ax = MatrixMultiplyVector(A, x);
        double rAp = 0.0;
        for (int k = 0; k < n; ++k) {
            r[Idx(k)] = B[Idx(k)] - ax[Idx(k)];
            rAp += r[Idx(k)] * ap[Idx(k)];
        }
        const double beta = rAp / pAp;
        double rr = 0.0;
        for (int k = 0; k < n; ++k) rr += r[Idx(k)] * r[Idx(k)];
        // The test runs before p changes and after x was updated, so x already contains the step
        // that met the tolerance. The tolerance is absolute and does not scale with B.
        if (std::sqrt(rr) < 1e-9) break;
        for (int k = 0; k < n; ++k) p[Idx(k)] = r[Idx(k)] - beta * p[Idx(k)];
    }
    return x;
}

// ---- GaussElimination --------------------------------------------------------------------------

GaussElimination::GaussElimination(const Matrix& A, std::span<double> B, bool CreateNewInstance) {
    if (CreateNewInstance) {
        Matrix work(A);
        x_.assign(B.begin(), B.end());
        Solve(*work.Elements(), x_);
    } else {
        // A is const only as a handle: Elements() exposes the shared array, so every Matrix on
        // that array sees the elimination's leftovers. x_ is filled afterwards because B holds the
        // solution only once Solve returns.
        Solve(*A.Elements(), B);
        x_.assign(B.begin(), B.end());
    }
}

GaussElimination::GaussElimination(const Matrix& A, std::span<const double> B) : x_(B.begin(), B.end()) {
    // Elimination destroys its matrix, so it runs on a copy; x_ already holds a copy of B and is
    // turned into the solution in place.
    Matrix work(A);
    Solve(*work.Elements(), x_);
}

void GaussElimination::Solve(Array2D& A, std::span<double> B) {
    if (A.Rows() != A.Cols()) throw std::invalid_argument(Messages::kGaussSquare);
    const int n = A.Rows();
    if (B.size() < Idx(n))
        throw std::out_of_range("Gaussian elimination: the right-hand side has " + std::to_string(B.size()) +
                                " values, the system " + std::to_string(n));
    if (n == 0) return;
    std::vector<int> pivotCol(Idx(n));
    for (int k = 0; k + 1 < n; ++k) {
        double best = 0.0;
        int pr = k, pc = k;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j) {
                const double v = std::fabs(A(i, j));
                if (v > best) {
                    best = v;
                    pr = i;
                    pc = j;
                }
            }
        pivotCol[Idx(k)] = pc;
        // eps is an absolute bound, so a system whose remaining entries are all tiny is rejected
        // even if it is well conditioned, such as 1e-10 times the identity.
        if (best < eps) throw NumericsError(Messages::kGaussFailed);
        // Exchanging columns renumbers the unknowns. It covers the finished rows above k too,
        // because back substitution still reads their coefficients.
        if (pc != k)
            for (int i = 0; i < n; ++i) std::swap(A(i, k), A(i, pc));
        if (pr != k) {
            // Columns left of k are not read again, so the row exchange can start at k; B must
            // follow its row.
            for (int j = k; j < n; ++j) std::swap(A(k, j), A(pr, j));
            std::swap(B[Idx(k)], B[Idx(pr)]);
        }
        const double d = A(k, k);
        // The pivot row is divided through but A(k, k) keeps its old value. Later steps treat that
        // diagonal as 1, which is why back substitution divides only for the last unknown.
        for (int j = k + 1; j < n; ++j) A(k, j) /= d;
        B[Idx(k)] /= d;
        for (int i = k + 1; i < n; ++i) {
            const double f = A(i, k);
            for (int j = k + 1; j < n; ++j) A(i, j) -= f * A(k, j);
            B[Idx(i)] -= f * B[Idx(k)];
        }
    }
    // The loop above stops before the last diagonal element, so it is checked here. For n = 1 this
    // is the only pivot test.
    if (std::fabs(A(n - 1, n - 1)) < eps) throw NumericsError(Messages::kGaussFailed);
    B[Idx(n - 1)] /= A(n - 1, n - 1);
    for (int k = n - 2; k >= 0; --k) {
        double sum = 0.0;
        for (int j = k + 1; j < n; ++j) sum += A(k, j) * B[Idx(j)];
        B[Idx(k)] -= sum;
    }
    pivotCol[Idx(n - 1)] = n - 1;
    // Exchanges must be undone last to first. With pivotCol = {2, 2, 2}, B holds (x2, x0, x1);
    // undoing k = 1 gives (x2, x1, x0), and k = 0 then gives (x0, x1, x2).
    for (int k = n - 1; k >= 0; --k)
        if (pivotCol[Idx(k)] != k) std::swap(B[Idx(k)], B[Idx(pivotCol[Idx(k)])]);
}

std::string GaussElimination::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < x_.size(); ++i) out += "X" + std::to_string(i) + " = " + FormatNumber(x_[i], "F6") + "\n";
    return out;
}

// ---- LinearLeastSquares ------------------------------------------------------------------------

LinearLeastSquares::LinearLeastSquares(const Matrix& X, std::span<const double> Y) {
    const Array2D& x = *X.Elements();
    if (Idx(x.Rows()) != Y.size()) throw std::invalid_argument(Messages::kLeastSquaresRows);
    k_ = x.Cols();
    obs_ = x.Rows();
    tss_ = SST(Y);
    const ArrayPtr xy = BindXY(x, Y);
    QR(*xy);
    // There are k_ + 1 unknowns, the intercept being the extra one; the column after them holds
    // the transformed Y.
    beta_ = BackSolve(*xy, k_ + 1);
    ess_ = SSE(*xy, k_);
    rss_ = tss_ - ess_;
}

double LinearLeastSquares::SST(std::span<const double> Y) {
    double sum = 0.0;
    for (const double y : Y) sum += y;
    const double mean = sum / static_cast<double>(Y.size());
    double total = 0.0;
    for (std::size_t i = Y.size(); i-- > 0;) total += (Y[i] - mean) * (Y[i] - mean);
    return total;
}

ArrayPtr LinearLeastSquares::BindXY(const Array2D& X, std::span<const double> Y) {
    const int m = X.Rows(), k = X.Cols();
    // Keeps k + 2, the width with the intercept and Y columns, from overflowing int.
    if (k > INT32_MAX - 2) throw std::invalid_argument("least squares: too many variables");
    auto xy = MakeArray(m, k + 2);
    Array2D& out = *xy;
    // Each task writes only the rows of its own range and reads shared input, so no locking is
    // needed.
    tbb::parallel_for(tbb::blocked_range<int>(0, m), [&](const tbb::blocked_range<int>& rows) {
        for (int i = rows.begin(); i != rows.end(); ++i) {
            double* row = out.Row(i);
            row[0] = 1.0;
            const double* src = X.Row(i);
            for (int j = 0; j < k; ++j) row[j + 1] = src[j];
            row[k + 1] = Y[Idx(i)];
        }
    });
    return xy;
}

// No Q is requested. Y is a column of the array, so the reflections turn it into Q'Y along the
// way.
void LinearLeastSquares::QR(Array2D& XY) { MatrixAlgebra::MatrixDecomposition::Triangularise(XY, nullptr); }

std::vector<double> LinearLeastSquares::BackSolve(const Array2D& R, int n) {
    std::vector<double> beta(Idx(n), 0.0);
    beta[Idx(n - 1)] = R(n - 1, n) / R(n - 1, n - 1);
    for (int i = n - 2; i >= 0; --i) {
        double sum = 0.0;
        for (int j = i + 1; j < n; ++j) sum += R(i, j) * beta[Idx(j)];
        beta[Idx(i)] = (R(i, n) - sum) / R(i, i);
    }
    return beta;
}

// Rows 0 to k of the transformed Y are matched by the coefficients. What remains below them is the
// part no coefficient can fit, and since reflections preserve length, its squared norm is the
// residual sum of squares.
double LinearLeastSquares::SSE(const Array2D& R, int k) {
    if (k + 1 >= R.Rows()) return 0.0;
    double sum = 0.0;
    for (int i = k + 1; i < R.Rows(); ++i) sum += R(i, k + 1) * R(i, k + 1);
    return sum;
}

// Same as (RSS / k) / (ESS / (obs - k - 1)). With RSS = 90, ESS = 10, obs = 10 and k = 2 it gives
// 90 * 7 / 20 = 31.5. The triangularisation demands obs >= k + 2, so the residual degrees of
// freedom are at least 1.
double LinearLeastSquares::F() const noexcept { return rss_ * (obs_ - k_ - 1) / (ess_ * k_); }
double LinearLeastSquares::Rsq() const noexcept { return rss_ / tss_; }
double LinearLeastSquares::AdjRsq() const noexcept {
    // Penalises additional variables: with R^2 = 0.9, obs = 10 and k = 2 the result is 1 - 0.1 * 9
    // / 7, about 0.871.
    return 1.0 - (1.0 - rss_ / tss_) * (static_cast<double>(obs_ - 1) / static_cast<double>(obs_ - k_ - 1));
}

std::string LinearLeastSquares::ToString() const {
    std::string out = "Y = " + FormatNumber(beta_[0], "F6");
    for (std::size_t i = 1; i < beta_.size(); ++i) out += " + " + FormatNumber(beta_[i], "F6") + " X" + std::to_string(i);
    out += "\n";
    out += std::string(44, '-') + "\n";
    out += "Obs = " + std::to_string(obs_) + "\r\n";
    out += "TSS = " + FormatNumber(tss_, "F6") + "\t";
    out += "RSS = " + FormatNumber(rss_, "F6") + "\t";
    out += "ESS = " + FormatNumber(ess_, "F6") + "\r\n";
    out += "F = " + FormatNumber(F(), "F6") + "\r\n";
    out += "R^2 = " + FormatNumber(Rsq(), "F6") + "\tAdjusted R^2 = " + FormatNumber(AdjRsq(), "F6");
    return out;
}

}  // namespace LinearAlgebra::LinearEquations
