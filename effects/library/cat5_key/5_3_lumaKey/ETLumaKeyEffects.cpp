/*
 * Implements three luma keys that share one schema builder and one refinement helper. The setters
 * pick out the edge, feather and type values, keep them in fields and pass derived settings to
 * child effects, so they must run before DoBlit. DoBlit checks the type and uses it as the pass
 * number that keys the input. When thin or feather is not zero, the helper dilates and blurs the
 * keyed picture, then has the mask child cut the layer input with the result. The first two keys
 * work through two temporaries, the third through one plus the output itself.
 */
#include "effects/library/cat5_key/5_3_lumaKey/ETLumaKeyEffects.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/effects/COMNumber.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using LumaF = ETShaderFactory;

namespace {

// numberType applies to threshold, tolerance and feather only; type, edge thin and invert stay
// integers in each variant. It decides which typed setter must handle "_EdgeFeather": the integer
// one in 5_3_0, the double one in the other two.
ETEffectParamList LumaKeySchema(ETParamType numberType, bool withInvert) {
    ETEffectParamList list;
    // The list values double as pass numbers, so they must stay within the 0..3 that CheckKeyType
    // accepts. The default "1" matches the initial value of the type fields.
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "1", "主键类型",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                               {"更亮", "0"}, {"更暗", "1"}, {"相似", "2"}, {"不相似", "3"}}));
    ETEffect::AddParamDesc(list, "_Threshold", numberType, "0", "亮度阈值", ETEffect::CreateSliderStyle(0, 255));
    ETEffect::AddParamDesc(list, "_Tolerance", numberType, "0", "容差", ETEffect::CreateSliderStyle(0, 255));
    ETEffect::AddParamDesc(list, "_EdgeThin", ETParamType::Int, "0", "薄化边缘", ETEffect::CreateSliderStyle(-5, 5));
    ETEffect::AddParamDesc(list, "_EdgeFeather", numberType, "0", "羽化边缘", ETEffect::CreateSliderStyle(0, 100));
    if (withInvert) ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    return list;
}

// Reports the derived thin, not the slider's value: a slider at 3 shows up as _Thin=-6.
[[noreturn]] void ThrowLumaKeyDilateFailure(const std::string& key, std::int32_t thin) {
    throw std::runtime_error("膨胀时渲染效果发生异常 Effect=" + key + "; _Thin=" + std::to_string(thin));
}

// The key type is the pass of the own shader: 0 brighter, 1 darker, 2 similar, 3 dissimilar.
void CheckKeyType(const ETEffect& key, std::int32_t type) { ETCheckedPassChoice(key, "_Type", type, 0, 3); }

}  // namespace

// The refinement of 5_3_0 and 5_3_1 through two temporaries A and B of the output's size; every
// child draws its pass 0.
struct ETLumaKeyRefinement {
    // A template because feather is an integer in 5_3_0 and a double in 5_3_1; the casts below
    // bring both to double for the comparisons.
    template <class Key>
    static ETRenderStatus TwoTemporaries(Key& self, ETEffect& dilate, ETEffect& mask, ETEffect& blur,
                                         const std::string& featherText, std::int64_t rfi, std::int64_t nrfi,
                                         const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
        // The qualified ETEffect::DoBlit calls the base directly. A plain self.DoBlit would enter
        // the override that called this helper and recurse without end.
        if (self.thin == 0 && COMNumber::Equals(static_cast<double>(self.feather), 0.0))
            return self.ETEffect::DoBlit(rfi, nrfi, output, self.type, ext);

        const auto a = self.GetTemporary(output->width(), output->height());
        const auto b = self.GetTemporary(output->width(), output->height());
        // A receives the keyed picture, whose alpha is the matte. If this draw fails, both
        // temporaries go back and the status is returned before any child has drawn.
        const ETRenderStatus keyed = self.ETEffect::DoBlit(rfi, nrfi, a, self.type, ext);
        if (keyed != ETRenderStatus::Rendered) {
            self.ReleaseTemporary(a);
            self.ReleaseTemporary(b);
            return keyed;
        }

        ETRenderStatus dilated = ETRenderStatus::Rendered;
        ETRenderStatus blurred = ETRenderStatus::Rendered;
        // Last step of each path: the mask child already holds the layer input from
        // SetupUrlInputValue, so only the matte is set here before it draws into the output.
        auto cut = [&](const ETEffect::RenderTexturePtr& matte) {
            mask.SetupUrlInputValue(LumaF::S_InputTexMask, LumaF::P_InputTexMask, matte, "");
            // The path with thin sets "_Type" before its dilation, so the mask has the value 1 by
            // the time it draws on either path.
            if (self.thin == 0) mask.SetupIntegerValue(LumaF::S_Type, LumaF::P_Type, 1);
            self.statusNote_.Note(self.EffectName(), "crop mask", mask.DoBlit(rfi, nrfi, output, 0, ext));
        };
        // Feather alone: A is blurred into B, and B is the matte.
        if (self.thin == 0) {
            blur.SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, a, "");
            blurred = blur.DoBlit(rfi, nrfi, b, 0, ext);
            cut(b);
        } else {
            dilate.SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, a, "");
            mask.SetupIntegerValue(LumaF::S_Type, LumaF::P_Type, 1);
            dilated = dilate.DoBlit(rfi, nrfi, b, 0, ext);
            // Once the dilation has been drawn into B, A is no longer needed as its source and can
            // take the blur, which saves a third temporary. With thin and feather both set the
            // route is A to B to A; with thin alone it ends at B.
            if (COMNumber::Greater(static_cast<double>(self.feather), 0.0)) {
                // After a failed dilation B holds no usable matte, so the blur and the cut are
                // skipped and the check below throws.
                if (dilated == ETRenderStatus::Rendered) {
                    blur.SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, b, "");
                    blurred = blur.DoBlit(rfi, nrfi, a, 0, ext);
                    cut(a);
                }
            } else {
                cut(b);
            }
        }
        // Both temporaries are returned before the checks that may throw, so a failure does not
        // leak them.
        self.ReleaseTemporary(a);
        self.ReleaseTemporary(b);

        // Both statuses start as Rendered, so a step that was skipped is not reported as failed.
        // The dilation is checked first because the blur depends on it.
        if (dilated != ETRenderStatus::Rendered) ThrowLumaKeyDilateFailure(self.EffectName(), self.thin);
        if (blurred != ETRenderStatus::Rendered)
            throw std::runtime_error("模糊渲染效果发生异常 Effect=" + self.EffectName() + "; _Intensity=" + featherText);
        return ETRenderStatus::Rendered;
    }

    // The refinement of 5_3_2: the keyed picture is already in the output.
    static ETRenderStatus OneTemporary(ETEffect_5_3_2_lumaKey& self, std::int64_t rfi, std::int64_t nrfi,
                                       const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
        // The output serves as the second buffer, so one temporary is enough. Each step below must
        // read one of the two and write the other.
        const auto t = self.GetTemporary(output->width(), output->height());
        if (self.thin != 0) {
            self.dilateEffect->SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, output, "");
            if (self.dilateEffect->DoBlit(rfi, nrfi, t, 0, ext) != ETRenderStatus::Rendered) {
                self.ReleaseTemporary(t);
                ThrowLumaKeyDilateFailure(self.EffectName(), self.thin);
            }
            // The blur reads T and writes the output, overwriting the keyed picture, which is no
            // longer needed once T holds its dilated form.
            if (COMNumber::Greater(self.feather, 0.0)) {
                self.blurEffect->SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, t, "");
                self.statusNote_.Note(self.EffectName(), "blur", self.blurEffect->DoBlit(rfi, nrfi, output, 0, ext));
                // The mask is about to draw into the output and so cannot sample it as well; the
                // blurred matte is copied back to T first.
                ETEffect::Blit(output, t);
            }
        } else {
            self.blurEffect->SetupUrlInputValue(LumaF::S_InputTex, LumaF::P_InputTex, output, "");
            self.statusNote_.Note(self.EffectName(), "blur", self.blurEffect->DoBlit(rfi, nrfi, t, 0, ext));
        }
        // All paths meet here with the refined matte in T: dilated, dilated and blurred, or only
        // blurred.
        self.maskEffect->SetupUrlInputValue(LumaF::S_InputTexMask, LumaF::P_InputTexMask, t, "");
        self.maskEffect->SetupIntegerValue(LumaF::S_Type, LumaF::P_Type, 1);
        const ETRenderStatus cut = self.maskEffect->DoBlit(rfi, nrfi, output, 0, ext);
        // Released before the status check so that the throw below does not leak it.
        self.ReleaseTemporary(t);
        if (cut != ETRenderStatus::Rendered)
            throw std::runtime_error("根据蒙版抠图时渲染效果发生异常 Effect=" + self.EffectName() +
                                     "; _Thin=" + std::to_string(self.thin));
        return ETRenderStatus::Rendered;
    }
};

// ---- 5_3_0 ----------------------------------------------------------------------------------------

std::string ETEffect_5_3_0_lumaKey::GetEffectDescription() { return "<5_3_0>[亮度键]"; }
std::int32_t ETEffect_5_3_0_lumaKey::GetVersion() { return 20220105; }
ETEffectParamList ETEffect_5_3_0_lumaKey::GetParameters() { return LumaKeySchema(ETParamType::Int, false); }

// Dispatches on shaderID; key is only passed along to the base.
void ETEffect_5_3_0_lumaKey::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == LumaF::P_EdgeFeather) {
        feather = value;
        // At feather 0 the blur child keeps its earlier settings, which does no harm because the
        // refinement then does not draw it. The accessor also creates the child on first use, so a
        // key without feather does not create it here.
        if (COMNumber::Greater(static_cast<double>(value), 0.0)) {
            const auto blur = GetBlurEffect();
            blur->SetupIntegerValue(LumaF::S_Mode, LumaF::P_Mode, 2);
            blur->SetupDoubleValue(LumaF::S_Intensity, LumaF::P_Intensity, static_cast<double>(feather));
            blur->SetupIntegerValue(LumaF::S_BlurImageSize, LumaF::P_BlurImageSize, 1);
        }
    } else if (shaderID == LumaF::P_EdgeThin) {
        // Doubles the slider's value and flips its sign: 3 becomes -6, and -5 becomes 10. The
        // slider range -5..5 thus gives even numbers from -10 to 10, and 0 stays 0, which means no
        // dilation.
        thin = -2 * value;
        if (thin != 0) GetDilateEffect()->SetupIntegerValue(LumaF::S_Intensity, LumaF::P_Intensity, thin);
    } else if (shaderID == LumaF::P_Type) {
        type = value;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_5_3_0_lumaKey::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                const std::string& name) {
    // The mask cuts the original layer, not the keyed picture, so it needs its own reference to
    // the input. The refinement later adds only "_InputTexMask" and "_Type".
    GetMaskEffect()->SetupUrlInputValue(key, shaderID, value, name);
    // For "_InputTex" this is not the texture the child finally reads: the refinement replaces it
    // with the keyed picture before each dilation.
    if (thin != 0) GetDilateEffect()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_5_3_0_lumaKey::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Checked before any drawing, because type is used directly as the pass number.
    CheckKeyType(*this, type);
    // Returning here keeps a plain key from creating the three children through the accessors
    // below.
    if (thin == 0 && feather == 0) return ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    // These shared pointers keep the children alive while the helper works on plain references to
    // them.
    const auto dilate = GetDilateEffect();
    const auto mask = GetMaskEffect();
    const auto blur = GetBlurEffect();
    return ETLumaKeyRefinement::TwoTemporaries(*this, *dilate, *mask, *blur, std::to_string(feather), rfi, nrfi, output,
                                               ext);
}

// ---- 5_3_1 ----------------------------------------------------------------------------------------

std::string ETEffect_5_3_1_lumaKey::GetEffectDescription() { return "<5_3_1>[亮度键][int转double]"; }
std::int32_t ETEffect_5_3_1_lumaKey::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_5_3_1_lumaKey::GetParameters() { return LumaKeySchema(ETParamType::Double, false); }

// The setters dereference these children without a null check, and each texture set goes to the
// mask, so this must run before any input is set.
void ETEffect_5_3_1_lumaKey::InitEffect() {
    ETEffect::InitEffect();
    dilateEffect = GetOrCreateCacheEffect("1_7_0");
    maskEffect = GetOrCreateCacheEffect("5_51_3");
    blurEffect = GetOrCreateCacheEffect("4_0_3");
}

// Only the feather is held back here; threshold and tolerance go on to the base, whose own passes
// use them.
void ETEffect_5_3_1_lumaKey::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != LumaF::P_EdgeFeather) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    feather = value;
    if (COMNumber::Greater(value, 0.0)) {
        blurEffect->SetupIntegerValue(LumaF::S_Mode, LumaF::P_Mode, 2);
        blurEffect->SetupDoubleValue(LumaF::S_Intensity, LumaF::P_Intensity, feather);
        blurEffect->SetupIntegerValue(LumaF::S_BlurImageSize, LumaF::P_BlurImageSize, 1);
    }
}

void ETEffect_5_3_1_lumaKey::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == LumaF::P_EdgeThin) {
        thin = -2 * value;
        // At 0 the child keeps its last intensity, but the refinement skips the dilation, so the
        // stale value is not used.
        if (thin != 0) dilateEffect->SetupIntegerValue(LumaF::S_Intensity, LumaF::P_Intensity, thin);
    } else if (shaderID == LumaF::P_Type) {
        type = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

void ETEffect_5_3_1_lumaKey::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                const std::string& name) {
    maskEffect->SetupUrlInputValue(key, shaderID, value, name);
    if (thin != 0) dilateEffect->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_5_3_1_lumaKey::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    CheckKeyType(*this, type);
    // The case without refinement is handled inside the helper. The feather is turned into text
    // here because the helper needs it only for the blur's failure message.
    return ETLumaKeyRefinement::TwoTemporaries(*this, *dilateEffect, *maskEffect, *blurEffect,
                                               orvik::NumberText::FormatDoubleGeneral(feather), rfi, nrfi, output, ext);
}

// ---- 5_3_2 ----------------------------------------------------------------------------------------

std::string ETEffect_5_3_2_lumaKey::GetEffectDescription() {
    return "<5_3_2>[亮度键][int转double][基于5_3_1优化，用双重模糊替换高斯模糊]";
}
std::int32_t ETEffect_5_3_2_lumaKey::GetVersion() { return 20220615; }
// The only variant with the "_Invert" row; its value reaches the own passes through the last
// branch of SetupIntegerValue.
ETEffectParamList ETEffect_5_3_2_lumaKey::GetParameters() { return LumaKeySchema(ETParamType::Double, true); }

void ETEffect_5_3_2_lumaKey::InitEffect() {
    ETEffect::InitEffect();
    dilateEffect = GetOrCreateCacheEffect("1_7_5");
    // Radius and iterations are set once here and stay fixed; later edge changes alter only this
    // child's "_Intensity".
    dilateEffect->SetupIntegerValue(LumaF::S_Radius, LumaF::P_Radius, 2);
    dilateEffect->SetupIntegerValue(LumaF::S_Iterations, LumaF::P_Iterations, 4);
    maskEffect = GetOrCreateCacheEffect("5_51_3");
    blurEffect = GetOrCreateCacheEffect("4_6_5");
}

void ETEffect_5_3_2_lumaKey::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != LumaF::P_EdgeFeather) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    feather = value;
    // A feather of 0 leaves the blur child untouched; with thin at 0 too, DoBlit returns before
    // the refinement.
    if (COMNumber::Greater(value, 0.0)) {
        blurEffect->SetupIntegerValue(LumaF::S_Mode, LumaF::P_Mode, 0);
        blurEffect->SetupDoubleValue(LumaF::S_Intensity, LumaF::P_Intensity, value);
    }
}

void ETEffect_5_3_2_lumaKey::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == LumaF::P_EdgeThin) {
        thin = -2 * value;
        // This dilation child takes a fractional strength, hence the double setter and the scale:
        // a slider at 5 gives thin -10 and an intensity of -0.15.
        if (thin != 0) dilateEffect->SetupDoubleValue(LumaF::S_Intensity, LumaF::P_Intensity, thin * 0.015);
    } else if (shaderID == LumaF::P_Type) {
        type = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

void ETEffect_5_3_2_lumaKey::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                const std::string& name) {
    maskEffect->SetupUrlInputValue(key, shaderID, value, name);
    if (thin != 0) dilateEffect->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_5_3_2_lumaKey::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    CheckKeyType(*this, type);
    // The keyed picture goes straight into the output. Without refinement that is already the
    // result and no temporary is taken; otherwise the helper reads it from there as its first
    // source.
    const ETRenderStatus keyed = ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    if (thin == 0 && COMNumber::Equals(feather, 0.0)) return keyed;
    return ETLumaKeyRefinement::OneTemporary(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_3_0_lumaKey);
ET_REGISTER_EFFECT(ETEffect_5_3_1_lumaKey);
ET_REGISTER_EFFECT(ETEffect_5_3_2_lumaKey);

}  // namespace ET
