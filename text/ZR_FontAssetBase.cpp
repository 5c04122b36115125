/*
 * Loads the font's file at its point size into the shared FontEngine; faceInfo changes only on
 * success, so a failed load keeps the earlier metrics.
 */
#include "text/ZR_FontAssetBase.h"

#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

bool ZR_FontAssetBase::LoadFontFace() {
    const int error = orvik::fonts::FontEngine::LoadFontFace(fontPath, fontPointSize);
    if (error != orvik::fonts::FontEngine::kSuccess) {
        ZR_TextUtilities::TextLogError("加载字体包失败:" + fontPath);
        return false;
    }
    faceInfo = orvik::fonts::FontEngine::GetFaceInfo();
    return true;
}

}  // namespace ZR_Text
