#pragma once
// What the anchor-driven distortions smear (1_42) and split (1_43) share: the canvas twice the
// layer's own size, the editor's handles and the anchors mapped into an enlarged canvas.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Vector.h"

namespace ET {

// oriRenderSize x 2, rounded up per component.
orvik::Vector2Int ETAnchorCanvasExpand(const Modrel::MdExpandSizeEntity& sizeEntity);

// Through the effect's virtual setters: the integer "_Mode" 1 when the editor draws handles, else
// 0, and "_PreviewSize" (0, 0, preview width, preview height).
void ETAnchorCanvasSetupHandles(ETEffect& effect, bool showUIDots, const ETSizeEntity& preview);

// The material's anchor under the key with x and y mapped from the texture coordinates of an area
// of `own` size into the centred canvas of `expanded` size (0.5 - (0.5 - p) / (expanded / own)),
// z and w kept, set again through the virtual SetupVector4Value.
void ETAnchorCanvasMapAnchor(ETEffect& effect, const std::string& key, std::int32_t shaderID,
                             const orvik::Vector2Int& expanded, const orvik::Vector2Int& own);

}  // namespace ET
