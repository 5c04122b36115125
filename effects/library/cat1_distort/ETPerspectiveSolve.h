#pragma once
// The homography of four point pairs, solved on the processor as the 8 x 8 linear system of its
// coefficients h0 … h7 (the corner pins of cornerpin/ and the fold of geometry/1_47_Fold/).
//
// For pair i with source (x, y) and destination (u, v), row 2i is (x, y, 1, 0, 0, 0, -x u, -y u | u)
// and row 2i + 1 (0, 0, 0, x, y, 1, -x v, -y v | v). The solution maps (x, y) to
// ((h0 x + h1 y + h2) / w, (h3 x + h4 y + h5) / w), w = h6 x + h7 y + 1, and is handed on as the
// 4 x 4 matrix with rows (h0 h1 h2 0), (h3 h4 h5 0), (h6 h7 1 0), (0 0 0 1), in single precision.
#include <array>

#include "common/numerics/Matrix.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET::perspective_solve {

using Quad = std::array<orvik::Vector2, 4>;

// Fills the 8 x 8 matrix a and the 8 x 1 matrix b (both zero on entry) with the system of src -> dst.
void BuildSystem(const Quad& src, const Quad& dst, LinearAlgebra::Matrix& a, LinearAlgebra::Matrix& b);

// The 8 x 1 solution h as the 4 x 4 matrix above.
orvik::Matrix4x4 ResultMatrix(const LinearAlgebra::Matrix& h);

// inverse(A) x b of the system as that matrix; a singular system throws the inverse's own error
// ("解不出啊！").
orvik::Matrix4x4 Solve(const Quad& src, const Quad& dst);

}  // namespace ET::perspective_solve
