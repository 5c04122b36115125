#pragma once
// OrvikRenderEngine: the object through which every project operation of the facade passes.
//
// It keeps the project frame rate, the background colour, the sizes and the times of the last
// frame request, and answers the effect version. It owns the entity resolver (ZREntityResolver)
// of the loaded project and the layer renderer (ZRLayerRenderer, created on first use). Without
// a resolver every operation that forwards to it fails with an error naming the operation and
// RenderFrame logs its error and answers false; OutputTexture is none until the layer renderer
// has been sized.
//
// The frame road of RenderFrame: the resolver's preload of the frame (PreloadFrameForRender,
// virtual so that tests and benchmarks can supply a frame), the layer recycler's release,
// restore and pre-render, the layer renderer, the recycler's after-render step.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ZRMessageRecords.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/entity/ZRPreloadedFrameRenderData.h"

namespace orvik::gpu {
class RenderTexture;
}
class ZREntityResolver;
class ZRLayerRenderer;

class OrvikRenderEngine {
public:
    enum class ProjectAuxiliaryDataType : std::int32_t {
        LayerBounding = 0,
        CameraFrame = 1,
        AnchorPointNewTransformation = 2,
        AnchorPointInParameterCurve = 3,
        Parameter = 4,
        OffsetInScreen = 5,
        ConvertEntityTranslateToScreenSpace = 6,
    };
    using JSON_FetchProjectAuxiliaryData = ZRMessageRecords::JSON_FetchProjectAuxiliaryData;
    using JSON_FetchProjectAuxiliaryCallBackData = ZRMessageRecords::JSON_FetchProjectAuxiliaryCallBackData;

    // The answer of a move or a bind: the new and the old transform parts (none when the
    // resolver gave none) and whether the resolver performed the change.
    struct MoveResult {
        std::optional<ZRMessageRecords::TransformParts> trans;
        std::optional<ZRMessageRecords::TransformParts> oldTrans;
        bool success = false;
    };

    static constexpr const char* kEffectVersion = "20231227";

    OrvikRenderEngine();
    virtual ~OrvikRenderEngine();
    OrvikRenderEngine(const OrvikRenderEngine&) = delete;
    OrvikRenderEngine& operator=(const OrvikRenderEngine&) = delete;

    // ---- Properties ----------------------------------------------------------------------------
    double FrameRate() const noexcept { return frameRate_; }
    void FrameRate(double value) noexcept { frameRate_ = value; }
    const orvik::Color& BackgroundColor() const noexcept { return backgroundColor_; }
    void BackgroundColor(const orvik::Color& value) noexcept { backgroundColor_ = value; }
    double CurrentTime() const noexcept { return currentTime_; }
    std::optional<double> PreviousTime() const noexcept { return previousTime_; }
    std::optional<double> NextTime() const noexcept { return nextTime_; }
    orvik::Vector2 canvasSizeInScreen() const noexcept { return canvasSizeInScreen_; }
    orvik::Vector2 screenSize() const noexcept { return screenSize_; }
    orvik::Vector2 projectSize() const noexcept { return projectSize_; }

    // Whether a project is loaded (an entity resolver exists).
    virtual bool HasEntityResolver() const { return entityResolver_ != nullptr; }
    // The loaded root entity as JSON; none without a project.
    virtual std::optional<nlohmann::json> MainEntity() const;
    // The loaded tree as the host reads it back (ten keys per node, in wire order); "null" without
    // a project.
    std::string CachedEntityDataText() const;
    // The resolver of the loaded project ("LoadEntity" replaces it); none before the first load
    // and after Cleanup.
    const std::shared_ptr<ZREntityResolver>& entityResolver() const noexcept { return entityResolver_; }
    // The layer renderer's output texture; none until the renderer has been sized.
    virtual std::shared_ptr<orvik::gpu::RenderTexture> OutputTexture() const;
    // The layer renderer, created on first use and never replaced.
    ZRLayerRenderer& layerRenderer();
    // The look-at distance of the layer renderer's default 3D camera. Throws while the layer
    // renderer's camera matrices are not available.
    virtual double DefaultCameraLookAtDistance() const;

    // ---- Operations ----------------------------------------------------------------------------
    virtual orvik::Task<std::shared_ptr<orvik::gpu::RenderTexture>> UpdateProjectSizeAndRenderSize(
        orvik::Vector2Int projectSize, orvik::Vector2Int renderSize);
    virtual orvik::Task<bool> UpdateRootEntityForWork(std::string guid);
    virtual orvik::Task<void> LoadEntity(nlohmann::json rootEntity, bool preloadAllLayer);
    virtual orvik::Task<void> UpdateEntity(nlohmann::json entity, std::int32_t updateType, bool recursively);
    virtual orvik::Task<void> DeleteEntity(std::vector<ZRMessageRecords::OptionalText> guids);
    virtual orvik::Task<void> InsertEntity(ZRMessageRecords::OptionalText parentGuid, nlohmann::json entity,
                                           std::int32_t insertIndex, bool isChildEffectEntity);
    virtual orvik::Task<MoveResult> MoveEntity(ZRMessageRecords::OptionalText sourceEntity,
                                               bool keepSourceDisplayUnchanged,
                                               ZRMessageRecords::OptionalText targetEntity,
                                               std::int32_t targetInsertIndex, bool isChildEffect,
                                               std::optional<double> renderTime);
    virtual orvik::Task<MoveResult> BindEntity(ZRMessageRecords::OptionalText sourceEntity,
                                               ZRMessageRecords::OptionalText targetEntity,
                                               bool keepDisplayUnchanged, std::optional<double> renderTime);
    // Completes at once without effect.
    orvik::Task<void> PreloadFrame(double time);
    // Renders one frame into the output texture; false (with an error log) without a resolver or
    // layer renderer. Records the request's times first when it renders.
    virtual orvik::Task<bool> RenderFrame(double time, std::optional<double> previousTime,
                                          std::optional<double> nextTime, bool isExport);
    virtual orvik::Task<void> Cleanup();
    void UpdateScreenSizeInfo(orvik::Vector2 canvasSizeInScreen, orvik::Vector2 screenSize) noexcept {
        canvasSizeInScreen_ = canvasSizeInScreen;
        screenSize_ = screenSize;
    }
    // The editor queries: "" for null or empty args, else the JSON array of replies.
    virtual orvik::Task<std::string> FetchProjectAuxiliaryData(std::optional<std::string> args);
    std::string GetEffectVersion() const { return kEffectVersion; }

protected:
    void SetFrameTimes(double time, std::optional<double> previousTime, std::optional<double> nextTime) noexcept {
        currentTime_ = time;
        previousTime_ = previousTime;
        nextTime_ = nextTime;
    }
    void SetProjectSize(orvik::Vector2 size) noexcept { projectSize_ = size; }

    // The resolved frame of a request (the first step of the frame road): the resolver's preload
    // of the current, previous and next times with the frame rate and the layer renderer's sizes.
    // Virtual so that tests and benchmarks can hand the road a frame of their own.
    virtual orvik::Task<ZRPreloadedFrameRenderDataPtr> PreloadFrameForRender(double time,
                                                                             std::optional<double> previousTime,
                                                                             std::optional<double> nextTime);

private:
    std::shared_ptr<ZREntityResolver> entityResolver_;
    double frameRate_ = 0.0;
    orvik::Color backgroundColor_{0.0f, 0.0f, 0.0f, 0.0f};
    orvik::Vector2 canvasSizeInScreen_{};
    orvik::Vector2 screenSize_{};
    orvik::Vector2 projectSize_{};
    double currentTime_ = 0.0;
    std::optional<double> previousTime_;
    std::optional<double> nextTime_;
    mutable std::unique_ptr<ZRLayerRenderer> layerRenderer_;
};
