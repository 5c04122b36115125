#pragma once
// OrvikAuxiliaryDataCalculator: the editor's geometric and parameter queries about the loaded
// project ("FetchProjectAuxiliaryData").
//
// Spaces: box space is a layer's unit rectangle (corners at +-0.5, y up), pivot coordinates are
// normalised within the layer (x from the left, y from the top), canvas space is project pixels
// about the frame's centre (y up), screen space is 0..1 over the preview screen (y down) with the
// canvas shown centred at C on a screen of S.
//
// Replies are compact JSON with the record keys in order; doubles (times) always carry a decimal
// point ("2.0"), vector components are plain single-precision numbers ("2", "0.5"); non-finite
// components (queries made before the view was sized) are written as the strings "NaN",
// "Infinity" and "-Infinity".
//
// The calculator keeps nothing; every frame it resolves goes through the resolver's cache. Failures
// (an unknown entity for LayerBounding, a frame without the entity's parameter set, a transform
// without a parent where one is needed, arguments that do not parse) throw with a message naming
// the query, and fail the whole request.
//
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"

class OrvikRenderEngine;
class ZREntityResolver;

class OrvikAuxiliaryDataCalculator {
public:
    OrvikAuxiliaryDataCalculator() = delete;

    using OptionalText = std::optional<std::string>;

    struct JSON_ZREntityNewPivotData {
        OptionalText sourceEntity;
        orvik::Vector2 newPivot{};
        double renderTime = 0.0;
    };
    struct JSON_ZRParameterObserverData {
        OptionalText sourceEntity;
        OptionalText parameterName;
    };
    struct JSON_ZRCameraFrameRenderData {
        OptionalText sourceEntity;
        std::int32_t cameraMode = 0;
    };
    struct JSON_GetEntityScreenOffset {
        OptionalText sourceEntity;
        orvik::Vector2 offset{}, canvasSize{}, newPivot{}, oldPivot{};
    };
    struct JSON_ConvertEntityTranslateToScreenSpace {
        OptionalText sourceEntity;
        orvik::Vector2 translate{};
    };

    // Readers of the query arguments; throw std::invalid_argument naming the record.
    static std::vector<OptionalText> GuidsFromJson(const std::string& text);
    static std::vector<JSON_ZREntityNewPivotData> NewPivotListFromJson(const std::string& text);
    static std::vector<JSON_ZRParameterObserverData> ParameterListFromJson(const std::string& text);
    static std::vector<JSON_ZRCameraFrameRenderData> CameraFrameListFromJson(const std::string& text);
    static JSON_GetEntityScreenOffset ScreenOffsetFromJson(const std::string& text);
    static JSON_ConvertEntityTranslateToScreenSpace ConvertTranslateFromJson(const std::string& text);

    // ---- Queries ---------------------------------------------------------------------------------
    static orvik::Task<std::string> CalculateLayerBounding(ZREntityResolver& resolver, orvik::Vector2 fullFrameSize,
                                                           orvik::Vector2 renderSize, double frameRate,
                                                           double renderTime, orvik::Vector2 canvasSizeInScreen,
                                                           orvik::Vector2 screenSize, std::vector<OptionalText> guids);
    // Always "".
    static orvik::Task<std::string> GetCameraFrameBounding(ZREntityResolver& resolver, orvik::Vector2 fullFrameSize,
                                                           orvik::Vector2 canvasSizeInScreen, orvik::Vector2 screenSize,
                                                           std::vector<JSON_ZRCameraFrameRenderData> list);
    static orvik::Task<std::string> GetEntityAnchorPointNewTransformation(ZREntityResolver& resolver,
                                                                          std::vector<JSON_ZREntityNewPivotData> list,
                                                                          orvik::Vector2 fullFrameSize,
                                                                          orvik::Vector2 renderSize, double frameRate);
    static orvik::Task<std::string> GetEntityAnchorPointInParameterCurveTransformation(
        ZREntityResolver& resolver, std::vector<OptionalText> guids, orvik::Vector2 renderSize, double frameRate,
        orvik::Vector2 fullFrameSize, orvik::Vector2 canvasSizeInScreen, orvik::Vector2 screenSize);
    // "" when no parameter was found.
    static orvik::Task<std::string> GetEntityParameter(ZREntityResolver& resolver,
                                                       std::vector<JSON_ZRParameterObserverData> list);
    static orvik::Task<std::string> GetEntityScreenOffset(ZREntityResolver& resolver, orvik::Vector2 fullFrameSize,
                                                          JSON_GetEntityScreenOffset request, orvik::Vector2 renderSize,
                                                          double frameRate, double renderTime);
    static orvik::Task<std::string> ConvertEntityTranslateToScreenSpace(ZREntityResolver& resolver,
                                                                        orvik::Vector2 fullFrameSize,
                                                                        JSON_ConvertEntityTranslateToScreenSpace request,
                                                                        orvik::Vector2 renderSize, double frameRate,
                                                                        double renderTime);

    // The whole "FetchProjectAuxiliaryData" request against the render engine's project, sizes and
    // screen information: "" for null or empty args, else the JSON array of {"dataType", "result"}.
    // Throws without a loaded project when an item names a query.
    static orvik::Task<std::string> FetchProjectAuxiliaryData(OrvikRenderEngine& engine, std::optional<std::string> args);
};
