/*
 * Stores small matrices column by column and splits square ones into singular vectors and values.
 * The decomposition checks its input, lets Eigen read the elements in place, and copies the three
 * results back into independent DenseMatrix values. Both sides use column-major order, so no
 * elements are rearranged on the way in or out.
 */
#include "common/numerics/DenseSvd.h"

#include <Eigen/Dense>

#include <cmath>
#include <stdexcept>
#include <string>

namespace LinearAlgebra {

namespace {

using EigenMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor>;

void RequireSize(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("DenseMatrix: negative size " + std::to_string(rows) + " x " + std::to_string(cols));
}

// Copies the elements, so the result stays valid after the Eigen matrix is gone.
DenseMatrix FromEigen(const EigenMatrix& e) {
    return DenseMatrix::FromColumnMajor(static_cast<int>(e.rows()), static_cast<int>(e.cols()),
                                        std::span<const double>(e.data(), static_cast<std::size_t>(e.size())));
}

}  // namespace

DenseMatrix::DenseMatrix(int rows, int cols) : rows_(rows), cols_(cols) {
    RequireSize(rows, cols);
    data_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
}

DenseMatrix DenseMatrix::FromColumnMajor(int rows, int cols, std::span<const double> values) {
    RequireSize(rows, cols);
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // Compared before the copy, so the stored element count agrees with the shape that At relies
    // on.
    if (values.size() != count)
        throw std::invalid_argument("DenseMatrix: " + std::to_string(values.size()) + " values for a " +
                                    std::to_string(rows) + " x " + std::to_string(cols) + " matrix");
    DenseMatrix m;
    m.rows_ = rows;
    m.cols_ = cols;
    m.data_.assign(values.begin(), values.end());
    return m;
}

double DenseMatrix::At(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("DenseMatrix: element (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") outside a " + std::to_string(rows_) + " x " + std::to_string(cols_) + " matrix");
    // Columns are contiguous: in a 2 x 3 matrix, element (1, 2) is at 2 * 2 + 1 = 5.
    return data_[static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row)];
}

DenseMatrix DenseMatrix::operator/(double s) const {
    DenseMatrix m(*this);
    for (double& v : m.data_) v /= s;
    return m;
}

DenseSvd SingularValueDecomposition(const DenseMatrix& m) {
    if (m.Rows() != m.Cols())
        throw std::invalid_argument("SingularValueDecomposition: the matrix is " + std::to_string(m.Rows()) + " x " +
                                    std::to_string(m.Cols()) + ", not square");
    for (double v : m.ColumnMajor())
        if (!std::isfinite(v)) throw std::invalid_argument("SingularValueDecomposition: the matrix holds a value that is not finite");
    const int n = m.Rows();
    // An empty matrix skips Eigen and yields three 0 x 0 factors.
    if (n == 0) return DenseSvd{};
    // A view, not a copy: it points into the storage of m, which must stay alive and unchanged
    // while it is used.
    const Eigen::Map<const EigenMatrix> a(m.ColumnMajor().data(), n, n);
    // Two-sided Jacobi: the most accurate of Eigen's decompositions, and the kernels are small.
    const Eigen::JacobiSVD<EigenMatrix> svd(a, Eigen::ComputeFullU | Eigen::ComputeFullV);
    // Eigen returns the singular values as a vector. Placing them on the diagonal of a zero matrix
    // gives W the n x n shape needed for U * W * VT.
    EigenMatrix w = EigenMatrix::Zero(n, n);
    w.diagonal() = svd.singularValues();  // non-negative, in decreasing order
    // Eigen supplies V with one component per column; the transpose puts component i in row i of
    // VT.
    return DenseSvd{FromEigen(svd.matrixU()), FromEigen(w), FromEigen(svd.matrixV().transpose())};
}

}  // namespace LinearAlgebra
