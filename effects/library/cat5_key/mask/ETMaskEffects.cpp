/*
 * Implements six mask effects that cut a texture either by a second texture or by a figure drawn
 * in a shader. Three of them only publish parameters and leave the drawing to the base class. The
 * mirror and shape masks share one helper, which sets the output's aspect ratio before the base
 * draws. The mask blur works by composition: it forwards its own material values to a cached shape
 * mask child, may add a Gaussian blur and a blend child, and joins their results through
 * temporaries that it takes and releases within one DoBlit.
 */
#include "effects/library/cat5_key/mask/ETMaskEffects.h"

#include <string>

#include "common/ZRLogger.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

namespace ET {

using MaskF = ETShaderFactory;

namespace {

// Shared by the three two-input masks, so a row changed here changes all of them. Those classes
// override no DoBlit, so they differ here only in description and version.
ETEffectParamList TwoInputMaskSchema() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// Appends to the caller's list instead of returning a new one, so that the mask blur can add its
// own rows after these. Both users depend on the names: a row added here also has to be passed
// through the shape mask's SetupParams and read in the mask blur's DoBlit, or the child never
// receives it.
void AddShapeMaskRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Count", ETParamType::Int, "3", "边数", ETEffect::CreateSliderStyle(3, 50));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "1", "内径", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "平滑化", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "0.2", "大小", ETEffect::CreateSliderStyle(0, 0.5));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "拉伸", ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-720, 720));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移", ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", ETEffect::CreateSliderStyle(0, 1));
}

// "_RatioWtoH" = width / height of the output, then pass 0 whatever pass was asked.
ETRenderStatus DrawProceduralMask(ETEffect& self, std::int64_t rfi, std::int64_t nrfi,
                                  const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
    // The casts come before the division because integer division would drop the fraction: 1920 x
    // 1080 gives about 1.778 here, not 1.
    const double ratio = static_cast<double>(output->width()) / static_cast<double>(output->height());
    self.SetupDoubleValue(MaskF::S_RatioWtoH, MaskF::P_RatioWtoH, ratio);
    // The qualified name turns off virtual dispatch. A plain self.DoBlit would land in the
    // override that called this helper and recurse without end.
    return self.ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace

// ---- two-input masks ------------------------------------------------------------------------------

std::string ETEffect_5_5_0_mask::GetEffectDescription() { return "<5_5_0>[蒙版]"; }
std::int32_t ETEffect_5_5_0_mask::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_5_5_0_mask::GetParameters() { return TwoInputMaskSchema(); }

std::string ETEffect_5_5_1_mask::GetEffectDescription() { return "<5_5_1>[二值蒙版]"; }
std::int32_t ETEffect_5_5_1_mask::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_5_5_1_mask::GetParameters() { return TwoInputMaskSchema(); }

std::string ETEffect_5_6_0_reverseMask::GetEffectDescription() { return "<5_6_0>[反转蒙版]"; }
std::int32_t ETEffect_5_6_0_reverseMask::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_5_6_0_reverseMask::GetParameters() { return TwoInputMaskSchema(); }

// ---- mirror mask ----------------------------------------------------------------------------------

std::string ETEffect_5_38_0_镜面蒙版::GetEffectDescription() { return "<5_38_0>[镜面蒙版]"; }
std::int32_t ETEffect_5_38_0_镜面蒙版::GetVersion() { return 20240731; }
// Keeps its own rows instead of using AddShapeMaskRows because "_Offset" is a single Double here,
// while the shape mask declares it as a Vector4.
ETEffectParamList ETEffect_5_38_0_镜面蒙版::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Distance", ETParamType::Double, "0", "强度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-720, 720));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_5_38_0_镜面蒙版::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawProceduralMask(*this, rfi, nrfi, output, ext);
}

// ---- shape mask -----------------------------------------------------------------------------------

std::string ETEffect_5_39_0_形状蒙版::GetEffectDescription() { return "<5_39_0>[形状蒙版]"; }
std::int32_t ETEffect_5_39_0_形状蒙版::GetVersion() { return 20240816; }
ETEffectParamList ETEffect_5_39_0_形状蒙版::GetParameters() {
    ETEffectParamList list;
    AddShapeMaskRows(list);
    return list;
}

ETRenderStatus ETEffect_5_39_0_形状蒙版::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawProceduralMask(*this, rfi, nrfi, output, ext);
}

// Values are handed on as given: the slider ranges in the parameter list are not applied here, so
// a caller from code has to keep to them itself. The mask blur calls this before each draw of its
// shape child.
void ETEffect_5_39_0_形状蒙版::SetupParams(const TexturePtr& inputTex, std::int32_t count, double radius,
                                       double intensityBlur, double size, const orvik::Vector4& scale, double feather,
                                       double angle, const orvik::Vector4& offset, std::int32_t invert) {
    SetupUrlInputValue(MaskF::S_InputTex, MaskF::P_InputTex, inputTex, "");
    SetupIntegerValue(MaskF::S_Count, MaskF::P_Count, count);
    SetupDoubleValue(MaskF::S_Radius, MaskF::P_Radius, radius);
    SetupDoubleValue(MaskF::S_IntensityBlur, MaskF::P_IntensityBlur, intensityBlur);
    SetupDoubleValue(MaskF::S_Size, MaskF::P_Size, size);
    SetupVector4Value(MaskF::S_Scale, MaskF::P_Scale, scale);
    SetupDoubleValue(MaskF::S_Feather, MaskF::P_Feather, feather);
    SetupDoubleValue(MaskF::S_Angle, MaskF::P_Angle, angle);
    SetupVector4Value(MaskF::S_Offset, MaskF::P_Offset, offset);
    SetupIntegerValue(MaskF::S_Invert, MaskF::P_Invert, invert);
}

// ---- mask blur ------------------------------------------------------------------------------------

std::string ETEffect_5_42_0_MaskBlur::GetEffectDescription() { return "<5_42_0>[遮罩模糊]"; }
std::int32_t ETEffect_5_42_0_MaskBlur::GetVersion() { return 20240830; }
ETEffectParamList ETEffect_5_42_0_MaskBlur::GetParameters() {
    ETEffectParamList list;
    AddShapeMaskRows(list);
    // Used only when "_Mode" is not 0; with "_Mode" 0 the blur child is not even fetched. The
    // default of "_Mode" is 1, so the blur is on unless it is switched off.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "形状", CreateSliderStyle(0, 1));
    return list;
}

// The cast yields an empty pointer if the cached object is of another class, so callers must test
// the result before use.
std::shared_ptr<ETEffect_5_39_0_形状蒙版> ETEffect_5_42_0_MaskBlur::m_shapeMaskEffect() {
    return std::dynamic_pointer_cast<ETEffect_5_39_0_形状蒙版>(GetOrCreateCacheEffect("5_39_0"));
}
// The cast needs the complete class, which the header only forward-declares; the same holds for
// the blend child below. That is why their headers are included in this source file.
std::shared_ptr<ETEffect_4_0_3_guassBlur> ETEffect_5_42_0_MaskBlur::m_gaussBlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_0_3_guassBlur>(GetOrCreateCacheEffect("4_0_3"));
}
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_42_0_MaskBlur::m_blendEffect() {
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0"));
}

ETRenderStatus ETEffect_5_42_0_MaskBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    const auto material = GetMaterial();
    // Any value other than 0 selects the blur path, negative ones included.
    const std::int32_t mode = material->GetInt(MaskF::P_Mode);
    const auto shape = m_shapeMaskEffect();
    const auto gauss = mode != 0 ? m_gaussBlurEffect() : nullptr;
    const auto blend = mode != 0 ? m_blendEffect() : nullptr;
    // Checked before any temporary is taken, so this return has nothing to release. The blur and
    // blend children count as missing only in the mode that needs them; with "_Mode" 0 their null
    // pointers are expected.
    if (!shape || (mode != 0 && (!gauss || !blend))) {
        ZRLogger::LogError("遮罩模糊的子效果不可用 Effect=" + EffectName());
        return ETRenderStatus::RenderingError;
    }

    // Both temporaries are taken in either mode, though b is drawn to only on the blur path. From
    // here to the releases at the end there must be no early return without releasing both.
    const auto a = GetTemporary(output->width(), output->height());
    const auto b = GetTemporary(output->width(), output->height());
    const TexturePtr input = material->GetTexture(MaskF::P_InputTex);

    // The child draws from its own material, so the values are copied over on every draw, before
    // its DoBlit.
    shape->SetupParams(input, material->GetInt(MaskF::P_Count), material->GetFloat(MaskF::P_Radius),
                       material->GetFloat(MaskF::P_IntensityBlur), material->GetFloat(MaskF::P_Size),
                       material->GetVector(MaskF::P_Scale), material->GetFloat(MaskF::P_Feather),
                       material->GetFloat(MaskF::P_Angle), material->GetVector(MaskF::P_Offset),
                       material->GetInt(MaskF::P_Invert));
    // The child works out its aspect ratio from a, which has the output's size, so the shape keeps
    // the proportions it would have if drawn straight to the output.
    ETRenderStatus result = shape->DoBlit(rfi, nrfi, a, passIndex, ext);

    if (mode != 0) {
        // Blurs the uncut input, not a, so the area outside the shape is filled with the blurred
        // picture.
        gauss->SetupParams(input, material->GetFloat(MaskF::P_Intensity), 2);
        // A failed blur is only noted and does not stop the frame; the blend still runs with b as
        // it stands.
        statusNote_.Note(EffectName(), "blur", gauss->DoBlit(rfi, nrfi, b, passIndex, ext));
        // The order matters: a, the sharp cut, goes over b. Swapped, the blurred copy would lie on
        // top.
        blend->SetupParams(0, 1, a, b, 1.0);
        result = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
    } else {
        // Leaves result untouched, so the shape mask's status is what the caller gets in this
        // mode.
        Blit(a, output);
    }

    // Released only after the last draw that reads them, the blend or the copy.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return result;
}

// Each of the six effect classes defined above has one line here, including the shape mask that
// the mask blur also uses as a child.
ET_REGISTER_EFFECT(ETEffect_5_5_0_mask);
ET_REGISTER_EFFECT(ETEffect_5_5_1_mask);
ET_REGISTER_EFFECT(ETEffect_5_6_0_reverseMask);
ET_REGISTER_EFFECT(ETEffect_5_38_0_镜面蒙版);
ET_REGISTER_EFFECT(ETEffect_5_39_0_形状蒙版);
ET_REGISTER_EFFECT(ETEffect_5_42_0_MaskBlur);

}  // namespace ET
