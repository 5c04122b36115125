/*
 * Holds what the two trace effects have in common: their parameter list, the picking of points on
 * the GPU, the packing of points and edges for the shaders, and the start of a triangle draw list.
 * PointPicker runs a kernel and reads its records back; the effects triangulate those points and
 * use the other helpers to prepare what they draw. Between calls PointPicker keeps its two buffers
 * and their capacity, so a picture of the same or a smaller size reuses them.
 */
#include "effects/library/cat8_mesh/8_7_Polytrace/ETPolytraceShared.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Texture.h"

namespace ET::polytrace {

namespace {
using Items = std::vector<std::pair<std::string, std::string>>;
}  // namespace

ETEffectParamList Parameters(bool withOpacity) {
    using E = ETEffect;
    const auto offOn = [] { return E::CreateListStyle(Items{{"关", "0"}, {"开", "1"}}); };
    ETEffectParamList list;
    E::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    E::AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机");
    E::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "阈值", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_StepSize", ETParamType::Double, "0.05", "大小", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Distance", ETParamType::Double, "0", "分散", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Triangle", ETParamType::Int, "1", "绘制面", offOn());
    E::AddParamDesc(list, "_EdgeThin", ETParamType::Int, "1", "固定边缘", offOn());
    E::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式",
                    E::CreateListStyle(Items{{"sobel", "0"}, {"scharr", "1"}, {"亮度", "2"}, {"色相", "3"}, {"alpha", "4"}}));
    // These numbers are the effects' own; BlendModeNumber translates them for the blend child, so
    // an entry added here needs a case there too.
    E::AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                    E::CreateListStyle(Items{{"正常", "0"}, {"叠加", "1"}, {"相加", "2"}, {"滤色", "3"},
                                        {"正片叠底", "4"}, {"柔光", "5"}}));
    if (withOpacity)
        E::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Line", ETParamType::Int, "0", "线条", offOn());
    E::AddParamDesc(list, "_ColorLine", ETParamType::Color, "1,1,1,1", "颜色");
    E::AddParamDesc(list, "_WidthLine", ETParamType::Double, "0.02", "粗细", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Point", ETParamType::Int, "0", "点", offOn());
    E::AddParamDesc(list, "_PointColor", ETParamType::Color, "0.686, 0.882, 0.98, 1", "颜色");
    E::AddParamDesc(list, "_PointSize", ETParamType::Double, "0.02", "大小", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_PointMode", ETParamType::Int, "0", "样式",
                    E::CreateListStyle(Items{{"圆形", "0"}, {"正方形", "1"}, {"三角形", "2"}, {"十字形", "3"}}));
    return list;
}

// Truncates to whole pixels: 0.05 of a width of 1920 gives 96, and 0.05 of 10 gives 0. A step that
// is not finite or not positive also gives 0, and the longer side caps the rest, which keeps the
// cast to int in range.
std::int32_t StepPixels(double stepSize, std::int32_t width, std::int32_t height) {
    const double step = std::trunc(stepSize * static_cast<double>(width));
    if (!std::isfinite(step) || step <= 0) return 0;
    return static_cast<std::int32_t>(std::min(step, static_cast<double>(std::max({width, height, 1}))));
}

std::string KernelName(std::int32_t edgeThin) { return edgeThin == 0 ? "CSMain" : "CSMain2"; }

// Points are stored x then y; 2500 points make chunks of 1000, 1000 and 500. No points give no
// chunks, so no mark pass runs.
std::vector<std::vector<float>> PointChunks(const std::vector<orvik::geometry::Point2d>& points) {
    std::vector<std::vector<float>> chunks;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % kPointsPerChunk == 0) {
            chunks.emplace_back();
            chunks.back().reserve(std::min(kChunkFloats, (points.size() - i) * 2));
        }
        chunks.back().push_back(static_cast<float>(points[i].x));
        chunks.back().push_back(static_cast<float>(points[i].y));
    }
    return chunks;
}

// An edge takes four floats, both ends' x and y. A full chunk is closed when the next edge
// arrives, so 1000 edges give two full chunks and no empty third.
std::vector<std::vector<float>> SegmentChunks(const std::vector<orvik::geometry::DelaunayEdge>& edges) {
    std::vector<std::vector<float>> chunks;
    std::vector<float> current;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (i > 0 && i % kEdgesPerChunk == 0) {
            chunks.push_back(std::move(current));
            current = {};
        }
        const auto& e = edges[i];
        for (const double v : {e.a.p.x, e.a.p.y, e.b.p.x, e.b.p.y}) current.push_back(static_cast<float>(v));
    }
    if (!current.empty()) chunks.push_back(std::move(current));
    return chunks;
}

// A full chunk has a pass of its own: 500 edges (2000 floats) take pass 5, and 499 take pass 4.
// MarkPass below does the same with points.
std::int32_t LinePass(const std::vector<float>& chunk) { return chunk.size() / 4 == kEdgesPerChunk ? 5 : 4; }
std::int32_t MarkPass(const std::vector<float>& chunk) { return chunk.size() / 2 == kPointsPerChunk ? 3 : 2; }

// Four floats fill one vector, rounded up with zeros in the rest: three points are 6 floats and
// give two vectors, the second with z and w at 0. The caller sends the item count separately, as
// the filling looks like coordinates.
std::vector<orvik::Vector4> PackCoordinates(const std::vector<float>& chunk) {
    std::vector<orvik::Vector4> packed((chunk.size() + 3) / 4, orvik::Vector4(0, 0, 0, 0));
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        orvik::Vector4& v = packed[i / 4];
        (i % 4 == 0 ? v.x : i % 4 == 1 ? v.y : i % 4 == 2 ? v.z : v.w) = chunk[i];
    }
    return packed;
}

std::int32_t BlendModeNumber(std::int32_t blendMode, bool blendNormal) {
    switch (blendMode) {
        case 0: return blendNormal ? 0 : -1;
        case 1: return 30;
        case 2: return 20;
        case 3: return 22;
        case 4: return 11;
        case 5: return 31;
        default: return -1;
    }
}

// With the margin the box grows by 50 pixels a side but is held to the picture: corners (10, 20),
// (60, 20), (10, 90) in 100 x 100 give 0 to 100 both ways. Without it the box is tight and not
// clamped.
Box TriangleBox(const std::array<float, 6>& c, bool margin, std::int32_t w, std::int32_t h) {
    Box b{std::min({c[0], c[2], c[4]}), std::min({c[1], c[3], c[5]}), std::max({c[0], c[2], c[4]}),
          std::max({c[1], c[3], c[5]})};
    if (margin) {
        b.left = std::max(b.left - 50.0f, 0.0f);
        b.bottom = std::max(b.bottom - 50.0f, 0.0f);
        b.right = std::min(b.right + 50.0f, static_cast<float>(w));
        b.top = std::min(b.top + 50.0f, static_cast<float>(h));
    }
    return b;
}

std::array<float, 6> Enlarge(const std::array<float, 6>& c, float scale) {
    const float cx = (c[0] + c[2] + c[4]) / 3.0f, cy = (c[1] + c[3] + c[5]) / 3.0f;
    std::array<float, 6> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[2 * i] = cx + (c[2 * i] - cx) * scale;
        out[2 * i + 1] = cy + (c[2 * i + 1] - cy) * scale;
    }
    return out;
}

// Each switch adds its own bit, so face and point without line give 1 + 4 = 5, and all off gives
// 0.
std::int32_t TrianglePass(std::int32_t triangle, std::int32_t line, std::int32_t point) {
    return (triangle == 1 ? 1 : 0) + (line == 1 ? 2 : 0) + (point == 1 ? 4 : 0);
}

// in.cs must not be null; both effects check it before they get here. The answer is the number of
// records filled. Bytes past them may be left from an earlier pick, so callers must read no
// further.
std::size_t PointPicker::Pick(const Inputs& in, std::vector<std::uint8_t>& records) {
    using orvik::gpu::ComputeBuffer;
    const std::size_t needed =
        static_cast<std::size_t>(std::max(in.dispatchW, 1)) * static_cast<std::size_t>(std::max(in.dispatchH, 1));
    // One record per pixel of the grid: a picture larger than the one the buffer was made for
    // could pick more points than it holds, so it gets a buffer of its own size.
    if (!points_ || needed > capacity_) {
        points_ = ComputeBuffer::Create(static_cast<int>(needed), recordBytes_, orvik::gpu::ComputeBufferType::Structured,
                                        "_PointsBuffer");
        counter_ = ComputeBuffer::Create(1, 4, orvik::gpu::ComputeBufferType::Structured, "_ResultBufferLength");
        // Set last, so if a buffer cannot be made the old capacity stands and the next call tries
        // again.
        capacity_ = needed;
    }
    const std::int32_t zero = 0;
    // The counter is reused between picks, so the previous count is cleared before the dispatch.
    counter_->SetData(&zero, sizeof zero);

    orvik::gpu::ComputeShader& cs = *in.cs;
    const int kernel = cs.FindKernel(in.kernel);
    cs.SetTexture(kernel, "_InputTex", in.texture);
    cs.SetBuffer(kernel, "_PointsBuffer", points_);
    cs.SetBuffer(kernel, "_ResultBufferLength", counter_);
    cs.SetInt(kernel, "_StepSize", in.step);
    cs.SetInt(kernel, "_Width", in.textureW);
    cs.SetInt(kernel, "_Height", in.textureH);
    cs.SetFloat(kernel, "_Threshold", in.threshold);
    if (in.withModeAndDistance) {
        cs.SetInt(kernel, "_Mode", in.mode);
        cs.SetFloat(kernel, "_Distance", in.distance);
    }
    int gx = 1, gy = 1, gz = 1;
    cs.GetKernelThreadGroupSizes(kernel, gx, gy, gz);
    // Rounds up so that the last partial group is covered: 1921 pixels in groups of 8 need 241,
    // not 240.
    const auto groups = [](std::int32_t n, int size) { return static_cast<int>((std::max(n, 1) + size - 1) / size); };
    cs.Dispatch(kernel, groups(in.dispatchW, gx), groups(in.dispatchH, gy), groups(1, gz));

    records.resize(points_->byteSize());
    std::int32_t count = 0;
    counter_->GetData(&count, sizeof count);
    // A negative count becomes 0 and one above the capacity is cut to it, which keeps the read
    // inside both buffers.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), capacity_);
    // Only the picked records are needed; the rest of the buffer is left where it is.
    if (n) points_->GetData(records.data(), n * static_cast<std::size_t>(recordBytes_));
    return n;
}

void PointPicker::Release() {
    points_.reset();
    counter_.reset();
    capacity_ = 0;
}

// Null covers both a device without compute support and a shader that raises GpuError; other
// exceptions pass through.
std::shared_ptr<orvik::gpu::ComputeShader> LoadComputeShader(const std::string& name) {
    if (!orvik::gpu::GpuDevice::Instance().SupportsComputeShaders()) return nullptr;
    try {
        return orvik::gpu::ComputeShader::Find(name);
    } catch (const orvik::gpu::GpuError&) {
        return nullptr;
    }
}

std::shared_ptr<orvik::gpu::CommandBuffer> BeginTriangleList(ETEffect& effect, const ETEffect::TexturePtr& inputTex,
                                                             const orvik::Vector2Int& expandSize,
                                                             const ETEffect::RenderTexturePtr& output,
                                                             const std::string& listName) {
    using F = ETShaderFactory;
    const float w = static_cast<float>(expandSize.x), h = static_cast<float>(expandSize.y);
    // The view is centred on the picture at (w / 2, h / 2), and both matrices take the same 46, so
    // the two must change together for pixel coordinates to keep matching the target.
    const orvik::Matrix4x4 view = CameraMatrixCOPY::GetViewMatrix(orvik::Vector3(w / 2.0f, h / 2.0f, 0.0f),
                                                                  orvik::Vector3(0, 0, 0), 46.0f, orvik::Vector2(w, h));
    const orvik::Matrix4x4 projection = CameraMatrixCOPY::GetProjectionMatrix(46.0f, w / h, 0.001f, 10000.0f);

    const std::shared_ptr<ETRenderSession> session = effect.RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>(listName);
    // The target is set before the clear, so the clear to transparent falls on output.
    cb->SetRenderTarget(output);
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    cb->SetViewProjectionMatrices(view, projection);
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    effect.SetupIntegerValue(F::S_Width, F::P_Width, expandSize.x);
    effect.SetupIntegerValue(F::S_Height, F::P_Height, expandSize.y);
    return cb;
}

}  // namespace ET::polytrace
