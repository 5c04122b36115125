#pragma once
// The array functions behind Matrix: every operation of the matrix library on raw row-major
// arrays (Array2D). Each function takes its operands by reference, never modifies them unless it
// is named Set..., Swap... or works "in place", and returns a new array.
//
// Failures: see common/numerics/NumericsErrors.h for the kinds and the fixed messages.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/numerics/Array2D.h"
#include "common/numerics/NumberFormat.h"
#include "common/numerics/NumericsErrors.h"

namespace LinearAlgebra::MatrixAlgebra {

// A range of doubles that the library reads value by value (Create, SetRow, ...).
template <class R>
concept DoubleSequence = std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, double>;

struct Utility {
    static constexpr int DOUBLE_SIZE = 8;  // bytes per element in block copies

    static int RowCount(const Array2D& mat) noexcept { return mat.Rows(); }
    static int ColumnCount(const Array2D& mat) noexcept { return mat.Cols(); }

    // New array of the same shape and values, copied in one block.
    static ArrayPtr CopyMatrix(const Array2D& mat);
    static std::vector<double> CopyVector(std::span<const double> x);

    // nRows x nCols array filled row-major; NumericsError kCreateCount when the length is not
    // nRows * nCols.
    static ArrayPtr ArrayToMatrix(int nRows, int nCols, std::span<const double> values);
    // As ArrayToMatrix from a sequence of exactly nRows * nCols values: the values are taken one by
    // one, and a sequence that ends early or still has a value after the last position fails
    // with kCreateCount.
    template <DoubleSequence R>
    static ArrayPtr IEnumerableToMatrix(int nRows, int nCols, R&& values);

    // Vertical join (rows of each matrix after the previous one) and horizontal join (each row
    // the matrices' rows side by side). kRowBindColumns / kColumnBindRows when the column / row
    // counts differ from the first matrix's; an empty list gives a 0 x 0 array.
    static ArrayPtr rBind(std::span<const ArrayPtr> mats);
    static ArrayPtr cBind(std::span<const ArrayPtr> mats);

    // Text form: per row the elements separated by tabs, each row ended by "\n". The elements
    // use the shortest round-trip form, or the given format (see NumberFormat.h) through the
    // provider (FormatNumber when the provider is empty).
    static std::string MatrixToString(const Array2D& mat);
    static std::string MatrixToString(const Array2D& mat, std::string_view format, const FormatProvider& provider);

    // Element swaps on flat row-major runs; std::out_of_range for a position outside the run.
    static void Swap(std::span<double> x, int u, int v);
    template <class T>
    static void Swap(std::span<T> x, int i, int j) {
        CheckPosition(x.size(), i);
        CheckPosition(x.size(), j);
        std::swap(x[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(j)]);
    }
    static void SwapRow(std::span<double> x, int i, int j, int nCols);
    static void SwapColumn(std::span<double> x, int i, int j, int nRows, int nCols);

    // std::out_of_range for a position outside a run of `size` elements. Inline, with the throw
    // out of line, so that the compiler sees an access after the check is never out of bounds.
    static void CheckPosition(std::size_t size, int position) {
        if (position < 0 || static_cast<std::size_t>(position) >= size) ThrowPosition(size, position);
    }
    [[noreturn]] static void ThrowPosition(std::size_t size, int position);
};

struct MatrixComputation {
    static constexpr double eps = 1e-9;

    static ArrayPtr UnaryMinus(const Array2D& a);
    static ArrayPtr Add(const Array2D& a, const Array2D& b);       // kAddShape
    static ArrayPtr Subtract(const Array2D& a, const Array2D& b);  // kSubtractShape
    // Matrix product; rows are computed on worker threads, one row per iteration of a parallel
    // loop, each by CacheAwareMultiply (by BlockedMultiply when the arena has a single worker).
    // kMultiplyShape when a's columns differ from b's rows.
    static ArrayPtr Multiply(const Array2D& a, const Array2D& b);
    // Adds row `row` of a * b into row `row` of result: for every inner index j ascending, a(row, j)
    // times row j of b is added to the result row.
    static void CacheAwareMultiply(const Array2D& a, const Array2D& b, Array2D& result, int row) noexcept;
    // Adds a * b into result (of a's rows and b's columns) on the calling thread, tile by tile.
    // Every element sums its terms in ascending inner index like CacheAwareMultiply, so the result
    // is bit-identical to the row-by-row product. Multiply uses it when only one worker is
    // available.
    static void BlockedMultiply(const Array2D& a, const Array2D& b, Array2D& result) noexcept;
    // a * inverse(b).
    static ArrayPtr Divide(const Array2D& a, const Array2D& b);
    static ArrayPtr Transpose(const Array2D& a);
    // Gauss-Jordan elimination with full pivoting on a copy. kInverseSquare (invalid argument)
    // for a non-square array, kInverseSingular (general) when every remaining element of a step
    // is exactly zero.
    static ArrayPtr Inverse(const Array2D& mat);
    // Rank by Gaussian elimination with full pivoting on a copy; pivots below eps count as zero.
    static int Rank(const Array2D& mat);
};

struct MatrixScalar {
    static ArrayPtr AddScalar(const Array2D& a, double s);
    static ArrayPtr AddScalar(double s, const Array2D& a);
    static ArrayPtr SubtractScalar(const Array2D& a, double s);  // a - s
    static ArrayPtr SubtractScalar(double s, const Array2D& a);  // s - a
    static ArrayPtr MultiplyScalar(const Array2D& a, double s);
    static ArrayPtr MultiplyScalar(double s, const Array2D& a);
    // Every element times 1 / s (the reciprocal formed once); IEEE results for s = 0.
    static ArrayPtr DivideScalar(const Array2D& a, double s);
    // s times the already inverted array it is given.
    static ArrayPtr DivideScalar(double s, const Array2D& InverseMat);
};

// A lazy sequence over one row, column or diagonal of an array. Every enumeration starts afresh:
// begin() checks the index and reads the line's length at that moment, and dereferencing reads
// the element's current value. An index outside the array throws std::out_of_range from begin().
class LineSequence {
public:
    enum class Kind { Row, Column, MainDiagonal, AntiDiagonal };

    class iterator {
    public:
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        iterator() = default;
        double operator*() const;
        iterator& operator++() { ++pos_; return *this; }
        void operator++(int) { ++pos_; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.pos_ >= it.count_; }

    private:
        friend class LineSequence;
        iterator(ArrayPtr mat, Kind kind, int index, int count) : mat_(std::move(mat)), kind_(kind), index_(index), count_(count) {}
        ArrayPtr mat_;  // keeps the array alive while the iterator lives
        Kind kind_ = Kind::Row;
        int index_ = 0;
        int pos_ = 0;
        int count_ = 0;
    };

    LineSequence(ArrayPtr mat, Kind kind, int index) : mat_(std::move(mat)), kind_(kind), index_(index) {}

    iterator begin() const;
    std::default_sentinel_t end() const noexcept { return {}; }
    // The values as they are now.
    std::vector<double> ToVector() const;

private:
    ArrayPtr mat_;
    Kind kind_;
    int index_;
};

// Row, column and diagonal view over one array.
class MatrixSubset {
public:
    explicit MatrixSubset(ArrayPtr mat) : mat(std::move(mat)) {}

    LineSequence GetRow(int row) const { return {mat, LineSequence::Kind::Row, row}; }
    LineSequence GetColumn(int col) const { return {mat, LineSequence::Kind::Column, col}; }
    // min(rows, cols) values: (i, i) for the main diagonal, (i, nCols - 1 - i) for the other.
    LineSequence GetDiagonal(bool mainDiagonal) const {
        return {mat, mainDiagonal ? LineSequence::Kind::MainDiagonal : LineSequence::Kind::AntiDiagonal, 0};
    }

    // Write the sequence value by value into the line. A sequence that ends early leaves the
    // values already taken written; one with values left over writes every position; both then
    // throw std::out_of_range. An index outside the array throws std::out_of_range first.
    template <DoubleSequence R>
    void SetRow(int row, R&& data) const { SetLine(LineSequence::Kind::Row, row, std::forward<R>(data)); }
    template <DoubleSequence R>
    void SetColumn(int col, R&& data) const { SetLine(LineSequence::Kind::Column, col, std::forward<R>(data)); }
    template <DoubleSequence R>
    void SetDiagonal(R&& data, bool mainDiagonal) const {
        SetLine(mainDiagonal ? LineSequence::Kind::MainDiagonal : LineSequence::Kind::AntiDiagonal, 0, std::forward<R>(data));
    }
    void SetRow(int row, std::initializer_list<double> data) const { SetRow(row, std::span<const double>(data.begin(), data.size())); }
    void SetColumn(int col, std::initializer_list<double> data) const { SetColumn(col, std::span<const double>(data.begin(), data.size())); }
    void SetDiagonal(std::initializer_list<double> data, bool mainDiagonal) const {
        SetDiagonal(std::span<const double>(data.begin(), data.size()), mainDiagonal);
    }

    ArrayPtr mat;  // the array viewed

private:
    // Line length, after checking the index; std::out_of_range for an index outside the array.
    int LineLength(LineSequence::Kind kind, int index) const;
    double& Element(LineSequence::Kind kind, int index, int pos) const;
    [[noreturn]] static void SequenceLengthError(bool tooShort, int expected);

    template <class R>
    void SetLine(LineSequence::Kind kind, int index, R&& data) const {
        const int count = LineLength(kind, index);
        auto it = std::ranges::begin(data);
        const auto last = std::ranges::end(data);
        for (int pos = 0; pos < count; ++pos) {
            if (it == last) SequenceLengthError(true, count);
            Element(kind, index, pos) = static_cast<double>(*it);
            ++it;
        }
        if (it != last) SequenceLengthError(false, count);
    }
};

struct SpecialMatrices {
    static ArrayPtr Ones(int nRows, int nCols);
    static ArrayPtr Eye(int nRows, int nCols);
    // Uniform values in [0, 1), filled row-major from one generator (seeded from the system's
    // entropy source, or from `seed`).
    static ArrayPtr RandomMatrix(int nRows, int nCols);
    static ArrayPtr RandomMatrix(int nRows, int nCols, int seed);
};

// Text encodings of matrix files. A byte-order mark at the start of a file overrides the
// encoding given (UTF-8, UTF-16 little or big endian).
enum class TextEncoding { UTF8, UTF16LE, UTF16BE, Latin1 };

struct MatrixIO {
    // Reads a text file: the first line gives the column count (fields split at every tab and
    // every comma, each parsed as an "en-US" double); later lines that are empty or white space
    // are skipped, any other line with another field count fails with kLoadColumns. A field that
    // is no number throws orvik::NumberFormatError; a missing or empty file NumericsError naming it.
    static ArrayPtr Load(const std::filesystem::path& filePath, TextEncoding encoding = TextEncoding::UTF8);
    // Writes the array: per row the elements separated by tabs, each row ended by "\n", numbers in
    // their shortest round-trip text (so Load reads back the same values). NumericsError naming
    // the file when it cannot be written.
    static void Save(const Array2D& mat, const std::filesystem::path& filePath);
};

// ---- template definitions ----------------------------------------------------------------------

template <DoubleSequence R>
ArrayPtr Utility::IEnumerableToMatrix(int nRows, int nCols, R&& values) {
    auto result = MakeArray(nRows, nCols);
    auto out = result->Data();
    auto it = std::ranges::begin(values);
    const auto last = std::ranges::end(values);
    for (double& slot : out) {
        if (it == last) throw NumericsError(Messages::kCreateCount);
        slot = static_cast<double>(*it);
        ++it;
    }
    if (it != last) throw NumericsError(Messages::kCreateCount);
    return result;
}

}  // namespace LinearAlgebra::MatrixAlgebra
