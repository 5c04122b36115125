// The dense matrix of the kernel decomposition and its singular value decomposition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/numerics/DenseSvd.h"

namespace dense_svd_test {
namespace {

using LinearAlgebra::DenseMatrix;
using LinearAlgebra::DenseSvd;
using LinearAlgebra::SingularValueDecomposition;

// An n x n matrix with element (r, c) = f(r, c).
DenseMatrix Build(int n, const std::function<double(int, int)>& f) {
    // The size n * n is computed in int before the cast, so n has to stay small enough for the
    // product to fit. The largest matrix built here is 21 x 21, which is 441 elements.
    std::vector<double> v(static_cast<size_t>(n * n));
    // The offset c * n + r is the column-major layout that FromColumnMajor reads: with n = 5,
    // element (2, 1) goes to index 7.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) v[static_cast<size_t>(c * n + r)] = f(r, c);
    return DenseMatrix::FromColumnMajor(n, v);
}

// (U W VT)(r, c) summed by hand.
double Rebuilt(const DenseSvd& s, int r, int c) {
    double sum = 0;
    // Only the diagonal of W enters the sum. Stray values off the diagonal would go unnoticed
    // here, so the rebuild test checks them separately. VT is already transposed, so component i
    // is its row i.
    for (int i = 0; i < s.W.Rows(); ++i) sum += s.U.At(r, i) * s.W.At(i, i) * s.VT.At(i, c);
    return sum;
}

TEST(DenseMatrix, ElementRCIsReadAtIndexCTimesRowsPlusR) {
    // Column-major: the first column is 1, 2, the second 3, 4, the third 5, 6.
    const std::vector<double> v = {1, 2, 3, 4, 5, 6};
    // A non-square shape shows which dimension is the stride. Element (0, 1) is at index 1 * 2 + 0
    // = 2 and reads 3, while a row-major reading would give 2.
    const DenseMatrix m = DenseMatrix::FromColumnMajor(2, 3, v);
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.Cols(), 3);
    struct Case { int r, c; double want; };
    for (const Case k : {Case{0, 0, 1}, Case{1, 0, 2}, Case{0, 1, 3}, Case{1, 1, 4}, Case{0, 2, 5}, Case{1, 2, 6}})
        EXPECT_EQ(m.At(k.r, k.c), k.want) << k.r << "," << k.c;
    // The square form with n = 3: element (2, 1) is at index 1 * 3 + 2 = 5.
    const std::vector<double> sq = {0, 1, 2, 3, 4, 50, 6, 7, 8};
    // The odd value 50 marks index 5. Element (1, 2) is at 2 * 3 + 1 = 7, so a transposed reading
    // would swap the results of these two lines.
    EXPECT_EQ(DenseMatrix::FromColumnMajor(3, sq).At(2, 1), 50);
    EXPECT_EQ(DenseMatrix::FromColumnMajor(3, sq).At(1, 2), 7);
}

TEST(DenseMatrix, DivisionByAScalarDividesEveryElement) {
    const std::vector<double> v = {2, -4, 6, 8};
    // Dividing by 4 is exact in binary for these values, which is why the results can be compared
    // with EXPECT_EQ.
    const DenseMatrix m = DenseMatrix::FromColumnMajor(2, v) / 4.0;
    EXPECT_EQ(m.At(0, 0), 0.5);
    EXPECT_EQ(m.At(1, 0), -1.0);
    EXPECT_EQ(m.At(0, 1), 1.5);
    EXPECT_EQ(m.At(1, 1), 2.0);
}

TEST(DenseMatrix, RefusesWrongCountsAndReadsOutside) {
    const std::vector<double> five = {1, 2, 3, 4, 5};
    // A 2 x 2 matrix takes exactly four values, so a fifth is refused rather than ignored.
    EXPECT_THROW(DenseMatrix::FromColumnMajor(2, five), std::invalid_argument);
    EXPECT_THROW(DenseMatrix(-1, 2), std::invalid_argument);
    const DenseMatrix m(2, 2);
    EXPECT_THROW(m.At(2, 0), std::out_of_range);
    EXPECT_THROW(m.At(0, -1), std::out_of_range);
    // A matrix built from its size alone starts at zero. The "zero 3x3" case in SvdCases depends
    // on this.
    EXPECT_EQ(m.At(1, 1), 0.0);
}

struct SvdCase {
    const char* name;
    DenseMatrix m;
};

// The inputs cover the awkward spectra. "Repeated values" is diag(2, 2, -2, -2), whose four
// singular values are all 2, so its vectors are not unique. Each row of the 6x6 case combines the
// two patterns c % 3 and c + 1, which makes its rank 2 and leaves four values at zero.
std::vector<SvdCase> SvdCases() {
    return {
        {"1x1", Build(1, [](int, int) { return -3.5; })},
        {"general 5x5", Build(5, [](int r, int c) { return std::sin(r * 1.3 + c * 0.7) + (r == c ? 0.5 : 0.0); })},
        {"repeated values", Build(4, [](int r, int c) { return r == c ? (r < 2 ? 2.0 : -2.0) : 0.0; })},
        {"rank-deficient 6x6", Build(6, [](int r, int c) { return (r + 1.0) * (c % 3) + (r % 2) * (c + 1.0); })},
        {"zero 3x3", DenseMatrix(3, 3)},
        // A normalised disc of radius 9 on 21 x 21 samples: the kind of kernel the bokeh passes use.
        {"disc kernel 21x21", [] {
             // The sum counts the samples inside the disc, and dividing by it makes the elements
             // add up to 1. The sample (1, 10) has squared distance 81 and counts, while (0, 10)
             // has 100 and does not. The outermost rows and columns are therefore zero and the
             // matrix is singular.
             double sum = 0;
             for (int r = 0; r < 21; ++r)
                 for (int c = 0; c < 21; ++c) sum += (r - 10) * (r - 10) + (c - 10) * (c - 10) <= 81 ? 1 : 0;
             return Build(21, [](int r, int c) { return (r - 10) * (r - 10) + (c - 10) * (c - 10) <= 81 ? 1.0 : 0.0; }) / sum;
         }()},
    };
}

// Checks the properties that define the decomposition instead of particular vectors, because
// signs, and the vectors of equal or zero values, are not unique.
TEST(DenseSvd, RebuildsTheMatrixWithDecreasingValuesAndOrthogonalVectors) {
    for (const SvdCase& k : SvdCases()) {
        SCOPED_TRACE(k.name);
        const int n = k.m.Rows();
        const DenseSvd s = SingularValueDecomposition(k.m);
        // The shape checks are fatal because the loops below read every factor up to index n - 1.
        ASSERT_EQ(s.U.Rows(), n);
        ASSERT_EQ(s.U.Cols(), n);
        ASSERT_EQ(s.W.Rows(), n);
        ASSERT_EQ(s.W.Cols(), n);
        ASSERT_EQ(s.VT.Rows(), n);
        ASSERT_EQ(s.VT.Cols(), n);
        double worst = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) worst = std::max(worst, std::fabs(Rebuilt(s, r, c) - k.m.At(r, c)));
        EXPECT_LT(worst, 1e-6);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(s.W.At(i, i), 0.0);
            // The first value has no predecessor. The comparison admits equality because the
            // repeated and the zero matrices have equal neighbours.
            if (i > 0) {
                EXPECT_LE(s.W.At(i, i), s.W.At(i - 1, i - 1));
            }
            for (int j = 0; j < n; ++j) {
                if (i != j) {
                    // Off-diagonal elements must be exactly zero, not just small, since Rebuilt
                    // leaves them out of its sum.
                    EXPECT_EQ(s.W.At(i, j), 0.0);
                }
            }
        }
        // U^T U = I and V^T V = I (rows of VT orthonormal).
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // uu is the dot product of columns i and j of U, and vv that of rows i and j of
                // VT. The rank-deficient and zero matrices have to pass too, so the vectors that
                // belong to zero values must still complete an orthonormal basis.
                double uu = 0, vv = 0;
                for (int r = 0; r < n; ++r) {
                    uu += s.U.At(r, i) * s.U.At(r, j);
                    vv += s.VT.At(i, r) * s.VT.At(j, r);
                }
                EXPECT_NEAR(uu, i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
                EXPECT_NEAR(vv, i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
            }
    }
}

TEST(DenseSvd, KnownValuesByHand) {
    // [[3, 0], [4, 5]]: A^T A = [[25, 20], [20, 25]] has eigenvalues 45 and 5.
    const std::vector<double> a = {3, 4, 0, 5};  // column-major
    const DenseSvd s = SingularValueDecomposition(DenseMatrix::FromColumnMajor(2, a));
    // The two values multiply to sqrt(45 * 5) = 15, which is the determinant 3 * 5 - 0 * 4.
    EXPECT_NEAR(s.W.At(0, 0), std::sqrt(45.0), 1e-12);
    EXPECT_NEAR(s.W.At(1, 1), std::sqrt(5.0), 1e-12);
    // diag(1, 3, 2): the values come sorted, the vectors follow them.
    const DenseSvd d = SingularValueDecomposition(Build(3, [](int r, int c) { return r == c ? (r == 1 ? 3.0 : r == 2 ? 2.0 : 1.0) : 0.0; }));
    EXPECT_NEAR(d.W.At(0, 0), 3.0, 1e-12);
    EXPECT_NEAR(d.W.At(1, 1), 2.0, 1e-12);
    EXPECT_NEAR(d.W.At(2, 2), 1.0, 1e-12);
    // The value 3 stood at (1, 1), so its vectors are the second unit vector: row 1 in column 0 of
    // U, and column 1 in row 0 of VT. The absolute value is taken because a pair of vectors may be
    // negated together.
    EXPECT_NEAR(std::fabs(d.U.At(1, 0)), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(d.VT.At(0, 1)), 1.0, 1e-12);
}

TEST(DenseSvd, RankOneMatrixHasOneNonZeroValue) {
    // u v^T with u = (1, 2, 2, 0), |u| = 3, and v = (0, 3, 4, 0), |v| = 5: the one value is 15.
    const double u[4] = {1, 2, 2, 0}, v[4] = {0, 3, 4, 0};
    const DenseSvd s = SingularValueDecomposition(Build(4, [&](int r, int c) { return u[r] * v[c]; }));
    EXPECT_NEAR(s.W.At(0, 0), 3.0 * 5.0, 1e-12);
    // The other three values are zero only up to rounding, hence a bound and not equality.
    for (int i = 1; i < 4; ++i) EXPECT_LT(s.W.At(i, i), 1e-12) << i;
    // The first component's profiles are u / |u| and v / |v| (up to one common sign).
    const double sign = s.U.At(1, 0) > 0 ? 1.0 : -1.0;
    // U(1, 0) is 2/3 in size, far enough from zero for its sign to be reliable. The same sign
    // corrects both profiles, since negating u and v together leaves their product unchanged.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(sign * s.U.At(k, 0), u[k] / 3.0, 1e-12) << k;
        EXPECT_NEAR(sign * s.VT.At(0, k), v[k] / 5.0, 1e-12) << k;
    }
}

TEST(DenseSvd, RefusesNonSquareAndNonFiniteMatrices) {
    EXPECT_THROW(SingularValueDecomposition(DenseMatrix(2, 3)), std::invalid_argument);
    // In column-major order the NaN is element (1, 0).
    const std::vector<double> nan = {1, std::nan(""), 0, 1};
    EXPECT_THROW(SingularValueDecomposition(DenseMatrix::FromColumnMajor(2, nan)), std::invalid_argument);
    // An empty matrix is square and has no non-finite element, so it is accepted and yields empty
    // factors.
    const DenseSvd empty = SingularValueDecomposition(DenseMatrix(0, 0));
    EXPECT_EQ(empty.W.Rows(), 0);
}

}  // namespace
}  // namespace dense_svd_test
