/*
 * Pins down the behaviour of the Matrix class: storage sharing, element order, arithmetic, row and
 * column views, joins, equality, text and files. The expected values are flat row-major lists, and
 * Values turns a matrix into such a list for comparison. Products are held to the exact bits of a
 * plain triple loop, both with the default threads and with a single worker. Failures are checked
 * by exception type and often by message, and some tests also fix what state a failed call leaves
 * behind. The file tests write into a scratch folder and read back from it.
 */
#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ranges>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/numerics/Matrix.h"
#include "common/numerics/NumericsErrors.h"
#include "NumericsTestUtil.h"
#include "support/ScratchFolder.h"

namespace matrix_core_test {
namespace {

using LinearAlgebra::Array2D;
using LinearAlgebra::Matrix;
using LinearAlgebra::NumericsError;
using LinearAlgebra::MatrixAlgebra::Utility;
namespace Msg = LinearAlgebra::Messages;
using numerics_test::ExpectThrowWith;
using numerics_test::M;
using numerics_test::Values;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- construction and sharing ------------------------------------------------------------------

TEST(MatrixCore, MatrixOnCallerArraySharesIt) {
    // The matrix holds the same array as the caller, so writes are visible in both directions.
    // Code that wants independence has to go through the copy constructor.
    auto array = std::make_shared<Array2D>(2, 2);
    Matrix m(array);
    (*array)(1, 0) = 7.5;
    EXPECT_EQ(m(1, 0), 7.5);
    m(0, 1) = -2.0;
    EXPECT_EQ((*array)(0, 1), -2.0);
    EXPECT_EQ(m.Elements(), array);

    Matrix copy(m);  // the copy constructor copies the array
    EXPECT_NE(copy.Elements(), array);
    copy(0, 0) = 99.0;
    // The write to the copy did not arrive here, and the untouched element still has the zero it
    // was created with.
    EXPECT_EQ(m(0, 0), 0.0);

    auto replacement = std::make_shared<Array2D>(1, 3, std::vector<double>{4, 5, 6});
    // New storage may have a different shape, here 1 x 3 after 2 x 2, so sizes read before the
    // call are out of date.
    m.SetElements(replacement);
    EXPECT_EQ(m.RowCount(), 1);
    EXPECT_EQ(m.GetRow(0).ToVector(), (std::vector<double>{4, 5, 6}));  // the view follows the new storage
}

TEST(MatrixCore, CreateChecksTheElementCount) {
    const std::vector<double> six{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Values(Matrix::Create(2, 3, six)), six);
    EXPECT_EQ(Matrix::Create(3, 2, six)(2, 1), 6.0);
    // Six values are too many for 2 x 2 and too few for 4 x 2. Either way the count is an error;
    // nothing is cut off or padded.
    ExpectThrowWith<NumericsError>([&] { Matrix::Create(2, 2, six); }, Msg::kCreateCount, "flat array too long");
    ExpectThrowWith<NumericsError>([&] { Matrix::Create(4, 2, six); }, Msg::kCreateCount, "flat array too short");

    // From a lazy sequence: exactly nRows * nCols values.
    auto seq = [](int n) { return std::views::iota(0, n) | std::views::transform([](int i) { return 0.5 * i; }); };
    EXPECT_EQ(Values(Matrix::Create(2, 2, seq(4))), (std::vector<double>{0, 0.5, 1, 1.5}));
    // A lazy sequence has no length to compare beforehand, yet one value short and one value over
    // are both errors.
    ExpectThrowWith<NumericsError>([&] { Matrix::Create(2, 2, seq(3)); }, Msg::kCreateCount, "sequence ends early");
    ExpectThrowWith<NumericsError>([&] { Matrix::Create(2, 2, seq(5)); }, Msg::kCreateCount, "sequence too long");
}

TEST(MatrixCore, SpecialMatrices) {
    // For a non-square shape the ones follow the main diagonal until the shorter side ends, so
    // Eye(3, 2) has a last row of zeros.
    EXPECT_EQ(Values(Matrix::Eye(2, 3)), (std::vector<double>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Values(Matrix::Eye(3, 2)), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Values(Matrix::Ones(2)), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(Values(Matrix::Zeros(1, 3)), (std::vector<double>{0, 0, 0}));

    const Matrix a = Matrix::Random(20, 30, 42);
    const Matrix b = Matrix::Random(20, 30, 42);
    const Matrix c = Matrix::Random(20, 30, 43);
    // Equal seeds repeat the same values and different seeds do not. The other tests count on this
    // for reproducible input.
    EXPECT_EQ(Values(a), Values(b));
    EXPECT_NE(Values(a), Values(c));
    double sum = 0;
    for (double v : a) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        sum += v;
    }
    // The mean of 600 uniform values has a standard deviation of about 0.29 / sqrt(600) = 0.012,
    // so 0.05 is a margin of four deviations.
    EXPECT_NEAR(sum / a.Count(), 0.5, 0.05);  // 600 uniform values
    // Without a seed, two calls in a row must not return the same matrix.
    EXPECT_NE(Values(Matrix::Random(4, 4)), Values(Matrix::Random(4, 4)));
}

TEST(MatrixCore, IndexOutsideTheMatrixIsOutOfRange) {
    Matrix m = Matrix::Zeros(2, 3);
    // The pair (0, 3) matters most. Its flat index 0 * 3 + 3 = 3 exists and belongs to (1, 0), so
    // checking the flat index alone would let it through.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 3}, {0, -1}})
        ExpectThrowWith<std::out_of_range>([&] { m(r, c) = 1.0; }, nullptr, "index " + std::to_string(r) + "," + std::to_string(c));
}

// ---- product -----------------------------------------------------------------------------------

// Reference product accumulating every element over the inner index in ascending order from 0.
std::vector<double> NaiveProduct(const Matrix& a, const Matrix& b) {
    std::vector<double> out(static_cast<size_t>(a.RowCount() * b.ColumnCount()), 0.0);
    for (int i = 0; i < a.RowCount(); ++i)
        for (int k = 0; k < b.ColumnCount(); ++k) {
            // Floating-point addition is not associative, so the order of the terms decides the
            // last bits. The sum starts at 0 and takes j in ascending order, which is the order
            // the library product has to reproduce.
            double s = 0.0;
            for (int j = 0; j < a.ColumnCount(); ++j) s += a(i, j) * b(j, k);
            // Row-major, the order in which Values lists a matrix, so the two vectors can be
            // compared directly.
            out[static_cast<size_t>(i * b.ColumnCount() + k)] = s;
        }
    return out;
}

TEST(MatrixCore, ProductAccumulatesInAscendingInnerOrder) {
    struct Case { int m, n, p; };
    for (const Case c : {Case{8, 8, 1}, Case{1, 1, 1}, Case{3, 5, 2}, Case{64, 48, 37}, Case{129, 7, 130}}) {
        // The factors are shifted to [-1, 1). Terms of both signs cancel, and a different order of
        // summation is then more likely to change the result.
        const Matrix a = Matrix::Random(c.m, c.n, c.m) * 2.0 - 1.0;
        const Matrix b = Matrix::Random(c.n, c.p, c.p + 1000) * 2.0 - 1.0;
        const Matrix product = a * b;
        ASSERT_EQ(product.RowCount(), c.m);
        ASSERT_EQ(product.ColumnCount(), c.p);
        // Bit-identical: the rows are split over threads but every element sums in the same order.
        EXPECT_EQ(Values(product), NaiveProduct(a, b)) << c.m << "x" << c.n << " * " << c.n << "x" << c.p;
    }
}

// With one worker the product runs tile by tile on the calling thread. The shapes straddle the
// tile and register-block edges (rows by 64 and 4, columns by 128 and 4, inner index by 256), and
// the sums must still come out in the naive loop's order, bit for bit.
TEST(MatrixCore, SingleWorkerProductMatchesTheNaiveLoop) {
    struct Case { int m, n, p; };
    // An arena with one slot limits the TBB work started inside execute to the calling thread.
    tbb::task_arena one(1);
    // 130 x 300 x 133 crosses every tile edge: 130 = 2 * 64 + 2 rows, 300 = 256 + 44 inner steps
    // and 133 = 128 + 5 columns. 64 x 256 x 128 fills one tile exactly. 3 x 0 x 4 has no inner
    // terms, so its result is all zeros.
    for (const Case c : {Case{67, 131, 29}, Case{1, 1, 1}, Case{4, 4, 4}, Case{5, 3, 7}, Case{3, 0, 4},
                         Case{130, 300, 133}, Case{64, 256, 128}, Case{8, 8, 1}}) {
        const Matrix a = Matrix::Random(c.m, c.n, c.m + 17) * 2.0 - 1.0;
        const Matrix b = Matrix::Random(c.n, c.p, c.p + 2000) * 2.0 - 1.0;
        const std::vector<double> expected = NaiveProduct(a, b);
        // Only a placeholder to assign to, because the product has to be computed inside the arena
        // and read outside it.
        Matrix product = Matrix::Zeros(1, 1);
        one.execute([&] { product = a * b; });
        ASSERT_EQ(product.RowCount(), c.m);
        ASSERT_EQ(product.ColumnCount(), c.p);
        const std::vector<double> got = Values(product);
        // The tolerant check stops at the first element that is clearly wrong and names its index.
        // The exact comparison after it still demands every bit.
        for (std::size_t e = 0; e < got.size(); ++e)
            ASSERT_NEAR(got[e], expected[e], 1e-12 * std::max(1.0, std::fabs(expected[e])))
                << c.m << "x" << c.n << " * " << c.n << "x" << c.p << " at " << e;
        EXPECT_EQ(got, expected) << c.m << "x" << c.n << " * " << c.n << "x" << c.p;
    }
    // 0 * infinity is NaN inside a register block and at an edge alike: no term is skipped.
    Matrix a = Matrix::Ones(5, 2), b = Matrix::Ones(2, 5);
    // The result is 5 x 5 and a register block 4 x 4, so index 4 is in the leftover edge. The
    // zeros in rows 0 and 4 meet the infinities in columns 1 and 4, which places a NaN inside the
    // block, on both edges and in the corner.
    a(0, 0) = 0.0;
    a(4, 0) = 0.0;
    b(0, 1) = kInf;
    b(0, 4) = kInf;
    Matrix product = Matrix::Zeros(1, 1);
    one.execute([&] { product = a * b; });
    for (auto [r, col] : std::vector<std::pair<int, int>>{{0, 1}, {0, 4}, {4, 1}, {4, 4}})
        EXPECT_TRUE(std::isnan(product(r, col))) << r << "," << col;
    // Here the terms are 1 * infinity + 1 * 1, so infinity must survive without turning into NaN.
    // Element (2, 2) sees neither special value and is 1 + 1.
    EXPECT_EQ(product(1, 1), kInf);
    EXPECT_EQ(product(2, 2), 2.0);
}

TEST(MatrixCore, PerspectiveStyleEightByEightTimesColumn) {
    const Matrix coeff = Matrix::Random(8, 8, 7);
    const Matrix rhs = Matrix::Random(8, 1, 8);
    const Matrix result = coeff * rhs;
    // Reads the product through its storage array instead of the matrix operator. The result must
    // stay a two-dimensional 8 x 1 array.
    const auto& elements = *result.Elements();
    ASSERT_EQ(elements.Rows(), 8);
    ASSERT_EQ(elements.Cols(), 1);
    for (int i = 0; i < 8; ++i) {
        double s = 0.0;
        for (int j = 0; j < 8; ++j) s += coeff(i, j) * rhs(j, 0);
        EXPECT_EQ(elements(i, 0), s);
    }
}

TEST(MatrixCore, ProductShapes) {
    // The inner size is 0, so each of the 12 elements is a sum of no terms, which is 0. The shape
    // still comes from the outer sizes.
    const Matrix empty = Matrix::Zeros(3, 0) * Matrix::Zeros(0, 4);
    EXPECT_EQ(empty.RowCount(), 3);
    EXPECT_EQ(empty.ColumnCount(), 4);
    EXPECT_EQ(Values(empty), std::vector<double>(12, 0.0));
    EXPECT_EQ((Matrix::Zeros(0, 2) * Matrix::Zeros(2, 5)).ColumnCount(), 5);
    ExpectThrowWith<std::invalid_argument>([] { Matrix::Zeros(2, 3) * Matrix::Zeros(2, 3); }, Msg::kMultiplyShape, "2x3 * 2x3");
    // 0 * infinity is NaN: no term is skipped.
    EXPECT_TRUE(std::isnan((M(1, 2, {0, 1}) * M(2, 1, {kInf, 1}))(0, 0)));
}

// ---- element-wise and scalar arithmetic --------------------------------------------------------

TEST(MatrixCore, SumAndDifference) {
    const Matrix a = M(2, 2, {1, 2, 3, 4});
    const Matrix b = M(2, 2, {0.5, -2, 10, 1});
    EXPECT_EQ(Values(a + b), (std::vector<double>{1.5, 0, 13, 5}));
    EXPECT_EQ(Values(a - b), (std::vector<double>{0.5, 4, -7, 3}));
    EXPECT_EQ(Values(-a), (std::vector<double>{-1, -2, -3, -4}));
    EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3, 4}));  // operands untouched
    // Shapes must match in both dimensions. A single row is not repeated over the other operand,
    // as the 1 x 2 case shows.
    ExpectThrowWith<std::invalid_argument>([&] { a + Matrix::Zeros(2, 3); }, Msg::kAddShape, "sum");
    ExpectThrowWith<std::invalid_argument>([&] { a - Matrix::Zeros(1, 2); }, Msg::kSubtractShape, "difference");
}

TEST(MatrixCore, ScalarOperations) {
    const Matrix m = M(1, 3, {5, -2, 0});
    struct Case { const char* name; Matrix result; std::vector<double> expected; };
    const std::vector<Case> cases = {
        {"M + s", m + 1.5, {6.5, -0.5, 1.5}},
        {"s + M", 1.5 + m, {6.5, -0.5, 1.5}},
        {"M - s", m - 1.0, {4, -3, -1}},
        {"s - M", 1.0 - m, {-4, 3, 1}},
        {"M * s", m * 3.0, {15, -6, 0}},
        {"s * M", 3.0 * m, {15, -6, 0}},
        // one reciprocal, then products: 5 * (1 / 3) differs from 5 / 3 in the last bit
        {"M / s", m / 3.0, {5.0 * (1.0 / 3.0), -2.0 * (1.0 / 3.0), 0.0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Values(c.result), c.expected) << c.name;
    EXPECT_NE(5.0 * (1.0 / 3.0), 5.0 / 3.0);

    // The reciprocal of 0 is infinity, and the products follow from it: 5 gives infinity, -2 gives
    // -infinity, and 0 * infinity gives NaN.
    const Matrix byZero = m / 0.0;  // IEEE, no error
    EXPECT_EQ(byZero(0, 0), kInf);
    EXPECT_EQ(byZero(0, 1), -kInf);
    EXPECT_TRUE(std::isnan(byZero(0, 2)));

    const Matrix sq = M(2, 2, {2, 0, 0, 4});
    // Dividing by a matrix means multiplying by its inverse, not dividing element by element. The
    // inverse of diag(2, 4) is diag(0.5, 0.25), so 3 / sq has 1.5 and 0.75 on the diagonal and
    // zeros elsewhere, where an element-wise 3 / 0 would be infinite.
    EXPECT_TRUE((3.0 / sq).Equals(M(2, 2, {1.5, 0, 0, 0.75})));
    EXPECT_TRUE((M(2, 2, {4, 8, 2, 2}) / sq).Equals(M(2, 2, {2, 2, 1, 0.5})));
    ExpectThrowWith<NumericsError>([] { 1.0 / Matrix::Zeros(2, 2); }, Msg::kInverseSingular, "s / singular");
}

TEST(MatrixCore, MapTransposeAndJagged) {
    const Matrix m = M(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Values(m.Map([](double v) { return v * v; })), (std::vector<double>{1, 4, 9, 16, 25, 36}));
    const Matrix t = m.Transpose();
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(Values(t), (std::vector<double>{1, 4, 2, 5, 3, 6}));
    const auto jagged = m.ToJaggedArray();
    ASSERT_EQ(jagged.size(), 2u);
    EXPECT_EQ(jagged[1], (std::vector<double>{4, 5, 6}));
}

TEST(MatrixCore, Power) {
    const Matrix a = M(2, 2, {1, 1, 0.5, 2});
    // Reference by plain repeated multiplication from the identity, starting with e = 0.
    auto repeated = [&](int e) {
        Matrix r = Matrix::Eye(2);
        for (int i = 0; i < e; ++i) r = r * a;
        return r;
    };
    // The exponents mix powers of two with others such as 7 (binary 111) and 13 (binary 1101), so
    // an implementation by repeated squaring has both set and clear bits to handle. Equals is used
    // because another grouping of the products rounds differently.
    for (int e : {1, 2, 3, 4, 5, 7, 8, 13}) EXPECT_TRUE(a.Power(e).Equals(repeated(e))) << "power " << e;
    const Matrix inv = a.Inverse();
    EXPECT_TRUE(a.Power(-1).Equals(inv));
    // A negative exponent is the positive power of the inverse, so the matrix has to be
    // invertible. This one has determinant 2 - 0.5 = 1.5.
    EXPECT_TRUE(a.Power(-3).Equals(inv * inv * inv));
    EXPECT_NE(a.Power(1).Elements(), a.Elements());  // a copy

    // The exponent 0 returns the identity pattern without multiplying, so even a non-square matrix
    // is accepted. From exponent 2 on, the shape error of the product applies.
    EXPECT_EQ(Values(M(2, 3, {9, 9, 9, 9, 9, 9}).Power(0)), (std::vector<double>{1, 0, 0, 0, 1, 0}));
    ExpectThrowWith<std::invalid_argument>([] { Matrix::Zeros(2, 3).Power(2); }, Msg::kMultiplyShape, "non-square power");
    // The most negative exponent must not overflow when it is negated.
    EXPECT_TRUE(M(2, 2, {1, 0, 0, -1}).Power(INT_MIN).Equals(Matrix::Eye(2)));
}

// ---- rows, columns, diagonals ------------------------------------------------------------------

TEST(MatrixCore, LinesAreLazyAndChecked) {
    Matrix m = M(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m.GetRow(1).ToVector(), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(m.GetColumn(2).ToVector(), (std::vector<double>{3, 6}));
    // In a 2 x 3 matrix either diagonal has two elements, since it ends with the shorter side.
    EXPECT_EQ(m.GetDiagonal(true).ToVector(), (std::vector<double>{1, 5}));
    EXPECT_EQ(m.GetDiagonal(false).ToVector(), (std::vector<double>{3, 5}));  // (0, 2) and (1, 1)

    const auto row = m.GetRow(0);
    m(0, 1) = 20;
    EXPECT_EQ(row.ToVector(), (std::vector<double>{1, 20, 3}));  // read when enumerated

    const auto bad = m.GetRow(2);  // no failure until enumerated
    ExpectThrowWith<std::out_of_range>([&] { bad.ToVector(); }, nullptr, "row 2");
    ExpectThrowWith<std::out_of_range>([&] { m.GetColumn(-1).ToVector(); }, nullptr, "column -1");
    ExpectThrowWith<std::out_of_range>([&] { m.GetColumn(3).ToVector(); }, nullptr, "column 3");
}

TEST(MatrixCore, SetLinesWriteValueByValue) {
    Matrix m = Matrix::Zeros(2, 3);
    m.SetRow(0, {1, 2, 3});
    m.SetColumn(2, {7, 8});
    EXPECT_EQ(Values(m), (std::vector<double>{1, 2, 7, 0, 0, 8}));
    // With false the values go to the diagonal that starts at the top right: -1 to (0, 2) and -2
    // to (1, 1).
    m.SetDiagonal({-1, -2}, false);
    EXPECT_EQ(Values(m), (std::vector<double>{1, 2, -1, 0, -2, 8}));
    // The default is the main diagonal. It shares (1, 1) with the other one here, so the 6
    // replaces the -2 written before.
    m.SetDiagonal({5, 6});
    EXPECT_EQ(Values(m), (std::vector<double>{5, 2, -1, 0, 6, 8}));
    m.SetRow(1, m.GetRow(0));  // from a lazy sequence
    EXPECT_EQ(m.GetRow(1).ToVector(), (std::vector<double>{5, 2, -1}));

    Matrix z = Matrix::Zeros(2, 3);
    // Setting a line is not all or nothing. Whoever catches the error has a partly changed matrix,
    // as the next check shows.
    ExpectThrowWith<std::out_of_range>([&] { z.SetRow(1, {4, 5}); }, nullptr, "one value too few");
    EXPECT_EQ(Values(z), (std::vector<double>{0, 0, 0, 4, 5, 0}));  // taken values stay written
    ExpectThrowWith<std::out_of_range>([&] { z.SetColumn(0, {9, 9, 9}); }, nullptr, "one value too many");
    EXPECT_EQ(Values(z), (std::vector<double>{9, 0, 0, 9, 5, 0}));  // every position written first
    // A target row that does not exist is an error as well, and no value can be placed.
    ExpectThrowWith<std::out_of_range>([&] { z.SetRow(2, {1, 2, 3}); }, nullptr, "row outside");
}

// ---- joins, equality, hash ---------------------------------------------------------------------

TEST(MatrixCore, Joins) {
    const Matrix top = M(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix bottom = M(1, 3, {7, 8, 9});
    const Matrix v = Matrix::rBind({top, bottom});
    EXPECT_EQ(v.RowCount(), 3);
    EXPECT_EQ(v.GetRow(2).ToVector(), (std::vector<double>{7, 8, 9}));
    // Row-major storage makes a vertical join a plain concatenation of the value lists.
    EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // The parts have 1, 2 and 0 columns. The 2 x 0 part is legal because its row count matches,
    // and it adds nothing. Each result row takes its values from the parts in turn: 1, 3, 4 and
    // then 2, 5, 6.
    const Matrix h = Matrix::cBind({M(2, 1, {1, 2}), M(2, 2, {3, 4, 5, 6}), Matrix::Zeros(2, 0)});
    EXPECT_EQ(h.ColumnCount(), 3);
    EXPECT_EQ(Values(h), (std::vector<double>{1, 3, 4, 2, 5, 6}));

    // Only the dimension that is not being joined has to agree: the columns for rBind, the rows
    // for cBind.
    ExpectThrowWith<NumericsError>([&] { Matrix::rBind({top, Matrix::Zeros(1, 2)}); }, Msg::kRowBindColumns, "rBind");
    ExpectThrowWith<NumericsError>([&] { Matrix::cBind({top, bottom}); }, Msg::kColumnBindRows, "cBind");
}

TEST(MatrixCore, EqualsUsesTheTolerance) {
    struct Case { const char* name; Matrix a, b; bool equal; };
    // A difference that is NaN does not exceed the tolerance, so a NaN element counts as equal to
    // anything. Equals therefore cannot detect NaN, and tests that care use std::isnan. A
    // different shape makes matrices unequal even if the flat values agree.
    const std::vector<Case> cases = {
        {"same", M(1, 2, {1, 2}), M(1, 2, {1, 2}), true},
        {"within 1e-9", M(1, 2, {1, 2}), M(1, 2, {1 + 5e-10, 2}), true},
        {"beyond 1e-9", M(1, 2, {1, 2}), M(1, 2, {1, 2 + 2e-9}), false},
        {"NaN pair never differs", M(1, 2, {kNaN, 2}), M(1, 2, {0, 2}), true},
        {"other shape", M(1, 2, {1, 2}), M(2, 1, {1, 2}), false},
        {"empty", Matrix::Zeros(0, 3), Matrix::Zeros(0, 3), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
}

TEST(MatrixCore, HashCode) {
    struct Case { Matrix m; int hash; };
    // The expected hash is the root of the sum of absolute values, cut to an integer: 9 + 7 + 0 +
    // 0.5 = 16.5 has the root 4.06 and gives 4. Roots that are infinite, NaN or too large for an
    // int all give INT_MIN, so no out-of-range conversion shows through.
    const std::vector<Case> cases = {
        {M(2, 2, {-9, 7, 0, 0.5}), 4},           // sqrt(16.5)
        {M(1, 2, {-100, 0}), 10},
        {Matrix::Zeros(0, 0), 0},
        {M(1, 1, {kInf}), INT_MIN},
        {M(1, 1, {kNaN}), INT_MIN},
        {M(1, 1, {1e300}), INT_MIN},             // root 1e150 does not fit
    };
    for (const auto& c : cases) EXPECT_EQ(c.m.GetHashCode(), c.hash) << c.m.ToString();
}

// ---- text and files ----------------------------------------------------------------------------

TEST(MatrixCore, TextForms) {
    const Matrix m = M(2, 2, {1, 2.5, -3, 0.1});
    // Columns are separated by tabs and every row ends with a newline, the last one included. Save
    // writes this same text.
    EXPECT_EQ(m.ToString(), "1\t2.5\n-3\t0.1\n");
    EXPECT_EQ(m.ToString("F2"), "1.00\t2.50\n-3.00\t0.10\n");
    // The exponent is padded to three digits and has a sign, so 1234.5 becomes 1.23E+003.
    EXPECT_EQ(M(1, 2, {1234.5, -0.000123}).ToString("E2"), "1.23E+003\t-1.23E-004\n");
    EXPECT_EQ(M(1, 1, {1234567.891}).ToString("N1"), "1,234,567.9\n");
    // A provider replaces the number formatting completely and receives the format string as
    // given, even one such as "X" that means nothing to the matrix. Tabs and newlines still come
    // from the matrix.
    const LinearAlgebra::FormatProvider bracket = [](double v, std::string_view f) {
        return "[" + std::string(f) + ":" + orvik::NumberText::FormatShortest(v) + "]";
    };
    EXPECT_EQ(M(1, 2, {1, 2}).ToString("X", bracket), "[X:1]\t[X:2]\n");
    ExpectThrowWith<std::invalid_argument>([&] { m.ToString("Q3"); }, "unsupported number format \"Q3\"", "bad format");
}

class MatrixFiles : public ::testing::Test {
protected:
    // Binary mode keeps \r\n and zero bytes exactly as given. The stream is a temporary, so the
    // file is flushed and closed at the end of that statement, before a test loads it.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // dir_ is initialised from scratch_, and members are initialised in the order of declaration,
    // so scratch_ has to stay above it.
    orvik::testing_support::ScratchFolder scratch_{"numerics"};
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(MatrixFiles, SaveThenLoadKeepsEveryValue) {
    // The values are hard to round-trip through text: 0.1 and 1/3 have no finite binary form,
    // -1e-300 needs its exponent, and -0.0 needs its sign.
    const Matrix m = M(3, 2, {0.1, -1e-300, 1.0 / 3.0, 12345678.9, -0.0, 2});
    const auto path = dir_ / "m.txt";
    m.Save(path);
    // Read in binary so that no newline translation hides a difference between the file and
    // ToString.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, m.ToString());
    const Matrix back = Matrix::Load(path);
    EXPECT_EQ(Values(back), Values(m));
    // The comparison above treats -0.0 and 0.0 as equal, so the sign of the zero needs a check of
    // its own.
    EXPECT_TRUE(std::signbit(back(2, 0)));
}

TEST_F(MatrixFiles, LoadSplitsAtTabsAndCommasAndSkipsBlankLines) {
    // The separator may change from line to line within one file.
    EXPECT_EQ(Values(Matrix::Load(Write("a.txt", "1,2\n3\t4\n"))), (std::vector<double>{1, 2, 3, 4}));
    // Blanks around a number are dropped, a line of nothing but spaces counts as blank, and both
    // kinds of line end may be mixed. Four values in two rows remain, with 3e2 read as 300.
    const Matrix b = Matrix::Load(Write("b.txt", " 1.5 ,-2\r\n\r\n   \n3e2\t4\r\n\n"));
    EXPECT_EQ(b.RowCount(), 2);
    EXPECT_EQ(Values(b), (std::vector<double>{1.5, -2, 300, 4}));
    // UTF-16 with a byte-order mark.
    const std::string utf16{"\xFF\xFE" "5\0,\0" "6\0\n\0", 10};
    // UTF8 is requested, but the byte-order mark takes precedence and the bytes are decoded as
    // two-byte characters.
    EXPECT_EQ(Values(Matrix::Load(Write("c.txt", utf16), LinearAlgebra::MatrixAlgebra::TextEncoding::UTF8)),
              (std::vector<double>{5, 6}));
}

TEST_F(MatrixFiles, LoadFailures) {
    // The first line sets the number of columns, so a second line with three values does not fit.
    ExpectThrowWith<NumericsError>([&] { Matrix::Load(Write("cols.txt", "1,2\n3,4,5\n")); }, Msg::kLoadColumns, "columns");
    ExpectThrowWith<orvik::NumberFormatError>([&] { Matrix::Load(Write("nan.txt", "1,x\n")); }, nullptr, "no number");
    // Nothing between two commas is an error; it is neither skipped nor read as 0.
    ExpectThrowWith<orvik::NumberFormatError>([&] { Matrix::Load(Write("empty-field.txt", "1,,2\n")); }, nullptr, "empty field");
    // Without a single row there is no column count to take, so an empty file is refused and does
    // not give a 0 x 0 matrix.
    ExpectThrowWith<NumericsError>([&] { Matrix::Load(Write("empty.txt", "")); }, nullptr, "empty file");
    ExpectThrowWith<NumericsError>([&] { Matrix::Load(dir_ / "missing.txt"); }, nullptr, "missing file");
}

// ---- element swaps -----------------------------------------------------------------------------

TEST(MatrixCore, SwapHelpers) {
    std::vector<double> x{1, 2, 3, 4, 5, 6};  // 2 x 3
    // The helpers work on a flat row-major array, so the caller passes the row length, here 3. A
    // wrong length would exchange the wrong elements without an error as long as the positions
    // exist.
    Matrix::SwapRow(x, 0, 1, 3);
    EXPECT_EQ(x, (std::vector<double>{4, 5, 6, 1, 2, 3}));
    // The arguments after the two columns are the row count and the column count. Exchanging
    // columns 0 and 2 turns 4, 5, 6 into 6, 5, 4 and 1, 2, 3 into 3, 2, 1.
    Matrix::SwapColumn(x, 0, 2, 2, 3);
    EXPECT_EQ(x, (std::vector<double>{6, 5, 4, 3, 2, 1}));
    Utility::Swap(std::span<double>(x), 0, 5);
    EXPECT_EQ(x.front(), 1.0);
    std::vector<int> perm{0, 1, 2};
    Utility::Swap(std::span<int>(perm), 0, 2);
    EXPECT_EQ(perm, (std::vector<int>{2, 1, 0}));
    // The number of rows follows from the array: 6 values in rows of 3 make 2 rows, so row 2 is
    // the first that does not exist.
    ExpectThrowWith<std::out_of_range>([&] { Matrix::SwapRow(x, 0, 2, 3); }, nullptr, "row 2 of 2");
    // Column 3 needs its own check, since its flat index in row 0 is 3, an existing element of the
    // next row.
    ExpectThrowWith<std::out_of_range>([&] { Matrix::SwapColumn(x, 0, 3, 2, 3); }, nullptr, "column 3 of 3");
    ExpectThrowWith<std::out_of_range>([&] { Utility::Swap(std::span<int>(perm), -1, 0); }, nullptr, "position -1");
}

}  // namespace
}  // namespace matrix_core_test
