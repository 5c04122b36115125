/*
 * Helpers that size an enlarged canvas and prepare an effect's material for it: handle settings,
 * and anchors moved so that they stay on the same picture point.
 */
#include "effects/library/cat1_distort/stylise/1_42_smear/ETAnchorCanvas.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

orvik::Vector2Int ETAnchorCanvasExpand(const Modrel::MdExpandSizeEntity& sizeEntity) {
    // A 64 x 48 layer gets a 128 x 96 canvas.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

void ETAnchorCanvasSetupHandles(ETEffect& effect, bool showUIDots, const ETSizeEntity& preview) {
    using F = ETShaderFactory;
    effect.SetupIntegerValue(F::S_Mode, F::P_Mode, showUIDots ? 1 : 0);
    effect.SetupVector4Value(
        F::S_PreviewSize, F::P_PreviewSize,
        orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
}

void ETAnchorCanvasMapAnchor(ETEffect& effect, const std::string& key, std::int32_t shaderID,
                             const orvik::Vector2Int& expanded, const orvik::Vector2Int& own) {
    const orvik::Vector4 anchor = effect.GetMatVector(shaderID);
    const orvik::Vector2 mapped =
        Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(orvik::Vector2(anchor.x, anchor.y), expanded, own);
    // Written back under the ID it was read from. With a canvas twice the layer's size, x = 1
    // becomes 0.5 + 0.5 / 2 = 0.75, while the centre 0.5 stays put.
    effect.SetupVector4Value(key, shaderID, orvik::Vector4(mapped.x, mapped.y, anchor.z, anchor.w));
}

}  // namespace ET
