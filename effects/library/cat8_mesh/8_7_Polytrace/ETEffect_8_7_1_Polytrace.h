#pragma once
// ETEffect_8_7_1_Polytrace: the second low-polygon trace. As ETEffect_8_7_0_Polytrace it picks
// points with a compute kernel ("ETEffect_8_7_1_Polytrace_CS", loaded with the effect; the
// "sobel" and "scharr" modes first run the class shader's edge filter, pass 9, and the kernel
// reads that) and Delaunay-triangulates them, but every triangle is one unit quad stretched over
// the triangle's box, drawn with the pass chosen by the face, line and point switches
// (1 + 2 + 4), so faces, lines and marks come out of a single draw per triangle. The trace is
// blended over the input with _Opacity (_BlendMode 0 to 5) or shown by pass 10.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat8_mesh/8_7_Polytrace/ETPolytraceShared.h"
#include "platform/geometry/DelaunayTriangulation.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {
class ComputeShader;
class Mesh;
}  // namespace orvik::gpu

namespace ET {

class ETEffect_8_7_1_Polytrace final : public ETEffect {
public:
    struct MeshObject {
        std::array<float, 6> pointsArr{};  // the corners in pixels
    };
    struct MeshObjects {
        std::vector<MeshObject> meshs;
    };

    // The two 3 x 3 kernels of the "sobel" and "scharr" edge filter.
    static const std::vector<float>& EdgeKernels(std::int32_t mode);

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Releases the kernel's buffers and destroys the quad, then the base release.
    void DoRelease() override;

    // Nothing when fewer than three points were picked.
    std::optional<MeshObjects> GetMeshObjects(const orvik::Vector2Int& expandSize, const TexturePtr& inputTex);
    // The first count records (two ints each: x, y).
    static std::vector<orvik::geometry::Point2d> GetPoints(const std::vector<std::uint8_t>& records, std::size_t count);
    static MeshObject CreateMesh(const orvik::geometry::DelaunayTriangle& triangle);
    static std::shared_ptr<orvik::gpu::Mesh> CreateMesh();
    void Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex, MeshObjects& mos,
              const orvik::Vector2Int& expandSize, const RenderTexturePtr& output, const ExtProducer& ext);
    void DrawMeshObjects(const TexturePtr& inputTex, MeshObjects& mos, const orvik::Vector2Int& expandSize,
                         const RenderTexturePtr& output);
    // The corners moved away from their centroid by the factor scale.
    static std::array<float, 6> 计算一个放大点位信息(const std::array<float, 6>& points, float scale) {
        return polytrace::Enlarge(points, scale);
    }

    // The name the compute shader is loaded by (tests point it elsewhere and load again).
    std::string computeShaderName = "ETEffect_8_7_1_Polytrace_CS";
    // Loads the compute shader of computeShaderName: none when it cannot load.
    void LoadComputeShader();
    const std::shared_ptr<orvik::gpu::ComputeShader>& ComputeShader() const { return m_cs; }
    const std::shared_ptr<orvik::gpu::Mesh>& Quad() const { return m_mesh; }
    const polytrace::PointPicker& Picker() const { return picker; }
    std::size_t LastPointCount() const { return lastPointCount; }

protected:
    // The compute shader and the unit quad, then the base InitEffect.
    void InitEffect() override;

private:
    std::shared_ptr<orvik::gpu::ComputeShader> m_cs;
    std::shared_ptr<orvik::gpu::Mesh> m_mesh;
    orvik::geometry::DelaunayTriangulator triangulator;
    polytrace::PointPicker picker{8};
    std::vector<std::uint8_t> pixelSortSourceStructs;
    std::size_t lastPointCount = 0;
};

}  // namespace ET
