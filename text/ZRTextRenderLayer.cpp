/*
 * Drives one text entity through the layer life cycle: it makes a text engine renderer from stored
 * parameters, feeds it every frame and composites the drawn picture into the target.
 * OnParameterResourceChanged builds the text through InitText and MakeText and keeps the provider.
 * PreRender needs that text: it writes the frame's keys into it and has it rebuild before Render
 * draws. The shared state is ZRTextRenderer, which Cleanup and LayerResourceRecyclingBeforeRender
 * drop; LayerResourceRestore makes it again from the kept provider, and that has to happen before
 * the next PreRender.
 */
#include "text/ZRTextRenderLayer.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "curves/ValueJson.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRLayerFactory.h"
#include "text/TextParameters.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextRenderer.h"
#include "text/ZR_TextUtilities.h"

using orvik::Vector2;
using orvik::Vector4;

namespace {

bool IsEmpty(const std::string& text) { return text.empty(); }

// The stored value of a required parameter of the provider.
template <class T>
T StoredValue(const ZROrvikParameterProvider& provider, const char* name) {
    const auto parameter = provider.GetParameter<T>(name);
    // A null answer covers both an unknown name and a stored type other than T, so the message
    // names both causes.
    if (!parameter)
        throw std::invalid_argument(std::string("ZRTextRenderLayer::InitText: the parameter \"") + name +
                                    "\" is missing or of another type");
    return parameter->wrappedValue.value;
}

}  // namespace

ZRTextRenderLayer::ZRTextRenderLayerData ZRTextRenderLayer::ZRTextRenderLayerData::FromJsonText(std::string_view text) {
    const nlohmann::json root = ZRCoreRender::Curve::ParseJsonText(text, "ZRTextRenderLayerData");
    if (!root.is_object())
        throw std::invalid_argument(std::string("ZRTextRenderLayerData: a JSON object is needed, found JSON ") +
                                    root.type_name());
    ZRTextRenderLayerData data;
    const auto list = root.find("parameters");
    // A record without "parameters", or with a null there, is valid and gives an empty list; any
    // other non-array value throws below.
    if (list == root.end() || list->is_null()) return data;
    if (!list->is_array())
        throw std::invalid_argument(std::string("ZRTextRenderLayerData: \"parameters\" must be a JSON array, found JSON ") +
                                    list->type_name());
    for (const auto& entry : *list) data.parameters.push_back(OrvikParameterWire::FromJson(entry));
    return data;
}

ZRTextRenderLayer::ZRTextRenderLayer() = default;
ZRTextRenderLayer::~ZRTextRenderLayer() = default;

void ZRTextRenderLayer::RegisterLayerClass() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Text, [] { return std::make_shared<ZRTextRenderLayer>(); });
}

orvik::Task<bool> ZRTextRenderLayer::Prepare(std::string layerJsonData) {
    // Set ahead of the base Prepare, so that the base already runs in vector mode.
    IsVectorMode = true;
    co_return co_await ZRRenderLayerBase::Prepare(std::move(layerJsonData));
}

orvik::Task<void> ZRTextRenderLayer::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) {
    // The provider is used before it is moved into the member. If InitText throws, the previously
    // kept provider stays in place. With a text already built, a new provider only replaces the
    // one kept for a later restore.
    if (!ZRTextRenderer) InitText(parameterProvider);
    m_ParameterProvider = std::move(parameterProvider);
    co_return;
}

void ZRTextRenderLayer::InitText(const std::shared_ptr<ZROrvikParameterProvider>& parameterProvider) {
    if (!parameterProvider) throw std::invalid_argument("ZRTextRenderLayer::InitText: no parameter provider");
    const ZROrvikParameterProvider& provider = *parameterProvider;
    const std::string content = StoredValue<std::string>(provider, ZRText_Content);
    const std::int32_t loadFontSize = StoredValue<std::int32_t>(provider, ZRText_LoadFontSize);
    const std::int32_t renderFontSize = StoredValue<std::int32_t>(provider, ZRText_RenderFontSize);
    const std::string fontPath = StoredValue<std::string>(provider, ZRText_FontPath);
    const std::string fallback = StoredValue<std::string>(provider, ZRText_FallbackFontPath);
    const std::string emoji = StoredValue<std::string>(provider, ZRText_EmojiFontPath);
    // The two default-box parameters are optional: a missing one leaves zeros instead of throwing
    // as StoredValue does.
    Vector2 defaultSize(0, 0);
    Vector4 defaultPadding(0, 0, 0, 0);
    if (const auto p = provider.GetParameter<Vector2>(ZRText_NVPlanTextDefaultSize)) defaultSize = p->wrappedValue.value;
    if (const auto p = provider.GetParameter<Vector4>(ZRText_NVPlanTextDefaultPadding))
        defaultPadding = p->wrappedValue.value;
    MakeText(content, fontPath, fallback, emoji, renderFontSize, loadFontSize, defaultSize, defaultPadding);
}

// Unlike the provider overload, this one does not insist on any parameter: a missing one keeps its
// empty string or zero, unknown names are skipped, and of two entries with the same name the later
// one wins.
void ZRTextRenderLayer::InitText(const std::vector<OrvikParameterWire>& parameters) {
    std::string content, fontPath, fallback, emoji;
    int loadFontSize = 0, renderFontSize = 0;
    Vector2 defaultSize(0, 0);
    Vector4 defaultPadding(0, 0, 0, 0);
    for (const OrvikParameterWire& p : parameters) {
        // An entry without a value counts as an empty string here; the two font sizes below read
        // the optional itself instead.
        const std::string text = p.value.value_or(std::string());
        if (p.name == ZRText_NVPlanTextDefaultSize)
            defaultSize = ZRCoreRender::Curve::JsonToVector2(ZRCoreRender::Curve::ParseJsonText(text, p.name), p.name);
        else if (p.name == ZRText_NVPlanTextDefaultPadding)
            defaultPadding = ZRCoreRender::Curve::JsonToVector4(ZRCoreRender::Curve::ParseJsonText(text, p.name), p.name);
        else if (p.name == ZRText_Content) content = text;
        else if (p.name == ZRText_FontPath) fontPath = text;
        else if (p.name == ZRText_FallbackFontPath) fallback = text;
        else if (p.name == ZRText_EmojiFontPath) emoji = text;
        else if (p.name == ZRText_LoadFontSize) loadFontSize = ExtensionMethold::intValue(p.value);
        else if (p.name == ZRText_RenderFontSize) renderFontSize = ExtensionMethold::intValue(p.value);
    }
    // These lines only report the missing main font; MakeText makes the replacement. With both
    // paths empty the error is logged and the text is still made, with an empty font path.
    if (IsEmpty(fontPath)) {
        ZRLogger::Log("[文字init]    当前主字体包为空，默认使用补充字体包中的第一个字体");
        if (IsEmpty(fallback))
            ZRLogger::LogError("[文字init]    当前主字体包路径、补充字体包路径都为空，请至少保证补充字体包中有一个字体包");
    }
    MakeText(content, fontPath, fallback, emoji, renderFontSize, loadFontSize, defaultSize, defaultPadding);
}

// Both InitText overloads end here, so the font replacement and the size limit apply to either
// source. The render size comes before the load size in the argument list; both are int, so a swap
// would compile unnoticed. fontPath is taken by value because it may be overwritten: with the
// fallback "a.ttf|b.ttf" it becomes "a.ttf", and without a '|' find gives npos and substr takes
// the whole string.
void ZRTextRenderLayer::MakeText(const std::string& content, std::string fontPath, const std::string& fallback,
                                 const std::string& emoji, int renderFontSize, int loadFontSize, Vector2 defaultSize,
                                 Vector4 defaultPadding) {
    // Without a main font the first fallback font stands in for it.
    if (IsEmpty(fontPath) && !IsEmpty(fallback)) fontPath = fallback.substr(0, fallback.find('|'));
    ZRTextRenderer = ZR_Text::ZR_TextFactory::Get(content, fontPath, fallback, emoji, renderFontSize,
                                                  LoadFontSizeInRange(loadFontSize),
                                                  defaultSize, defaultPadding, entityGuid());
}

// Called when the text is made and again for each frame that carries the load size key, hence the
// memory of the last reported value: the same refused size on every frame logs once. Only one
// value is remembered, so a different refused size logs anew.
int ZRTextRenderLayer::LoadFontSizeInRange(int size) {
    const int clamped = ZR_Text::ZR_TextUtilities::ClampLoadFontSize(size);
    if (clamped != size && size != m_ReportedLoadFontSize) {
        ZR_Text::ZR_TextUtilities::TextLogError(ZR_Text::ZR_TextUtilities::LoadFontSizeError(entityGuid(), size));
        m_ReportedLoadFontSize = size;
    }
    return clamped;
}

void ZRTextRenderLayer::UpdateText() {
    // The layer has no text before the first InitText, after Cleanup, and between recycling and
    // restore.
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::UpdateText: the layer has no text");
    ZRTextRenderer->UpdateText();
}

orvik::Task<void> ZRTextRenderLayer::PreRender() {
    // The order matters: the keys must be in the renderer's parameters before UpdateText rebuilds
    // from them, and the text must be current before the child-effect host prepares its own work.
    co_await UpdateTextParameters();
    UpdateText();
    co_await ZRChildEffectHostRenderLayerBase::PreRender();
}

orvik::Task<void> ZRTextRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                            std::shared_ptr<orvik::gpu::RenderTexture> target) {
    // Checked before the command buffer is cleared, so a refused call leaves the buffer as it was.
    if (!src || !target) throw std::invalid_argument("ZRTextRenderLayer::Render: the source or the target is missing");
    RequireCommandBuffer("ZRTextRenderLayer::Render").Clear();
    // Read once and captured by value, so the drawing and the compositing use the same frame size.
    const Vector2 fullFrameSize = RequireCurrentParameters("ZRTextRenderLayer::Render").projectSize();
    // The text already carries the layer's transform and skew: it is composited as a full frame.
    // A step without child effects runs no split and counts as without motion tile.
    PreparedCallback completion = [this, src, target, fullFrameSize](std::shared_ptr<orvik::gpu::Texture> texture,
                                                                      Vector2) -> orvik::Task<void> {
        IOExtension::SaveToDocument(texture, kPreparedDumpName);
        // The scale matrix stretches the picture over the whole project: for a 1920 x 1080 project
        // it is (1920, 1080, 1).
        co_await ApplyTextureRenderLayerEffect(src, target, texture,
                                               orvik::Matrix4x4::Scale(orvik::Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f)),
                                               0.0f, 0.0f, fullFrameSize,
                                               HasChildEffects() && hasMotionTileInChildEffect(),
                                               currentEffectWillExpandSize());
    };
    // The callback holds its own references to src and target, so both stay alive until the
    // compositing has run.
    co_await PrepareSourceTexture(std::move(completion), src, orvik::gpu::Texture2D::whiteTexture(), fullFrameSize);
}

orvik::Task<void> ZRTextRenderLayer::Cleanup() {
    // The factory needs the pointer to find the text, so Delete comes before the reset.
    ZR_Text::ZR_TextFactory::Delete(ZRTextRenderer);
    ZRTextRenderer.reset();
    // No record is passed because the renderer that held it has just been given up; only the
    // layer's own reference is left to drop.
    DestroyFaceTexture(nullptr);
    co_await ZRChildEffectHostRenderLayerBase::Cleanup();
}

orvik::Task<void> ZRTextRenderLayer::LayerResourceRecyclingBeforeRender() {
    ZR_Text::ZR_TextFactory::Delete(ZRTextRenderer);
    ZRTextRenderer.reset();
    co_return;
}

orvik::Task<void> ZRTextRenderLayer::LayerResourceRestore() {
    // Does nothing when a text exists. Without a provider from an earlier
    // OnParameterResourceChanged, InitText throws std::invalid_argument.
    if (!ZRTextRenderer) InitText(m_ParameterProvider);
    co_return;
}

void ZRTextRenderLayer::DestroyFaceTexture(ZR_Text::TextParameters* record) {
    // With no held texture the record is left untouched too. ApplyFaceTexture sets the layer's
    // reference and the record's together, so the two are normally cleared together here.
    if (!characterFacTexture) return;
    if (record) record->baseParameters.characterFaceTexture.reset();
    // The texture goes with its last reference; the text core's copy lets go at its next update.
    characterFacTexture.reset();
}
