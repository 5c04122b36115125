#pragma once
// The engine's built-in base mesh of the full-face mask: 612 vertices in mesh-vertex order (mask
// point i of ExtentionFaceMaskPoints1 is vertex kAllFaceVertexMap[i]) with the positions of a
// neutral face's mask in working-space units (z = 0), texture coordinates = the positions
// normalised to 0..1 over their bounding box, and triangles (counter-clockwise in x, y) of a
// constrained Delaunay triangulation of the mask points inside the mask's outline (contour ring
// and forehead arch). The mask-mesh updates replace the positions; the triangles and texture
// coordinates stay.
//
// FaceBaseMesh.cpp is generated (never edited by hand); rerun the generator with
//   ninja -C build make_face_base_mesh && build/bin/make_face_base_mesh native/face/FaceBaseMesh.cpp
#include <memory>

#include "platform/gpu/Mesh.h"

namespace ZRCoreRender::Face {

inline constexpr int kBaseFaceMaskVertexCount = 612;

// A new mesh holding the base face-mask mesh (vertices, uvs, triangles, normals, bounds).
std::shared_ptr<orvik::gpu::Mesh> MakeBaseFaceMaskMesh();

}  // namespace ZRCoreRender::Face
