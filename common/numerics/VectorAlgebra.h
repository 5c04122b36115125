#pragma once
// Row and column vectors of the matrix library and their products with matrices.
//
// A Vector is a handle on a shared array of doubles with an orientation. Built on a shared array
// it keeps that very array; copying a Vector copies the values. Every operation returns a new
// vector or matrix on new storage and leaves its operands unchanged. Element-wise operations
// and the dot product require equal lengths (checked first) and equal orientations.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/numerics/Matrix.h"

namespace LinearAlgebra::VectorAlgebra {

enum class VectorType : int { Row = 0, Column = 1 };

class Vector {
public:
    // Keeps the given array (no copy); std::invalid_argument for a null array.
    Vector(std::shared_ptr<std::vector<double>> _elements, VectorType _vectorType);
    // A vector over a new array holding the values.
    Vector(std::vector<double> values, VectorType _vectorType);
    Vector(std::initializer_list<double> values, VectorType _vectorType) : Vector(std::vector<double>(values), _vectorType) {}
    Vector(const Vector& other);
    Vector& operator=(const Vector& other);
    Vector(Vector&&) noexcept = default;
    Vector& operator=(Vector&&) noexcept = default;
    ~Vector() = default;

    int Count() const { return static_cast<int>(Values().size()); }
    // One value; std::out_of_range outside the vector.
    double& operator[](int index);
    double operator[](int index) const;

    // The array itself, not a copy; setting it replaces the storage.
    const std::shared_ptr<std::vector<double>>& Elements() const { Values(); return elements_; }
    void SetElements(std::shared_ptr<std::vector<double>> elements);
    VectorType vectorType() const noexcept { return vType_; }
    void SetVectorType(VectorType type) noexcept { vType_ = type; }

    std::vector<double>::const_iterator begin() const { return Values().begin(); }
    std::vector<double>::const_iterator end() const { return Values().end(); }

    Vector operator+() const { return Vector(*this); }
    Vector operator-() const;
    friend Vector operator+(const Vector& X, const Vector& Y);
    friend Vector operator-(const Vector& X, const Vector& Y);
    friend Vector operator*(const Vector& X, const Vector& Y);  // element-wise
    friend Vector operator/(const Vector& X, const Vector& Y);  // element-wise, IEEE for zeros
    Vector Map(const std::function<double(double)>& func) const;

    static double DotProduct(const Vector& X, const Vector& Y);
    static Vector RowVecMulMat(const Vector& X, const Matrix& Y);
    static Matrix ColVecMulMat(const Vector& X, const Matrix& Y);
    static Matrix MatMulRowVec(const Matrix& X, const Vector& Y);
    static Vector MatMulColVec(const Matrix& X, const Vector& Y);

    // Equal orientations and lengths, and no pair of values differing by more than 1e-9.
    bool Equals(const Vector& other) const;
    // The values in shortest round-trip text, joined by "\r\n" (column) or "  " (row).
    std::string ToString() const;
    // count values start, start + step, ... by repeated addition.
    static Vector Range(VectorType _vectorType, double start, int count, double step);

private:
    friend struct VectorComputation;
    friend struct VectorMatrixComputation;
    std::vector<double>& Values() const;

    std::shared_ptr<std::vector<double>> elements_;
    VectorType vType_ = VectorType::Row;
};

struct VectorComputation {
    // std::invalid_argument "进行运算的两个向量的长度必须一致" for different lengths, else
    // "进行运算的两个向量的类型必须一致" for different orientations.
    static void VectorCheck(const Vector& X, const Vector& Y);
    static Vector UnaryMinus(const Vector& X);
    static Vector Add(const Vector& X, const Vector& Y);
    static Vector Subtract(const Vector& X, const Vector& Y);
    static Vector Multiply(const Vector& X, const Vector& Y);
    static Vector Divide(const Vector& X, const Vector& Y);
    static Vector Map(const Vector& X, const std::function<double(double)>& func);
    // Sum of X[i] * Y[i] from the last index down to the first.
    static double DotProduct(const Vector& X, const Vector& Y);
};

// Vector-matrix products; std::out_of_range for a wrong orientation or mismatched sizes.
struct VectorMatrixComputation {
    // Row vector X (length = Y's rows) times Y: a row vector of Y's column count.
    static Vector RowVectorMultiplyMatrix(const Vector& X, const Matrix& Y);
    // Column vector X times a one-row Y: the outer product, X's length by Y's columns.
    static Matrix ColumnVectorMultiplyMatrix(const Vector& X, const Matrix& Y);
    // One-column X times row vector Y: the outer product, X's rows by Y's length.
    static Matrix MatrixMultiplyRowVector(const Matrix& X, const Vector& Y);
    // X times column vector Y (length = X's columns): a column vector of X's row count.
    static Vector MatrixMultiplyColumnVector(const Matrix& X, const Vector& Y);
};

}  // namespace LinearAlgebra::VectorAlgebra
