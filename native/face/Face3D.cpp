// 3D face meshes of the face model: dense native faces in the built-in topology become meshes in the
// working space; the editor's loader builds one from text files.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ExtensionMethold.h"
#include "common/ZRPlainLog.h"
#include "native/face/FaceDetectedModel.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;
using orvik::Vector3;

namespace {

// Vertices of the built-in 3D face topology (face3DUvs, face3DTriangles).
constexpr int kFace3DVertices = 3448;

// The pieces of a text between commas, empty pieces dropped.
std::vector<std::string_view> CommaValues(std::string_view text) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) values.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

std::vector<float> ReadValues(const std::filesystem::path& path) {
    const std::string text = orvik::Resources::ReadFileText(path);
    std::vector<float> values;
    for (std::string_view value : CommaValues(text)) values.push_back(ExtensionMethold::floatValue(value));
    return values;
}

}  // namespace

// A mesh of the built-in topology at the given positions, with recomputed normals and bounds.
static Face3DMeshInfos MeshOfPositions(std::vector<Vector3> positions, const std::vector<Vector2>& uvs,
                                       const std::vector<int>& triangles) {
    Face3DMeshInfos info;
    info.mesh = orvik::gpu::Mesh::Create("Face3D");
    info.mesh->SetVertices(positions);
    info.mesh->SetTriangles(std::vector<uint32_t>(triangles.begin(), triangles.end()));
    info.mesh->SetUVs(uvs);
    info.mesh->RecalculateNormals();
    info.mesh->RecalculateBounds();
    info.vertices = std::move(positions);
    return info;
}

Face3DMeshInfos FaceDetectedModel::Package3DMeshInfos(int verticesCount, const float* vertices, Vector2 orgSize) {
    if (verticesCount != kFace3DVertices)
        throw std::invalid_argument("FaceDetectedModel::Package3DMeshInfos: " + std::to_string(verticesCount) +
                                    " vertices, the 3D face topology has " + std::to_string(kFace3DVertices));
    if (vertices == nullptr)
        throw std::invalid_argument("FaceDetectedModel::Package3DMeshInfos: the vertex pointer is null");
    std::vector<Vector3> positions;
    positions.reserve(static_cast<std::size_t>(verticesCount));
    for (int i = 0; i < verticesCount; ++i) {
        const float* v = vertices + static_cast<std::size_t>(i) * 3;
        positions.push_back({(v[0] / orgSize.x - 0.5f) * ScreenInputSize.x, (v[1] / orgSize.y - 0.5f) * ScreenInputSize.y,
                             v[2]});
    }
    return MeshOfPositions(std::move(positions), face3DUvs, face3DTriangles);
}

void FaceDetectedModel::Analysis3DFaceData(const NativeFace3DInfos& datas, Vector2 orgSize) {
    if (datas.faceCount < 1) {
        ZRPlainLog::Log("不存在3D人脸!");
        return;
    }
    const std::array<const float*, 6> pointers = {datas.vertices1, datas.vertices2, datas.vertices3,
                                                  datas.vertices4, datas.vertices5, datas.vertices6};
    const int faces = datas.faceCount < 6 ? datas.faceCount : 6;
    // The whole record is checked before face3DMeshInfos changes.
    if (datas.verticesCount != 3 * kFace3DVertices)
        throw std::invalid_argument("FaceDetectedModel::Analysis3DFaceData: verticesCount " +
                                    std::to_string(datas.verticesCount) + " floats, the 3D face topology needs " +
                                    std::to_string(3 * kFace3DVertices) + " (3 x " + std::to_string(kFace3DVertices) +
                                    " vertices)");
    for (int k = 0; k < faces; ++k)
        if (pointers[static_cast<std::size_t>(k)] == nullptr)
            throw std::invalid_argument("FaceDetectedModel::Analysis3DFaceData: vertices" + std::to_string(k + 1) +
                                        " is null for face " + std::to_string(k + 1) + " of " +
                                        std::to_string(datas.faceCount));
    std::vector<Face3DMeshInfos> infos(static_cast<std::size_t>(datas.faceCount));
    const int vertexCount = datas.verticesCount / 3;
    for (int k = 0; k < faces; ++k)
        infos[static_cast<std::size_t>(k)] = Package3DMeshInfos(vertexCount, pointers[static_cast<std::size_t>(k)], orgSize);
    face3DMeshInfos = std::move(infos);
}

void FaceDetectedModel::Test3DFaceData() {
    const std::filesystem::path folder =
        orvik::Application::dataPath() / std::filesystem::path(u8"Editor/制作Mesh必备/3D网格/侧头");
    const auto vertexPath = folder / "vertices.txt";
    const auto trianglePath = folder / "triangles.txt";
    const auto uvPath = folder / "uvs.txt";
    if (!std::filesystem::exists(trianglePath) || !std::filesystem::exists(vertexPath)) return;

    const std::vector<float> values = ReadValues(vertexPath);
    // Read and checked as numbers; the mesh takes the built-in triangles and texture coordinates.
    (void)ReadValues(trianglePath);
    (void)ReadValues(uvPath);
    if (values.size() != static_cast<std::size_t>(3 * kFace3DVertices))
        throw std::invalid_argument("FaceDetectedModel::Test3DFaceData: " + vertexPath.string() + " holds " +
                                    std::to_string(values.size()) + " values, the 3D face topology needs " +
                                    std::to_string(3 * kFace3DVertices) + " (3 x " + std::to_string(kFace3DVertices) +
                                    " vertices)");
    // The editor files use a 3000 x 4000 image with x and y running the other way and z toward the viewer.
    std::vector<Vector3> positions;
    positions.reserve(static_cast<std::size_t>(kFace3DVertices));
    for (std::size_t i = 0; i + 2 < values.size(); i += 3)
        positions.push_back({(0.5f - values[i] / 3000.0f) * ScreenInputSize.x,
                             (0.5f - values[i + 1] / 4000.0f) * ScreenInputSize.y, -values[i + 2]});
    face3DMeshInfos = {MeshOfPositions(std::move(positions), face3DUvs, face3DTriangles)};
}

}  // namespace ZRCoreRender::Face
