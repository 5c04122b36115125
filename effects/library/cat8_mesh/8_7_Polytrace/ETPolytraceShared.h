#pragma once
// What the two low-polygon trace effects share: the schema, the step and kernel choice, the point
// and segment lists cut into the chunks that the full-screen line and mark passes take, the
// per-triangle drawing box, and the GPU point picker (the compute kernels' record buffer and
// counter, grown with the picture).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/geometry/DelaunayTriangulation.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {
class ComputeShader;
class ComputeBuffer;
class CommandBuffer;
class Texture;
}  // namespace orvik::gpu

namespace ET::polytrace {

// A chunk of the coordinate list handed to one line or mark pass holds at most this many floats.
constexpr std::size_t kChunkFloats = 2000;
constexpr std::size_t kPointsPerChunk = kChunkFloats / 2;  // x, y
constexpr std::size_t kEdgesPerChunk = kChunkFloats / 4;   // x1, y1, x2, y2

// The sixteen parameters of the trace, with `_Opacity` after `_BlendMode` when withOpacity.
ETEffectParamList Parameters(bool withOpacity);

// The picking step in pixels: stepSize x width truncated toward zero; a value that is not a
// finite number gives 0, and the step never exceeds the larger side of the picture.
std::int32_t StepPixels(double stepSize, std::int32_t width, std::int32_t height);
// "CSMain" for 0, "CSMain2" for every other value.
std::string KernelName(std::int32_t edgeThin);

// x0, y0, x1, y1, ... in chunks of kPointsPerChunk points, in order; none for no point.
std::vector<std::vector<float>> PointChunks(const std::vector<orvik::geometry::Point2d>& points);
// x1, y1, x2, y2 of each edge in chunks of kEdgesPerChunk edges, in order; none for no edge.
std::vector<std::vector<float>> SegmentChunks(const std::vector<orvik::geometry::DelaunayEdge>& edges);
// The pass of a line chunk (5 for a full chunk, else 4) and of a mark chunk (3 full, else 2).
std::int32_t LinePass(const std::vector<float>& chunk);
std::int32_t MarkPass(const std::vector<float>& chunk);

// A chunk as the passes take it: four floats a vector, in order (the last one zero-padded). The
// passes declare the list as 500 vectors: as 2000 floats it would need 500 uniform vectors or a
// 32,000-byte block, more than a GLES 3.0 device has to give (224 and 16,384 at the least).
std::vector<orvik::Vector4> PackCoordinates(const std::vector<float>& chunk);

// The blend dispatcher's mode number of a "_BlendMode" value, or -1 where the trace is not
// blended: the first version copies the trace for 0 and values outside 1..5, the second blends
// 0 too ("正常", mode 0) and draws its own final pass outside 0..5.
std::int32_t BlendModeNumber(std::int32_t blendMode, bool blendNormal);

// The drawing box of a triangle x0, y0, x1, y1, x2, y2 (pixels): tight, or widened by 50 pixels
// on every side and held inside the w x h picture.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
};
Box TriangleBox(const std::array<float, 6>& corners, bool margin, std::int32_t w, std::int32_t h);
// The corners moved away from their centroid by the factor scale.
std::array<float, 6> Enlarge(const std::array<float, 6>& corners, float scale);
// 1 for faces + 2 for lines + 4 for marks.
std::int32_t TrianglePass(std::int32_t triangle, std::int32_t line, std::int32_t point);

// The record buffer and counter of a picking kernel. The buffer holds one record per pixel of the
// largest picture picked so far: a larger picture makes both anew (zeroed). Counts read back are
// held to the capacity.
class PointPicker {
public:
    explicit PointPicker(std::int32_t recordBytes) : recordBytes_(recordBytes) {}

    struct Inputs {
        orvik::gpu::ComputeShader* cs = nullptr;
        std::string kernel;
        std::shared_ptr<orvik::gpu::Texture> texture;
        std::int32_t dispatchW = 0, dispatchH = 0;  // the grid the threads cover
        std::int32_t textureW = 0, textureH = 0;    // "_Width", "_Height"
        std::int32_t step = 0;
        float threshold = 0;
        bool withModeAndDistance = false;
        std::int32_t mode = 0;
        float distance = 0;
    };
    // Zeroes the counter, runs the kernel over the grid and reads the records back: the first
    // returned count of them are the picked points. `records` holds capacity() * recordBytes
    // bytes afterwards.
    std::size_t Pick(const Inputs& in, std::vector<std::uint8_t>& records);

    std::size_t capacity() const { return capacity_; }
    bool HasBuffers() const { return points_ != nullptr; }
    void Release();

    const std::shared_ptr<orvik::gpu::ComputeBuffer>& pointsBuffer() const { return points_; }
    const std::shared_ptr<orvik::gpu::ComputeBuffer>& counterBuffer() const { return counter_; }

private:
    std::int32_t recordBytes_;
    std::size_t capacity_ = 0;
    std::shared_ptr<orvik::gpu::ComputeBuffer> points_, counter_;
};

// The command list the triangles of a frame go on (the render session's, or a new one named
// `listName`): the output set as target, depth and colour cleared to transparent, the camera at
// the canvas centre looking at expandSize (46 degrees) with P(46, w / h, 0.001, 10000), and the
// effect's "_InputTex", "_Width" and "_Height" set to inputTex and expandSize.
std::shared_ptr<orvik::gpu::CommandBuffer> BeginTriangleList(ETEffect& effect, const ETEffect::TexturePtr& inputTex,
                                                             const orvik::Vector2Int& expandSize,
                                                             const ETEffect::RenderTexturePtr& output,
                                                             const std::string& listName);

// The compute shader of the name, or none when it cannot be loaded (a missing or broken file, or
// a device without compute shaders).
std::shared_ptr<orvik::gpu::ComputeShader> LoadComputeShader(const std::string& name);

}  // namespace ET::polytrace
