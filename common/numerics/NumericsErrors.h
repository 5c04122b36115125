#pragma once
// Failures of the numerics library.
//
// The library reports three kinds of failure:
//   invalid argument  std::invalid_argument (operand shapes that an operation cannot take)
//   out of range      std::out_of_range     (an index outside a matrix or vector, a sequence of
//                                            the wrong length, a product of mismatched vectors)
//   general           LinearAlgebra::NumericsError (the computation itself cannot go on: a
//                                            singular pivot, a wrong element count, a bad file)
// Most failures carry one of the library's fixed messages below; both the kind and the message
// are part of the contract, callers may compare them.
#include <stdexcept>
#include <string>

namespace LinearAlgebra {

class NumericsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Messages {
// Matrix core.
inline constexpr const char* kMultiplyShape = "进行矩阵乘法运算时，第一个矩阵的列数和第二个矩阵的行数必须相同";
inline constexpr const char* kAddShape = "进行矩阵加法运算的两个矩阵的形状必须相同";
inline constexpr const char* kSubtractShape = "进行矩阵减法运算的两个矩阵的形状必须相同";
inline constexpr const char* kCreateCount = "输入的元素与设置的矩阵大小不匹配";
inline constexpr const char* kRowBindColumns = "进行纵向拼接的矩阵的列数必须相同";
inline constexpr const char* kColumnBindRows = "进行横向拼接的矩阵的行数必须相同";
inline constexpr const char* kLoadColumns = "读取的矩阵列数不一致";
// Inverse and decompositions.
inline constexpr const char* kInverseSquare = "只有方阵才可以求逆";
inline constexpr const char* kInverseSingular = "解不出啊！";
inline constexpr const char* kLUSquare = "进行LU分解的矩阵需要是方阵";
inline constexpr const char* kLUSingular = "奇异矩阵解不出啊！";
inline constexpr const char* kQRShape = "进行QR变换的矩阵的行数需要大于等于列数";
inline constexpr const char* kQRNorm = "解不出……";
inline constexpr const char* kHessenbergSquare = "约化为HessenBerg矩阵的矩阵必须是方阵";
// "迭代了{0}次，可还是没解出来……" with the sweep count in place of {0}.
std::string EigenNotConverged(int sweeps);
// Solvers.
inline constexpr const char* kGaussSquare = "系数矩阵的行数与列数必须相等";
inline constexpr const char* kGaussFailed = "求解失败……";
inline constexpr const char* kLeastSquaresRows = "X矩阵与Y矩阵的行数需要相同";
// Vectors.
inline constexpr const char* kVectorLength = "进行运算的两个向量的长度必须一致";
inline constexpr const char* kVectorType = "进行运算的两个向量的类型必须一致";
}  // namespace Messages

}  // namespace LinearAlgebra
