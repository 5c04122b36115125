#include "host/OrvikRenderEngine.h"

#include "host/view/OrvikAuxiliaryDataCalculator.h"

#include <stdexcept>
#include <utility>

#include "common/ZRLogger.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerResourceRecycler.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "project/entity/ZREntityMessageHandlers.h"
#include "project/entity/ZREntityResolver.h"

namespace {

[[noreturn]] void ThrowNoResolver(const char* operation) {
    throw std::runtime_error(std::string("OrvikRenderEngine::") + operation +
                             ": no project is loaded (the EntityResolver is not initialised)");
}

}  // namespace

OrvikRenderEngine::OrvikRenderEngine() = default;
OrvikRenderEngine::~OrvikRenderEngine() = default;

ZRLayerRenderer& OrvikRenderEngine::layerRenderer() {
    if (!layerRenderer_) layerRenderer_ = std::make_unique<ZRLayerRenderer>();
    return *layerRenderer_;
}

std::shared_ptr<orvik::gpu::RenderTexture> OrvikRenderEngine::OutputTexture() const {
    return layerRenderer_ ? layerRenderer_->outputRenderTexture() : nullptr;
}

orvik::Task<std::shared_ptr<orvik::gpu::RenderTexture>> OrvikRenderEngine::UpdateProjectSizeAndRenderSize(
    orvik::Vector2Int projectSize, orvik::Vector2Int renderSize) {
    SetProjectSize(orvik::Vector2(static_cast<float>(projectSize.x), static_cast<float>(projectSize.y)));
    auto texture = co_await layerRenderer().UpdateProjectSizeAndRenderSize(projectSize, renderSize);
    if (const auto resolver = entityResolver_) {
        // Every loaded layer rebuilds its resources for the new size.
        ZRLayerRenderer& renderer = layerRenderer();
        auto frame = co_await resolver->Preload(CurrentTime(), PreviousTime(), NextTime(), FrameRate(),
                                                orvik::Vector2(renderer.CurrentRenderingSize()),
                                                orvik::Vector2(renderer.ProjectSize()), false);
        if (frame) co_await ZRLayerResourceRecycler::ForceReloadLayerResource(frame->layerDict());
    }
    co_return texture;
}

double OrvikRenderEngine::DefaultCameraLookAtDistance() const {
    return CameraMatrices::default3DMatrices.lookAtDistance;
}

std::optional<nlohmann::json> OrvikRenderEngine::MainEntity() const {
    if (!entityResolver_ || !entityResolver_->LoadedMainEntity()) return std::nullopt;
    return nlohmann::json::parse(entityResolver_->LoadedMainEntity()->ToJsonText());
}

std::string OrvikRenderEngine::CachedEntityDataText() const {
    return ZREntityMessageHandlers::GetEngineCachedEntityData(entityResolver_.get());
}

orvik::Task<bool> OrvikRenderEngine::UpdateRootEntityForWork(std::string guid) {
    if (!entityResolver_) ThrowNoResolver("UpdateRootEntityForWork");
    const auto resolver = entityResolver_;
    co_return co_await resolver->UpdateRootEntityForWork(std::move(guid));
}

orvik::Task<void> OrvikRenderEngine::LoadEntity(nlohmann::json rootEntity, bool preloadAllLayer) {
    OrvikEntityPtr root = OrvikEntity::FromJson(rootEntity);
    rootEntity = nlohmann::json();
    co_await ZREntityMessageHandlers::LoadEntity(entityResolver_, std::move(root), preloadAllLayer);
}

orvik::Task<void> OrvikRenderEngine::UpdateEntity(nlohmann::json entity, std::int32_t updateType, bool recursively) {
    if (!entityResolver_) ThrowNoResolver("UpdateEntity");
    const auto resolver = entityResolver_;
    OrvikEntityPtr node = OrvikEntity::FromJson(entity);
    ZREntityResolver::ValidateProjectTree(*node);
    co_await resolver->UpdateEntity(std::move(node), static_cast<OrvikEntityUpdateType>(updateType), recursively);
}

orvik::Task<void> OrvikRenderEngine::DeleteEntity(std::vector<ZRMessageRecords::OptionalText> guids) {
    if (!entityResolver_) ThrowNoResolver("DeleteEntity");
    const auto resolver = entityResolver_;
    std::vector<std::string> texts;
    texts.reserve(guids.size());
    for (auto& g : guids) texts.push_back(g.value_or(std::string()));
    co_await resolver->DeleteEntity(std::move(texts));
}

orvik::Task<void> OrvikRenderEngine::InsertEntity(ZRMessageRecords::OptionalText parentGuid, nlohmann::json entity,
                                                  std::int32_t insertIndex, bool isChildEffectEntity) {
    if (!entityResolver_) ThrowNoResolver("InsertEntity");
    const auto resolver = entityResolver_;
    OrvikEntityPtr node = OrvikEntity::FromJson(entity);
    ZREntityResolver::ValidateProjectTree(*node);
    co_await resolver->InsertEntity(parentGuid.value_or(std::string()), std::move(node), insertIndex,
                                    isChildEffectEntity);
}

namespace {

OrvikRenderEngine::MoveResult ToMoveResult(const ZREntityResolver::MoveOrBindResult& r) {
    OrvikRenderEngine::MoveResult out;
    out.trans = r.trans;
    out.oldTrans = r.oldTrans;
    out.success = r.success;
    return out;
}

orvik::Vector2 ToVector2(orvik::Vector2Int v) { return orvik::Vector2(static_cast<float>(v.x), static_cast<float>(v.y)); }

}  // namespace

orvik::Task<OrvikRenderEngine::MoveResult> OrvikRenderEngine::MoveEntity(ZRMessageRecords::OptionalText sourceEntity,
                                                                         bool keepSourceDisplayUnchanged,
                                                                         ZRMessageRecords::OptionalText targetEntity,
                                                                         std::int32_t targetInsertIndex,
                                                                         bool isChildEffect,
                                                                         std::optional<double> renderTime) {
    if (!entityResolver_) ThrowNoResolver("MoveEntity");
    const auto resolver = entityResolver_;
    const orvik::Vector2 renderSize = ToVector2(layerRenderer().CurrentRenderingSize());
    const auto r = co_await resolver->MoveEntity(sourceEntity.value_or(std::string()), keepSourceDisplayUnchanged,
                                                 targetEntity.value_or(std::string()), targetInsertIndex,
                                                 isChildEffect, FrameRate(), renderSize, projectSize(),
                                                 renderTime.value_or(CurrentTime()));
    co_return ToMoveResult(r);
}

orvik::Task<OrvikRenderEngine::MoveResult> OrvikRenderEngine::BindEntity(ZRMessageRecords::OptionalText sourceEntity,
                                                                         ZRMessageRecords::OptionalText targetEntity,
                                                                         bool keepDisplayUnchanged,
                                                                         std::optional<double> renderTime) {
    if (!entityResolver_) ThrowNoResolver("BindEntity");
    const auto resolver = entityResolver_;
    const orvik::Vector2 renderSize = ToVector2(layerRenderer().CurrentRenderingSize());
    const auto r = co_await resolver->BindEntity(sourceEntity.value_or(std::string()), std::move(targetEntity),
                                                 keepDisplayUnchanged, FrameRate(), renderSize, projectSize(),
                                                 renderTime.value_or(CurrentTime()));
    co_return ToMoveResult(r);
}

orvik::Task<void> OrvikRenderEngine::PreloadFrame(double /*time*/) { return orvik::Task<void>::CompletedTask(); }

orvik::Task<bool> OrvikRenderEngine::RenderFrame(double time, std::optional<double> previousTime,
                                                std::optional<double> nextTime, bool isExport) {
    if (!HasEntityResolver()) {
        ZRLogger::LogError("渲染帧[" + ZRLogger::Format(time) + "]失败，EntityResolver / LayerRender未初始化成功。");
        co_return false;
    }
    SetFrameTimes(time, previousTime, nextTime);
    ZRMotionTileUtils::maxMotionTileCount3D = 50;
    ZRPreloadedFrameRenderDataPtr frame = co_await PreloadFrameForRender(time, previousTime, nextTime);
    auto chunks = co_await ZRLayerResourceRecycler::LayerResourceRecyclingBeforeRender(frame);
    co_await ZRLayerResourceRecycler::LayerResourceRestoreAndExecutePreRender(frame);
    const bool rendered = co_await layerRenderer().Render(frame, BackgroundColor(), time, isExport);
    co_await ZRLayerResourceRecycler::LayerResourceRecyclingAfterRender(std::move(chunks));
    ZRLogger::Log("渲染 帧:" + ZRLogger::Format(time) + " 渲染节点数:" +
                  ZRLogger::Format(frame ? frame->RenderJobCount() : std::size_t{0}));
    co_return rendered;
}

orvik::Task<ZRPreloadedFrameRenderDataPtr> OrvikRenderEngine::PreloadFrameForRender(double time,
                                                                                    std::optional<double> previousTime,
                                                                                    std::optional<double> nextTime) {
    const auto resolver = entityResolver_;
    if (!resolver) ThrowNoResolver("RenderFrame");
    ZRLayerRenderer& renderer = layerRenderer();
    co_return co_await resolver->Preload(time, previousTime, nextTime, FrameRate(),
                                         orvik::Vector2(renderer.CurrentRenderingSize()),
                                         orvik::Vector2(renderer.ProjectSize()), false);
}

orvik::Task<void> OrvikRenderEngine::Cleanup() {
    if (layerRenderer_) layerRenderer_->Cleanup();
    if (auto resolver = std::exchange(entityResolver_, nullptr)) co_await resolver->Cleanup();
}

orvik::Task<std::string> OrvikRenderEngine::FetchProjectAuxiliaryData(std::optional<std::string> args) {
    // The editor queries are answered by the view's calculator against this engine's project.
    return OrvikAuxiliaryDataCalculator::FetchProjectAuxiliaryData(*this, std::move(args));
}
