/*
 * Passes host callbacks to one process-wide listener as a name plus a JSON object of arguments.
 * Apart from GetEditLiteMainResource, which reports nothing, the callbacks pack their values and
 * hand them to Report, which drops them while no listener is held. The text OnEditLiteWillLoad
 * returns is the same with or without a listener.
 */
#include "host/view/ZR_CallNativeLiteEdit.h"

#include "platform/runtime/Runtime.h"

namespace ZRCoreRender::LiteEdit::Native {
namespace {

ZR_CallNativeLiteEdit::Listener& HeldListener() {
    // Built on first use, so a listener can be set even from another file's static initialiser; it
    // starts empty.
    static ZR_CallNativeLiteEdit::Listener listener;
    return listener;
}

void Report(std::string_view name, nlohmann::ordered_json args) {
    // l refers to the held function itself, so a listener must not call SetListener while it is
    // running.
    if (const auto& l = HeldListener()) l(name, args);
}

}  // namespace

void ZR_CallNativeLiteEdit::SetListener(Listener listener) { HeldListener() = std::move(listener); }

ZRBridgeTextureDescription ZR_CallNativeLiteEdit::GetEditLiteMainResource() { return {}; }

std::string ZR_CallNativeLiteEdit::OnEditLiteWillLoad() {
    // A 1080 x 2340 screen gives "60,1080,2340".
    const std::string text = "60," + std::to_string(orvik::Screen::width()) + "," + std::to_string(orvik::Screen::height());
    Report("OnEditLiteWillLoad", {{"result", text}});
    return text;
}

// The explicit object makes the arguments {}; a default-constructed JSON value would be null.
void ZR_CallNativeLiteEdit::OnEditLitePrepareSuccess() { Report("OnEditLitePrepareSuccess", nlohmann::ordered_json::object()); }

void ZR_CallNativeLiteEdit::OnEditLiteFinalTexRequest(const std::string& textureData) {
    Report("OnEditLiteFinalTexRequest", {{"textureData", textureData}});
}

void ZR_CallNativeLiteEdit::OnEditLiteComponentMaskChanged(std::intptr_t tex) {
    Report("OnEditLiteComponentMaskChanged", {{"tex", static_cast<std::int64_t>(tex)}});
}

void ZR_CallNativeLiteEdit::OnEditLiteViewTransformChanged(float screenWidth, float screenHeight, float origCanvasWidth,
                                                           float origCanvasHeight, float newCanvasWidth,
                                                           float newCanvasHeight, float canvasOffsetX,
                                                           float canvasOffsetY, float canvasScale) {
    // Report makes the same test, but only after the nine-entry object has been built; leaving
    // here saves that work.
    if (!HeldListener()) return;
    Report("OnEditLiteViewTransformChanged",
           {{"screenWidth", screenWidth}, {"screenHeight", screenHeight}, {"origCanvasWidth", origCanvasWidth},
            {"origCanvasHeight", origCanvasHeight}, {"newCanvasWidth", newCanvasWidth},
            {"newCanvasHeight", newCanvasHeight}, {"canvasOffsetX", canvasOffsetX},
            {"canvasOffsetY", canvasOffsetY}, {"canvasScale", canvasScale}});
}

void ZR_CallNativeLiteEdit::OnEditLiteMagnifierChanged(std::intptr_t tex, std::int32_t gestureType) {
    Report("OnEditLiteMagnifierChanged", {{"tex", static_cast<std::int64_t>(tex)}, {"gestureType", gestureType}});
}

void ZR_CallNativeLiteEdit::OnEditLiteScreenColorAtPointRequest(const std::string& colorValue) {
    Report("OnEditLiteScreenColorAtPointRequest", {{"colorValue", colorValue}});
}

}  // namespace ZRCoreRender::LiteEdit::Native
