#pragma once
// Matrix: the dense double-precision matrix of the engine's linear-algebra library.
//
// A Matrix is a handle on a shared row-major array (Array2D). Built on an ArrayPtr it shares that
// very array: writes through either show in both. Copying a Matrix (copy constructor, copy
// assignment, unary +) copies the array; every arithmetic operation returns a new matrix on a new
// array and leaves its operands unchanged. Only the indexer, SetRow / SetColumn / SetDiagonal,
// SetElements and the in-place decompositions (CreateNewInstance = false) write into an existing
// matrix. A matrix is not safe for concurrent writes.
//
// Each operation forwards to the array function of MatrixAlgebra.h named in its comment;
// failures are those listed there (NumericsErrors.h).
#include <complex>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/numerics/Array2D.h"
#include "common/numerics/MatrixAlgebra.h"
#include "common/numerics/NumberFormat.h"

namespace LinearAlgebra {

struct MatrixLU;
struct MatrixQR;
struct MatrixEigenValue;

class Matrix {
public:
    static constexpr double eps = 1e-9;    // tolerance of Equals
    static constexpr int DOUBLE_SIZE = 8;  // bytes per element in block copies

    // A matrix over that very array (no copy). std::invalid_argument for a null array.
    Matrix(ArrayPtr Elements);  // NOLINT(google-explicit-constructor): a raw array converts implicitly
    // A matrix over a copy of M's array (Utility::CopyMatrix).
    Matrix(const Matrix& M);
    Matrix& operator=(const Matrix& M);
    Matrix(Matrix&&) noexcept = default;
    Matrix& operator=(Matrix&&) noexcept = default;
    ~Matrix() = default;

    // ---- construction ----
    // Row-major from nRows * nCols values; NumericsError kCreateCount for another count.
    static Matrix Create(int nRows, int nCols, std::span<const double> values);
    static Matrix Create(int nRows, int nCols, std::initializer_list<double> values) {
        return Create(nRows, nCols, std::span<const double>(values.begin(), values.size()));
    }
    template <MatrixAlgebra::DoubleSequence R>
        requires(!std::is_convertible_v<R, std::span<const double>>)
    static Matrix Create(int nRows, int nCols, R&& values) {
        return Matrix(MatrixAlgebra::Utility::IEnumerableToMatrix(nRows, nCols, std::forward<R>(values)));
    }
    static Matrix Zeros(int nRows, int nCols);
    static Matrix Zeros(int n) { return Zeros(n, n); }
    static Matrix Ones(int nRows, int nCols);
    static Matrix Ones(int n) { return Ones(n, n); }
    static Matrix Eye(int nRows, int nCols);
    static Matrix Eye(int n) { return Eye(n, n); }
    static Matrix Random(int nRows, int nCols);
    static Matrix Random(int nRows, int nCols, int seed);

    // ---- shape and access ----
    int RowCount() const { return Arr().Rows(); }
    int ColumnCount() const { return Arr().Cols(); }
    int Count() const { return RowCount() * ColumnCount(); }
    // Element (row, col); std::out_of_range outside the matrix.
    double& operator()(int row, int col) { return Arr().At(row, col); }
    double operator()(int row, int col) const { return Arr().At(row, col); }
    // The storage itself, not a copy. Setting it replaces the storage and rebinds SubMat.
    const ArrayPtr& Elements() const { Arr(); return elements_; }
    void SetElements(ArrayPtr elements);
    const MatrixAlgebra::MatrixSubset& SubMat() const { Arr(); return subMat_; }

    MatrixAlgebra::LineSequence GetRow(int index) const { return SubMat().GetRow(index); }
    MatrixAlgebra::LineSequence GetColumn(int index) const { return SubMat().GetColumn(index); }
    MatrixAlgebra::LineSequence GetDiagonal(bool mainDiagonal = true) const { return SubMat().GetDiagonal(mainDiagonal); }
    template <MatrixAlgebra::DoubleSequence R>
    void SetRow(int index, R&& data) { SubMat().SetRow(index, std::forward<R>(data)); }
    template <MatrixAlgebra::DoubleSequence R>
    void SetColumn(int index, R&& data) { SubMat().SetColumn(index, std::forward<R>(data)); }
    template <MatrixAlgebra::DoubleSequence R>
    void SetDiagonal(R&& data, bool mainDiagonal = true) { SubMat().SetDiagonal(std::forward<R>(data), mainDiagonal); }
    void SetRow(int index, std::initializer_list<double> data) { SubMat().SetRow(index, data); }
    void SetColumn(int index, std::initializer_list<double> data) { SubMat().SetColumn(index, data); }
    void SetDiagonal(std::initializer_list<double> data, bool mainDiagonal = true) { SubMat().SetDiagonal(data, mainDiagonal); }

    // Array of rows, each a new array of ColumnCount() values.
    std::vector<std::vector<double>> ToJaggedArray() const;
    // Every element in row-major order.
    const double* begin() const { return Arr().Data().data(); }
    const double* end() const { return Arr().Data().data() + Arr().Size(); }

    // ---- arithmetic ----
    Matrix operator+() const { return Matrix(*this); }
    Matrix operator-() const;
    friend Matrix operator+(const Matrix& A, const Matrix& B);
    friend Matrix operator-(const Matrix& A, const Matrix& B);
    friend Matrix operator*(const Matrix& A, const Matrix& B);
    friend Matrix operator/(const Matrix& A, const Matrix& B);  // A * inverse(B)
    friend Matrix operator+(const Matrix& M, double s);
    friend Matrix operator+(double s, const Matrix& M);
    friend Matrix operator-(const Matrix& M, double s);
    friend Matrix operator-(double s, const Matrix& M);
    friend Matrix operator*(const Matrix& M, double s);
    friend Matrix operator*(double s, const Matrix& M);
    friend Matrix operator/(const Matrix& M, double s);  // M * (1 / s)
    friend Matrix operator/(double s, const Matrix& M);  // inverse(M) * s

    // New matrix of f applied to every element, row-major.
    template <class F>
    Matrix Map(F&& f) const {
        const Array2D& a = Arr();
        auto result = MakeArray(a.Rows(), a.Cols());
        auto in = a.Data();
        auto out = result->Data();
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = static_cast<double>(f(in[i]));
        return Matrix(std::move(result));
    }
    Matrix Transpose() const;
    // e = 0: Eye of this shape; 1: a copy; 2: M * M; 3: (M * M) * M; -1: the inverse; other
    // negatives: the power -e of the inverse; e >= 4: by squaring M to the power e / 2.
    Matrix Power(int Exponent) const;

    // ---- inverse, rank, decompositions ----
    Matrix Inverse() const;
    int Rank() const;
    // CreateNewInstance true works on a copy; false overwrites this matrix's storage (which then
    // is U of LU, R of QR, the reduced matrix of HessenBerg).
    MatrixLU LU(bool CreateNewInstance = true);
    MatrixQR QR(bool CreateNewInstance = true);
    // The determinant through LU: NumericsError kLUSquare for a non-square matrix and kLUSingular
    // for a zero pivot in the first n - 1 columns.
    double Det(bool CreateNewInstance = true);
    // Parity times the product of U's diagonal.
    static double Det(const MatrixLU& Mat_LU);
    // Upper Hessenberg form by Gaussian similarity transformations; with false the result shares
    // this matrix's storage.
    Matrix HessenBerg(bool CreateNewInstance = true);
    // Eigenvalues by the Francis double-shift QR iteration on a reduced copy.
    MatrixEigenValue Eigen(int MaxTimes, double Precision) const;
    // The same on an upper Hessenberg matrix, which is destroyed. NumericsError (the sweep count
    // in the message) when one eigenvalue takes more than MaxTimes sweeps.
    static MatrixEigenValue Eigen(Matrix& matHB, int MaxTimes, double Precision);

    // ---- joining, comparison, text, files ----
    static Matrix rBind(std::span<const Matrix> mats);
    static Matrix rBind(std::initializer_list<Matrix> mats) { return rBind(std::span<const Matrix>(mats.begin(), mats.size())); }
    static Matrix cBind(std::span<const Matrix> mats);
    static Matrix cBind(std::initializer_list<Matrix> mats) { return cBind(std::span<const Matrix>(mats.begin(), mats.size())); }
    // Equal shapes and no pair of elements differing by more than eps (a NaN pair never differs).
    bool Equals(const Matrix& other) const;
    // sqrt of the sum of absolute values, truncated to 32 bits (INT32_MIN when not representable).
    int GetHashCode() const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const FormatProvider& formatProvider) const;
    static Matrix Load(const std::filesystem::path& filePath, MatrixAlgebra::TextEncoding encoding);
    static Matrix Load(const std::filesystem::path& filePath);
    void Save(const std::filesystem::path& filePath) const;

    // ---- element swaps (twins of Utility's) ----
    static void Swap(std::span<double> x, int u, int v) { MatrixAlgebra::Utility::Swap(x, u, v); }
    template <class T>
    static void Swap(std::span<T> x, int i, int j) { MatrixAlgebra::Utility::Swap(x, i, j); }
    static void SwapRow(std::span<double> x, int i, int j, int nCols) { MatrixAlgebra::Utility::SwapRow(x, i, j, nCols); }
    static void SwapColumn(std::span<double> x, int i, int j, int nRows, int nCols) {
        MatrixAlgebra::Utility::SwapColumn(x, i, j, nRows, nCols);
    }

private:
    // The storage; std::logic_error for a moved-from matrix.
    Array2D& Arr() const;

    ArrayPtr elements_;
    MatrixAlgebra::MatrixSubset subMat_;
};

// L (multipliers below the diagonal, zeros on and above it), U and the sign of the row
// permutation.
struct MatrixLU {
    Matrix L;
    Matrix U;
    int Parity = 1;
    // Text forms of L and U joined by "\r\n".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

struct MatrixQR {
    Matrix Q;
    Matrix R;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

struct MatrixEigenValue {
    std::vector<double> Real;
    std::vector<double> Imaginary;
    // Real and imaginary parts paired position by position.
    std::vector<std::complex<double>> ComplexArray() const;
};

namespace MatrixAlgebra {

// LU and QR decompositions in place on the array given to the constructor.
class MatrixDecomposition {
public:
    static constexpr double eps = 1e-9;

    // std::invalid_argument for a null array.
    explicit MatrixDecomposition(ArrayPtr Mat);

    // Doolittle elimination with partial pivoting; U is the array itself. NumericsError kLUSquare
    // for a non-square array, kLUSingular for an exactly zero pivot column among the first n - 1.
    MatrixLU LU();
    // Householder reflections; R is the array itself, Q a new orthogonal m x m matrix with
    // Q * R = the input. NumericsError kQRShape with fewer rows than columns, kQRNorm for a
    // column norm below eps that is not zero.
    MatrixQR QR();

    // Householder triangularisation without Q, shared with the least-squares solver: columns
    // 0 .. n - 1 are reflected when rows > cols, 0 .. n - 2 for a square array.
    static void Triangularise(Array2D& r, Array2D* q);

private:
    ArrayPtr mat;
};

}  // namespace MatrixAlgebra

}  // namespace LinearAlgebra
