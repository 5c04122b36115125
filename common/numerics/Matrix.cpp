/*
 * Implements the matrix handle and the numerical routines behind it. Simple operations unwrap
 * their operands through Arr(), call an array function and wrap the new array, while determinant,
 * Hessenberg reduction, eigenvalues, LU and QR are computed here. The storage pointer and the
 * subset view must refer to the same array, so whatever replaces one replaces the other. The
 * in-place variants share storage between the source matrix and the result instead of copying.
 * Eigenvalues come from first reducing a copy to Hessenberg form and then iterating on it until it
 * falls apart into blocks of order one or two.
 */
#include "common/numerics/Matrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "common/numerics/NumericsErrors.h"

namespace LinearAlgebra {

using MatrixAlgebra::MatrixComputation;
using MatrixAlgebra::MatrixScalar;
using MatrixAlgebra::SpecialMatrices;
using MatrixAlgebra::Utility;

namespace {

// Passes a non-null array through, so constructors can validate it inside their initialiser lists
// before any member uses it.
ArrayPtr RequireArray(ArrayPtr a) {
    if (!a) throw std::invalid_argument("a matrix needs storage: the array is null");
    return a;
}

}  // namespace

// ---- construction and access -------------------------------------------------------------------

Matrix::Matrix(ArrayPtr Elements) : elements_(RequireArray(std::move(Elements))), subMat_(elements_) {}

// subMat_ is built from elements_, the new copy, and not from M, so row and column writes reach
// this matrix's own array. This relies on elements_ being declared before subMat_.
Matrix::Matrix(const Matrix& M) : elements_(Utility::CopyMatrix(M.Arr())), subMat_(elements_) {}

Matrix& Matrix::operator=(const Matrix& M) {
    if (this != &M) {
        // The copy is made before either member changes, so a failing copy leaves this matrix as
        // it was.
        ArrayPtr copy = Utility::CopyMatrix(M.Arr());
        subMat_.mat = copy;
        elements_ = std::move(copy);
    }
    return *this;
}

// The access path for operations here that need the elements. Being const protects only the
// handle: the returned array is writable even through a const Matrix.
Array2D& Matrix::Arr() const {
    if (!elements_) throw std::logic_error("matrix has no storage (it was moved from)");
    return *elements_;
}

void Matrix::SetElements(ArrayPtr elements) {
    // Null is rejected before anything is assigned, so a failed call keeps the old storage and
    // view.
    ArrayPtr a = RequireArray(std::move(elements));
    subMat_.mat = a;
    elements_ = std::move(a);
}

Matrix Matrix::Create(int nRows, int nCols, std::span<const double> values) {
    return Matrix(Utility::ArrayToMatrix(nRows, nCols, values));
}

// Relies on MakeArray returning zero-filled storage, as LU does for its L factor.
Matrix Matrix::Zeros(int nRows, int nCols) { return Matrix(MakeArray(nRows, nCols)); }
Matrix Matrix::Ones(int nRows, int nCols) { return Matrix(SpecialMatrices::Ones(nRows, nCols)); }
Matrix Matrix::Eye(int nRows, int nCols) { return Matrix(SpecialMatrices::Eye(nRows, nCols)); }
Matrix Matrix::Random(int nRows, int nCols) { return Matrix(SpecialMatrices::RandomMatrix(nRows, nCols)); }
Matrix Matrix::Random(int nRows, int nCols, int seed) { return Matrix(SpecialMatrices::RandomMatrix(nRows, nCols, seed)); }

std::vector<std::vector<double>> Matrix::ToJaggedArray() const {
    const Array2D& a = Arr();
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(a.Rows()));
    for (int r = 0; r < a.Rows(); ++r) rows[static_cast<std::size_t>(r)].assign(a.Row(r), a.Row(r) + a.Cols());
    return rows;
}

// ---- arithmetic --------------------------------------------------------------------------------

Matrix Matrix::operator-() const { return Matrix(MatrixComputation::UnaryMinus(Arr())); }
Matrix operator+(const Matrix& A, const Matrix& B) { return Matrix(MatrixComputation::Add(A.Arr(), B.Arr())); }
Matrix operator-(const Matrix& A, const Matrix& B) { return Matrix(MatrixComputation::Subtract(A.Arr(), B.Arr())); }
Matrix operator*(const Matrix& A, const Matrix& B) { return Matrix(MatrixComputation::Multiply(A.Arr(), B.Arr())); }
Matrix operator/(const Matrix& A, const Matrix& B) { return Matrix(MatrixComputation::Divide(A.Arr(), B.Arr())); }
Matrix operator+(const Matrix& M, double s) { return Matrix(MatrixScalar::AddScalar(M.Arr(), s)); }
Matrix operator+(double s, const Matrix& M) { return Matrix(MatrixScalar::AddScalar(s, M.Arr())); }
Matrix operator-(const Matrix& M, double s) { return Matrix(MatrixScalar::SubtractScalar(M.Arr(), s)); }
Matrix operator-(double s, const Matrix& M) { return Matrix(MatrixScalar::SubtractScalar(s, M.Arr())); }
Matrix operator*(const Matrix& M, double s) { return Matrix(MatrixScalar::MultiplyScalar(M.Arr(), s)); }
Matrix operator*(double s, const Matrix& M) { return Matrix(MatrixScalar::MultiplyScalar(s, M.Arr())); }
Matrix operator/(const Matrix& M, double s) { return Matrix(MatrixScalar::DivideScalar(M.Arr(), s)); }
Matrix operator/(double s, const Matrix& M) {
    // The inverse is taken first, so a matrix that cannot be inverted fails before any scaling.
    return Matrix(MatrixScalar::DivideScalar(s, *MatrixComputation::Inverse(M.Arr())));
}

Matrix Matrix::Transpose() const { return Matrix(MatrixComputation::Transpose(Arr())); }

namespace {

// Computes powers by repeated squaring. For e = 5, half is m^2, square is m^4 and the odd
// remainder multiplies in one more m. For e = -2, the inverse is taken once and then squared. The
// exponent is a long long so that negating the smallest int does not overflow.
Matrix PowerOf(const Matrix& m, long long e) {
    switch (e) {
    case 0: return Matrix::Eye(m.RowCount(), m.ColumnCount());
    case 1: return Matrix(m);
    case 2: return m * m;
    case 3: return (m * m) * m;
    case -1: return m.Inverse();
    default: break;
    }
    if (e < 0) return PowerOf(m.Inverse(), -e);
    const Matrix half = PowerOf(m, e / 2);
    Matrix square = half * half;
    if (e % 2 != 0) return m * square;
    return square;
}

}  // namespace

Matrix Matrix::Power(int Exponent) const { return PowerOf(*this, Exponent); }

// ---- inverse, rank, decompositions -------------------------------------------------------------

Matrix Matrix::Inverse() const { return Matrix(MatrixComputation::Inverse(Arr())); }
int Matrix::Rank() const { return MatrixComputation::Rank(Arr()); }

MatrixLU Matrix::LU(bool CreateNewInstance) {
    // With false, the decomposition receives this matrix's own array, so U and this matrix are
    // then two handles on the same storage.
    return MatrixAlgebra::MatrixDecomposition(CreateNewInstance ? Utility::CopyMatrix(Arr()) : Elements()).LU();
}

MatrixQR Matrix::QR(bool CreateNewInstance) {
    return MatrixAlgebra::MatrixDecomposition(CreateNewInstance ? Utility::CopyMatrix(Arr()) : Elements()).QR();
}

// With false this matrix holds U afterwards, so its original elements and the parity of the row
// exchanges are gone, and a later call works on U.
double Matrix::Det(bool CreateNewInstance) { return Det(LU(CreateNewInstance)); }

double Matrix::Det(const MatrixLU& Mat_LU) {
    const Array2D& u = *Mat_LU.U.Elements();
    // Each row exchange flips the sign, which U alone does not show. For [0 1; 1 0], U is the
    // identity and Parity is -1, so the determinant is -1.
    double det = static_cast<double>(Mat_LU.Parity);
    const int n = std::min(u.Rows(), u.Cols());
    for (int i = 0; i < n; ++i) det *= u(i, i);
    return det;
}

// Clears each column below its subdiagonal. Every row operation is paired with the inverse column
// operation, which makes the whole a similarity transformation and so preserves the eigenvalues.
Matrix Matrix::HessenBerg(bool CreateNewInstance) {
    if (RowCount() != ColumnCount()) throw NumericsError(Messages::kHessenbergSquare);
    Matrix result = CreateNewInstance ? Matrix(Utility::CopyMatrix(Arr())) : Matrix(Elements());
    Array2D& a = *result.Elements();
    const int n = a.Rows();
    for (int i = 0; i + 2 < n; ++i) {
        double x = 0.0;
        int p = i + 1;
        // Choosing the largest entry as pivot keeps every multiplier y at magnitude 1 or less,
        // which limits the growth of rounding errors.
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(a(r, i)) > std::fabs(x)) {
                x = a(r, i);
                p = r;
            }
        // The column is already zero below the diagonal, so there is nothing to eliminate, and
        // dividing by x would fail.
        if (x == 0.0) continue;
        if (p != i + 1) {
            // Rows are exchanged from column i on, since both rows are already zero to its left.
            // The matching column exchange must cover all rows to keep the similarity.
            for (int j = i; j < n; ++j) std::swap(a(p, j), a(i + 1, j));
            for (int r = 0; r < n; ++r) std::swap(a(r, p), a(r, i + 1));
        }
        for (int k = i + 2; k < n; ++k) {
            const double y = a(k, i) / x;
            a(k, i) = 0.0;
            for (int j = i + 1; j < n; ++j) a(k, j) -= y * a(i + 1, j);
            // Subtracting y times row i + 1 from row k is undone on the right by adding y times
            // column k to column i + 1. Without this step the eigenvalues would change.
            for (int r = 0; r < n; ++r) a(r, i + 1) += y * a(r, k);
        }
    }
    return result;
}

MatrixEigenValue Matrix::Eigen(int MaxTimes, double Precision) const {
    // The temporary copy is reduced in place, and the result keeps that array alive after the
    // temporary is gone. This matrix is not modified.
    Matrix reduced = Matrix(*this).HessenBerg(false);
    return Eigen(reduced, MaxTimes, Precision);
}

// Works on the leading m x m block and shrinks m as eigenvalues split off at the bottom. Values
// are stored at the diagonal position where they were found, so the result is not sorted.
MatrixEigenValue Matrix::Eigen(Matrix& matHB, int MaxTimes, double Precision) {
    Array2D& h = *matHB.Elements();
    if (h.Rows() != h.Cols()) throw NumericsError(Messages::kHessenbergSquare);
    const int n = h.Rows();
    MatrixEigenValue result;
    result.Real.assign(static_cast<std::size_t>(n), 0.0);
    result.Imaginary.assign(static_cast<std::size_t>(n), 0.0);
    auto& re = result.Real;
    auto& im = result.Imaginary;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    int m = n;
    while (m > 0) {
        int sweeps = 0;
        while (true) {
            int l = 0;
            // Searches upward for the last negligible subdiagonal entry, judged relative to its
            // two diagonal neighbours. l is then the first row of the trailing block that is still
            // coupled; without such an entry it stays 0.
            for (int k = m - 1; k >= 1; --k)
                if (std::fabs(h(k, k - 1)) <= Precision * (std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k)))) {
                    l = k;
                    break;
                }
            if (l == m - 1) {
                re[at(m - 1)] = h(m - 1, m - 1);
                im[at(m - 1)] = 0.0;
                m -= 1;
                break;
            }
            // A trailing 2 x 2 block is solved through its characteristic equation, with trace t,
            // determinant q and discriminant w. For [2 1; 1 2], t = 4, q = 3 and w = 4 give 3 and
            // 1. For [0 -1; 1 0], w = -4 gives the pair i and -i.
            if (l == m - 2) {
                const double a = h(m - 2, m - 2), b = h(m - 2, m - 1), c = h(m - 1, m - 2), d = h(m - 1, m - 1);
                const double t = d + a;
                const double q = d * a - b * c;
                const double w = t * t - 4.0 * q;
                const double s = std::sqrt(std::fabs(w));
                if (w > 0.0) {
                    // Adding s with the sign of t avoids cancellation and yields the root of
                    // larger magnitude. It is nonzero because w > 0, so the other root can be
                    // taken as q / z.
                    const double z = t > 0.0 ? (t + s) / 2.0 : (t - s) / 2.0;
                    re[at(m - 1)] = z;
                    re[at(m - 2)] = q / z;
                    im[at(m - 1)] = 0.0;
                    im[at(m - 2)] = 0.0;
                } else {
                    re[at(m - 1)] = t / 2.0;
                    re[at(m - 2)] = t / 2.0;
                    im[at(m - 1)] = s / 2.0;
                    im[at(m - 2)] = -s / 2.0;
                }
                m -= 2;
                break;
            }
            // sweeps restarts at 0 after each deflation, so the limit applies to each eigenvalue
            // or pair and not to the whole matrix. The test precedes the increment, so even
            // MaxTimes = 0 permits one sweep.
            if (sweeps > MaxTimes) throw NumericsError(Messages::EigenNotConverged(sweeps));
            // The previous sweep leaves old values below the subdiagonal, since it stores only the
            // new subdiagonal entry. They are cleared here because the next sweep reads these
            // positions as part of its bulge.
            for (int i = l + 2; i < m; ++i) h(i, i - 2) = 0.0;
            for (int i = l + 3; i < m; ++i) h(i, i - 3) = 0.0;
            ++sweeps;

            for (int k = l; k <= m - 2; ++k) {
                double p = 0.0, q = 0.0, r = 0.0, x = 0.0, y = 0.0;
                if (k == l) {
                    // x and y are the sum and product of the two shifts, the eigenvalues of the
                    // trailing 2 x 2 block. (p, q, r) is the start of the first column of H^2 - xH
                    // + yI, so even a complex pair of shifts is applied in real arithmetic.
                    x = h(m - 1, m - 1) + h(m - 2, m - 2);
                    y = h(m - 1, m - 1) * h(m - 2, m - 2) - h(m - 2, m - 1) * h(m - 1, m - 2);
                    p = h(l, l) * (h(l, l) - x) + h(l, l + 1) * h(l + 1, l) + y;
                    q = h(l + 1, l) * (h(l, l) + h(l + 1, l + 1) - x);
                    r = h(l + 1, l) * h(l + 2, l + 1);
                } else {
                    // Later steps take the bulge left in column k - 1 by the previous reflection
                    // and push it one position down. The last step has only two rows left, hence r
                    // = 0.
                    p = h(k, k - 1);
                    q = h(k + 1, k - 1);
                    r = k == m - 2 ? 0.0 : h(k + 2, k - 1);
                }
                if (std::fabs(p) + std::fabs(q) + std::fabs(r) == 0.0) continue;
                double s = std::sqrt(p * p + q * q + r * r);
                // Giving s the sign of p keeps p + s, a divisor below, away from cancellation.
                if (p < 0.0) s = -s;
                if (k > l) h(k, k - 1) = -s;
                // x, e, f, y, g and z are the entries of the symmetric reflection [x e f; e y g; f
                // g z], which maps (p, q, r) to (-s, 0, 0). For (1, 2, 2), s = 3 and its first row
                // is (-1/3, -2/3, -2/3), giving -3.
                const double e = -q / s;
                const double f = -r / s;
                x = -p / s;
                y = -x - f * r / (p + s);
                const double g = e * r / (p + s);
                const double z = -x - e * q / (p + s);
                const bool third = k != m - 2;
                for (int j = k; j < m; ++j) {
                    double u = x * h(k, j) + e * h(k + 1, j);
                    double v = e * h(k, j) + y * h(k + 1, j);
                    if (third) {
                        const double w = h(k + 2, j);
                        // Row k + 2 is written first because it needs the old values of rows k and
                        // k + 1, which are overwritten at the end of the pass.
                        h(k + 2, j) = f * h(k, j) + g * h(k + 1, j) + z * w;
                        u += f * w;
                        v += g * w;
                    }
                    h(k + 1, j) = v;
                    h(k, j) = u;
                }
                // The reflection is now applied from the right. Nothing in these columns lies
                // below row k + 3, and the block ends at row m - 1.
                const int lastRow = std::min(k + 3, m - 1);
                for (int i = l; i <= lastRow; ++i) {
                    double u = x * h(i, k) + e * h(i, k + 1);
                    double v = e * h(i, k) + y * h(i, k + 1);
                    if (third) {
                        const double w = h(i, k + 2);
                        h(i, k + 2) = f * h(i, k) + g * h(i, k + 1) + z * w;
                        u += f * w;
                        v += g * w;
                    }
                    h(i, k + 1) = v;
                    h(i, k) = u;
                }
            }
        }
    }
    return result;
}

// ---- joining, comparison, text, files ----------------------------------------------------------

namespace {

// Copies only the array pointers, so joining does not duplicate each operand first.
std::vector<ArrayPtr> ArraysOf(std::span<const Matrix> mats) {
    std::vector<ArrayPtr> arrays;
    arrays.reserve(mats.size());
    for (const Matrix& m : mats) arrays.push_back(m.Elements());
    return arrays;
}

}  // namespace

Matrix Matrix::rBind(std::span<const Matrix> mats) { return Matrix(Utility::rBind(ArraysOf(mats))); }
Matrix Matrix::cBind(std::span<const Matrix> mats) { return Matrix(Utility::cBind(ArraysOf(mats))); }

bool Matrix::Equals(const Matrix& other) const {
    const Array2D& a = Arr();
    const Array2D& b = other.Arr();
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    auto x = a.Data(), y = b.Data();
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i] - y[i]) > eps) return false;
    return true;
}

int Matrix::GetHashCode() const {
    double sum = 0.0;
    for (const double v : Arr().Data()) sum += std::fabs(v);
    const double root = std::sqrt(sum);
    // Truncation toward zero; a root that no 32-bit integer holds (infinite, NaN) gives INT_MIN.
    if (root < 2147483648.0) return static_cast<int>(root);
    return INT_MIN;
}

std::string Matrix::ToString() const { return Utility::MatrixToString(Arr()); }
std::string Matrix::ToString(std::string_view format) const { return Utility::MatrixToString(Arr(), format, FormatProvider{}); }
std::string Matrix::ToString(std::string_view format, const FormatProvider& formatProvider) const {
    return Utility::MatrixToString(Arr(), format, formatProvider);
}

Matrix Matrix::Load(const std::filesystem::path& filePath, MatrixAlgebra::TextEncoding encoding) {
    return Matrix(MatrixAlgebra::MatrixIO::Load(filePath, encoding));
}
Matrix Matrix::Load(const std::filesystem::path& filePath) { return Load(filePath, MatrixAlgebra::TextEncoding::UTF8); }
void Matrix::Save(const std::filesystem::path& filePath) const { MatrixAlgebra::MatrixIO::Save(Arr(), filePath); }

// ---- decomposition records ---------------------------------------------------------------------

std::string MatrixLU::ToString() const { return L.ToString() + "\r\n" + U.ToString(); }
std::string MatrixLU::ToString(std::string_view format) const { return L.ToString(format) + "\r\n" + U.ToString(format); }
std::string MatrixQR::ToString() const { return Q.ToString() + "\r\n" + R.ToString(); }
std::string MatrixQR::ToString(std::string_view format) const { return Q.ToString(format) + "\r\n" + R.ToString(format); }

std::vector<std::complex<double>> MatrixEigenValue::ComplexArray() const {
    if (Real.size() != Imaginary.size())
        throw std::invalid_argument("eigenvalues: " + std::to_string(Real.size()) + " real parts but " +
                                    std::to_string(Imaginary.size()) + " imaginary parts");
    std::vector<std::complex<double>> out;
    out.reserve(Real.size());
    for (std::size_t i = 0; i < Real.size(); ++i) out.emplace_back(Real[i], Imaginary[i]);
    return out;
}

// ---- MatrixDecomposition -----------------------------------------------------------------------

namespace MatrixAlgebra {

MatrixDecomposition::MatrixDecomposition(ArrayPtr Mat) : mat(RequireArray(std::move(Mat))) {}

// Eliminates column by column with the largest available pivot, leaving U in the array. L receives
// the multipliers without its unit diagonal, so the input with its rows permuted equals (L + I) *
// U.
MatrixLU MatrixDecomposition::LU() {
    Array2D& u = *mat;
    if (u.Rows() != u.Cols()) throw NumericsError(Messages::kLUSquare);
    const int n = u.Rows();
    ArrayPtr lArray = MakeArray(n, n);
    Array2D& l = *lArray;
    int parity = 1;
    for (int i = 0; i + 1 < n; ++i) {
        double best = 0.0;
        int p = i;
        for (int r = i; r < n; ++r) {
            const double v = std::fabs(u(r, i));
            if (v > best) {
                best = v;
                p = r;
            }
        }
        if (best == 0.0) throw NumericsError(Messages::kLUSingular);
        // The multipliers already stored must move with their rows. Only columns before i are
        // filled, and p = i makes this a harmless self-exchange.
        for (int j = 0; j < i; ++j) std::swap(l(i, j), l(p, j));
        if (p != i) {
            parity = -parity;
            for (int j = 0; j < n; ++j) std::swap(u(i, j), u(p, j));
        }
        for (int k = i + 1; k < n; ++k) {
            l(k, i) = u(k, i) / u(i, i);
            const double f = l(k, i);
            for (int j = i; j < n; ++j) u(k, j) -= f * u(i, j);
        }
    }
    return MatrixLU{Matrix(std::move(lArray)), Matrix(mat), parity};
}

void MatrixDecomposition::Triangularise(Array2D& r, Array2D* q) {
    const int m = r.Rows(), n = r.Cols();
    if (m < n) throw NumericsError(Messages::kQRShape);
    // In a square array the last column has nothing below its diagonal, so it needs no reflection.
    const int columns = m > n ? n : n - 1;
    for (int i = 0; i < columns; ++i) {
        double d = 0.0;
        // Dividing by the largest magnitude keeps the squares from overflowing or underflowing.
        for (int row = i; row < m; ++row) d = std::max(d, std::fabs(r(row, i)));
        // An all-zero column from the diagonal down needs no reflection (its scaled norm is 0 / 0).
        if (d == 0.0) continue;
        double s = 0.0;
        for (int row = i; row < m; ++row) {
            const double t = r(row, i) / d;
            s += t * t;
        }
        // alpha takes the sign opposite to the diagonal so that alpha - r(i, i) cannot cancel. For
        // the column (3, 4), d = 4 and s = 1.5625, so alpha = -5 and f = sqrt(80). The column
        // becomes the unit vector (8, 4) / f, whose reflection sends (3, 4) to (-5, 0).
        const double alpha = std::sqrt(s) * (r(i, i) > 0.0 ? -d : d);
        if (std::fabs(alpha) < eps) throw NumericsError(Messages::kQRNorm);
        const double f = std::sqrt(2.0 * alpha * (alpha - r(i, i)));
        // Written as a negated comparison so that a NaN norm also skips the column.
        if (!(f > eps)) continue;
        r(i, i) = (r(i, i) - alpha) / f;
        for (int row = i + 1; row < m; ++row) r(row, i) /= f;
        const auto reflect = [&](Array2D& target, int j) {
            double t = 0.0;
            for (int row = i; row < m; ++row) t += r(row, i) * target(row, j);
            for (int row = i; row < m; ++row) target(row, j) -= 2.0 * t * r(row, i);
        };
        if (q != nullptr)
            for (int j = 0; j < m; ++j) reflect(*q, j);
        for (int j = i + 1; j < n; ++j) reflect(r, j);
        // Column i has been holding the reflection vector that reflect reads, so its final values
        // may be stored only after all other columns are done.
        r(i, i) = alpha;
        for (int row = i + 1; row < m; ++row) r(row, i) = 0.0;
    }
    // The reflections were applied to q from the left, which accumulates the transpose of Q when q
    // starts as the identity. Transposing in place yields Q.
    if (q != nullptr)
        for (int i = 0; i < m; ++i)
            for (int j = i + 1; j < m; ++j) std::swap((*q)(i, j), (*q)(j, i));
}

MatrixQR MatrixDecomposition::QR() {
    Array2D& r = *mat;
    // Checked here as well as in Triangularise, so that a wrong shape fails before the m x m array
    // for Q is allocated.
    if (r.Rows() < r.Cols()) throw NumericsError(Messages::kQRShape);
    ArrayPtr qArray = SpecialMatrices::Eye(r.Rows(), r.Rows());
    Triangularise(r, qArray.get());
    return MatrixQR{Matrix(std::move(qArray)), Matrix(mat)};
}

}  // namespace MatrixAlgebra

}  // namespace LinearAlgebra
