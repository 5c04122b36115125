/*
 * Implements the shared machinery of the RGB splits: schemas, canvas enlargement and drawing.
 * Expand turns the strength into a larger canvas size before rendering; DoBlit later rewrites the
 * material strength to fit that canvas and draws the look chosen by the mode. The two halves meet
 * in the size record and, for self-marking variants, in the isExpandedBySelf flag. The variants at
 * the end differ in schema, strength source and normal-look pass.
 */
#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using F = ETShaderFactory;

std::shared_ptr<ETEffectParamStyle> CentreChannelList() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    return ETEffect::CreateListStyle(Items{{"R", "0"}, {"G", "1"}, {"B", "2"}});
}
std::shared_ptr<ETEffectParamStyle> LookList() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    return ETEffect::CreateListStyle(Items{{"正常", "0"}, {"暗", "1"}, {"遮罩", "2"}, {"亮度", "3"}});
}
}  // namespace

namespace rgb_split {

// The optional keys are added in the middle because list order is the schema order: the mask
// follows the input, while the threshold or blur amount follows the angle.
ETEffectParamList Parameters(Extra extra) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    if (extra == Extra::MaskAndThreshold) ETEffect::AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "蒙版");
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "1", "强度", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(0, 360));
    if (extra == Extra::MaskAndThreshold)
        ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "阈值", ETEffect::CreateSliderStyle(0, 1));
    if (extra == Extra::Blur)
        ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "50", "模糊程度",
                               ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "中心通道", CentreChannelList());
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "模式", LookList());
    return list;
}

// Unlike the angle-based schemas, this one defaults to threshold 0 and mode 0, not 0.5 and 1.
ETEffectParamList PlacedParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "蒙版");
    ETEffect::AddParamDesc(list, "_Position1", ETParamType::Vector4, "0, 0, 0, 0", "左");
    ETEffect::AddParamDesc(list, "_Position2", ETParamType::Vector4, "0, 0, 0, 0", "中");
    ETEffect::AddParamDesc(list, "_Position3", ETParamType::Vector4, "0, 0, 0, 0", "右");
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0", "阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "中心通道", CentreChannelList());
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式", LookList());
    return list;
}

std::int32_t MaskSingleChannelID() {
    static const std::int32_t id = orvik::gpu::Shader::PropertyToID("_MaskSingleChannel");
    return id;
}

float MaskSingleChannelOf(const ETEffect::TexturePtr& mask) {
    // A null mask is tested first and gives 0, so variants without a mask can call this too.
    return mask && mask->graphicsFormat() == orvik::gpu::GraphicsFormat::R8_UNorm ? 1.0f : 0.0f;
}

}  // namespace rgb_split

// These values reach the draw but not Expand, which reads the effect's own parameter. A child
// given strength 0 here still expands 100 x 60 to 300 x 180 from the schema default 1.
void ETRGBSplitBase::SetupParams(const TexturePtr& _InputTex, double _Strength, double _Angle, std::int32_t _Type,
                                 std::int32_t _Mode) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
}

orvik::Vector2Int ETRGBSplitBase::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    if (source_ == StrengthSource::OwnAndMarkSelf) isExpandedBySelf = true;
    double s = 0.0;
    const Modrel::DictionaryExcetions::Inner* entry = nullptr;
    // For the other sources entry stays null, so they fall through to the own parameter even when
    // the record holds a value for this effect.
    if (source_ == StrengthSource::ConditionsOrOwn) entry = Modrel::DictionaryExcetions::Get(sizeEntity.conditions, EffectName());
    if (entry)
        s = Modrel::DictionaryExcetions::Get<double>(*entry, F::P_Strength);
    else
        s = FindParam<double>(F::S_Strength, nrfi);
    // Channels move both ways, so the canvas needs |s| of the original size on each side. With s =
    // 0.25 the ratio is 1.5: a width of 1000 becomes 1500, 250 more per side. The absolute value
    // makes -0.25 enlarge equally.
    const auto ratio = static_cast<float>(std::abs(s) * 2.0 + 1.0);
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, ratio);
}

void ETRGBSplitBase::RescaleStrength() {
    const std::shared_ptr<Modrel::MdExpandSizeEntity> size = ExpandSize();
    if (!size) return;
    if (source_ == StrengthSource::OwnAndMarkSelf && !isExpandedBySelf) return;
    // On an unenlarged canvas u would be 0 and erase the split, so the strength is kept as set.
    if (size->expandedSize.x == size->oriRenderSize.x && size->expandedSize.y == size->oriRenderSize.y) return;
    // Only the x component is used: 1080 widened to 3240 gives 1/3, while a canvas that grew only
    // in height gives 0.
    const float u = Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(orvik::Vector2(0.0f, 0.0f), size->expandedSize,
                                                                    size->oriRenderSize)
                        .x;
    // Only the sign of the current strength survives; its size is replaced by u. On a widened
    // canvas, rendering again with the same record therefore yields the same value instead of
    // shrinking it further.
    const float current = GetMatFloat(F::P_Strength);
    const float sign = current > 0.0f ? 1.0f : (current < 0.0f ? -1.0f : 0.0f);
    SetupDoubleValue(F::S_Strength, F::P_Strength, static_cast<double>(u * sign));
}

std::int32_t ETRGBSplitBase::CheckedMode() { return ETCheckedOwnPass(*this, "_Mode", GetMatInteger(F::P_Mode)); }

ETEffect::RenderTexturePtr ETRGBSplitBase::Take(std::int32_t w, std::int32_t h) {
    // The caller owns the texture until it passes it to ReleaseTemporary.
    return GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
}

void ETRGBSplitBase::DrawNormalLookInThreePasses(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [this] { return EffectName() + " RGB分割没有输入纹理 _InputTex"; });
    const RenderTexturePtr first = Take(input->width(), input->height());
    const RenderTexturePtr second = Take(input->width(), input->height());
    // Each pass reads what the previous one wrote, so _InputTex1 must be rebound before every
    // draw. Two temporaries are needed so that the second pass does not read and write the same
    // texture.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, input, "");
    ETEffect::DoBlit(rfi, nrfi, first, 4, ext);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, first, "");
    ETEffect::DoBlit(rfi, nrfi, second, 5, ext);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, second, "");
    ETEffect::DoBlit(rfi, nrfi, output, 6, ext);
    ReleaseTemporary(first);
    ReleaseTemporary(second);
}

void ETRGBSplitBase::DrawLook(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              const ExtProducer& ext) {
    // A nonzero mode is itself the pass number, so 3 draws pass 3. Mode 0 is the exception: it
    // draws normalLookPass_, or passes 4, 5 and 6 when that is negative.
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    if (mode != 0)
        ETEffect::DoBlit(rfi, nrfi, output, mode, ext);
    else if (normalLookPass_ >= 0)
        ETEffect::DoBlit(rfi, nrfi, output, normalLookPass_, ext);
    else
        DrawNormalLookInThreePasses(rfi, nrfi, output, ext);
}

ETRenderStatus ETRGBSplitBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    CheckedMode();
    RescaleStrength();
    // Set on every render because the mask can change between draws: an R8 mask followed by an
    // RGBA one on the same instance must switch the flag from 1 back to 0.
    SetMatFloat(rgb_split::MaskSingleChannelID(), rgb_split::MaskSingleChannelOf(GetMatTexture(F::P_InputTexMask)));
    DrawLook(rfi, nrfi, output, ext);
    return ETRenderStatus::Rendered;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_40_0_RGBSplit, "<3_40_0>[MX][RGB分割]", 20221024, rgb_split::Parameters(rgb_split::Extra::None));
// The three masked variants share one schema; their base aliases in the header set them apart.
// This one always expands by its own strength, the next two also mark themselves, and 3_40_4 draws
// its normal look in pass 8.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_40_1_RGBSplit, "<3_40_1>[MX][RGB分割][支持蒙版]", 20221024,
                         rgb_split::Parameters(rgb_split::Extra::MaskAndThreshold));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_40_2_RGBSplit, "<3_40_2>[MX][RGB分割][支持蒙版]", 20221024,
                         rgb_split::Parameters(rgb_split::Extra::MaskAndThreshold));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_40_4_RGBSplit, "<3_40_2>[MX][RGB分割][支持蒙版]", 20221024,
                         rgb_split::Parameters(rgb_split::Extra::MaskAndThreshold));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_40_5_RGBSplit, "<3_40_5>[MX][RGB分割]", 20221024, rgb_split::Parameters(rgb_split::Extra::None));
ET_EFFECT_SHADER_VARIANT(ETEffect_3_40_2_RGBSplit, "ETEffect_3_40_1_RGBSplit");

}  // namespace ET
