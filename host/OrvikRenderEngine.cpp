#include "host/OrvikRenderEngine.h"

#include <stdexcept>

#include "common/ZRLogger.h"

namespace {

[[noreturn]] void ThrowNoResolver(const char* operation) {
    throw std::runtime_error(std::string("OrvikRenderEngine::") + operation +
                             ": no project is loaded (the EntityResolver is not initialised)");
}

}  // namespace

orvik::Task<std::shared_ptr<orvik::gpu::RenderTexture>> OrvikRenderEngine::UpdateProjectSizeAndRenderSize(
    orvik::Vector2Int projectSize, orvik::Vector2Int /*renderSize*/) {
    SetProjectSize(orvik::Vector2(static_cast<float>(projectSize.x), static_cast<float>(projectSize.y)));
    throw std::runtime_error(
        "OrvikRenderEngine::UpdateProjectSizeAndRenderSize: the layer renderer (ZRLayerRenderer) is not available");
    co_return nullptr;
}

double OrvikRenderEngine::DefaultCameraLookAtDistance() const {
    throw std::runtime_error(
        "OrvikRenderEngine::DefaultCameraLookAtDistance: the default 3D camera matrices (layer renderer) are not "
        "available");
}

orvik::Task<bool> OrvikRenderEngine::UpdateRootEntityForWork(std::string /*guid*/) {
    ThrowNoResolver("UpdateRootEntityForWork");
    co_return false;
}

orvik::Task<void> OrvikRenderEngine::LoadEntity(nlohmann::json /*rootEntity*/, bool /*preloadAllLayer*/) {
    throw std::runtime_error(
        "OrvikRenderEngine::LoadEntity: the entity resolver (ZREntityResolver) is not available, no project can be "
        "loaded");
    co_return;
}

orvik::Task<void> OrvikRenderEngine::UpdateEntity(nlohmann::json, std::int32_t, bool) {
    ThrowNoResolver("UpdateEntity");
    co_return;
}

orvik::Task<void> OrvikRenderEngine::DeleteEntity(std::vector<ZRMessageRecords::OptionalText>) {
    ThrowNoResolver("DeleteEntity");
    co_return;
}

orvik::Task<void> OrvikRenderEngine::InsertEntity(ZRMessageRecords::OptionalText, nlohmann::json, std::int32_t, bool) {
    ThrowNoResolver("InsertEntity");
    co_return;
}

orvik::Task<OrvikRenderEngine::MoveResult> OrvikRenderEngine::MoveEntity(ZRMessageRecords::OptionalText, bool,
                                                                         ZRMessageRecords::OptionalText, std::int32_t,
                                                                         bool, std::optional<double>) {
    ThrowNoResolver("MoveEntity");
    co_return MoveResult{};
}

orvik::Task<OrvikRenderEngine::MoveResult> OrvikRenderEngine::BindEntity(ZRMessageRecords::OptionalText,
                                                                         ZRMessageRecords::OptionalText, bool,
                                                                         std::optional<double>) {
    ThrowNoResolver("BindEntity");
    co_return MoveResult{};
}

orvik::Task<void> OrvikRenderEngine::PreloadFrame(double /*time*/) { return orvik::Task<void>::CompletedTask(); }

orvik::Task<bool> OrvikRenderEngine::RenderFrame(double time, std::optional<double>, std::optional<double>, bool) {
    ZRLogger::LogError("渲染帧[" + ZRLogger::Format(time) + "]失败，EntityResolver / LayerRender未初始化成功。");
    return orvik::Task<bool>::FromResult(false);
}

orvik::Task<void> OrvikRenderEngine::Cleanup() {
    // No layer renderer and no resolver to release.
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<std::string> OrvikRenderEngine::FetchProjectAuxiliaryData(std::optional<std::string> args) {
    if (!args || args->empty()) co_return std::string();
    const auto items = JSON_FetchProjectAuxiliaryData::ListFromJson(*args);
    if (!items) throw std::invalid_argument("FetchProjectAuxiliaryData: the argument is JSON null, not an array");
    std::vector<JSON_FetchProjectAuxiliaryCallBackData> replies;
    replies.reserve(items->size());
    for (const auto& item : *items) {
        JSON_FetchProjectAuxiliaryCallBackData reply;
        reply.dataType = item.dataType;
        if (item.dataType >= static_cast<std::int32_t>(ProjectAuxiliaryDataType::LayerBounding) &&
            item.dataType <= static_cast<std::int32_t>(ProjectAuxiliaryDataType::ConvertEntityTranslateToScreenSpace)) {
            // Every editor query reads the loaded project.
            ThrowNoResolver("FetchProjectAuxiliaryData");
        }
        reply.result = std::string();
        replies.push_back(std::move(reply));
    }
    co_return JSON_FetchProjectAuxiliaryCallBackData::ListToJson(replies);
}
