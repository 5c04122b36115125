/*
 * Draws an animated cell pattern in one of five styles and reports the canvas size for the
 * versions that follow a layer's content. Parameters arrive from the host by way of the schema, or
 * from a parent through SetupParams, which ends by handing over a speed integrator. DoBlit then
 * reads the style and size back, adds the evolution and the aspect ratio, corrects the size where
 * the version asks for it, and draws. The tube style takes a longer path, through a temporary
 * texture and a cached blur child.
 */
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETCellPatternEffect.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_6_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

namespace {

// Serves only the error text of DoBlit. A value outside the listed kinds leaves the switch and
// gives "Unknown", so the message can still be built.
const char* CellLayerKindName(ETClipType kind) {
    switch (kind) {
        case ETClipType::ResourceLayer: return "ResourceLayer";
        case ETClipType::AdjustmentLayer: return "AdjustmentLayer";
        case ETClipType::GroupLayer: return "GroupLayer";
        case ETClipType::VectorLayer: return "VectorLayer";
        case ETClipType::EmptyLayer: return "EmptyLayer";
        case ETClipType::CameraLayer: return "CameraLayer";
        case ETClipType::TextLayer: return "TextLayer";
    }
    return "Unknown";
}

// On the blur's 0..200 scale: 40 per unit of cell size.
constexpr double kTubeBlurPerSize = 40.0;

}  // namespace

ETEffectParamList ETCellPatternEffect::CellSchema(bool withStretch) {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    // The list values are the pass numbers that DoBlit draws with, so a new entry needs both a
    // shader pass of that number and a change to the range check there.
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "样式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"0-气泡", "0"}, {"1-晶体", "1"}, {"2-印板", "2"}, {"3-晶格化", "3"}, {"4-管状", "4"}}));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Diffusion", ETParamType::Double, "1", "分散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Size", ETParamType::Double, "0.03", "大小", CreateSliderStyle(0, 2));
    // The position matters to readers of the list: the stretch sits between the size and the
    // offset, and the other entries keep their order.
    if (withStretch) AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反转",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"否", "0"}, {"是", "1"}}));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    return list;
}

void ETCellPatternEffect::InitEffect() {
    // The integrator gets a callback, not a list, so the keyframes are looked up when it asks for
    // them. The callback holds a bare this and must not be called once the effect is gone.
    _speedHelper->SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

void ETCellPatternEffect::ReplaceSpeedHelper(std::shared_ptr<ETEffectParamSumHelper> helper) {
    // A null helper is refused before the assignment, so the effect keeps its former integrator
    // and DoBlit can use the pointer without a check.
    if (!helper) throw std::invalid_argument("效果 key=" + EffectName() + " SetupParams: _Speed is null");
    _speedHelper = std::move(helper);
}

std::shared_ptr<ETEffect> ETCellPatternEffect::Effect_4_6_6() { return GetOrCreateCacheEffect("4_6_6"); }

ETRenderStatus ETCellPatternEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t style = GetMatInteger(F::P_Style);
    double size = GetMatFloat(F::P_Size);

    SetupDoubleValue(F::S_Evolution, F::P_Evolution, _speedHelper->GetParam(nrfi, tpf()));
    // Both sides are cast first because an integer division would cut 24 / 16 down to 1 instead of
    // 1.5.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));

    if (CorrectsSizeForCanvas() && LayerType() == ETClipType::ResourceLayer) {
        const std::shared_ptr<Modrel::MdExpandSizeEntity> expand = ExpandSize();
        if (!expand)
            ETDebug::Exception(
                [&] { return std::string("LayerType=") + CellLayerKindName(LayerType()) + " 时ExpandSize 不能为空"; });
        // Only the widths count. With 1620 over 1080 the growth is 1.5, and a size of 0.03 becomes
        // 0.02; an integer division would have given 1 and no correction.
        const float grown = static_cast<float>(expand->privExpandedSize.x) / static_cast<float>(expand->oriRenderSize.x);
        size = size / grown;
        // The corrected value replaces the one this method reads at its start, so "_Size" has to
        // be written anew before the next draw; otherwise 0.02 would be divided by 1.5 again.
        SetupDoubleValue(F::S_Size, F::P_Size, size);
    }

    // Style and pass number are the same here. Negative styles fail this test and the next one
    // too, so they end in the exception before anything is drawn.
    if (style >= 0 && style < kTubeStyle) return ETEffect::DoBlit(rfi, nrfi, output, style, ext);
    if (style != kTubeStyle) throw std::runtime_error("没有支持这种类型渲染");

    const RenderTexturePtr tubes = GetTemporary(output->width(), output->height(), 0,
                                                orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                                                false);
    ETEffect::DoBlit(rfi, nrfi, tubes, kTubeStyle, ext);
    // The cache hands out the base type, while the typed SetupParams below belongs to the concrete
    // blur class.
    const auto blur = std::dynamic_pointer_cast<ETEffect_4_6_6_dualKawaseBlur>(Effect_4_6_6());
    if (!blur) throw std::logic_error("4_6_6 is not the dual Kawase blur");
    // The size is the corrected one, so the blur shrinks together with the cells: 0.02 gives 0.8,
    // where 0.03 gives 1.2.
    blur->SetupParams(tubes, size * kTubeBlurPerSize);
    const ETRenderStatus status = blur->DoBlit(rfi, nrfi, output, 0);
    // The temporary is the blur's input and can go back only after the blur has drawn.
    ReleaseTemporary(tubes);
    return status;
}

orvik::Vector2Int ETCellPatternCanvasEffect::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

void ETCellPatternCanvasEffect::SetupCellParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise,
                                                std::int32_t _Style, double _Contrast, double _Diffusion, double _Size,
                                                const orvik::Vector4* _Stretch, const orvik::Vector4& _Offset,
                                                std::int32_t _Reverse, double _Phase,
                                                std::shared_ptr<ETEffectParamSumHelper> _Speed) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTexNoise, F::P_InputTexNoise, _InputTexNoise, "");
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Diffusion, F::P_Diffusion, _Diffusion);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    // A null stretch leaves the key unwritten, which suits 6_7_1, whose schema has no such
    // parameter.
    if (_Stretch) SetupVector4Value(F::S_Stretch, F::P_Stretch, *_Stretch);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
    SetupIntegerValue(F::S_Reverse, F::P_Reverse, _Reverse);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    ReplaceSpeedHelper(std::move(_Speed));
}

void ETEffect_6_7_1_cellPattern::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise,
                                             std::int32_t _Style, double _Contrast, double _Diffusion, double _Size,
                                             const orvik::Vector4& _Offset, std::int32_t _Reverse, double _Phase,
                                             std::shared_ptr<ETEffectParamSumHelper> _Speed) {
    SetupCellParams(_InputTex, _InputTexNoise, _Style, _Contrast, _Diffusion, _Size, nullptr, _Offset, _Reverse, _Phase,
                    std::move(_Speed));
}

void ETEffect_6_7_2_cellPattern::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise,
                                             std::int32_t _Style, double _Contrast, double _Diffusion, double _Size,
                                             const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                                             std::int32_t _Reverse, double _Phase,
                                             std::shared_ptr<ETEffectParamSumHelper> _Speed) {
    SetupCellParams(_InputTex, _InputTexNoise, _Style, _Contrast, _Diffusion, _Size, &_Stretch, _Offset, _Reverse, _Phase,
                    std::move(_Speed));
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_6_7_0_cellPattern, "<6_7_0>[单元格图案]", 20231127, CellSchema(false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_7_1_cellPattern, "<6_7_1>[单元格图案]", 20231127, CellSchema(false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_7_2_cellPattern, "<6_7_2>[单元格图案][支持拉伸]", 20240304, CellSchema(true));
ET_EFFECT_SHADER_VARIANT(ETEffect_6_7_1_cellPattern, "ETEffect_6_7_0_cellPattern");

}  // namespace ET
