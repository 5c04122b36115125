#pragma once
// ETEffect_8_7_0_Polytrace: the layer as a low-polygon trace. A compute kernel
// ("ETEffect_8_7_0_Polytrace_CS", loaded in AsyncDoLoad) picks feature points of the input, at
// most one per step x step cell (step = trunc(_StepSize x width) pixels) where the edge strength
// passes _Threshold; the points are Delaunay-triangulated and every triangle is drawn as its own
// flat mesh (pass 1, "_ShowPoint" its corners) through the render session's command list.
// Optional edge lines (passes 4/5) and point marks (passes 2/3) follow in chunks of 500 edges /
// 1000 points, and the trace is copied out or blended over the input (_BlendMode).
//
// The kernel's record buffer holds one record per pixel of the largest picture rendered so far
// (a larger render makes it anew), and the count read back is held to that capacity.
#include <array>
#include <cstdint>
#include <memory>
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

class ETEffect_8_7_0_Polytrace final : public ETEffect {
public:
    struct MeshObject {
        std::shared_ptr<orvik::gpu::Mesh> mesh;
        std::vector<float> pointsArr;  // the corners in texture coordinates
        void Release();
    };
    struct MeshObjects {
        std::vector<MeshObject> meshs;
        orvik::geometry::DelaunayResult triangulate;
        std::vector<std::vector<float>> pointsArr;  // point chunks (pixels)
        std::vector<std::vector<float>> linesArr;   // segment chunks (pixels)
        void Release();
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The base load, then the compute shader of computeShaderName (none when it cannot load).
    orvik::Task<bool> AsyncDoLoad() override;
    // UnRender without the compute shader; otherwise picks, triangulates and draws into output.
    orvik::Task<ETRenderStatus> AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext = {}) override;
    // Releases the kernel's buffers, then the base release.
    void DoRelease() override;

    MeshObjects GetMeshObjects(const orvik::Vector2Int& expandSize, const TexturePtr& inputTex);
    // The first count records (five floats each: value, x, y, -, -) as points and point chunks.
    static std::pair<std::vector<orvik::geometry::Point2d>, std::vector<std::vector<float>>> GetPoints(
        const std::vector<std::uint8_t>& records, std::size_t count);
    static MeshObject CreateMesh(const orvik::geometry::DelaunayTriangle& triangle, const orvik::Vector2Int& size);
    void Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex, const MeshObjects& mos,
              const orvik::Vector2Int& expandSize, const RenderTexturePtr& output);
    void DrawMeshObjects(const TexturePtr& inputTex, const MeshObjects& mos, const orvik::Vector2Int& expandSize,
                         const RenderTexturePtr& output);
    // "{small}_{large}" of the two vertices' ids.
    static std::string GetKey(const orvik::geometry::DelaunayVertex& p1, const orvik::geometry::DelaunayVertex& p2);

    // The name the compute shader is loaded by (tests point it elsewhere before AsyncDoLoad).
    std::string computeShaderName = "ETEffect_8_7_0_Polytrace_CS";
    const std::shared_ptr<orvik::gpu::ComputeShader>& ComputeShader() const { return m_cs; }
    const polytrace::PointPicker& Picker() const { return picker; }
    // The number of points picked by the last render.
    std::size_t LastPointCount() const { return lastPointCount; }

private:
    std::shared_ptr<orvik::gpu::ComputeShader> m_cs;
    orvik::geometry::DelaunayTriangulator triangulator;
    polytrace::PointPicker picker{20};
    std::vector<std::uint8_t> pixelSortSourceStructsOutput;
    std::size_t lastPointCount = 0;
};

}  // namespace ET
