/*
 * Exercises Vector, a list of doubles tagged as row or column, on its own and together with
 * Matrix. The tag takes part in the rules: element-wise operations need equal length and equal
 * orientation, and the matrix products accept one orientation each. Expected values are small
 * enough to check by hand, and Of strips the orientation, so tests compare vectorType separately
 * where it matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/numerics/NumericsErrors.h"
#include "common/numerics/VectorAlgebra.h"
#include "NumericsTestUtil.h"

namespace vector_algebra_test {
namespace {

using LinearAlgebra::Matrix;
using LinearAlgebra::VectorAlgebra::Vector;
using LinearAlgebra::VectorAlgebra::VectorType;
namespace Msg = LinearAlgebra::Messages;
using numerics_test::ExpectThrowWith;
using numerics_test::M;
using numerics_test::Values;

std::vector<double> Of(const Vector& v) { return {v.begin(), v.end()}; }

TEST(VectorAlgebra, SharesTheGivenArrayAndCopiesOnCopy) {
    auto values = std::make_shared<std::vector<double>>(std::vector<double>{1, 2});
    // The vector keeps the caller's array, so the write below through values shows up in v. Copy
    // construction makes a separate array and keeps the orientation.
    Vector v(values, VectorType::Column);
    (*values)[0] = 5;
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v.Elements(), values);
    Vector copy(v);
    copy[1] = 9;
    EXPECT_EQ((*values)[1], 2);
    EXPECT_EQ(copy.vectorType(), VectorType::Column);
    ExpectThrowWith<std::out_of_range>([&] { v[2]; }, nullptr, "index 2");
}

TEST(VectorAlgebra, ElementWiseOperations) {
    const Vector x({1, 2, 3}, VectorType::Row);
    const Vector y({4, -2, 0}, VectorType::Row);
    struct Case { const char* name; Vector result; std::vector<double> expected; };
    // The * operator multiplies element by element, {1 * 4, 2 * -2, 3 * 0}; the sum of those
    // products is DotProduct, tested below.
    const std::vector<Case> cases = {
        {"sum", x + y, {5, 0, 3}},
        {"difference", x - y, {-3, 4, 3}},
        {"product", x * y, {4, -4, 0}},
        {"negation", -x, {-1, -2, -3}},
        {"copy", +x, {1, 2, 3}},
        {"map", x.Map([](double v) { return v * 10; }), {10, 20, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Of(c.result), c.expected) << c.name;
        EXPECT_EQ(c.result.vectorType(), VectorType::Row) << c.name;
    }
    const Vector q = x / y;  // IEEE division
    EXPECT_EQ(q[0], 0.25);
    EXPECT_EQ(q[1], -1);
    EXPECT_EQ(q[2], std::numeric_limits<double>::infinity());
    EXPECT_EQ(Vector::DotProduct(x, y), 0.0);
    // Summed from the last index down: (-1e17 + 1e17) + 1 is 1, whereas 1 + 1e17 would lose the 1.
    EXPECT_EQ(Vector::DotProduct(Vector({1, 1e17, -1e17}, VectorType::Column), Vector({1, 1, 1}, VectorType::Column)), 1.0);
}

TEST(VectorAlgebra, LengthIsCheckedBeforeOrientation) {
    const Vector row({1, 2}, VectorType::Row);
    const Vector col({1, 2}, VectorType::Column);
    const Vector longCol({1, 2, 3}, VectorType::Column);
    ExpectThrowWith<std::invalid_argument>([&] { row + col; }, Msg::kVectorType, "orientation");
    // These operands differ in both length and orientation, so the message reveals which check
    // runs first.
    ExpectThrowWith<std::invalid_argument>([&] { row + longCol; }, Msg::kVectorLength, "length first");
    ExpectThrowWith<std::invalid_argument>([&] { Vector::DotProduct(row, col); }, Msg::kVectorType, "dot product");
    ExpectThrowWith<std::invalid_argument>([&] { col / longCol; }, Msg::kVectorLength, "quotient");
}

TEST(VectorAlgebra, MatrixProducts) {
    const Vector row({1, 2}, VectorType::Row);
    const Vector col({1, 2}, VectorType::Column);
    // A 1x2 row times a 2x3 matrix gives three elements: 1*1 + 2*0 = 1, 1*0 + 2*1 = 2 and 1*1 +
    // 2*1 = 3. The next two products are outer products instead, so they return a 2x2 matrix and
    // need a matrix with a single row or a single column.
    const Vector r = Vector::RowVecMulMat(row, M(2, 3, {1, 0, 1, 0, 1, 1}));
    EXPECT_EQ(Of(r), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(r.vectorType(), VectorType::Row);
    EXPECT_EQ(Values(Vector::ColVecMulMat(col, M(1, 2, {3, 4}))), (std::vector<double>{3, 4, 6, 8}));
    EXPECT_EQ(Values(Vector::MatMulRowVec(M(2, 1, {3, 4}), row)), (std::vector<double>{3, 6, 4, 8}));
    const Vector c = Vector::MatMulColVec(M(3, 2, {1, 1, 2, 0, 0, -1}), col);
    EXPECT_EQ(Of(c), (std::vector<double>{3, 2, -2}));
    EXPECT_EQ(c.vectorType(), VectorType::Column);

    // Both a wrong orientation and a wrong size are std::out_of_range here, unlike the
    // std::invalid_argument of the element-wise operators.
    ExpectThrowWith<std::out_of_range>([&] { Vector::ColVecMulMat(row, M(1, 2, {3, 4})); }, nullptr, "row into ColVecMulMat");
    ExpectThrowWith<std::out_of_range>([&] { Vector::ColVecMulMat(col, Matrix::Ones(2, 2)); }, nullptr, "two-row matrix");
    ExpectThrowWith<std::out_of_range>([&] { Vector::RowVecMulMat(col, Matrix::Ones(2, 2)); }, nullptr, "column into RowVecMulMat");
    ExpectThrowWith<std::out_of_range>([&] { Vector::RowVecMulMat(row, Matrix::Ones(3, 2)); }, nullptr, "size mismatch");
    ExpectThrowWith<std::out_of_range>([&] { Vector::MatMulRowVec(Matrix::Ones(2, 2), row); }, nullptr, "two-column matrix");
    ExpectThrowWith<std::out_of_range>([&] { Vector::MatMulColVec(Matrix::Ones(2, 3), col); }, nullptr, "column size");
}

TEST(VectorAlgebra, RangeAccumulatesTheStep) {
    // The arguments after the type are start, count and step, so 4 is the number of elements and
    // not an end value. Adding 0.1 three times in doubles gives 0.30000000000000004, which is why
    // the last element differs from the literal 0.3.
    const Vector r = Vector::Range(VectorType::Row, 0, 4, 0.1);
    EXPECT_EQ(Of(r), (std::vector<double>{0, 0.1, 0.2, 0.30000000000000004}));
    EXPECT_NE(r[3], 0.3);
    EXPECT_EQ(Vector::Range(VectorType::Column, 5, 0, 1).Count(), 0);
}

TEST(VectorAlgebra, EqualsAndText) {
    struct Case { const char* name; Vector a, b; bool equal; };
    // Equals allows a small difference per element: 1e-10 passes and 0.1 does not. Orientation and
    // length must match exactly, two empty rows are equal, and NaN against 3 is expected to count
    // as equal.
    const std::vector<Case> cases = {
        {"same", Vector({1, 2}, VectorType::Row), Vector({1, 2 + 1e-10}, VectorType::Row), true},
        {"differs", Vector({1, 2}, VectorType::Row), Vector({1, 2.1}, VectorType::Row), false},
        {"orientation", Vector({1, 2}, VectorType::Row), Vector({1, 2}, VectorType::Column), false},
        {"length", Vector({1, 2}, VectorType::Row), Vector({1}, VectorType::Row), false},
        {"empty", Vector(std::vector<double>{}, VectorType::Row), Vector(std::vector<double>{}, VectorType::Row), true},
        {"NaN pair", Vector({std::nan("")}, VectorType::Row), Vector({3}, VectorType::Row), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
    // Orientation picks the separator, CRLF for a column and two spaces for a row, with none after
    // the last element.
    EXPECT_EQ(Vector({1, 2}, VectorType::Column).ToString(), "1\r\n2");
    EXPECT_EQ(Vector({1, 2.5}, VectorType::Row).ToString(), "1  2.5");
}

}  // namespace
}  // namespace vector_algebra_test
