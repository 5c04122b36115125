/*
 * Smears a picture between two anchor points on a canvas twice the layer's size. DoBlit sets the
 * handle values, maps both anchors into the enlarged canvas and scales the radius before the base
 * class draws; a very small radius gives a plain copy instead.
 */
#include "effects/library/cat1_distort/stylise/1_42_smear/ETEffect_1_42_0_smear.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/stylise/1_42_smear/ETAnchorCanvas.h"

namespace ET {

std::string ETEffect_1_42_0_smear::GetEffectDescription() { return "<1_42_0>[涂抹]"; }
std::int32_t ETEffect_1_42_0_smear::GetVersion() { return 20230207; }

ETEffectParamList ETEffect_1_42_0_smear::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "起始点");
    AddParamDesc(list, "_AnchorNext", ETParamType::Vector4, "1.0, 0.5, 0, 0", "终点");
    AddParamDesc(list, "_Strength", ETParamType::Double, "1.0", "强度", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Range", ETParamType::Double, "1.0", "达成", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Radius", ETParamType::Double, "150", "半径", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "显示", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_1_42_0_smear::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // This overwrites "_Mode" on every draw, so the editor's handle flag decides the value, not
    // the parameter list's default of 1.
    ETAnchorCanvasSetupHandles(*this, ShowUIDots(), PreviewSize());
    // Without an expansion record the anchors keep the coordinates they were set with. With one,
    // both go through the same two sizes, so they stay in one coordinate space.
    if (const auto record = ExpandSize()) {
        ETAnchorCanvasMapAnchor(*this, F::S_Anchor, F::P_Anchor, record->expandedSize, record->oriRenderSize);
        ETAnchorCanvasMapAnchor(*this, F::S_AnchorNext, F::P_AnchorNext, record->expandedSize, record->oriRenderSize);
    }
    // The default radius of 150 becomes 0.075.
    const float r = static_cast<float>(static_cast<double>(GetMatFloat(F::P_Radius)) * 0.0005);
    // A radius of 4 gives 0.002 and ends here with the input copied; "_Radius" then keeps its
    // unscaled value.
    if (static_cast<double>(r) <= 0.0025) {
        Blit(GetMatTexture(F::P_InputTex), output);
        return ETRenderStatus::Rendered;
    }
    SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(r));
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_42_0_smear::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The frame index plays no part, so the canvas size depends on the layer's own size alone.
    return ETAnchorCanvasExpand(sizeEntity);
}

ET_REGISTER_EFFECT(ETEffect_1_42_0_smear);

}  // namespace ET
