#pragma once
// ZR_CallNativeLiteEdit: the host callbacks of the preview view.
//
// The host application of this engine implements none of them, so each is a stub: it does nothing
// beyond what is stated. A listener can be installed to observe the calls (the command-line host
// and the tests use it); it receives the callback's name and its arguments as a JSON object.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ZRCoreRender::LiteEdit::Native {

struct ZRBridgeTextureDescription {
    std::int64_t handle = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class ZR_CallNativeLiteEdit {
public:
    ZR_CallNativeLiteEdit() = delete;

    using Listener = std::function<void(std::string_view callback, const nlohmann::ordered_json& args)>;
    // Installs (or with nullptr removes) the observer of the callbacks.
    static void SetListener(Listener listener);

    // An empty description.
    static ZRBridgeTextureDescription GetEditLiteMainResource();
    // "60," + device screen width + "," + device screen height.
    static std::string OnEditLiteWillLoad();
    static void OnEditLitePrepareSuccess();
    static void OnEditLiteFinalTexRequest(const std::string& textureData);
    static void OnEditLiteComponentMaskChanged(std::intptr_t tex);
    static void OnEditLiteViewTransformChanged(float screenWidth, float screenHeight, float origCanvasWidth,
                                               float origCanvasHeight, float newCanvasWidth, float newCanvasHeight,
                                               float canvasOffsetX, float canvasOffsetY, float canvasScale);
    static void OnEditLiteMagnifierChanged(std::intptr_t tex, std::int32_t gestureType);
    static void OnEditLiteScreenColorAtPointRequest(const std::string& colorValue);
};

}  // namespace ZRCoreRender::LiteEdit::Native
