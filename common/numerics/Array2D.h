#pragma once
// The storage of a dense matrix: a rectangular array of doubles in row-major order.
//
// Element (r, c) lives at r * Cols() + c. An array of 0 rows or 0 columns is valid. Arrays are
// shared by reference through ArrayPtr: several matrices, views and callers may hold the same
// array, which lives as long as any holder does.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace LinearAlgebra {

class Array2D {
public:
    // A zero-filled rows x cols array; std::invalid_argument for a negative dimension.
    Array2D(int rows, int cols);
    // A rows x cols array over the given row-major values; std::invalid_argument when the count
    // is not rows * cols.
    Array2D(int rows, int cols, std::vector<double> values);

    int Rows() const noexcept { return rows_; }
    int Cols() const noexcept { return cols_; }
    std::size_t Size() const noexcept { return data_.size(); }

    // Unchecked access (callers have validated the indices).
    double& operator()(int r, int c) noexcept { return data_[Index(r, c)]; }
    double operator()(int r, int c) const noexcept { return data_[Index(r, c)]; }
    double* Row(int r) noexcept { return data_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_); }
    const double* Row(int r) const noexcept { return data_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_); }

    // Checked access: std::out_of_range naming the index and the shape.
    double& At(int r, int c);
    double At(int r, int c) const;

    std::span<double> Data() noexcept { return data_; }
    std::span<const double> Data() const noexcept { return data_; }

private:
    std::size_t Index(int r, int c) const noexcept {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
    }
    void CheckIndex(int r, int c) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<double> data_;
};

using ArrayPtr = std::shared_ptr<Array2D>;

// A new zero-filled rows x cols array.
inline ArrayPtr MakeArray(int rows, int cols) { return std::make_shared<Array2D>(rows, cols); }

}  // namespace LinearAlgebra
