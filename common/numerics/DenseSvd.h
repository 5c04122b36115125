#pragma once
// DenseMatrix and its singular value decomposition: the small dense problems of the bokeh kernels,
// where an N x N kernel is split into separable components (one horizontal and one vertical
// profile each, with a weight). Built on Eigen, which stays inside DenseSvd.cpp.
//
// A DenseMatrix is a value: copies are independent, operations return new matrices.
#include <span>
#include <vector>

namespace LinearAlgebra {

class DenseMatrix {
public:
    DenseMatrix() = default;
    // rows x cols zeros; std::invalid_argument for a negative size.
    DenseMatrix(int rows, int cols);

    // A rows x cols matrix from values in column-major order: element (r, c) is values[c * rows + r].
    // std::invalid_argument for a negative size or when values does not hold rows * cols values.
    static DenseMatrix FromColumnMajor(int rows, int cols, std::span<const double> values);
    // The square form: an n x n matrix, element (r, c) at values[c * n + r].
    static DenseMatrix FromColumnMajor(int n, std::span<const double> values) { return FromColumnMajor(n, n, values); }

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Element (row, col); std::out_of_range outside the matrix.
    double At(int row, int col) const;
    // Every element divided by s (IEEE division: s = 0 gives infinities and NaNs).
    DenseMatrix operator/(double s) const;
    // The elements in column-major order.
    const std::vector<double>& ColumnMajor() const { return data_; }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<double> data_;  // column-major
};

// M = U * W * VT with U and VT orthogonal and W diagonal.
struct DenseSvd {
    DenseMatrix U;   // left singular vectors: component i in column i
    DenseMatrix W;   // the singular values on the diagonal, decreasing, zero off the diagonal
    DenseMatrix VT;  // right singular vectors: component i in row i
};

// The full decomposition of a square matrix, singular vectors included, values in decreasing
// order. std::invalid_argument for a matrix that is not square or holds a value that is not
// finite.
DenseSvd SingularValueDecomposition(const DenseMatrix& m);

}  // namespace LinearAlgebra
