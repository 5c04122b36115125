#pragma once
// ETEffect_6_29_0_MX凹凸贴图 ("凹凸贴图", bump map): lights the layer as if embossed by a height
// map. The map is one of six preset pictures (two bump maps, four grunge pictures, each in three
// uses), the effect's own input, or (_Custom 1) the host layer's input; a point or parallel light
// at an elevation and a direction around the image shades the relief, adds its highlights and
// slightly displaces the input.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_6_29_0_MX凹凸贴图 final : public ETEffect, public Modrel::IMdDisplaceMapEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The height map's texture and the final pass for a preset number 1 .. 18: groups of three
    // per texture (_InputTexA, _InputTexB, _InputTex1 .. _InputTex4), pass 3 + (number - 1) mod 3.
    // Number 0 is the effect's input with pass 2. Any other number has no map: false.
    static bool PresetMap(std::int32_t number, std::int32_t& propertyId, std::int32_t& finalPass);

    // Without a layer input in the frame context fails with "置换图 GetLayerInputTexture 获取到
    // null"; with _Custom not 1 and _Number outside 0 .. 18 fails with "错误：_Number=<n>"; both
    // before anything is drawn or taken. Otherwise pass 0 prepares the map into output ("_Size",
    // "_InputTexTransform" as below), the dual Kawase blur 4_6_8 (intensity _Smooth, mode 0)
    // smooths it into a temporary T of output's size, "_Direction" = (cos t D, sin t D, 0, 0)
    // with D = _Depth tan(_LightDirection pi / 180) (0 for an elevation of exactly 0) and
    // t = _Rotation pi / 180 (pi taken as 3.1415925, single precision), "_ShowPoint" = the
    // frame's ShowUIDots, "_InputTexTransform" = T, and the final pass shades into output.
    // _Custom 1: the layer input fitted into the output less 1.5 pixels, final pass 1.
    // _Number 0: "_Size" = [O.x, O.y, A.x, A.y, O.x, O.y] for the output A and O = A - 1.5.
    // Returns Rendered; the pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // "_Size" = [oriSize.x, oriSize.y, aSize.x, aSize.y, F.x - 1.5, F.y - 1.5], F the input's
    // picture fitted into oriSize with its aspect kept; "_InputTexTransform" = inputTex.
    void SetupTexSize6(const orvik::Vector2& oriSize, const orvik::Vector2& aSize, const TexturePtr& inputTex);

    // A w x h picture fitted into box with its aspect kept (single precision).
    static orvik::Vector2 FitInto(float w, float h, const orvik::Vector2& box);

    // The light's offset "_Direction" for an elevation, a height and a direction (degrees).
    static orvik::Vector4 LightDirection(float elevation, float depth, float rotation);

    // Transparent black while _Custom (its current value) is 1: the layer's input is then the
    // map, not the picture; otherwise none.
    std::optional<orvik::Color> WillOverWriteEngineLayerInput() override;

private:
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();
};

}  // namespace ET
