/*
 * Builds, combines, inverts, loads and saves dense matrices of doubles held row by row in one
 * contiguous run. Operations on matrices leave their inputs unchanged and hand back a new array
 * from MakeArray, while the span-based swaps and the line accessors work on the caller's storage
 * in place. Shapes are checked in the public entry points, and the inner kernels rely on that and
 * check nothing themselves. Multiply chooses between a blocked single-thread loop and a
 * row-parallel one; Divide is built on Inverse and Multiply. Load decodes bytes to UTF-8, splits
 * them into lines and fields and gathers one flat value list, and Save writes the tab-separated
 * form that Load can split again.
 */
#include "common/numerics/MatrixAlgebra.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "common/NumberText.h"

namespace LinearAlgebra::MatrixAlgebra {

namespace {

// Compares both dimensions rather than the element count, so a 2 x 3 and a 3 x 2 matrix are
// rejected although each holds 6 values. The loops that follow index both inputs with one counter
// and depend on this.
void RequireSameShape(const Array2D& a, const Array2D& b, const char* message) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) throw std::invalid_argument(message);
}

// Walks the flat storage once, which is enough because f sees a value and not its position. The
// callable is applied in storage order, and an empty matrix gives an empty result of the same
// shape.
template <class F>
ArrayPtr ElementWise(const Array2D& a, F&& f) {
    auto result = MakeArray(a.Rows(), a.Cols());
    auto in = a.Data();
    auto out = result->Data();
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = f(in[i]);
    return result;
}

// Exchanges just the columns in [fromCol, toCol). Rank passes a partial range to skip columns it
// has finished with, while Inverse has to pass the full width. Indices are not checked here.
void SwapRowsOf(Array2D& a, int i, int j, int fromCol, int toCol) {
    double* ri = a.Row(i);
    double* rj = a.Row(j);
    for (int c = fromCol; c < toCol; ++c) std::swap(ri[c], rj[c]);
}

void SwapColumnsOf(Array2D& a, int i, int j, int fromRow, int toRow) {
    for (int r = fromRow; r < toRow; ++r) std::swap(a(r, i), a(r, j));
}

// There are three cases: a null provider pointer gives the shortest form and ignores format, a
// provider that holds a function gets the value and format, and a provider that is present but
// empty falls back to FormatNumber.
std::string ElementText(double value, std::string_view format, const FormatProvider* provider) {
    if (provider == nullptr) return orvik::NumberText::FormatShortest(value);
    return *provider ? (*provider)(value, format) : FormatNumber(value, format);
}

std::string ToText(const Array2D& mat, std::string_view format, const FormatProvider* provider) {
    std::string out;
    for (int r = 0; r < mat.Rows(); ++r) {
        const double* row = mat.Row(r);
        for (int c = 0; c < mat.Cols(); ++c) {
            out += ElementText(row[c], format, provider);
            // Tabs go between elements only, so a row has no trailing separator that ParseFields
            // would count as one more field.
            if (c + 1 < mat.Cols()) out.push_back('\t');
        }
        out.push_back('\n');
    }
    return out;
}

std::string PathText(const std::filesystem::path& p) { return p.string(); }

// ---- text decoding for Load --------------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t cp) {
    // The branches pick 1 to 4 bytes by magnitude: the lead byte carries the length and the top
    // bits, and each following byte carries 6 bits. For example 0x20AC takes the third branch and
    // becomes E2 82 AC. The caller must pass a valid code point, since surrogates are not filtered
    // here.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Turns UTF-16 bytes, with any byte order mark already removed, into UTF-8. Malformed input does
// not fail: a lone surrogate or a leftover byte becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    // One byte for each 16-bit unit is the least the output can need, and it is exact for ASCII,
    // the usual content of number files.
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        // The cast to unsigned char comes before the shift and the OR; a negative char would
        // otherwise sign-extend and overwrite the other half of the unit.
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? static_cast<char32_t>((b0 << 8) | b1) : static_cast<char32_t>((b1 << 8) | b0);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        char32_t u = unit(i);
        i += 2;
        // A high surrogate is joined with the unit after it only if that one is a low surrogate.
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the pair is incomplete, the
        // second unit is not consumed and gets decoded on its own in the next round.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < bytes.size()) {
            const char32_t lo = unit(i);
            if (lo >= 0xDC00 && lo < 0xE000) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);  // a dangling odd byte
    return out;
}

// Returns the file content as UTF-8 without its byte order mark. A mark found in the bytes wins
// over the encoding argument, which matters only when there is none.
std::string DecodeText(std::string bytes, TextEncoding encoding) {
    const auto starts = [&](std::initializer_list<unsigned char> bom) {
        if (bytes.size() < bom.size()) return false;
        return std::equal(bom.begin(), bom.end(), bytes.begin(),
                          [](unsigned char b, char c) { return b == static_cast<unsigned char>(c); });
    };
    if (starts({0xEF, 0xBB, 0xBF})) return bytes.substr(3);
    if (starts({0xFF, 0xFE})) return DecodeUtf16(std::string_view(bytes).substr(2), false);
    if (starts({0xFE, 0xFF})) return DecodeUtf16(std::string_view(bytes).substr(2), true);
    switch (encoding) {
    case TextEncoding::UTF16LE: return DecodeUtf16(bytes, false);
    case TextEncoding::UTF16BE: return DecodeUtf16(bytes, true);
    case TextEncoding::Latin1: {
        std::string out;
        out.reserve(bytes.size());
        // Latin-1 byte values equal their code points, so 0xE9 becomes C3 A9. The cast keeps bytes
        // from 0x80 up from turning into huge code points where char is signed.
        for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
        return out;
    }
    case TextEncoding::UTF8: break;
    }
    // UTF-8 input is passed on as it is, with no check that the sequences are well formed.
    return bytes;
}

// Reads the next line as a text reader does: ended by "\n", "\r" or "\r\n".
bool ReadLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    // Text that ends in a line break yields no extra empty line: after "1\n" the position equals
    // the size and the next call returns false. The returned line is a view into text, so text
    // must outlive it.
    if (pos >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, end - pos);
    pos = end + 1;
    // Takes "\r\n" as one break. Without this step the "\n" would come back as an empty line of
    // its own.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

// An empty line counts as blank, and so does one made up of tabs alone, so Load skips such a line
// instead of reading its tabs as separators. The range from tab to carriage return also covers
// line feed, vertical tab and form feed.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Appends the fields of one line to values and returns how many there were. Values from earlier
// lines stay in place, which is how Load builds the row-major storage directly.
std::size_t ParseFields(std::string_view line, std::vector<double>& values) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        // Tab and comma both separate, and they may be mixed: "1,2\t3" has 3 fields. Adjacent
        // separators are not merged, and a trailing one adds an empty field, so "1,2," also counts
        // 3. Empty fields are still handed to ParseDouble.
        const std::size_t end = line.find_first_of("\t,", start);
        const std::string_view field = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        values.push_back(orvik::NumberText::ParseDouble(field));
        ++count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return count;
}

}  // namespace

// ---- Utility -----------------------------------------------------------------------------------

ArrayPtr Utility::CopyMatrix(const Array2D& mat) {
    auto result = MakeArray(mat.Rows(), mat.Cols());
    // The size test keeps memcpy from being called with the pointers of an empty matrix, which may
    // be null; memcpy does not allow that even for zero bytes.
    if (mat.Size() != 0) std::memcpy(result->Data().data(), mat.Data().data(), mat.Size() * DOUBLE_SIZE);
    return result;
}

std::vector<double> Utility::CopyVector(std::span<const double> x) { return {x.begin(), x.end()}; }

// Takes the values in row order: for a 2 x 3 shape, values[3] lands at row 1, column 0. The count
// has to match the shape exactly; nothing is padded or cut off.
ArrayPtr Utility::ArrayToMatrix(int nRows, int nCols, std::span<const double> values) {
    auto result = MakeArray(nRows, nCols);
    if (values.size() != result->Size()) throw NumericsError(Messages::kCreateCount);
    if (!values.empty()) std::memcpy(result->Data().data(), values.data(), values.size() * DOUBLE_SIZE);
    return result;
}

// Stacks matrices top to bottom. With row-major storage this is a plain concatenation of their
// data. An empty list gives a 0 x 0 matrix, and a matrix without rows must still have the common
// column count.
ArrayPtr Utility::rBind(std::span<const ArrayPtr> mats) {
    if (mats.empty()) return MakeArray(0, 0);
    // The whole list is checked for null first, because the code below dereferences the first
    // entry and then the others.
    for (const auto& m : mats)
        if (!m) throw std::invalid_argument("rBind: a matrix to join has no storage");
    const int cols = mats[0]->Cols();
    // Summed in 64 bits so that the total can be compared with the int limit before it is
    // narrowed.
    long long rows = 0;
    for (const auto& m : mats) {
        if (m->Cols() != cols) throw NumericsError(Messages::kRowBindColumns);
        rows += m->Rows();
    }
    if (rows > INT32_MAX) throw std::invalid_argument("rBind: the joined matrix has too many rows");
    auto result = MakeArray(static_cast<int>(rows), cols);
    double* out = result->Data().data();
    for (const auto& m : mats) {
        if (m->Size() != 0) std::memcpy(out, m->Data().data(), m->Size() * DOUBLE_SIZE);
        out += m->Size();
    }
    return result;
}

// Joins matrices left to right. Each input's rows lie apart in the result, so the copy goes row by
// row, shifted by the number of columns already placed. Joining widths 2 and 3 puts the second
// matrix at offset 2 of each 5-wide row.
ArrayPtr Utility::cBind(std::span<const ArrayPtr> mats) {
    if (mats.empty()) return MakeArray(0, 0);
    for (const auto& m : mats)
        if (!m) throw std::invalid_argument("cBind: a matrix to join has no storage");
    const int rows = mats[0]->Rows();
    long long cols = 0;
    for (const auto& m : mats) {
        if (m->Rows() != rows) throw NumericsError(Messages::kColumnBindRows);
        cols += m->Cols();
    }
    if (cols > INT32_MAX) throw std::invalid_argument("cBind: the joined matrix has too many columns");
    auto result = MakeArray(rows, static_cast<int>(cols));
    int offset = 0;
    for (const auto& m : mats) {
        const auto bytes = static_cast<std::size_t>(m->Cols()) * DOUBLE_SIZE;
        if (bytes != 0)
            for (int r = 0; r < rows; ++r) std::memcpy(result->Row(r) + offset, m->Row(r), bytes);
        offset += m->Cols();
    }
    return result;
}

std::string Utility::MatrixToString(const Array2D& mat) { return ToText(mat, {}, nullptr); }

std::string Utility::MatrixToString(const Array2D& mat, std::string_view format, const FormatProvider& provider) {
    return ToText(mat, format, &provider);
}

// Throws on every call.
void Utility::ThrowPosition(std::size_t size, int position) {
    throw std::out_of_range("position " + std::to_string(position) + " is outside a run of " + std::to_string(size) +
                            " elements");
}

void Utility::Swap(std::span<double> x, int u, int v) {
    // Both positions are checked before anything is written, so a bad index leaves the run
    // unchanged.
    CheckPosition(x.size(), u);
    CheckPosition(x.size(), v);
    std::swap(x[static_cast<std::size_t>(u)], x[static_cast<std::size_t>(v)]);
}

void Utility::SwapRow(std::span<double> x, int i, int j, int nCols) {
    if (nCols < 0) throw std::out_of_range("SwapRow: negative column count " + std::to_string(nCols));
    // Has to come before the division below, which would otherwise divide by zero.
    if (nCols == 0) return;  // rows of no elements
    const auto cols = static_cast<std::size_t>(nCols);
    // Rounds down, so a run of 10 elements with 3 columns has 3 rows, and the last element belongs
    // to none of them.
    const std::size_t rows = x.size() / cols;
    for (const int r : {i, j})
        if (r < 0 || static_cast<std::size_t>(r) >= rows)
            throw std::out_of_range("SwapRow: row " + std::to_string(r) + " is outside a run of " + std::to_string(rows) +
                                    " rows of " + std::to_string(nCols));
    const auto first = x.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * cols);
    std::swap_ranges(first, first + nCols, x.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(j) * cols));
}

void Utility::SwapColumn(std::span<double> x, int i, int j, int nRows, int nCols) {
    if (nRows < 0 || nCols < 0) throw std::out_of_range("SwapColumn: negative shape");
    // The shape is compared in size_t, where the product of two ints does not wrap on 64-bit
    // platforms. The run may be longer than the shape; the surplus is left alone.
    if (static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nCols) > x.size())
        throw std::out_of_range("SwapColumn: a " + std::to_string(nRows) + " x " + std::to_string(nCols) +
                                " shape does not fit a run of " + std::to_string(x.size()) + " elements");
    if (nRows == 0) return;
    if (i < 0 || j < 0 || i >= nCols || j >= nCols)
        throw std::out_of_range("SwapColumn: column " + std::to_string(i < 0 || i >= nCols ? i : j) + " is outside " +
                                std::to_string(nCols) + " columns");
    for (int r = 0; r < nRows; ++r) {
        const auto base = static_cast<std::size_t>(r) * static_cast<std::size_t>(nCols);
        std::swap(x[base + static_cast<std::size_t>(i)], x[base + static_cast<std::size_t>(j)]);
    }
}

// ---- MatrixComputation -------------------------------------------------------------------------

ArrayPtr MatrixComputation::UnaryMinus(const Array2D& a) {
    // Negation also flips the sign of zero, which 0 - v would not do.
    return ElementWise(a, [](double v) { return -v; });
}

ArrayPtr MatrixComputation::Add(const Array2D& a, const Array2D& b) {
    RequireSameShape(a, b, Messages::kAddShape);
    auto result = MakeArray(a.Rows(), a.Cols());
    auto x = a.Data(), y = b.Data();
    auto out = result->Data();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = x[i] + y[i];
    return result;
}

ArrayPtr MatrixComputation::Subtract(const Array2D& a, const Array2D& b) {
    RequireSameShape(a, b, Messages::kSubtractShape);
    auto result = MakeArray(a.Rows(), a.Cols());
    auto x = a.Data(), y = b.Data();
    auto out = result->Data();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = x[i] - y[i];
    return result;
}

// Adds row `row` of the product a * b into result, which must hold zeros on entry. Going through b
// one row at a time keeps its accesses sequential, where a dot product for each element would
// stride down columns. The method writes just this one row, and that lets Multiply run it for
// different rows at once.
void MatrixComputation::CacheAwareMultiply(const Array2D& a, const Array2D& b, Array2D& result, int row) noexcept {
    const int inner = a.Cols();
    const int nB = b.Cols();
    const double* arow = a.Row(row);
    // The restrict qualifiers promise that result does not overlap b, which allows the inner loop
    // to be vectorised. Passing b as the result would break that promise.
    double* __restrict out = result.Row(row);
    for (int j = 0; j < inner; ++j) {
        const double x = arow[j];
        const double* __restrict brow = b.Row(j);
        for (int k = 0; k < nB; ++k) out[k] += x * brow[k];
    }
}

namespace {

// Tile sizes of the blocked product: a kInnerBlock x kColBlock panel of b (256 x 128 doubles,
// 256 KiB) stays in L2 while kRowBlock rows of a stream past it; inside a tile, 4 x 4 blocks of
// the result are held in registers while the inner index runs over the tile.
constexpr int kInnerBlock = 256;
// The block sizes affect speed and not the values: a different positive number only moves the tile
// borders.
constexpr int kColBlock = 128;
constexpr int kRowBlock = 64;
// The micro sizes are tied to MicroTile, which spells out four rows and two pairs of columns by
// hand, so they can change only together with it.
constexpr int kMicroRows = 4;
constexpr int kMicroCols = 4;

using Pair = double __attribute__((vector_size(16)));

// Going through memcpy means p needs no 16-byte alignment, which c0 and the column count do not
// guarantee.
inline Pair LoadPair(const double* p) noexcept {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StorePair(double* p, Pair v) noexcept { std::memcpy(p, &v, sizeof v); }

// Adds, for j ascending over [j0, j1), a(i, j) * b(j, c) into result(i, c) for the 4 x 4 block at
// (i0, c0). Every element receives its terms one by one in ascending j, as a row-by-row product
// does, so the sums are bit-identical to it.
inline void MicroTile(const Array2D& a, const Array2D& b, Array2D& result, int i0, int c0, int j0, int j1) noexcept {
    const double* a0 = a.Row(i0);
    const double* a1 = a.Row(i0 + 1);
    const double* a2 = a.Row(i0 + 2);
    const double* a3 = a.Row(i0 + 3);
    double* r0 = result.Row(i0) + c0;
    double* r1 = result.Row(i0 + 1) + c0;
    double* r2 = result.Row(i0 + 2) + c0;
    double* r3 = result.Row(i0 + 3) + c0;
    // The sums start from what result already holds, because earlier inner blocks have added their
    // share there. Starting from zero would drop those terms when the sums are stored.
    Pair s00 = LoadPair(r0), s01 = LoadPair(r0 + 2);
    Pair s10 = LoadPair(r1), s11 = LoadPair(r1 + 2);
    Pair s20 = LoadPair(r2), s21 = LoadPair(r2 + 2);
    Pair s30 = LoadPair(r3), s31 = LoadPair(r3 + 2);
    // Stepping brow by a full row of b keeps it on the same four columns while j advances.
    const std::size_t stride = static_cast<std::size_t>(b.Cols());
    const double* brow = b.Row(j0) + c0;
    for (int j = j0; j < j1; ++j, brow += stride) {
        const Pair b0 = LoadPair(brow), b1 = LoadPair(brow + 2);
        // Each a(i, j) is copied into both lanes, so one multiplication serves two neighbouring
        // result columns.
        const Pair x0 = {a0[j], a0[j]}, x1 = {a1[j], a1[j]}, x2 = {a2[j], a2[j]}, x3 = {a3[j], a3[j]};
        s00 += x0 * b0;
        s01 += x0 * b1;
        s10 += x1 * b0;
        s11 += x1 * b1;
        s20 += x2 * b0;
        s21 += x2 * b1;
        s30 += x3 * b0;
        s31 += x3 * b1;
    }
    StorePair(r0, s00), StorePair(r0 + 2, s01);
    StorePair(r1, s10), StorePair(r1 + 2, s11);
    StorePair(r2, s20), StorePair(r2 + 2, s21);
    StorePair(r3, s30), StorePair(r3 + 2, s31);
}

// The same sums for an edge region of a tile, in row, inner index, column order.
void EdgeTile(const Array2D& a, const Array2D& b, Array2D& result, int i0, int i1, int c0, int c1, int j0, int j1) noexcept {
    for (int i = i0; i < i1; ++i) {
        const double* arow = a.Row(i);
        double* __restrict out = result.Row(i);
        for (int j = j0; j < j1; ++j) {
            const double x = arow[j];
            const double* __restrict brow = b.Row(j);
            for (int c = c0; c < c1; ++c) out[c] += x * brow[c];
        }
    }
}

}  // namespace

// Adds a * b into result, so result must start at zero. Full 4 x 4 blocks go to MicroTile and the
// leftovers to EdgeTile. Shapes must already agree.
void MatrixComputation::BlockedMultiply(const Array2D& a, const Array2D& b, Array2D& result) noexcept {
    const int m = a.Rows();
    const int inner = a.Cols();
    const int p = b.Cols();
    // The inner blocks run outermost and in ascending order, so that every element still sums
    // its terms in ascending inner index.
    for (int j0 = 0; j0 < inner; j0 += kInnerBlock) {
        const int j1 = std::min(inner, j0 + kInnerBlock);
        for (int c0 = 0; c0 < p; c0 += kColBlock) {
            const int c1 = std::min(p, c0 + kColBlock);
            // Rounds the tile width down to a multiple of 4. With 130 columns the second tile
            // spans 128 to 130, so cFull is 128 and the entire tile is left to EdgeTile.
            const int cFull = c0 + (c1 - c0) / kMicroCols * kMicroCols;
            for (int i0 = 0; i0 < m; i0 += kRowBlock) {
                const int i1 = std::min(m, i0 + kRowBlock);
                // The same rounding for rows: with 70 rows the second block spans 64 to 70, iFull
                // is 68, and rows 68 and 69 are edge rows.
                const int iFull = i0 + (i1 - i0) / kMicroRows * kMicroRows;
                for (int i = i0; i < iFull; i += kMicroRows)
                    for (int c = c0; c < cFull; c += kMicroCols) MicroTile(a, b, result, i, c, j0, j1);
                // The two edge calls must not overlap, as each adds into result. This one takes
                // the right-hand columns of the full rows; the next takes the remaining rows
                // across the whole tile, including the corner.
                if (cFull < c1) EdgeTile(a, b, result, i0, iFull, cFull, c1, j0, j1);
                if (iFull < i1) EdgeTile(a, b, result, iFull, i1, c0, c1, j0, j1);
            }
        }
    }
}

// Needs a.Cols() == b.Rows(). If that shared size is 0, the loops add nothing and the result keeps
// the content MakeArray gave it.
ArrayPtr MatrixComputation::Multiply(const Array2D& a, const Array2D& b) {
    if (b.Rows() != a.Cols()) throw std::invalid_argument(Messages::kMultiplyShape);
    auto result = MakeArray(a.Rows(), b.Cols());
    Array2D& c = *result;
    if (c.Size() == 0) return result;
    // With a single worker the rows would all run on this thread anyway: the blocked loop gives
    // the same sums, in the same order, with far fewer trips through memory.
    if (tbb::this_task_arena::max_concurrency() == 1) {
        BlockedMultiply(a, b, c);
        return result;
    }
    // Rows are spread over the workers; each row of the result is written by exactly one task.
    tbb::parallel_for(tbb::blocked_range<int>(0, a.Rows()), [&](const tbb::blocked_range<int>& rows) {
        for (int i = rows.begin(); i != rows.end(); ++i) CacheAwareMultiply(a, b, c, i);
    });
    return result;
}

// Computes a times the inverse of b, so b must be square and nonsingular. The shapes of a and b
// are compared only in Multiply, after the inversion has been done.
ArrayPtr MatrixComputation::Divide(const Array2D& a, const Array2D& b) { return Multiply(a, *Inverse(b)); }

ArrayPtr MatrixComputation::Transpose(const Array2D& a) {
    auto result = MakeArray(a.Cols(), a.Rows());
    Array2D& t = *result;
    for (int r = 0; r < a.Rows(); ++r)
        for (int c = 0; c < a.Cols(); ++c) t(c, r) = a(r, c);
    return result;
}

// Gauss-Jordan elimination in place with full pivoting: the inverse grows in the same storage the
// matrix is eliminated from, and the swaps are recorded and undone at the end. It takes on the
// order of n cubed steps. A 0 x 0 matrix comes back as an empty matrix.
ArrayPtr MatrixComputation::Inverse(const Array2D& mat) {
    if (mat.Rows() != mat.Cols()) throw std::invalid_argument(Messages::kInverseSquare);
    auto result = Utility::CopyMatrix(mat);
    Array2D& a = *result;
    const int n = a.Rows();
    std::vector<int> prow(static_cast<std::size_t>(n)), pcol(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Searches the part not yet used as pivot for the largest magnitude, which limits the
        // growth of rounding errors. NaN compares false and is never chosen.
        double best = 0.0;
        int pr = k, pc = k;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j) {
                const double v = std::fabs(a(i, j));
                if (v > best) {
                    best = v;
                    pr = i;
                    pc = j;
                }
            }
        // Only an exact zero counts as singular. A nearly singular matrix passes and gives an
        // inverse with very large entries.
        if (best == 0.0) throw NumericsError(Messages::kInverseSingular);
        prow[static_cast<std::size_t>(k)] = pr;
        pcol[static_cast<std::size_t>(k)] = pc;
        // Swaps cover the full width and height, because finished rows and columns already hold
        // parts of the inverse that must move along.
        if (pr != k) SwapRowsOf(a, k, pr, 0, n);
        if (pc != k) SwapColumnsOf(a, k, pc, 0, n);

        // The pivot's place takes its reciprocal, and row k is then scaled by it. That has to
        // happen before the elimination, which subtracts multiples of the scaled row.
        a(k, k) = 1.0 / a(k, k);
        const double pivot = a(k, k);
        double* rowK = a.Row(k);
        for (int j = 0; j < n; ++j)
            if (j != k) rowK[j] *= pivot;
        for (int i = 0; i < n; ++i) {
            if (i == k) continue;
            double* rowI = a.Row(i);
            // Column k is skipped in this loop so that it still holds the original factors. It is
            // rewritten afterwards, when no row needs them any more.
            const double f = rowI[k];
            for (int j = 0; j < n; ++j)
                if (j != k) rowI[j] -= f * rowK[j];
        }
        for (int i = 0; i < n; ++i)
            if (i != k) a(i, k) = -a(i, k) * pivot;
    }
    // Undoes the swaps in reverse order with the roles exchanged: a column swap of the input is a
    // row swap of the inverse, and the other way round. For [[0, 2], [4, 0]] the first pivot is 4
    // in row 1; elimination leaves [[0.25, 0], [0, 0.5]], and swapping columns 0 and 1 gives [[0,
    // 0.25], [0.5, 0]].
    for (int k = n - 1; k >= 0; --k) {
        const int pc = pcol[static_cast<std::size_t>(k)];
        const int pr = prow[static_cast<std::size_t>(k)];
        if (pc != k) SwapRowsOf(a, k, pc, 0, n);
        if (pr != k) SwapColumnsOf(a, k, pr, 0, n);
    }
    return result;
}

// Counts the pivots that elimination with full pivoting finds on a copy. For [[1, 2], [2, 4]] the
// pivot 4 moves to the corner, the remaining element becomes 1 - 0.5 * 2 = 0, which is below any
// positive eps, and the result is 1.
int MatrixComputation::Rank(const Array2D& mat) {
    auto copy = Utility::CopyMatrix(mat);
    Array2D& a = *copy;
    const int r = a.Rows(), c = a.Cols();
    const int steps = std::min(r, c);
    for (int i = 0; i < steps; ++i) {
        double best = 0.0;
        int pr = i, pc = i;
        for (int row = i; row < r; ++row)
            for (int col = i; col < c; ++col) {
                const double v = std::fabs(a(row, col));
                if (v > best) {
                    best = v;
                    pr = row;
                    pc = col;
                }
            }
        // Since best is the largest element left, a value below eps means the rest counts as zero
        // and i pivots were found. The limit is absolute, so scaling the matrix can change its
        // rank here.
        if (best < eps) return i;
        if (pr != i) SwapRowsOf(a, i, pr, i, c);
        if (pc != i) SwapColumnsOf(a, i, pc, i, r);
        for (int k = i + 1; k < r; ++k) {
            const double f = a(k, i) / a(i, i);
            // Column i below the pivot is not cleared, as later steps read only columns from i + 1
            // on.
            for (int j = i + 1; j < c; ++j) a(k, j) -= f * a(i, j);
        }
    }
    return steps;
}

// ---- MatrixScalar ------------------------------------------------------------------------------

ArrayPtr MatrixScalar::AddScalar(const Array2D& a, double s) { return ElementWise(a, [s](double v) { return v + s; }); }
ArrayPtr MatrixScalar::AddScalar(double s, const Array2D& a) { return ElementWise(a, [s](double v) { return s + v; }); }
ArrayPtr MatrixScalar::SubtractScalar(const Array2D& a, double s) { return ElementWise(a, [s](double v) { return v - s; }); }
ArrayPtr MatrixScalar::SubtractScalar(double s, const Array2D& a) { return ElementWise(a, [s](double v) { return s - v; }); }
ArrayPtr MatrixScalar::MultiplyScalar(const Array2D& a, double s) { return ElementWise(a, [s](double v) { return v * s; }); }
ArrayPtr MatrixScalar::MultiplyScalar(double s, const Array2D& a) { return ElementWise(a, [s](double v) { return s * v; }); }
// Divides once and multiplies from then on: for s = 4 an element 10 becomes 10 * 0.25. The last
// bit can differ from a direct division. A zero s is not rejected and yields infinities or NaN.
ArrayPtr MatrixScalar::DivideScalar(const Array2D& a, double s) {
    const double reciprocal = 1.0 / s;
    return ElementWise(a, [reciprocal](double v) { return v * reciprocal; });
}
ArrayPtr MatrixScalar::DivideScalar(double s, const Array2D& InverseMat) {
    return ElementWise(InverseMat, [s](double v) { return v * s; });
}

// ---- LineSequence and MatrixSubset -------------------------------------------------------------

namespace {

// Returns the number of elements on a line after checking its index. Both diagonals ignore the
// index and have min(rows, columns) elements, so a 3 x 5 matrix gives 3.
int LineCount(const Array2D& a, LineSequence::Kind kind, int index) {
    // This lambda always throws, so the returns after it are reached only with a valid index.
    const auto fail = [&](const char* what, int limit) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is outside the " +
                                std::to_string(a.Rows()) + " x " + std::to_string(a.Cols()) + " matrix (limit " +
                                std::to_string(limit) + ")");
    };
    switch (kind) {
    case LineSequence::Kind::Row:
        if (index < 0 || index >= a.Rows()) fail("row", a.Rows());
        return a.Cols();
    case LineSequence::Kind::Column:
        if (index < 0 || index >= a.Cols()) fail("column", a.Cols());
        return a.Rows();
    case LineSequence::Kind::MainDiagonal:
    case LineSequence::Kind::AntiDiagonal: break;
    }
    return std::min(a.Rows(), a.Cols());
}

// Maps a position along a line to a matrix element. The antidiagonal starts in the top right
// corner: in a 3 x 5 matrix it runs (0, 4), (1, 3), (2, 2). The caller must keep pos below
// LineCount.
double& LineElement(Array2D& a, LineSequence::Kind kind, int index, int pos) {
    switch (kind) {
    case LineSequence::Kind::Row: return a(index, pos);
    case LineSequence::Kind::Column: return a(pos, index);
    case LineSequence::Kind::MainDiagonal: return a(pos, pos);
    case LineSequence::Kind::AntiDiagonal: break;
    }
    return a(pos, a.Cols() - 1 - pos);
}

}  // namespace

double LineSequence::iterator::operator*() const {
    return LineElement(*mat_, kind_, index_, pos_);
}

LineSequence::iterator LineSequence::begin() const {
    if (!mat_) throw std::invalid_argument("line sequence over no matrix");
    // The index is checked and the length measured here, at the start of an iteration;
    // dereferencing the iterator repeats neither.
    const int count = LineCount(*mat_, kind_, index_);
    return iterator(mat_, kind_, index_, count);
}

std::vector<double> LineSequence::ToVector() const {
    std::vector<double> out;
    for (auto it = begin(); it != end(); ++it) out.push_back(*it);
    return out;
}

int MatrixSubset::LineLength(LineSequence::Kind kind, int index) const {
    if (!mat) throw std::invalid_argument("matrix view over no matrix");
    return LineCount(*mat, kind, index);
}

// Expects a matrix to be present and pos to be below LineLength, which is the method that tests
// for both a matrix and a valid index. The reference leads into the matrix, so writing through it
// works even though this method is const.
double& MatrixSubset::Element(LineSequence::Kind kind, int index, int pos) const { return LineElement(*mat, kind, index, pos); }

// Always throws; expected is the length of the line, not of the sequence that was supplied.
void MatrixSubset::SequenceLengthError(bool tooShort, int expected) {
    throw std::out_of_range(std::string("the sequence has ") + (tooShort ? "fewer" : "more") + " than the " +
                            std::to_string(expected) + " values the line holds");
}

// ---- SpecialMatrices ---------------------------------------------------------------------------

ArrayPtr SpecialMatrices::Ones(int nRows, int nCols) {
    auto result = MakeArray(nRows, nCols);
    std::fill(result->Data().begin(), result->Data().end(), 1.0);
    return result;
}

// Writes only the main diagonal and relies on MakeArray to deliver zeros elsewhere. For a
// rectangular shape the diagonal stops at the shorter side.
ArrayPtr SpecialMatrices::Eye(int nRows, int nCols) {
    auto result = MakeArray(nRows, nCols);
    for (int i = 0; i < std::min(nRows, nCols); ++i) (*result)(i, i) = 1.0;
    return result;
}

namespace {

// Fills in row order, one generator call per element. The scaling is done by hand because the
// algorithm of std::uniform_real_distribution differs between standard libraries, while the output
// of mt19937_64 is fixed by the standard, so a seed gives the same matrix on each of them.
ArrayPtr FillUniform(int nRows, int nCols, std::mt19937_64& gen) {
    auto result = MakeArray(nRows, nCols);
    // 53 random bits scaled into [0, 1): never 1.0.
    for (double& v : result->Data()) v = static_cast<double>(gen() >> 11) * 0x1.0p-53;
    return result;
}

}  // namespace

ArrayPtr SpecialMatrices::RandomMatrix(int nRows, int nCols) {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    std::mt19937_64 gen(seq);
    return FillUniform(nRows, nCols, gen);
}

ArrayPtr SpecialMatrices::RandomMatrix(int nRows, int nCols, int seed) {
    // Going through uint32 avoids sign extension: seed -1 becomes 4294967295 and not the largest
    // 64-bit value.
    std::mt19937_64 gen(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    return FillUniform(nRows, nCols, gen);
}

// ---- MatrixIO ----------------------------------------------------------------------------------

ArrayPtr MatrixIO::Load(const std::filesystem::path& filePath, TextEncoding encoding) {
    std::string bytes;
    {
        // Binary mode leaves line ends and byte order marks untouched for DecodeText and ReadLine;
        // text translation could damage UTF-16 data.
        std::ifstream in(filePath, std::ios::binary);
        if (!in) throw NumericsError("cannot open matrix file '" + PathText(filePath) + "'");
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw NumericsError("cannot read matrix file '" + PathText(filePath) + "'");
    }
    const std::string text = DecodeText(std::move(bytes), encoding);
    std::size_t pos = 0;
    std::string_view line;
    if (!ReadLine(text, pos, line)) throw NumericsError("matrix file '" + PathText(filePath) + "' is empty");
    std::vector<double> values;
    // The first line sets the column count that all later nonblank lines must match.
    const std::size_t cols = ParseFields(line, values);
    std::size_t rows = 1;
    while (ReadLine(text, pos, line)) {
        if (IsBlank(line)) continue;
        if (ParseFields(line, values) != cols) throw NumericsError(Messages::kLoadColumns);
        ++rows;
    }
    // Checked before the casts to int below, which would otherwise change the counts.
    if (rows > INT32_MAX || cols > INT32_MAX) throw NumericsError("matrix file '" + PathText(filePath) + "' is too large");
    // The parsed values are moved in as the storage, so they are not copied again.
    return std::make_shared<Array2D>(static_cast<int>(rows), static_cast<int>(cols), std::move(values));
}

void MatrixIO::Save(const Array2D& mat, const std::filesystem::path& filePath) {
    // The text is complete before the file is opened with trunc, so a failure while formatting
    // leaves an existing file as it was.
    const std::string text = ToText(mat, {}, nullptr);
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) throw NumericsError("cannot create matrix file '" + PathText(filePath) + "'");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the test after it also catches errors that show up only then,
    // such as a full disk.
    out.close();
    if (!out) throw NumericsError("cannot write matrix file '" + PathText(filePath) + "'");
}

}  // namespace LinearAlgebra::MatrixAlgebra
