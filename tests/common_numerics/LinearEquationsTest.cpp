/*
 * Solves small linear systems whose answers are known and checks the numbers, the printed reports
 * and the errors. Three solvers are covered: Gaussian elimination with full pivoting, conjugate
 * gradients, and a least-squares fit with an intercept and its statistics. Each one does its work
 * in the constructor, so failures are provoked by construction alone and results are read through
 * accessors afterwards. Gaussian elimination can run on copies or directly in the caller's arrays,
 * and the tests pin down both behaviours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/numerics/LinearEquations.h"
#include "common/numerics/NumericsErrors.h"
#include "NumericsTestUtil.h"

namespace linear_equations_test {
namespace {

using LinearAlgebra::Matrix;
using LinearAlgebra::NumericsError;
using LinearAlgebra::LinearEquations::ConjugateGradient;
using LinearAlgebra::LinearEquations::GaussElimination;
using LinearAlgebra::LinearEquations::LinearLeastSquares;
namespace Msg = LinearAlgebra::Messages;
using numerics_test::ExpectThrowWith;
using numerics_test::M;
using numerics_test::Values;

// ---- Gaussian elimination ----------------------------------------------------------------------

TEST(GaussElimination, SolvesAndUndoesTheColumnExchanges) {
    // In the first case the largest element is 3 at (1, 1), so rows and columns are both
    // exchanged. Eliminating leaves (2 - 1/3) x0 = 3 - 5/3, hence x0 = 0.8 and x1 = (5 - 0.8) / 3
    // = 1.4. Without undoing the column exchange the two would come out swapped.
    struct Case { const char* name; Matrix a; std::vector<double> b, x; };
    const std::vector<Case> cases = {
        {"pivot 3 at (1, 1) first", M(2, 2, {2, 1, 1, 3}), {3, 5}, {0.8, 1.4}},
        {"1x1", M(1, 1, {4}), {2}, {0.5}},
        {"permutation", M(3, 3, {0, 0, 5, 1, 0, 0, 0, 2, 0}), {10, 3, 4}, {3, 2, 2}},
        {"full pivots", M(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}), {6, 15, 25}, {1, 1, 1}},
        {"empty", Matrix::Zeros(0, 0), {}, {}},
    };
    for (const auto& c : cases) {
        const GaussElimination g(c.a, std::span<const double>(c.b));
        // The size check is fatal because the loop indexes X() by the expected length.
        ASSERT_EQ(g.X().size(), c.x.size()) << c.name;
        for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(g.X()[i], c.x[i], 1e-14) << c.name << " x" << i;
    }
}

TEST(GaussElimination, ReportLines) {
    std::vector<double> b{3, 5};
    // The last argument true makes the solver work on copies. With false it would overwrite a and
    // b.
    const GaussElimination g(M(2, 2, {2, 1, 1, 3}), b, true);
    EXPECT_EQ(g.ToString(), "X0 = 0.800000\nX1 = 1.400000\n");
    EXPECT_EQ(b, (std::vector<double>{3, 5}));  // copies were solved
    std::vector<double> neg{-1};
    EXPECT_EQ(GaussElimination(M(1, 1, {3}), neg, true).ToString(), "X0 = -0.333333\n");
}

TEST(GaussElimination, InPlaceOverwritesTheCallersArrays) {
    Matrix a = M(2, 2, {2, 1, 1, 3});
    std::vector<double> b{3, 5};
    // With false the caller's b becomes the solution and A holds what the elimination left behind.
    // A must not be used as the original matrix afterwards.
    const GaussElimination g(a, b, false);
    EXPECT_NEAR(b[0], 0.8, 1e-15);
    EXPECT_NEAR(b[1], 1.4, 1e-15);
    EXPECT_EQ(g.X(), b);
    EXPECT_NE(Values(a), (std::vector<double>{2, 1, 1, 3}));  // the elimination stays in A
}

TEST(GaussElimination, Failures) {
    const std::vector<double> two{1, 2};
    // The pivot 4 is taken first and leaves 1 - 2 * 2 / 4 = 0, so the singularity shows only at
    // the second pivot.
    ExpectThrowWith<NumericsError>([&] { GaussElimination(M(2, 2, {1, 2, 2, 4}), std::span<const double>(two)); },
                                   Msg::kGaussFailed, "last pivot zero");
    ExpectThrowWith<NumericsError>([&] { GaussElimination(Matrix::Zeros(2, 2), std::span<const double>(two)); },
                                   Msg::kGaussFailed, "first pivot zero");
    // The second pivot is not zero but counts as zero, so a badly scaled system can be rejected
    // even though it has a solution.
    ExpectThrowWith<NumericsError>([&] { GaussElimination(M(2, 2, {1, 0, 0, 1e-10}), std::span<const double>(two)); },
                                   Msg::kGaussFailed, "pivot below tolerance");
    ExpectThrowWith<std::invalid_argument>([&] { GaussElimination(Matrix::Ones(2, 3), std::span<const double>(two)); },
                                           Msg::kGaussSquare, "non-square");
    ExpectThrowWith<std::out_of_range>([&] { GaussElimination(Matrix::Eye(3), std::span<const double>(two)); }, nullptr,
                                       "short right-hand side");
}

// ---- conjugate gradient ------------------------------------------------------------------------

TEST(ConjugateGradient, IdentityInOneStep) {
    const std::vector<double> b{1, 2};
    // For the identity the first search direction is b and the step length is exactly 1, so the
    // result can be compared without a tolerance.
    EXPECT_EQ(ConjugateGradient(Matrix::Eye(2), b).X(), (std::vector<double>{1, 2}));
    EXPECT_TRUE(ConjugateGradient(Matrix::Zeros(0, 0), std::vector<double>{}).X().empty());
}

TEST(ConjugateGradient, SymmetricPositiveDefiniteSystem) {
    const int n = 30;
    const Matrix r = Matrix::Random(n, n, 5);
    // Conjugate gradients need a symmetric positive definite matrix. r^T r is symmetric with no
    // negative eigenvalue, and adding 30 times the identity lifts every eigenvalue to at least
    // about 30.
    const Matrix spd = r.Transpose() * r + Matrix::Eye(n) * n;  // well conditioned
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(i + 1.0);
    std::vector<double> b(n, 0.0);
    // The right-hand side is built from a chosen x with plain loops, so the expected solution is
    // known without a second solver.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) b[i] += spd(i, j) * x[j];
    const auto solved = ConjugateGradient(spd, b).X();
    for (int i = 0; i < n; ++i) EXPECT_NEAR(solved[i], x[i], 1e-9) << i;
}

TEST(ConjugateGradient, Failures) {
    ExpectThrowWith<std::invalid_argument>([] { ConjugateGradient(Matrix::Ones(2, 3), std::vector<double>{1, 2}); }, nullptr,
                                           "non-square");
    ExpectThrowWith<std::out_of_range>([] { ConjugateGradient(Matrix::Eye(3), std::vector<double>{1, 2}); }, nullptr,
                                       "short right-hand side");
}

// ---- least squares -----------------------------------------------------------------------------

TEST(LinearLeastSquares, LineFitStatisticsAndReport) {
    // The means are 1.5 and 4.125, the sums of products 10.75 and 5. The slope is 10.75 / 5 = 2.15
    // and the intercept 4.125 - 1.5 * 2.15 = 0.9.
    const LinearLeastSquares fit(M(4, 1, {0, 1, 2, 3}), std::vector<double>{1, 3, 5, 7.5});
    ASSERT_EQ(fit.Beta().size(), 2u);
    EXPECT_NEAR(fit.Beta()[0], 0.9, 1e-12);
    EXPECT_NEAR(fit.Beta()[1], 2.15, 1e-12);
    EXPECT_EQ(fit.Obs(), 4);
    EXPECT_EQ(fit.VariableCount(), 1);
    // Independently: TSS from the mean, ESS from the residuals of the fitted line.
    EXPECT_NEAR(fit.TSS(), 23.1875, 1e-12);
    // ESS is the residual sum here and RSS the part explained by the line, the reverse of a common
    // naming. The residuals 0.1, -0.05, -0.2 and 0.15 give 0.075, and RSS = 23.1875 - 0.075.
    EXPECT_NEAR(fit.ESS(), 0.075, 1e-12);
    EXPECT_NEAR(fit.RSS(), 23.1125, 1e-12);
    // One variable and 4 - 1 - 1 = 2 residual degrees of freedom: F = (RSS / 1) / (ESS / 2).
    EXPECT_NEAR(fit.F(), 23.1125 * 2 / 0.075, 1e-8);
    EXPECT_NEAR(fit.Rsq(), 23.1125 / 23.1875, 1e-12);
    // The factor 1.5 is (4 - 1) / (4 - 2), the ratio of the degrees of freedom.
    EXPECT_NEAR(fit.AdjRsq(), 1 - (1 - 23.1125 / 23.1875) * 1.5, 1e-12);
    // The report mixes \n and \r\n and has no line end after the last line. The comparison is
    // exact, so any change to the separators fails here.
    EXPECT_EQ(fit.ToString(),
              "Y = 0.900000 + 2.150000 X1\n"
              "--------------------------------------------\n"
              "Obs = 4\r\n"
              "TSS = 23.187500\tRSS = 23.112500\tESS = 0.075000\r\n"
              "F = 616.333333\r\n"
              "R^2 = 0.996765\tAdjusted R^2 = 0.995148");
}

TEST(LinearLeastSquares, NegativeCoefficientShowsAfterThePlus) {
    const LinearLeastSquares fit(M(4, 1, {0, 1, 2, 3}), std::vector<double>{3, 1.5, -1, -3});
    EXPECT_EQ(fit.ToString().substr(0, fit.ToString().find('\n')), "Y = 3.200000 + -2.050000 X1");
}

// With one variable plus the intercept, three observations leave a single residual degree of
// freedom, the fewest the fit accepts.
TEST(LinearLeastSquares, SingleResidualRowWhenObservationsAreKPlusTwo) {
    const std::vector<double> xs{0, 1, 4}, ys{1, 2, 2};
    const LinearLeastSquares fit(M(3, 1, {0, 1, 4}), ys);
    double ess = 0;
    for (int i = 0; i < 3; ++i) {
        const double r = ys[i] - fit.Beta()[0] - fit.Beta()[1] * xs[i];
        ess += r * r;
    }
    EXPECT_NEAR(fit.ESS(), ess, 1e-12);
    // Makes sure the residual is really there, so that the comparison above is not passed by two
    // zeros.
    EXPECT_GT(fit.ESS(), 0.1);
}

TEST(LinearLeastSquares, ExactFits) {
    // Y on the model line leaves a floating-point residue below the tolerance: rejected.
    ExpectThrowWith<NumericsError>(
        [] { LinearLeastSquares(M(5, 1, {0, 1, 2, 3, 4}), std::vector<double>{1, 3, 5, 7, 9}); }, Msg::kQRNorm, "y = 2x + 1");
    // An exactly zero residue passes.
    const LinearLeastSquares zero(M(4, 1, {0, 1, 2, 3}), std::vector<double>{0, 0, 0, 0});
    EXPECT_EQ(zero.ESS(), 0.0);
    // RSS and ESS are both zero, so F is 0 / 0 and the fit returns NaN instead of failing.
    EXPECT_TRUE(std::isnan(zero.F()));
}

TEST(LinearLeastSquares, Failures) {
    ExpectThrowWith<std::invalid_argument>([] { LinearLeastSquares(Matrix::Ones(3, 1), std::vector<double>{1, 2}); },
                                           Msg::kLeastSquaresRows, "row counts");
    // Two observations for two coefficients leave no row for the residual, so the shape is
    // refused.
    ExpectThrowWith<NumericsError>([] { LinearLeastSquares(M(2, 1, {1, 2}), std::vector<double>{1, 2}); }, Msg::kQRShape,
                                   "too few observations");
}

}  // namespace
}  // namespace linear_equations_test
