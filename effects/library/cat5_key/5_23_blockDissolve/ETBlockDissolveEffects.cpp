/*
 * Draws five variants of a block dissolve in three steps: a matte pass, a blur of that matte by a
 * cached child effect, and a final pass that reads the blurred matte as _InputTex1. Four variants
 * share the plan in ETBlockDissolveSteps; 5_23_3 has its own, with another blur child and R8
 * temporaries where the platform has them. The passes communicate through material values, so each
 * setter has to run before the draw that reads it. Draw statuses go to statusNote_ and DoBlit
 * itself returns Rendered.
 */
#include "effects/library/cat5_key/5_23_blockDissolve/ETBlockDissolveEffects.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/effects/COMNumber.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"

namespace ET {

using DissolveF = ETShaderFactory;

namespace {

// One schema for the five variants, so a changed default or range here affects them all. Only
// 5_23_2 asks for the noise texture, which is appended last and leaves the order of the other
// entries alone.
ETEffectParamList BlockDissolveSchema(bool withNoise) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "0.75", "强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "10", "大小", ETEffect::CreateSliderStyle(1, 500));
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    ETEffect::AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", ETEffect::CreateSliderStyle(0, 5));
    ETEffect::AddParamDesc(list, "_Fade", ETParamType::Double, "0", "渐隐", ETEffect::CreateSliderStyle(0, 0.5));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "锚点偏移");
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 5));
    if (withNoise) ETEffect::AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    return list;
}

// The setter order of every SetupParams after the texture inputs.
void SetupBlockDissolveValues(ETEffect& e, double strength, double size, const orvik::Vector4& stretch, double seed,
                              double fade, const orvik::Vector4& offset, double feather) {
    // The input textures are left to the callers because 5_23_2 has a second one to set before
    // these values.
    e.SetupDoubleValue(DissolveF::S_Strength, DissolveF::P_Strength, strength);
    e.SetupDoubleValue(DissolveF::S_Size, DissolveF::P_Size, size);
    e.SetupVector4Value(DissolveF::S_Stretch, DissolveF::P_Stretch, stretch);
    e.SetupDoubleValue(DissolveF::S_Seed, DissolveF::P_Seed, seed);
    e.SetupDoubleValue(DissolveF::S_Fade, DissolveF::P_Fade, fade);
    e.SetupVector4Value(DissolveF::S_Offset, DissolveF::P_Offset, offset);
    e.SetupDoubleValue(DissolveF::S_Feather, DissolveF::P_Feather, feather);
}

// Takes the iterations before the size, the reverse of blurRender in 5_23_3. Both are numbers, so
// swapped arguments would still compile and be converted silently.
ETRenderStatus BlockDissolveBlurRender(ETEffect& blur, const ETEffect::TexturePtr& inputTex,
                                       const ETEffect::RenderTexturePtr& outputTex, std::int32_t iterations,
                                       double blurSize) {
    // The child is cached and used again for later draws, so all four of its values are written on
    // every call instead of relying on what the last one left.
    blur.SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    blur.SetupDoubleValue(DissolveF::S_BlurSize, DissolveF::P_BlurSize, blurSize);
    blur.SetupIntegerValue(DissolveF::S_Iterations, DissolveF::P_Iterations, iterations);
    blur.SetupIntegerValue(DissolveF::S_Scale, DissolveF::P_Scale, 1);
    // The child is drawn with -1 for rfi and nrfi and without the caller's ext; 5_23_3 hands its
    // own values on instead.
    return blur.DoBlit(-1, -1, outputTex, 0);
}

}  // namespace

// A template over the concrete class because the plan uses that class's own blurRender and
// statusNote_, not just the ETEffect interface.
struct ETBlockDissolveSteps {
    // The plan of 5_23_0, 5_23_1, 5_23_2 and 5_23_4: matte pass 0 into t1, blurred into t2, the final
    // pass into the output with t2 as "_InputTex1".
    template <class Dissolve>
    static ETRenderStatus MatteBlurFinal(Dissolve& self, std::int64_t rfi, std::int64_t nrfi,
                                         const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext,
                                         std::int32_t finalPass, bool releaseMatteBeforeFinal) {
        // Both temporaries have the size of the output. They are released by hand, so an early
        // return added between here and the end must release them as well.
        const auto t1 = self.GetTemporary(output->width(), output->height());
        const auto t2 = self.GetTemporary(output->width(), output->height());
        // The qualified ETEffect::DoBlit picks the base class draw. A plain self.DoBlit would call
        // the override that started this plan and recurse without end.
        self.statusNote_.Note(self.EffectName(), "matte pass", self.ETEffect::DoBlit(rfi, nrfi, t1, 0, ext));
        // The feather is used directly as the blur size, with the count fixed at 4. It is read
        // back from the material as a float, and the blur also runs when it is 0.
        self.statusNote_.Note(self.EffectName(), "blur",
                              self.blurRender(t1, t2, 4, static_cast<double>(self.GetMatFloat(DissolveF::P_Feather))));
        // Once the blur is done nothing reads the matte, so t1 can go before the final pass.
        // 5_23_2 does this; the other three callers hold it until that pass is drawn.
        if (releaseMatteBeforeFinal) self.ReleaseTemporary(t1);
        // Has to stand between the blur that fills t2 and the final pass that samples it.
        self.SetupUrlInputValue(DissolveF::S_InputTex1, DissolveF::P_InputTex1, t2, "");
        self.statusNote_.Note(self.EffectName(), "final pass", self.ETEffect::DoBlit(rfi, nrfi, output, finalPass, ext));
        if (!releaseMatteBeforeFinal) self.ReleaseTemporary(t1);
        self.ReleaseTemporary(t2);
        // Returned whatever the three draws reported; their statuses are found only in the notes
        // above.
        return ETRenderStatus::Rendered;
    }
};

// ---- 5_23_0 --------------------------------------------------------------------------------------

std::string ETEffect_5_23_0_blockDissolve::GetEffectDescription() { return "<5_23_0>[MX][块溶解]"; }
std::int32_t ETEffect_5_23_0_blockDissolve::GetVersion() { return 20221214; }
ETEffectParamList ETEffect_5_23_0_blockDissolve::GetParameters() { return BlockDissolveSchema(false); }

// Sets the values without drawing; they take effect at the next DoBlit. The image goes first,
// followed by the shared values.
void ETEffect_5_23_0_blockDissolve::SetupParams(const TexturePtr& inputTex, double strength, double size,
                                                const orvik::Vector4& stretch, double seed, double fade,
                                                const orvik::Vector4& offset, double feather) {
    SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    SetupBlockDissolveValues(*this, strength, size, stretch, seed, fade, offset, feather);
}

std::shared_ptr<ETEffect> ETEffect_5_23_0_blockDissolve::blurEffect() { return GetOrCreateCacheEffect("4_6_3", "4_6_3"); }

ETRenderStatus ETEffect_5_23_0_blockDissolve::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                         std::int32_t iterations, double blurSize) {
    // The child is looked up through the cache at each call, so this class stores no pointer to
    // it.
    return BlockDissolveBlurRender(*blurEffect(), inputTex, outputTex, iterations, blurSize);
}

ETRenderStatus ETEffect_5_23_0_blockDissolve::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Final pass 1, matte held to the end. The passIndex argument is ignored, as the plan fixes
    // its own passes.
    return ETBlockDissolveSteps::MatteBlurFinal(*this, rfi, nrfi, output, ext, 1, false);
}

// ---- 5_23_1 --------------------------------------------------------------------------------------

std::string ETEffect_5_23_1_blockDissolve::GetEffectDescription() { return "<5_23_1>[MX][块溶解]"; }
std::int32_t ETEffect_5_23_1_blockDissolve::GetVersion() { return 20221214; }
ETEffectParamList ETEffect_5_23_1_blockDissolve::GetParameters() { return BlockDissolveSchema(false); }

void ETEffect_5_23_1_blockDissolve::SetupParams(const TexturePtr& inputTex, double strength, double size,
                                                const orvik::Vector4& stretch, double seed, double fade,
                                                const orvik::Vector4& offset, double feather) {
    SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    SetupBlockDissolveValues(*this, strength, size, stretch, seed, fade, offset, feather);
}

std::shared_ptr<ETEffect> ETEffect_5_23_1_blockDissolve::blurEffect() { return GetOrCreateCacheEffect("4_6_3"); }

ETRenderStatus ETEffect_5_23_1_blockDissolve::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                         std::int32_t iterations, double blurSize) {
    return BlockDissolveBlurRender(*blurEffect(), inputTex, outputTex, iterations, blurSize);
}

ETRenderStatus ETEffect_5_23_1_blockDissolve::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ETBlockDissolveSteps::MatteBlurFinal(*this, rfi, nrfi, output, ext, 1, false);
}

// ---- 5_23_2 --------------------------------------------------------------------------------------

std::string ETEffect_5_23_2_blockDissolve::GetEffectDescription() { return "<5_23_2>[MX][块溶解][随机纹理]"; }
std::int32_t ETEffect_5_23_2_blockDissolve::GetVersion() { return 20230525; }
ETEffectParamList ETEffect_5_23_2_blockDissolve::GetParameters() { return BlockDissolveSchema(true); }

// Takes the noise texture as second argument, ahead of the numbers, unlike the other variants.
void ETEffect_5_23_2_blockDissolve::SetupParams(const TexturePtr& inputTex, const TexturePtr& inputTexNoise,
                                                double strength, double size, const orvik::Vector4& stretch,
                                                double seed, double fade, const orvik::Vector4& offset,
                                                double feather) {
    SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    // Set after the image and before the shared values, the same in every call.
    SetupUrlInputValue(DissolveF::S_InputTexNoise, DissolveF::P_InputTexNoise, inputTexNoise, "");
    SetupBlockDissolveValues(*this, strength, size, stretch, seed, fade, offset, feather);
}

std::shared_ptr<ETEffect> ETEffect_5_23_2_blockDissolve::blurEffect() { return GetOrCreateCacheEffect("4_6_3", "4_6_3"); }

ETRenderStatus ETEffect_5_23_2_blockDissolve::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                         std::int32_t iterations, double blurSize) {
    return BlockDissolveBlurRender(*blurEffect(), inputTex, outputTex, iterations, blurSize);
}

ETRenderStatus ETEffect_5_23_2_blockDissolve::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Same passes as 5_23_0, but with true as last argument, so the matte is released before the
    // final pass.
    return ETBlockDissolveSteps::MatteBlurFinal(*this, rfi, nrfi, output, ext, 1, true);
}

// ---- 5_23_3 --------------------------------------------------------------------------------------

std::string ETEffect_5_23_3_块溶解::GetEffectDescription() { return "<5_23_3>[MX][块溶解][性能优化]"; }
std::int32_t ETEffect_5_23_3_块溶解::GetVersion() { return 20230621; }
ETEffectParamList ETEffect_5_23_3_块溶解::GetParameters() { return BlockDissolveSchema(false); }

void ETEffect_5_23_3_块溶解::SetupParams(const TexturePtr& inputTex, double strength, double size,
                                      const orvik::Vector4& stretch, double seed, double fade,
                                      const orvik::Vector4& offset, double feather) {
    SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    SetupBlockDissolveValues(*this, strength, size, stretch, seed, fade, offset, feather);
}

// Gives null when the effect cached under 4_6_7 is of another class. The drawing code goes through
// RequireBlur, which turns that null into an exception.
std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_5_23_3_块溶解::blurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_7_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_7"));
}

// Size before iterations here, the reverse of the other variants' blurRender. rfi, nrfi and ext
// are handed on to the child.
ETRenderStatus ETEffect_5_23_3_块溶解::blurRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                                              const RenderTexturePtr& outputTex, double blurSize,
                                              std::int32_t iterations, const ExtProducer& ext) {
    const auto blur = RequireBlur();
    blur->SetupParams(inputTex, blurSize, iterations);
    return blur->DoBlit(rfi, nrfi, outputTex, 0, ext);
}

// Never returns null: it either yields the typed child or throws a runtime_error that names the
// effect and the expected class.
std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_5_23_3_块溶解::RequireBlur() {
    auto blur = blurEffect();
    if (!blur)
        throw std::runtime_error("块溶解 Effect=" + EffectName() +
                                 ": the child 4_6_7 is not ETEffect_4_6_7_dualKawaseBlur");
    return blur;
}

// Prepares the material for the matte pass and returns the fade, which the callers use to choose
// the final pass. Both drawing paths call it before their first draw.
float ETEffect_5_23_3_块溶解::PrepareSizeAndImage(const RenderTexturePtr& output) {
    const TexturePtr image = GetMatTexture(DissolveF::P_InputTex);
    const float fade = GetMatFloat(DissolveF::P_Fade);
    const float size = GetMatFloat(DissolveF::P_Size);
    // The scale is the shorter side against 1080, so 1920 x 1080 gives 1 and 960 x 540 gives 0.5.
    const float s = static_cast<float>(std::min(output->width(), output->height())) / 1080.0f;
    // On outputs below 1080 a size that would scale to less than 1 is replaced by 1. At scale 0.5,
    // size 1.5 gives 0.75 and becomes 1, while size 10 gives 5 and stays 10. The result is written
    // back to _Size, and a second call for the same output size leaves it as it is.
    SetupDoubleValue(DissolveF::S_Size, DissolveF::P_Size, (size * s < 1.0f && s < 1.0f) ? 1.0 : static_cast<double>(size));
    // Needed on every draw: the previous one left _InputTex1 pointing at its blurred matte, and
    // the matte pass must start from the image again.
    SetupUrlInputValue(DissolveF::S_InputTex1, DissolveF::P_InputTex1, image, "");
    return fade;
}

ETRenderStatus ETEffect_5_23_3_块溶解::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t passIndex, const ExtProducer& ext) {
    // A wrong child makes this throw, and a throw after GetTemporary would skip the
    // ReleaseTemporary calls, which are made by hand.
    RequireBlur();  // before any temporary is taken
    // With R8 support the whole job goes to DoBlit_R8, whose return value is dropped because it is
    // Rendered as well.
    if (COMTextureHelper::SupportsR8Texture()) {
        DoBlit_R8(rfi, nrfi, output, passIndex, ext);
        return ETRenderStatus::Rendered;
    }
    const float fade = PrepareSizeAndImage(output);
    // The output itself serves as scratch for the matte, so this path needs one temporary instead
    // of two. The final pass then draws over it.
    statusNote_.Note(EffectName(), "matte pass", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));
    const auto t = GetTemporary(output->width(), output->height());
    // Reads the matte from the output and writes it blurred into t; source and target must differ.
    statusNote_.Note(EffectName(), "blur",
                     blurRender(rfi, nrfi, output, t, static_cast<double>(GetMatFloat(DissolveF::P_Feather)), 4, ext));
    // Replaces the image that PrepareSizeAndImage put in this slot, so it must not move above the
    // matte pass.
    SetupUrlInputValue(DissolveF::S_InputTex1, DissolveF::P_InputTex1, t, "");
    // The test against zero is exact: a fade of 0.001 already selects pass 3, and only 0 selects
    // pass 2.
    statusNote_.Note(EffectName(), "final pass", ETEffect::DoBlit(rfi, nrfi, output, fade != 0.0f ? 3 : 2, ext));
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

// The same three steps as the fallback in DoBlit, but with the matte in single-channel
// temporaries, so the output is not touched before the final pass. passIndex is ignored.
ETRenderStatus ETEffect_5_23_3_块溶解::DoBlit_R8(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Repeated from DoBlit so that a direct call also fails before it takes a temporary.
    RequireBlur();
    const float fade = PrepareSizeAndImage(output);
    // R8 stores one 8-bit channel, a quarter of the memory of an 8-bit RGBA target of the same
    // size.
    const auto t1 = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::R8);
    const auto t2 = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::R8);
    // The matte for the R8 target comes from pass 1; the fallback in DoBlit draws it with pass 0.
    statusNote_.Note(EffectName(), "matte pass", ETEffect::DoBlit(rfi, nrfi, t1, 1, ext));
    statusNote_.Note(EffectName(), "blur",
                     blurRender(rfi, nrfi, t1, t2, static_cast<double>(GetMatFloat(DissolveF::P_Feather)), 4, ext));
    // From here on _InputTex1 is the blurred matte, which the final pass reads, so t2 has to stay
    // alive until that pass is drawn.
    SetupUrlInputValue(DissolveF::S_InputTex1, DissolveF::P_InputTex1, t2, "");
    statusNote_.Note(EffectName(), "final pass", ETEffect::DoBlit(rfi, nrfi, output, fade != 0.0f ? 3 : 2, ext));
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    return ETRenderStatus::Rendered;
}

// ---- 5_23_4 --------------------------------------------------------------------------------------

std::string ETEffect_5_23_4_blockDissolve::GetEffectDescription() { return "<5_23_4>[MX][块溶解][针对<5_23_1>进行优化]"; }
std::int32_t ETEffect_5_23_4_blockDissolve::GetVersion() { return 20240423; }
// Same parameters as 5_23_0, 5_23_1 and 5_23_3; this variant differs in how DoBlit picks the final
// pass.
ETEffectParamList ETEffect_5_23_4_blockDissolve::GetParameters() { return BlockDissolveSchema(false); }

void ETEffect_5_23_4_blockDissolve::SetupParams(const TexturePtr& inputTex, double strength, double size,
                                                const orvik::Vector4& stretch, double seed, double fade,
                                                const orvik::Vector4& offset, double feather) {
    SetupUrlInputValue(DissolveF::S_InputTex, DissolveF::P_InputTex, inputTex, "");
    SetupBlockDissolveValues(*this, strength, size, stretch, seed, fade, offset, feather);
}

std::shared_ptr<ETEffect> ETEffect_5_23_4_blockDissolve::blurEffect() { return GetOrCreateCacheEffect("4_6_3"); }

ETRenderStatus ETEffect_5_23_4_blockDissolve::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                         std::int32_t iterations, double blurSize) {
    return BlockDissolveBlurRender(*blurEffect(), inputTex, outputTex, iterations, blurSize);
}

ETRenderStatus ETEffect_5_23_4_blockDissolve::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const float fade = GetMatFloat(DissolveF::P_Fade);
    // Without fade the final pass is 2, otherwise 1: fade 0 gives pass 2, fade 0.2 gives pass 1.
    // The comparison goes through COMNumber::Equals, whereas 5_23_3 compares with 0 directly.
    return ETBlockDissolveSteps::MatteBlurFinal(*this, rfi, nrfi, output, ext, COMNumber::Equals(static_cast<double>(fade), 0.0) ? 2 : 1,
                                                false);
}

ET_REGISTER_EFFECT(ETEffect_5_23_0_blockDissolve);
ET_REGISTER_EFFECT(ETEffect_5_23_1_blockDissolve);
// ETEffect_5_23_1_blockDissolve draws with the program of ETEffect_5_23_0_blockDissolve.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_23_1_blockDissolve, "ETEffect_5_23_0_blockDissolve");
ET_REGISTER_EFFECT(ETEffect_5_23_2_blockDissolve);
ET_REGISTER_EFFECT(ETEffect_5_23_3_块溶解);
ET_REGISTER_EFFECT(ETEffect_5_23_4_blockDissolve);

}  // namespace ET
