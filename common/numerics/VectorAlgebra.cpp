/*
 * Arithmetic on row and column vectors of doubles, plus the products that pair one with a matrix.
 * The operators, the mapping and the product methods of the vector class only forward; the checks
 * and loops sit in the two computation structs, and the element-wise binary operations share one
 * checked loop. Results are filled in fresh storage and then moved into the returned object, so an
 * operand may appear on both sides of an operation. Mismatched operands of element-wise operations
 * and dot products raise std::invalid_argument, while the matrix products raise std::out_of_range.
 */
#include "common/numerics/VectorAlgebra.h"

#include <cmath>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/numerics/NumericsErrors.h"

namespace LinearAlgebra::VectorAlgebra {

namespace {

// Returns the pointer so that it can run inside a member initialiser, before a vector with null
// storage could exist. Constructors and SetElements thus never leave elements_ null; only moving
// from a vector does.
std::shared_ptr<std::vector<double>> RequireValues(std::shared_ptr<std::vector<double>> v) {
    if (!v) throw std::invalid_argument("a vector needs storage: the array is null");
    return v;
}

// The shared loop behind Add, Subtract, Multiply and Divide. VectorCheck has to come first: it
// makes X's count a valid bound for Y too, and makes X's orientation the right one for the result.
template <class F>
Vector Combine(const Vector& X, const Vector& Y, F&& f) {
    VectorComputation::VectorCheck(X, Y);
    std::vector<double> out(static_cast<std::size_t>(X.Count()));
    for (int i = 0; i < X.Count(); ++i) out[static_cast<std::size_t>(i)] = f(X[i], Y[i]);
    return Vector(std::move(out), X.vectorType());
}

}  // namespace

Vector::Vector(std::shared_ptr<std::vector<double>> _elements, VectorType _vectorType)
    : elements_(RequireValues(std::move(_elements))), vType_(_vectorType) {}

Vector::Vector(std::vector<double> values, VectorType _vectorType)
    : elements_(std::make_shared<std::vector<double>>(std::move(values))), vType_(_vectorType) {}

// Reading through Values() makes copying a moved-from vector throw std::logic_error instead of
// dereferencing null.
Vector::Vector(const Vector& other) : elements_(std::make_shared<std::vector<double>>(other.Values())), vType_(other.vType_) {}

Vector& Vector::operator=(const Vector& other) {
    // Assignment gives this vector a new array rather than writing into the old one, so other
    // holders of the old array see no change. Without the self test, v = v would cut v off from an
    // array it shares.
    if (this != &other) {
        elements_ = std::make_shared<std::vector<double>>(other.Values());
        vType_ = other.vType_;
    }
    return *this;
}

// The one gate to the storage. It is const yet returns a mutable reference, because constness
// covers the handle and not the array it points to; the const callers bind the result to a const
// reference or copy from it.
std::vector<double>& Vector::Values() const {
    if (!elements_) throw std::logic_error("vector has no storage (it was moved from)");
    return *elements_;
}

double& Vector::operator[](int index) {
    auto& v = Values();
    if (index < 0 || static_cast<std::size_t>(index) >= v.size())
        throw std::out_of_range("vector index " + std::to_string(index) + " is outside a vector of " + std::to_string(v.size()));
    return v[static_cast<std::size_t>(index)];
}

double Vector::operator[](int index) const {
    const auto& v = Values();
    if (index < 0 || static_cast<std::size_t>(index) >= v.size())
        throw std::out_of_range("vector index " + std::to_string(index) + " is outside a vector of " + std::to_string(v.size()));
    return v[static_cast<std::size_t>(index)];
}

void Vector::SetElements(std::shared_ptr<std::vector<double>> elements) { elements_ = RequireValues(std::move(elements)); }

// Orientation and length rules are enforced by the functions called here and below, so the
// operators and the static methods fail with the same exceptions.
Vector Vector::operator-() const { return VectorComputation::UnaryMinus(*this); }
Vector operator+(const Vector& X, const Vector& Y) { return VectorComputation::Add(X, Y); }
Vector operator-(const Vector& X, const Vector& Y) { return VectorComputation::Subtract(X, Y); }
Vector operator*(const Vector& X, const Vector& Y) { return VectorComputation::Multiply(X, Y); }
Vector operator/(const Vector& X, const Vector& Y) { return VectorComputation::Divide(X, Y); }
Vector Vector::Map(const std::function<double(double)>& func) const { return VectorComputation::Map(*this, func); }

double Vector::DotProduct(const Vector& X, const Vector& Y) { return VectorComputation::DotProduct(X, Y); }
Vector Vector::RowVecMulMat(const Vector& X, const Matrix& Y) { return VectorMatrixComputation::RowVectorMultiplyMatrix(X, Y); }
Matrix Vector::ColVecMulMat(const Vector& X, const Matrix& Y) { return VectorMatrixComputation::ColumnVectorMultiplyMatrix(X, Y); }
Matrix Vector::MatMulRowVec(const Matrix& X, const Vector& Y) { return VectorMatrixComputation::MatrixMultiplyRowVector(X, Y); }
Vector Vector::MatMulColVec(const Matrix& X, const Vector& Y) { return VectorMatrixComputation::MatrixMultiplyColumnVector(X, Y); }

bool Vector::Equals(const Vector& other) const {
    if (vType_ != other.vType_) return false;
    const auto& a = Values();
    const auto& b = other.Values();
    if (a.size() != b.size()) return false;
    // The tolerance is absolute, whatever the size of the values: 1.0 and 1.0000000005 match, 1.0
    // and 1.00000001 do not.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9) return false;
    return true;
}

std::string Vector::ToString() const {
    const char* separator = vType_ == VectorType::Column ? "\r\n" : "  ";
    std::string out;
    const auto& v = Values();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Written before each value except the first, so there is no trailing separator; one value
        // stands alone and an empty vector gives empty text.
        if (i != 0) out += separator;
        out += orvik::NumberText::FormatShortest(v[i]);
    }
    return out;
}

Vector Vector::Range(VectorType _vectorType, double start, int count, double step) {
    if (count < 0) throw std::out_of_range("Range: negative count " + std::to_string(count));
    std::vector<double> out(static_cast<std::size_t>(count));
    // The slot is stored before the step is added, so the first value is exactly start. Rounding
    // accumulates: 11 values from 0 with step 0.1 end at 0.9999999999999999, where start + 10 *
    // step would give 1.
    double value = start;
    for (double& slot : out) {
        slot = value;
        value += step;
    }
    return Vector(std::move(out), _vectorType);
}

// ---- VectorComputation -------------------------------------------------------------------------

void VectorComputation::VectorCheck(const Vector& X, const Vector& Y) {
    // Length is tested before orientation, so operands that differ in both report the length
    // message.
    if (X.Count() != Y.Count()) throw std::invalid_argument(Messages::kVectorLength);
    if (X.vectorType() != Y.vectorType()) throw std::invalid_argument(Messages::kVectorType);
}

Vector VectorComputation::UnaryMinus(const Vector& X) {
    // Negation rather than 0 - v, so a zero changes sign too: 0.0 becomes -0.0.
    return Map(X, [](double v) { return -v; });
}
Vector VectorComputation::Add(const Vector& X, const Vector& Y) { return Combine(X, Y, [](double a, double b) { return a + b; }); }
Vector VectorComputation::Subtract(const Vector& X, const Vector& Y) { return Combine(X, Y, [](double a, double b) { return a - b; }); }
Vector VectorComputation::Multiply(const Vector& X, const Vector& Y) { return Combine(X, Y, [](double a, double b) { return a * b; }); }
Vector VectorComputation::Divide(const Vector& X, const Vector& Y) { return Combine(X, Y, [](double a, double b) { return a / b; }); }

Vector VectorComputation::Map(const Vector& X, const std::function<double(double)>& func) {
    // Tested before the loop, so a missing function is reported even for an empty vector.
    if (!func) throw std::invalid_argument("Map: no function given");
    const auto& in = X.Values();
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = func(in[i]);
    return Vector(std::move(out), X.vectorType());
}

double VectorComputation::DotProduct(const Vector& X, const Vector& Y) {
    VectorCheck(X, Y);
    const auto& a = X.Values();
    const auto& b = Y.Values();
    double sum = 0.0;
    // The test compares i and then decrements it, so the body sees size - 1 down to 0 and the
    // unsigned index never wraps inside it; an empty pair gives 0. Floating-point addition depends
    // on order, so summing upwards could change the last digits.
    for (std::size_t i = a.size(); i-- > 0;) sum += a[i] * b[i];
    return sum;
}

// ---- VectorMatrixComputation -------------------------------------------------------------------

namespace {

// Marked noreturn because the callers use it as a guard and carry on below it as if the operands
// fit.
[[noreturn]] void ProductError(const char* operation, const std::string& detail) {
    throw std::out_of_range(std::string(operation) + ": " + detail);
}

std::string Shape(const Matrix& m) { return std::to_string(m.RowCount()) + " x " + std::to_string(m.ColumnCount()); }

}  // namespace

Vector VectorMatrixComputation::RowVectorMultiplyMatrix(const Vector& X, const Matrix& Y) {
    if (X.vectorType() != VectorType::Row) ProductError("RowVecMulMat", "the vector is a column vector");
    const Array2D& y = *Y.Elements();
    if (X.Count() != y.Rows())
        ProductError("RowVecMulMat", "a row vector of " + std::to_string(X.Count()) + " cannot multiply a " + Shape(Y) + " matrix");
    const auto& x = X.Values();
    std::vector<double> out(static_cast<std::size_t>(y.Cols()), 0.0);
    // Entry j is the dot product of x with column j of y: [1, 2] times rows (1, 2) and (3, 4)
    // gives 1*1 + 2*3 = 7 and 1*2 + 2*4 = 10.
    for (int j = 0; j < y.Cols(); ++j) {
        double sum = 0.0;
        for (int i = 0; i < y.Rows(); ++i) sum += x[static_cast<std::size_t>(i)] * y(i, j);
        out[static_cast<std::size_t>(j)] = sum;
    }
    return Vector(std::move(out), VectorType::Row);
}

Matrix VectorMatrixComputation::ColumnVectorMultiplyMatrix(const Vector& X, const Matrix& Y) {
    if (X.vectorType() != VectorType::Column) ProductError("ColVecMulMat", "the vector is a row vector");
    const Array2D& y = *Y.Elements();
    // With a single row the inner dimensions agree for a column vector of whatever length, so X's
    // count needs no test. Column (1, 2) times row (3, 4) gives the rows (3, 4) and (6, 8).
    if (y.Rows() != 1) ProductError("ColVecMulMat", "the matrix is " + Shape(Y) + ", not one row");
    const auto& x = X.Values();
    auto result = MakeArray(X.Count(), y.Cols());
    for (int i = 0; i < X.Count(); ++i)
        for (int j = 0; j < y.Cols(); ++j) (*result)(i, j) = x[static_cast<std::size_t>(i)] * y(0, j);
    return Matrix(std::move(result));
}

Matrix VectorMatrixComputation::MatrixMultiplyRowVector(const Matrix& X, const Vector& Y) {
    if (Y.vectorType() != VectorType::Row) ProductError("MatMulRowVec", "the vector is a column vector");
    const Array2D& x = *X.Elements();
    // The mirror case: one column in X matches the single row that Y forms, so Y's length is free
    // and sets the result's column count.
    if (x.Cols() != 1) ProductError("MatMulRowVec", "the matrix is " + Shape(X) + ", not one column");
    const auto& y = Y.Values();
    auto result = MakeArray(x.Rows(), Y.Count());
    for (int i = 0; i < x.Rows(); ++i)
        for (int j = 0; j < Y.Count(); ++j) (*result)(i, j) = x(i, 0) * y[static_cast<std::size_t>(j)];
    return Matrix(std::move(result));
}

Vector VectorMatrixComputation::MatrixMultiplyColumnVector(const Matrix& X, const Vector& Y) {
    if (Y.vectorType() != VectorType::Column) ProductError("MatMulColVec", "the vector is a row vector");
    const Array2D& x = *X.Elements();
    if (Y.Count() != x.Cols())
        ProductError("MatMulColVec", "a " + Shape(X) + " matrix cannot multiply a column vector of " + std::to_string(Y.Count()));
    const auto& y = Y.Values();
    std::vector<double> out(static_cast<std::size_t>(x.Rows()), 0.0);
    // Entry i is row i of x times y: rows (1, 2) and (3, 4) times column (5, 6) give 1*5 + 2*6 =
    // 17 and 3*5 + 4*6 = 39.
    for (int i = 0; i < x.Rows(); ++i) {
        double sum = 0.0;
        for (int j = 0; j < x.Cols(); ++j) sum += x(i, j) * y[static_cast<std::size_t>(j)];
        out[static_cast<std::size_t>(i)] = sum;
    }
    return Vector(std::move(out), VectorType::Column);
}

}  // namespace LinearAlgebra::VectorAlgebra
