#pragma once
// The cell pattern (6_7_*): the animated cell pattern (bubbles, crystals, printed board,
// crystallise, tubes). ETCellPatternEffect: what the three cell-pattern versions share: the speed integrator of the
// evolution (the keyframed "_Speed" summed over the frames before the current one), the tube
// style's dual Kawase child and the render of the five styles.
//
// Render: "_Evolution" = the integrated speed at nrfi, "_RatioWtoH" = output width / height; a
// version that follows the canvas (CorrectsSizeForCanvas) divides "_Size" on a resource layer by
// privExpandedSize.x / oriRenderSize.x of the expand-size record (which must then exist). Styles 0
// to 3 draw the pass of their number into the output; style 4 draws pass 4 into an output-sized
// temporary and blurs it into the output through 4_6_6 with the intensity size x 40. Any other
// style fails with "没有支持这种类型渲染" and draws nothing.
//
// 6_7_0 draws at the cell size the parameters give, whatever the layer's canvas. 6_7_1 (6_7_0's
// shader) and 6_7_2 (with a stretch per axis) follow the layer's content (ETCellPatternCanvasEffect).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETCellPatternEffect : public ETEffect {
public:
    // The style of the tubes, the one drawn through the blur child.
    static constexpr std::int32_t kTubeStyle = 4;

    // The dual Kawase blur child, cached under "4_6_6" (created on the first tube frame).
    std::shared_ptr<ETEffect> Effect_4_6_6();

    // The passIndex argument plays no part: the style chooses the pass. Returns Rendered, or the
    // blur child's status in the tube style.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The integrator the evolution is read from (the effect's own, or the one a parent handed over).
    const std::shared_ptr<ETEffectParamSumHelper>& SpeedHelper() const { return _speedHelper; }

protected:
    // The schema of the versions; withStretch adds "_Stretch" after "_Size".
    static ETEffectParamList CellSchema(bool withStretch);
    // Feeds the integrator with the "_Speed" keyframes of the host, then the base.
    void InitEffect() override;
    // Whether "_Size" is scaled down by the canvas growth of the chain on resource layers.
    virtual bool CorrectsSizeForCanvas() const { return false; }
    // A parent's integrator replaces the effect's own for good.
    void ReplaceSpeedHelper(std::shared_ptr<ETEffectParamSumHelper> helper);

private:
    std::shared_ptr<ETEffectParamSumHelper> _speedHelper = std::make_shared<ETEffectParamSumHelper>();
};

ET_EFFECT_VARIANT(ETEffect_6_7_0_cellPattern, ETCellPatternEffect);

// The versions whose cell size follows the layer's content: on a resource layer "_Size" is divided
// by the growth of the canvas that the effects before it made (privExpandedSize.x /
// oriRenderSize.x), so the cells keep their size on the content; they take part in the chain's
// canvas protocol without enlarging the canvas.
class ETCellPatternCanvasEffect : public ETCellPatternEffect, public Modrel::IMdExpandSizeEffect {
public:
    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The canvas as the effects before it left it: privExpandedSize.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    bool CorrectsSizeForCanvas() const override { return true; }

    // Writes the arguments, each to the key of its name, in this order ("_Stretch" after "_Size"
    // when given; the two textures through SetupUrlInputValue with an empty name), and makes _Speed
    // the effect's speed integrator.
    void SetupCellParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise, std::int32_t _Style,
                         double _Contrast, double _Diffusion, double _Size, const orvik::Vector4* _Stretch,
                         const orvik::Vector4& _Offset, std::int32_t _Reverse, double _Phase,
                         std::shared_ptr<ETEffectParamSumHelper> _Speed);
};

class ETEffect_6_7_1_cellPattern final : public ETCellPatternCanvasEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes the arguments, each to the key of its name, in this order (the two textures through
    // SetupUrlInputValue with an empty name), and makes _Speed the effect's speed integrator.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise, std::int32_t _Style, double _Contrast,
                     double _Diffusion, double _Size, const orvik::Vector4& _Offset,
                     std::int32_t _Reverse, double _Phase, std::shared_ptr<ETEffectParamSumHelper> _Speed);
};

// The cell pattern with a stretch per axis ("_Stretch").
class ETEffect_6_7_2_cellPattern final : public ETCellPatternCanvasEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 6_7_1's, with "_Stretch" written after "_Size".
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise, std::int32_t _Style, double _Contrast,
                     double _Diffusion, double _Size, const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                     std::int32_t _Reverse, double _Phase, std::shared_ptr<ETEffectParamSumHelper> _Speed);
};

}  // namespace ET
