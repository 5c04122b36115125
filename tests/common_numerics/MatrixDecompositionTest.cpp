/*
 * Runs the matrix decompositions on small inputs and judges them by what must hold whatever the
 * internal steps: factors multiply back to the input, and similarity keeps trace and determinant.
 * Where the arithmetic is exact, results are compared with == instead. Several operations take a
 * flag that decides whether the input is overwritten, so a test copies an input first when its old
 * contents are needed afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "common/numerics/Matrix.h"
#include "common/numerics/NumericsErrors.h"
#include "NumericsTestUtil.h"

namespace matrix_decomposition_test {
namespace {

using LinearAlgebra::Matrix;
using LinearAlgebra::NumericsError;
namespace Msg = LinearAlgebra::Messages;
using numerics_test::ExpectThrowWith;
using numerics_test::M;
using numerics_test::Values;

// Largest absolute difference between elements at the same position. The bounds come from a, so b
// needs at least as many rows and columns; an a without elements gives 0.
double MaxAbsDiff(const Matrix& a, const Matrix& b) {
    double d = 0;
    for (int i = 0; i < a.RowCount(); ++i)
        for (int j = 0; j < a.ColumnCount(); ++j) d = std::max(d, std::fabs(a(i, j) - b(i, j)));
    return d;
}

// ---- inverse -----------------------------------------------------------------------------------

TEST(MatrixInverse, TrueInverseWhateverThePivotOrder) {
    struct Case { const char* name; Matrix m; };
    // The cases force different pivots. In the third one the largest value, 5, sits in row 0,
    // column 2, so using it as first pivot takes an exchange that the inverse has to undo; 4 and
    // -4 tie in magnitude.
    const std::vector<Case> cases = {
        {"identity", Matrix::Eye(4)},
        {"largest of column 0 in the last row", M(3, 3, {1, 2, 0, 0, 1, 3, 9, 1, 1})},
        {"largest away from the diagonal", M(3, 3, {0, 0, 5, 1, 0, 0, 0, 2, 0})},
        {"equal largest values", M(2, 2, {4, -4, 4, 4})},
        {"needs row and column exchanges", M(4, 4, {0, 1, 2, 3, 1, 0, 7, 1, 2, 8, 0, 1, 3, 1, 1, 0})},
    };
    for (const auto& c : cases) {
        const Matrix before(c.m);
        const Matrix inv = c.m.Inverse();
        EXPECT_LT(MaxAbsDiff(c.m * inv, Matrix::Eye(c.m.RowCount())), 1e-14) << c.name;
        EXPECT_LT(MaxAbsDiff(inv * c.m, Matrix::Eye(c.m.RowCount())), 1e-14) << c.name;
        EXPECT_EQ(Values(c.m), Values(before)) << c.name << ": argument modified";
    }
    EXPECT_EQ(Values(Matrix::Eye(3).Inverse()), Values(Matrix::Eye(3)));
    // A lower limit on pivot size would turn this into a singular error, although 1 / 1e-300 is
    // still finite.
    EXPECT_DOUBLE_EQ(M(1, 1, {1e-300}).Inverse()(0, 0), 1e300);
    EXPECT_EQ(Matrix::Zeros(0, 0).Inverse().Count(), 0);
    // The permutation inverse is exact: check the undo of the exchanges directly.
    EXPECT_EQ(Values(M(3, 3, {0, 0, 5, 1, 0, 0, 0, 2, 0}).Inverse()), (std::vector<double>{0, 1, 0, 0, 0, 0.5, 0.2, 0, 0}));
}

TEST(MatrixInverse, Failures) {
    const Matrix zeroRow = M(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6});
    ExpectThrowWith<NumericsError>([&] { zeroRow.Inverse(); }, Msg::kInverseSingular, "zero row");
    EXPECT_EQ(Values(zeroRow), (std::vector<double>{1, 2, 3, 0, 0, 0, 4, 5, 6}));
    ExpectThrowWith<NumericsError>([] { M(2, 2, {1, 2, 2, 4}).Inverse(); }, Msg::kInverseSingular, "rank 1");
    const Matrix wide = Matrix::Ones(2, 3);
    // A wrong shape is a std::invalid_argument, unlike the NumericsError for a singular matrix;
    // ExpectThrowWith compares the exact type, so the two cannot be swapped.
    ExpectThrowWith<std::invalid_argument>([&] { wide.Inverse(); }, Msg::kInverseSquare, "2x3");
    EXPECT_EQ(Values(wide), std::vector<double>(6, 1.0));
    // Nearly singular is not singular: no tolerance.
    EXPECT_NO_THROW(M(2, 2, {1, 1, 1, 1 + 1e-15}).Inverse());
}

// ---- rank --------------------------------------------------------------------------------------

TEST(MatrixRank, Table) {
    struct Case { const char* name; Matrix m; int rank; };
    // Rank does use a tolerance: diag(1, 1e-10) counts as rank 1, although Inverse accepts far
    // smaller pivots. In the first case row 1 is twice row 0 and row 2 is independent, which gives
    // 2.
    const std::vector<Case> cases = {
        {"dependent rows", M(3, 3, {1, 2, 3, 2, 4, 6, 1, 0, 1}), 2},
        {"zero", Matrix::Zeros(3, 4), 0},
        {"empty", Matrix::Zeros(0, 0), 0},
        {"identity", Matrix::Eye(5), 5},
        {"wide full", M(2, 4, {1, 0, 2, 0, 0, 1, 0, 3}), 2},
        {"tall rank one", M(4, 2, {1, 2, 2, 4, -1, -2, 3, 6}), 1},
        {"below tolerance", M(2, 2, {1, 0, 0, 1e-10}), 1},
    };
    for (const auto& c : cases) {
        const Matrix before(c.m);
        EXPECT_EQ(c.m.Rank(), c.rank) << c.name;
        EXPECT_EQ(Values(c.m), Values(before)) << c.name;
    }
}

// ---- LU and determinant ------------------------------------------------------------------------

TEST(MatrixLU, FactorsAndParity) {
    // A 1x1 matrix has no multipliers, and the unit diagonal of L is not stored, so L is 0 rather
    // than 1 and U is the matrix itself.
    Matrix one = M(1, 1, {5});
    const auto lu1 = one.LU();
    EXPECT_EQ(Values(lu1.L), std::vector<double>{0.0});
    EXPECT_EQ(Values(lu1.U), std::vector<double>{5.0});
    EXPECT_EQ(lu1.Parity, 1);

    Matrix a = M(3, 3, {1, 2, 0, 3, 5, 4, 6, 2, 2});
    // Column 0 is {1, 3, 6}, so the largest value moves up from row 2. The multipliers 3/6 and 1/6
    // then leave 4 and 5/3 in column 1, where the larger one is already on top. One exchange in
    // total makes the parity -1.
    const auto lu = a.LU(true);
    EXPECT_NE(lu.U.Elements(), a.Elements());
    EXPECT_EQ(lu.Parity, -1);  // rows 0 and 2 exchanged first, then no further exchange
    // L holds the multipliers strictly below the diagonal; (L + I) U is the row-permuted input.
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) EXPECT_EQ(lu.L(i, j), 0.0);
    // Rounding residue is tolerated below the diagonal of U, while the zeros of L must be exact.
    for (int i = 1; i < 3; ++i)
        for (int j = 0; j < i; ++j) EXPECT_NEAR(lu.U(i, j), 0.0, 1e-15);
    const Matrix permuted = M(3, 3, {6, 2, 2, 3, 5, 4, 1, 2, 0});
    EXPECT_LT(MaxAbsDiff((lu.L + Matrix::Eye(3)) * lu.U, permuted), 1e-14);

    const std::string text = lu.ToString();
    EXPECT_EQ(text, lu.L.ToString() + "\r\n" + lu.U.ToString());

    Matrix inPlace = M(2, 2, {0, 1, 1, 0});
    // With false the factorisation works in the matrix itself: U shares the elements of inPlace,
    // which afterwards holds the exchanged rows {1, 0} and {0, 1}.
    const auto luInPlace = inPlace.LU(false);
    EXPECT_EQ(luInPlace.U.Elements(), inPlace.Elements());
    EXPECT_EQ(Values(inPlace), (std::vector<double>{1, 0, 0, 1}));
}

TEST(MatrixLU, Determinants) {
    struct Case { const char* name; Matrix m; double det; };
    // The determinant is the parity times the product of the diagonal of U: the exchange case
    // gives -1 * 1 * 1 = -1, and the empty product is 1. For {1, 2, 2, 4} the last pivot is 2 -
    // 0.5 * 4 = 0, which yields 0 without an exception.
    const std::vector<Case> cases = {
        {"exchange", M(2, 2, {0, 1, 1, 0}), -1.0},
        {"zero pivot in the last column", M(2, 2, {1, 2, 2, 4}), 0.0},
        {"triangular", M(3, 3, {2, 1, 1, 0, 3, 1, 0, 0, 4}), 24.0},
        {"empty", Matrix::Zeros(0, 0), 1.0},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(c.m.Det(), c.det) << c.name;
    Matrix singular = M(2, 2, {0, 0, 0, 1});
    // A zero pivot before the last column throws instead of yielding 0, so callers must expect
    // both outcomes for a singular matrix.
    ExpectThrowWith<NumericsError>([&] { singular.Det(); }, Msg::kLUSingular, "zero first column");
    Matrix wide = Matrix::Ones(2, 3);
    ExpectThrowWith<NumericsError>([&] { wide.Det(); }, Msg::kLUSquare, "non-square det");
    ExpectThrowWith<NumericsError>([&] { wide.LU(); }, Msg::kLUSquare, "non-square LU");
}

// ---- QR ----------------------------------------------------------------------------------------

void ExpectValidQR(const Matrix& a, const LinearAlgebra::MatrixQR& qr, const std::string& name) {
    const int m = a.RowCount();
    ASSERT_EQ(qr.Q.RowCount(), m) << name;
    ASSERT_EQ(qr.Q.ColumnCount(), m) << name;
    EXPECT_LT(MaxAbsDiff(qr.Q.Transpose() * qr.Q, Matrix::Eye(m)), 1e-14) << name << ": Q not orthogonal";
    EXPECT_LT(MaxAbsDiff(qr.Q * qr.R, a), 1e-13) << name << ": Q R differs from the input";
    // Taking the smaller of i and the column count keeps j inside a tall R; for 3x2, row 2 checks
    // columns 0 and 1.
    for (int i = 0; i < qr.R.RowCount(); ++i)
        for (int j = 0; j < std::min(i, qr.R.ColumnCount()); ++j) EXPECT_EQ(qr.R(i, j), 0.0) << name << " R(" << i << "," << j << ")";
}

TEST(MatrixQR, OrthogonalTimesTriangularGivesTheInput) {
    struct Case { const char* name; Matrix m; };
    const std::vector<Case> cases = {
        {"3x2", M(3, 2, {1, 2, 3, 4, 5, 6})},
        {"square", M(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2})},
        {"tall random", Matrix::Random(7, 4, 11)},
        {"zero first column", M(3, 2, {0, 1, 0, 2, 0, 3})},
    };
    for (const auto& c : cases) {
        Matrix work(c.m);
        ExpectValidQR(c.m, work.QR(), c.name);
    }
    // The last column of a square matrix is not reflected, so its diagonal entry keeps its sign.
    Matrix flip = M(2, 2, {1, 0, 0, -1});
    const auto qr = flip.QR(false);
    EXPECT_EQ(qr.R(1, 1), -1.0);
    EXPECT_EQ(qr.R.Elements(), flip.Elements());
}

TEST(MatrixQR, Failures) {
    Matrix wide = Matrix::Ones(2, 3);
    ExpectThrowWith<NumericsError>([&] { wide.QR(); }, Msg::kQRShape, "wide");
    // The column is nonzero, but its length of 1e-10 is rejected. A column of exact zeros is
    // accepted, as the table above shows.
    Matrix tiny = M(3, 1, {1e-10, 0, 0});
    ExpectThrowWith<NumericsError>([&] { tiny.QR(); }, Msg::kQRNorm, "tiny column");
}

// ---- Hessenberg and eigenvalues ----------------------------------------------------------------

TEST(MatrixHessenberg, ReducesBySimilarity) {
    Matrix a = M(4, 4, {4, 1, -2, 2, 1, 2, 0, 1, -2, 0, 3, -2, 2, 1, -2, -1});
    const Matrix h = a.HessenBerg(true);
    for (int i = 2; i < 4; ++i)
        for (int j = 0; j + 1 < i; ++j) EXPECT_EQ(h(i, j), 0.0) << i << "," << j;
    // A similarity transform keeps the trace (here 4 + 2 + 3 - 1 = 8) and the determinant. The
    // zeros alone would not prove similarity, since row elimination without the matching column
    // step also produces them.
    double traceA = 0, traceH = 0;
    for (int i = 0; i < 4; ++i) {
        traceA += a(i, i);
        traceH += h(i, i);
    }
    EXPECT_NEAR(traceA, traceH, 1e-12);
    Matrix ha(h), aa(a);
    EXPECT_NEAR(ha.Det(), aa.Det(), 1e-10);

    const Matrix small = M(2, 2, {1, 2, 3, 4});
    Matrix smallCopy(small);
    EXPECT_EQ(Values(smallCopy.HessenBerg(false)), Values(small));
    Matrix inPlace(a);
    EXPECT_EQ(inPlace.HessenBerg(false).Elements(), inPlace.Elements());
    Matrix wide = Matrix::Ones(2, 3);
    ExpectThrowWith<NumericsError>([&] { wide.HessenBerg(); }, Msg::kHessenbergSquare, "non-square");
}

TEST(MatrixEigen, SmallCases) {
    const auto diag = M(2, 2, {2, 0, 0, 3}).Eigen(60, 1e-12);
    EXPECT_EQ(diag.Real, (std::vector<double>{2, 3}));
    EXPECT_EQ(diag.Imaginary, (std::vector<double>{0, 0}));

    // The characteristic polynomial is l^2 + 1, so the eigenvalues are -i and i. The comparison
    // also fixes their order, negative imaginary part first.
    const auto rot = M(2, 2, {0, -1, 1, 0}).Eigen(60, 1e-12);
    EXPECT_EQ(rot.Real, (std::vector<double>{0, 0}));
    EXPECT_EQ(rot.Imaginary, (std::vector<double>{-1, 1}));
    const auto complex = rot.ComplexArray();
    ASSERT_EQ(complex.size(), 2u);
    EXPECT_EQ(complex[1], std::complex<double>(0, 1));

    // A symmetric tridiagonal matrix with known eigenvalues 2 - 2 cos(k pi / 5), k = 1..4.
    const Matrix t = M(4, 4, {2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2});
    auto ev = t.Eigen(60, 1e-14);
    std::vector<double> re = ev.Real;
    std::sort(re.begin(), re.end());
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(re[k - 1], 2 - 2 * std::cos(k * M_PI / 5), 1e-12);
    for (double im : ev.Imaginary) EXPECT_EQ(im, 0.0);
    EXPECT_EQ(Matrix::Zeros(0, 0).Eigen(1, 1e-12).Real.size(), 0u);
}

TEST(MatrixEigen, SweepLimit) {
    const Matrix g = M(3, 3, {4, 1, 2, 1, 3, 0, 2, 1, 5});
    const Matrix r = Matrix::Random(6, 6, 3);
    // The number in the message is the limit plus one: a limit of 0 reports 1, and the limit of 5
    // below reports 6.
    ExpectThrowWith<NumericsError>([&] { r.Eigen(0, 1e-14); }, "迭代了1次，可还是没解出来……", "MaxTimes 0");
    EXPECT_NO_THROW(r.Eigen(60, 1e-14));
    // The double shift stalls on this matrix: |(l - 1)(l - 3)| is 1 for all three eigenvalues,
    // so no sweep makes progress and the limit is what ends the iteration.
    const Matrix stalled = M(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
    ExpectThrowWith<NumericsError>([&] { stalled.Eigen(5, 1e-14); }, "迭代了6次，可还是没解出来……", "stalled");

    // The static form destroys the Hessenberg matrix it is given.
    Matrix hb = Matrix(g).HessenBerg(true);
    const Matrix before(hb);
    // This form is given a matrix already reduced to Hessenberg form, whereas the member form
    // above takes full ones such as r.
    auto ev = Matrix::Eigen(hb, 60, 1e-14);
    EXPECT_FALSE(hb.Equals(before));
    ASSERT_EQ(ev.Real.size(), 3u);
    // Eigenvalues keep the trace.
    EXPECT_NEAR(ev.Real[0] + ev.Real[1] + ev.Real[2], 12.0, 1e-12);
}

}  // namespace
}  // namespace matrix_decomposition_test
