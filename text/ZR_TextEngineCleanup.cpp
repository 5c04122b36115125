#include "text/ZR_TextEngineCleanup.h"

#include "render/renderer/ZRLayerRenderer.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"

namespace ZR_Text {

void RegisterTextEngineCleanup() {
    static const ZRLayerRenderer::CleanupHookId id = ZRLayerRenderer::AddCleanupHook(&CleanupTextEngine);
    (void)id;
}

void CleanupTextEngine() {
    // Texts first: clearing a text releases its font references.
    ZR_TextFactory::Clear();
    ZR_TextFontFactory::Clear();
}

}  // namespace ZR_Text
