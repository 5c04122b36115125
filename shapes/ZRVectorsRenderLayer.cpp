// The vector-shape layer object: its keys, the shape update against the path-keyed mesh cache, the
// instanced draw and the clean-up.
#include "shapes/ZRVectorsRenderLayer.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "project/params/ZRLayerParameters.h"
#include "render/ZRLayerFactory.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "shapes/ZR_ShapeHelper.h"

using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ZR_ShapeHelper;

namespace {

constexpr int kMatrixStride = 64;
constexpr int kInstanceArgsCount = 5;

// The text of a string key; none when the key carries no string.
std::optional<std::string> StringOf(const std::shared_ptr<IOrvikParameterValue>& boxed) {
    if (const auto* text = dynamic_cast<const ZROrvikParameterValue<std::string>*>(boxed.get())) return text->value;
    return std::nullopt;
}

std::string Describe(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "(none)"; }

}  // namespace

ZRVectorsRenderLayer::ZRVectorsRenderLayer() : m_InstanceArgs(kInstanceArgsCount, 0u) {}
ZRVectorsRenderLayer::~ZRVectorsRenderLayer() = default;

void ZRVectorsRenderLayer::RegisterLayerClass() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Vectors, [] { return std::make_shared<ZRVectorsRenderLayer>(); });
}

orvik::Task<bool> ZRVectorsRenderLayer::Prepare(std::string layerJsonData) {
    IsVectorMode = true;
    bezierPartCount = kDefaultBezierPartCount;
    distanceThreshold = kDefaultDistanceThreshold;
    _zrShape = std::make_shared<ZR_Shape>();
    _zrShape->Initialize();
    if (!ZR_ShapeHelper::mMeshDatasDic) ZR_ShapeHelper::mMeshDatasDic.emplace();
    m_PropertyBlock = std::make_shared<orvik::gpu::MaterialPropertyBlock>();
    m = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kShapeMaterial);
    if (!m) throw std::runtime_error(std::string("ZRVectorsRenderLayer::Prepare: the shader \"") + kShapeMaterial +
                                     "\" cannot be loaded");
    co_return co_await ZRRenderLayerBase::Prepare(std::move(layerJsonData));
}

orvik::Task<void> ZRVectorsRenderLayer::PreRender() {
    co_await UpdateShape();
    co_await ZRChildEffectHostRenderLayerBase::PreRender();
}

orvik::Task<void> ZRVectorsRenderLayer::UpdateShape() {
    const ZRLayerParameters& frame = RequireCurrentParameters("ZRVectorsRenderLayer::UpdateShape");
    ShapeTexts next{shapePath, distanceThreshold, bezierPartCount};
    for (const auto& [name, value] : frame) {
        if (name == ZRShape_Path) {
            next.path = StringOf(value);
        } else if (name == ZRShape_Color) {
            const auto* colour = dynamic_cast<const ZROrvikParameterValue<orvik::Color>*>(value.get());
            shapeColor = colour ? colour->value : orvik::Color(1, 1, 1, 1);
        } else if (name == ZRShape_DistanceThreshold) {
            next.threshold = StringOf(value);
        } else if (name == ZRShape_BezierPartCount) {
            next.count = StringOf(value);
        }
    }
    const ShapeTexts stored{shapePath, distanceThreshold, bezierPartCount};
    // Unchanged texts keep the mesh; the texts of the last failed build are not tried again.
    // Texts are stored only after a build succeeded, so stored texts without a mesh mean a later
    // failed build dropped it: coming back to them takes it again.
    const bool meshDropped = shapePath.has_value() && !HasMesh();
    if (next == stored && !meshDropped) co_return;
    if (failedTexts_ && next == *failedTexts_) co_return;

    ShapeTexts normalised = next;
    if (!normalised.threshold || normalised.threshold->empty()) normalised.threshold = kDefaultDistanceThreshold;
    if (!normalised.count || normalised.count->empty()) normalised.count = kDefaultBezierPartCount;
    try {
        MeshData built = TakeOrBuildMesh(normalised);
        // The texts are stored only once their mesh exists.
        shapePath = normalised.path;
        distanceThreshold = normalised.threshold;
        bezierPartCount = normalised.count;
        _meshData = std::move(built);
        failedTexts_.reset();
    } catch (const std::exception& error) {
        // The engine's behaviour on a shape that cannot be built: one error naming the layer, the
        // path and the cause, no mesh (the layer draws nothing, the frame renders), and the failed texts
        // are remembered so the next frames with the same texts do not try again.
        ZRLogger::LogError("[ZRVectorsRenderLayer] shape layer '" + entityGuid() + "': the shape of the path " +
                           Describe(next.path) + " cannot be built: " + error.what());
        failedTexts_ = next;
        _meshData = MeshData{};
    }
    // The layer motion blur draws the shape mesh.
    SetDrawMesh(_meshData.Mesh);
}

ZRVectorsRenderLayer::MeshData ZRVectorsRenderLayer::TakeOrBuildMesh(const ShapeTexts& texts) {
    if (!texts.path) throw std::invalid_argument("no shape path");
    // The host hands every project file as an absolute path under the project folder; a relative
    // path is a file the project does not have, never one of the working directory.
    if (!std::filesystem::path(*texts.path).is_absolute())
        throw std::invalid_argument(std::string("\"") + ZRShape_Path + "\" is not an absolute path");
    auto& cache = *ZR_ShapeHelper::mMeshDatasDic;
    if (const auto hit = cache.find(*texts.path); hit != cache.end()) return hit->second;
    const float threshold = ExtensionMethold::floatValue(*texts.threshold);
    const int count = ExtensionMethold::intValue(*texts.count);
    if (count > ZR_ShapeHelper::kMaxBezierPartCount) {
        throw std::invalid_argument(std::string("\"") + ZRShape_BezierPartCount + "\" " + std::to_string(count) +
                                    " is more than the limit of " +
                                    std::to_string(ZR_ShapeHelper::kMaxBezierPartCount));
    }
    std::error_code missing;
    if (!std::filesystem::exists(*texts.path, missing)) throw std::runtime_error("the file does not exist");
    ++shapeFileReads_;
    const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(*texts.path, threshold, count);
    MeshData built = _zrShape->CreateMeshDataByShapeData(data, 1.0f, 1.0f);
    if (!built.Mesh) throw std::runtime_error("the shape gave no mesh");
    cache.emplace(*texts.path, built);
    return built;
}

void ZRVectorsRenderLayer::SetupDrawMeshInstanceContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                                        const std::vector<orvik::Matrix4x4>& targetMatrix,
                                                        const std::shared_ptr<orvik::gpu::Material>& material,
                                                        orvik::gpu::MaterialPropertyBlock& block) {
    if (targetMatrix.empty())
        throw std::invalid_argument("ZRVectorsRenderLayer::SetupDrawMeshInstanceContent: no matrices");
    if (!mesh) throw std::invalid_argument("ZRVectorsRenderLayer::SetupDrawMeshInstanceContent: no mesh");
    const int count = static_cast<int>(targetMatrix.size());
    if (!m_TransformBuffer || m_TransformBuffer->count() != count || m_TransformBuffer->stride() != kMatrixStride) {
        m_TransformBuffer.reset();
        m_TransformBuffer = orvik::gpu::ComputeBuffer::Create(count, kMatrixStride, orvik::gpu::ComputeBufferType::Default,
                                                              "Vectors_TransformBuffer");
    }
    m_TransformBuffer->SetData(targetMatrix.data(), targetMatrix.size() * sizeof(orvik::Matrix4x4));
    const int argsStride = static_cast<int>(4 * m_InstanceArgs.size());
    if (!m_InstanceArgsBuffer || m_InstanceArgsBuffer->count() != 1 || m_InstanceArgsBuffer->stride() != argsStride) {
        m_InstanceArgsBuffer.reset();
        m_InstanceArgsBuffer = orvik::gpu::ComputeBuffer::Create(1, argsStride, orvik::gpu::ComputeBufferType::IndirectArguments,
                                                                 "Vectors_InstanceArgs");
    }
    GLsizei first = 0, indexCount = 0;
    mesh->SubMeshRange(0, first, indexCount);
    m_InstanceArgs[0] = static_cast<std::uint32_t>(indexCount);
    m_InstanceArgs[1] = static_cast<std::uint32_t>(count);
    m_InstanceArgs[2] = static_cast<std::uint32_t>(first);
    m_InstanceArgs[3] = 0u;
    m_InstanceArgs[4] = 0u;
    m_InstanceArgsBuffer->SetData(m_InstanceArgs.data(), m_InstanceArgs.size() * sizeof(std::uint32_t));
    block.SetBuffer("_TransformBuffer", m_TransformBuffer);
    block.SetFloat("_MotionBlurIntensity", 1.0f / static_cast<float>(count));
    RequireCommandBuffer("ZRVectorsRenderLayer::SetupDrawMeshInstanceContent")
        .DrawMeshInstancedIndirect(mesh, 0, material, kPassInstanced, m_InstanceArgsBuffer, 0, &block);
}

orvik::Task<void> ZRVectorsRenderLayer::Cleanup() {
    m_TransformBuffer.reset();
    m_InstanceArgsBuffer.reset();
    co_await ZRChildEffectHostRenderLayerBase::Cleanup();
}
