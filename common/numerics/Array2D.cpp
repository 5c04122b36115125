/*
 * Builds the row-major matrix storage and guards access to it. Both constructors pass the shape
 * through one size check, so a new array starts with exactly rows * cols values. The checked
 * accessors test the indices and then go through the unchecked operator.
 */
#include "common/numerics/Array2D.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "common/numerics/NumericsErrors.h"

namespace LinearAlgebra {

namespace {

std::size_t CheckedSize(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("matrix shape " + std::to_string(rows) + " x " + std::to_string(cols) +
                                    " has a negative dimension");
    const auto r = static_cast<std::size_t>(rows);
    const auto c = static_cast<std::size_t>(cols);
    // Dividing the limit keeps the test itself from overflowing, and c = 0 is let through first
    // because it would be a divisor.
    if (c != 0 && r > std::numeric_limits<std::size_t>::max() / sizeof(double) / c)
        throw std::invalid_argument("matrix shape " + std::to_string(rows) + " x " + std::to_string(cols) +
                                    " is too large");
    return r * c;
}

}  // namespace

std::string Messages::EigenNotConverged(int sweeps) {
    return "迭代了" + std::to_string(sweeps) + "次，可还是没解出来……";
}

Array2D::Array2D(int rows, int cols) : rows_(rows), cols_(cols), data_(CheckedSize(rows, cols), 0.0) {}

Array2D::Array2D(int rows, int cols, std::vector<double> values) : rows_(rows), cols_(cols), data_(std::move(values)) {
    // The values are already moved into data_, so the count is read from the member.
    if (data_.size() != CheckedSize(rows, cols))
        throw std::invalid_argument("matrix storage of " + std::to_string(data_.size()) + " values cannot be " +
                                    std::to_string(rows) + " x " + std::to_string(cols));
}

void Array2D::CheckIndex(int r, int c) const {
    // Row and column are tested separately: in a 2 x 3 matrix, (0, 3) would compute offset 3,
    // which is really element (1, 0).
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        throw std::out_of_range("matrix index (" + std::to_string(r) + ", " + std::to_string(c) +
                                ") is outside the " + std::to_string(rows_) + " x " + std::to_string(cols_) +
                                " matrix");
}

double& Array2D::At(int r, int c) {
    CheckIndex(r, c);
    return (*this)(r, c);
}

double Array2D::At(int r, int c) const {
    CheckIndex(r, c);
    return (*this)(r, c);
}

}  // namespace LinearAlgebra
