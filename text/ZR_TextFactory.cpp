/*
 * Builds a renderer and its core as a pair, runs the core's SetValues once so that the text is
 * laid out before the caller receives it, and keeps the pair in a static map. Both Get forms go
 * through Make and differ only in whether a default box is passed. The map's shared pointers keep
 * a pair alive after the caller lets go of the renderer, so a text is released through Delete or
 * Clear. Both clear the core before the renderer.
 */
#include "text/ZR_TextFactory.h"

#include "text/TextShaderFactory.h"
#include "text/ZR_TextPool.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

std::shared_ptr<ZR_TextRenderer> ZR_TextFactory::Get(const std::string& textContent, const std::string& fontPath,
                                                     const std::string& fallbackFontPaths,
                                                     const std::string& emojiFilePath, int renderFontSize,
                                                     int loadFontSize, std::string_view layerGuid) {
    // Null box pointers tell Make to leave the default size and padding that TextBaseParameters
    // starts with; a zero box would overwrite them.
    return Make(textContent, fontPath, fallbackFontPaths, emojiFilePath, renderFontSize, loadFontSize, nullptr,
                nullptr, layerGuid);
}

std::shared_ptr<ZR_TextRenderer> ZR_TextFactory::Get(const std::string& textContent, const std::string& fontPath,
                                                     const std::string& fallbackFontPaths,
                                                     const std::string& emojiFilePath, int renderFontSize,
                                                     int loadFontSize, orvik::Vector2 defaultSize,
                                                     orvik::Vector4 defaultPadding, std::string_view layerGuid) {
    return Make(textContent, fontPath, fallbackFontPaths, emojiFilePath, renderFontSize, loadFontSize, &defaultSize,
                &defaultPadding, layerGuid);
}

std::shared_ptr<ZR_TextRenderer> ZR_TextFactory::Make(const std::string& textContent, const std::string& fontPath,
                                                      const std::string& fallbackFontPaths,
                                                      const std::string& emojiFilePath, int renderFontSize,
                                                      int loadFontSize, const orvik::Vector2* defaultSize,
                                                      const orvik::Vector4* defaultPadding,
                                                      std::string_view layerGuid) {
    auto core = std::make_shared<ZR_TextCore>();
    core->layerGuid = std::string(layerGuid);
    auto renderer = std::make_shared<ZR_TextRenderer>(core);
    // A reference into the renderer's own parameters, so the SetValues call below reads every
    // field written through it.
    TextBaseParameters& base = renderer->textParameters.baseParameters;
    base.textContent = textContent;
    base.textFontPath = fontPath;
    base.textFallbackFontPath = fallbackFontPaths;
    base.textEmojiFontPath = emojiFilePath;
    // A load size that clamping would change is logged but does not fail the call: the text goes
    // on with the clamped size. The render size is stored as given.
    if (ZR_TextUtilities::ClampLoadFontSize(loadFontSize) != loadFontSize)
        ZR_TextUtilities::TextLogError(ZR_TextUtilities::LoadFontSizeError(layerGuid, loadFontSize));
    base.textLoadFontSize = ZR_TextUtilities::ClampLoadFontSize(loadFontSize);
    base.textRenderFontSize = renderFontSize;
    if (defaultSize) base.NVPlanTextDefaultSize = *defaultSize;
    if (defaultPadding) base.NVPlanTextDefaultPadding = *defaultPadding;
    renderer->textParameters.layoutParameters.textAlignment = TextAlignmentType::Center;

    try {
        core->SetValues(renderer->textParameters);
    } catch (...) {
        // Nothing is cached: give back the fonts and characters the core took on the way.
        core->Clear();
        renderer->Clear();
        throw;
    }
    // Reached only when SetValues did not throw. The key is the renderer pointer, so two calls
    // with equal arguments make two separate entries.
    m_CacheText[renderer] = core;
    return renderer;
}

void ZR_TextFactory::Delete(const std::shared_ptr<ZR_TextRenderer>& renderer) {
    if (!renderer) return;
    auto it = m_CacheText.find(renderer);
    if (it == m_CacheText.end()) return;
    if (it->second) it->second->Clear();
    renderer->Clear();
    // The erase comes last because the core is reached through the iterator, which erasing
    // invalidates.
    m_CacheText.erase(it);
}

void ZR_TextFactory::Clear() {
    for (auto& [renderer, core] : m_CacheText) {
        if (core) core->Clear();
        if (renderer) renderer->Clear();
    }
    // Renderers that callers still hold live on as cleared objects; a later Delete on one finds no
    // entry and returns.
    m_CacheText.clear();
    TextMeshPool::Clear();
    TextShaderFactory::Clear();
}

}  // namespace ZR_Text
