#pragma once
// ETEffect_10_0_1_lightBase: the second light base, the base class of the later lens-light
// elements (irises 10_1_1 and 10_1_2, halo rays, speed lines, chroma hoop, aperture ring). It is
// not registered: it exists only as a base.
//
// Compared with the first base (ETEffect_10_0_0_lightBase) it composites through cached children
// (blend dispatcher, mask, unmultiply, show points) instead of a pass of its own, keeps the two
// handle points in UIpointsDict, and adds dynamic triggering: a strength from 0 to 1 that depends
// on where a point lies relative to the frame centre, by which the members modulate the
// brightness, size, rotation and stretch of each light element.
//
// It does not override DoBlit: a member's base ETEffect::DoBlit draws a pass of its own shader.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETCat0ShowPoints.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_0_100_0_showPoints;
class ETEffect_0_100_1_showPoints;
class ETEffect_2_3_0_unMult;
class ETEffect_2_60_0_mask;
class ETEffect_2_999_0_blend;

class ETEffect_10_0_1_lightBase : public ETEffectRVAdapter {
public:
    using PointsDict = ETCat0ShowPointsStage::PointsDict;

    ETEffect_10_0_1_lightBase() = default;
    // A member drawn with another shader than its class name's.
    explicit ETEffect_10_0_1_lightBase(std::string shaderName) : ETEffectRVAdapter(std::move(shaderName)) {}

    // The twenty-eight rows every member starts from.
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle": value x (-pi) / 180 + pi/2; "_Rotation1": value x pi / (-180); every other key
    // (_Rotation included, which the material keeps in degrees) goes to the base form.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // As the first light base: writes _Anchor2 and _Anchor1, returns the light point.
    orvik::Vector4 calculateLightSource(const orvik::Vector4& center);

    using ETEffectRVAdapter::ExpandResourceLayer;
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The triggering strength at point (x and y only), 0..1, shaped by _Options and _Range.
    float dynamicTriggering(const orvik::Vector4& point) const;
    // The strength at point applied to _Brightness0, _Scale, _Rotation (with _TransformMatrix) and
    // _Stretch.
    void calculateDynamicTriggering(const orvik::Vector4& point);
    // One triggered number: the strength times the material float under detlaID; "_Rotation" and
    // "_Rotation2" also write _TransformMatrix and store the angle converted, "_Scale2" scales
    // value, other keys add to it. Written through SetupDoubleValue(outKey, outID).
    void calculateDynamicTriggeringDouble(const orvik::Vector4& point, double value, std::int32_t detlaID,
                                          const std::string& outKey, std::int32_t outID);
    // (value.x + t d.x, value.y + t d.y, value.z, value.w), d the material vector under detlaID.
    void calculateDynamicTriggeringVector(const orvik::Vector4& point, const orvik::Vector4& value,
                                          std::int32_t detlaID, const std::string& outKey, std::int32_t outID);
    // Both points mapped into the effect zone, stored under "center" and "lightSource".
    void calculateUIpoints(const orvik::Vector4& center, const orvik::Vector4& lightSource);

    // The handle points of the last calculateUIpoints (the show-points child keeps this table).
    const std::shared_ptr<PointsDict> UIpointsDict = std::make_shared<PointsDict>();

protected:
    std::shared_ptr<ETEffect_2_999_0_blend> EffectBlend();
    std::shared_ptr<ETEffect_2_60_0_mask> EffectMask();
    std::shared_ptr<ETEffect_2_3_0_unMult> EffectUnMult();
    std::shared_ptr<ETEffect_0_100_0_showPoints> EffectShowPoints();
    std::shared_ptr<ETEffect_0_100_1_showPoints> EffectShowPoints1();

    // What the closing output steps of a member need.
    struct LightOutput {
        TexturePtr layer;               // the layer texture I, read when DoBlit began
        TexturePtr light;               // the member's rendered light L
        orvik::Vector4 center;          // the axis centre C, read when DoBlit began
        orvik::Vector4 farEnd;          // the far end E (_Anchor2 after calculateLightSource)
        // Mode 0 draws the member's pass 0 (the layer on black) here; none: a temporary of the
        // layer's size is taken for it and released afterwards.
        RenderTexturePtr onBlack;
        // The handle step copies output here before the points are drawn over it (required).
        RenderTexturePtr handleCopy;
        // The handles go through the sized show-points child (0_100_1, _Size (0, 0, w, h) of the
        // layer) instead of 0_100_0.
        bool sizedHandles = false;
    };

    // Output by mode, the closing steps of every member but the speed lines:
    //   0:  the member's pass 0 over the layer into a temporary, which becomes the bottom of a
    //       normal blend with alpha (the layer's own texture is never written);
    //   99: the light alone through the unmultiply child;
    //   else the blend dispatcher with that mode (20 add, 22 screen), top the light, bottom the
    //       layer, opacity _Opacity.
    // Then the handles when the frame context shows UI dots and _ShowPoint is 1.
    void OutputByMode(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const LightOutput& steps);
    // The handle step alone (also used by the speed lines): copy output into copy, map the
    // points, draw them over output.
    void DrawHandles(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const RenderTexturePtr& copy,
                     const orvik::Vector4& center, const orvik::Vector4& farEnd, bool sized, const TexturePtr& layer);
};

}  // namespace ET
