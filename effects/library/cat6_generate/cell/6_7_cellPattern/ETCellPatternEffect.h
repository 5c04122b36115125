#pragma once
// ETCellPatternEffect: what the three cell-pattern versions share: the speed integrator of the
// evolution (the keyframed "_Speed" summed over the frames before the current one), the tube
// style's dual Kawase child and the render of the five styles.
//
// Render: "_Evolution" = the integrated speed at nrfi, "_RatioWtoH" = output width / height; a
// version that follows the canvas (CorrectsSizeForCanvas) divides "_Size" on a resource layer by
// privExpandedSize.x / oriRenderSize.x of the expand-size record (which must then exist). Styles 0
// to 3 draw the pass of their number into the output; style 4 draws pass 4 into an output-sized
// temporary and blurs it into the output through 4_6_6 with the intensity size x 40. Any other
// style fails with "没有支持这种类型渲染" and draws nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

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

}  // namespace ET
