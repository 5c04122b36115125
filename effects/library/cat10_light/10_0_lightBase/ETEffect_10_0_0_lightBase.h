#pragma once
// ETEffect_10_0_0_lightBase: the first light base of the lens-light elements.
//
// The light axis: a centre _Anchor, a direction _Angle (degrees, stored converted: 0 points along
// +y, 90 along +x) and a length _Length. calculateLightSource puts the far end of the axis in
// _Anchor2 and the light point (drawn back toward the centre by _Distance, shifted by _Offset) in
// _Anchor1. _Rotation turns the light shape (_TransformMatrix).
//
// Two roles: the base of the light sources 10_3_x and the first iris 10_1_0 (their schema starts
// with this one's eighteen rows, their DoBlit draws a pass of their own shader with _PreviewSize
// set), and their compositing stage: a child under "10_0_0" that SetupParams hands the layer and
// the rendered light, and whose pass 0 lays the light over the layer by _Mode and marks the two
// handle points when _ShowPoint is 1.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_10_0_0_lightBase : public ETEffectRVAdapter {
public:
    ETEffect_10_0_0_lightBase() = default;
    // A subclass drawn with another shader than its class name's.
    explicit ETEffect_10_0_0_lightBase(std::string shaderName) : ETEffectRVAdapter(std::move(shaderName)) {}

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle": value x (-pi) / 180 + pi/2. "_Rotation": first _TransformMatrix = the rotation
    // about z by value degrees, then the same conversion as _Angle. Others: the base form.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Writes _Anchor2 (far end of the axis) and _Anchor1 (the light point) from center and the
    // material's _Angle, _Length, _Distance and _Offset; returns the light point.
    orvik::Vector4 calculateLightSource(const orvik::Vector4& center);

    // The canvas grows until it fills the preview on both axes.
    using ETEffectRVAdapter::ExpandResourceLayer;
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // _PreviewSize = (0, 0, preview width, preview height), then pass passIndex of the effect's
    // own shader into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The two points mapped into the effect zone (x0 + p.x (x1 - x0), y0 + p.y (y1 - y0), z, w);
    // nothing is written.
    std::pair<orvik::Vector4, orvik::Vector4> calculateUIpoints(const orvik::Vector4& center,
                                                                 const orvik::Vector4& lightSource) const;

    // The compositing pass: the layer, the rendered light, its colour, the mode, whether the
    // handles show, the axis centre and the second handle, in this order through the setters.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, const orvik::Color& _GlowColors,
                     std::int32_t _Mode, std::int32_t _ShowPoint, const orvik::Vector4& _Anchor,
                     const orvik::Vector4& _Anchor1);

    // The cached alpha-overlay child "2_2_0" (no render path here uses it).
    std::shared_ptr<ETEffect> GetEffect_2_2_0();
};

}  // namespace ET
