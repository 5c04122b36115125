/*
 * Prepares and draws the split pass for both versions. DoBlit sets the ratio and the handles, then
 * asks the virtual EnlargedCanvas whether to rewrite the anchors and intensities for a larger
 * canvas. All of this goes into the effect's own parameters, so it has to come before the base
 * DoBlit that draws.
 */
#include "effects/library/cat1_distort/stylise/1_43_split/ETSplitShared.h"

#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/stylise/1_42_smear/ETAnchorCanvas.h"

namespace ET {

ETEffectParamList ETSplitRows() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(list, "_Anchor1", ETParamType::Vector4, "0.25, 0.5, 0, 0", "起始点");
    ETEffect::AddParamDesc(list, "_Anchor2", ETParamType::Vector4, "0.75, 0.5, 0, 0", "结束点");
    ETEffect::AddParamDesc(list, "_Intensity1", ETParamType::Double, "1.0", "上分裂",
                           ETEffect::CreateSliderStyle(0, 3));
    ETEffect::AddParamDesc(list, "_Intensity2", ETParamType::Double, "1.0", "下分裂",
                           ETEffect::CreateSliderStyle(0, 3));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "形状",
                           ETEffect::CreateListStyle(
                               Items{{"正弦", "0"}, {"三角形", "1"}, {"梯形", "2"}, {"圆弧形", "3"}, {"正方形", "4"}}));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "显示", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Smooth", ETParamType::Double, "0", "倒角", ETEffect::CreateSliderStyle(0, 0.16));
    return list;
}

ETRenderStatus ETSplitBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Cast before dividing, so 64 x 48 gives 1.333 and not the integer 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    ETAnchorCanvasSetupHandles(*this, ShowUIDots(), PreviewSize());
    double amount = 4;
    // Holding the shared pointer here keeps the record alive while its sizes are read below; it
    // may be null, which EnlargedCanvas must answer with false.
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    if (EnlargedCanvas(record.get())) {
        // With a 32 x 24 input on a 64 x 48 canvas, x = 0.25 becomes 0.5 - 0.25 / 2 = 0.375.
        ETAnchorCanvasMapAnchor(*this, F::S_Anchor1, F::P_Anchor1, record->expandedSize, record->privExpandedSize);
        ETAnchorCanvasMapAnchor(*this, F::S_Anchor2, F::P_Anchor2, record->expandedSize, record->privExpandedSize);
        // The opening is measured in canvas heights, so twice the height needs half the intensity
        // for the same pixels: 2.5 x 0.05 x 24 rows and 1.25 x 0.05 x 48 rows are both 3.
        SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, static_cast<double>(GetMatFloat(F::P_Intensity1) * 0.5f));
        SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, static_cast<double>(GetMatFloat(F::P_Intensity2) * 0.5f));
        // The alpha edge's slope is also per canvas height; doubling it keeps the edge as wide in
        // pixels.
        amount = 8;
    }
    SetupDoubleValue(F::S_Amount, F::P_Amount, amount);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETSplitBase::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETAnchorCanvasExpand(sizeEntity);
}

// Compares canvas with input only, so the layer kind plays no part.
bool ETSplitEnlargedByRecord::EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const {
    return record && (record->expandedSize.x != record->privExpandedSize.x ||
                      record->expandedSize.y != record->privExpandedSize.y);
}

// Goes by layer kind alone once a record exists: equal sizes still count as enlarged, and a text
// layer on a doubled canvas does not.
bool ETSplitEnlargedByLayerKind::EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const {
    return record && (LayerType() == ETClipType::ResourceLayer || LayerType() == ETClipType::GroupLayer);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_43_0_split, "<1_43_0>[分裂]", 20230721, ETSplitRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_43_1_split, "<1_43_1>[分裂]", 20240513, ETSplitRows());
// 1_43_1 runs 1_43_0's program under its own name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_43_1_split, "ETEffect_1_43_0_split");

}  // namespace ET
