/*
 * Builds the colour key effects: their parameter schemas, the setters that route values to child
 * effects, and the draws that refine the matte. The setters run first and leave their result in
 * thin and feather, and DoBlit later reads these two members to choose between a single pass and a
 * chain of children. The first four effects share one chain and differ by the Layout handed to its
 * constructor, while 5_2_4 has its own setters and its own chain over children held since
 * InitEffect. 5_2_5 adds a schema and inherits its drawing from ETEffect.
 */
#include "effects/library/cat5_key/5_2_colorKey/ETColorKeyEffects.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "common/effects/COMNumber.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using ColorKeyItems = std::vector<std::pair<std::string, std::string>>;

// The list is a function-local static, built at the first call, so it is ready even when a schema
// is asked for during static initialisation. Each pair is the label shown and the value it stands
// for.
const ColorKeyItems& ColorKeyOffOn() {
    static const ColorKeyItems items{{"关", "0"}, {"开", "1"}};
    return items;
}

// The rows shared by 5_2_0 … 5_2_4; tolerance and feather are integers or doubles.
ETEffectParamList ColorKeyRefinedSchema(ETParamType numberType, bool withSwitches) {
    // numberType has to agree with the integerFeather flag of the effect's Layout. It decides
    // which setter "_EdgeFeather" arrives through, and the chain listens for it in one of the two.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    ETEffect::AddParamDesc(list, "_KeyColor", ETParamType::Color, "0,0,1,0", "主键颜色");
    ETEffect::AddParamDesc(list, "_ColorTolerance", numberType, "0", "颜色容差", ETEffect::CreateSliderStyle(0, 255));
    // The setters turn this range into thin = 10 … -10: a positive slider value thins the matte, a
    // negative one grows it.
    ETEffect::AddParamDesc(list, "_EdgeThin", ETParamType::Int, "0", "薄化边缘", ETEffect::CreateSliderStyle(-5, 5));
    ETEffect::AddParamDesc(list, "_EdgeFeather", numberType, "0", "羽化边缘", ETEffect::CreateSliderStyle(0, 100));
    if (withSwitches) {
        ETEffect::AddParamDesc(list, "_Fade", ETParamType::Int, "0", "去边", ETEffect::CreateListStyle(ColorKeyOffOn()));
        ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", ETEffect::CreateListStyle(ColorKeyOffOn()));
    }
    return list;
}

// Because this never returns, callers must give back their temporaries before they call it. A
// message reads for example "膨胀时渲染效果发生异常 Effect=5_2_0; _Thin=-10".
[[noreturn]] void ThrowColorKeyFailure(const char* what, const std::string& key, const char* name,
                                       const std::string& value) {
    throw std::runtime_error(std::string(what) + " Effect=" + key + "; " + name + "=" + value);
}

// The tests compare these texts word for word, so a changed character changes the expected errors
// too.
constexpr const char* kDilateFailure = "膨胀时渲染效果发生异常";
constexpr const char* kBlurFailure = "模糊渲染效果发生异常";
constexpr const char* kMaskFailure = "根据蒙版抠图时渲染效果发生异常";

}  // namespace

// ---- 5_2_0 … 5_2_3 ---------------------------------------------------------------------------

std::shared_ptr<ETEffect> ETColorKeyRefinedChain::GetDilateEffect() { return GetOrCreateCacheEffect(layout_.dilateKey); }
std::shared_ptr<ETEffect> ETColorKeyRefinedChain::GetMaskEffect() { return GetOrCreateCacheEffect(layout_.maskKey); }
std::shared_ptr<ETEffect> ETColorKeyRefinedChain::GetBlurEffect() { return GetOrCreateCacheEffect(layout_.blurKey); }

// The value is stored before the test, so a feather of 0 also takes effect: DoBlit then sees 0 and
// leaves the blur out.
void ETColorKeyRefinedChain::TakeFeather(double value) {
    feather = value;
    // Returning here keeps a feather of 0 from creating the blur child at all. A blur that already
    // exists keeps its last settings, which does no harm while it is not drawn.
    if (!COMNumber::Greater(value, 0.0)) return;
    const auto blur = GetBlurEffect();
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, feather);
    blur->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
}

// The integer versions print the feather as an integer, matching the type of their parameter. The
// cast loses nothing there, since feather was set from a 32-bit integer and a double holds each of
// those exactly.
std::string ETColorKeyRefinedChain::FeatherText() const {
    return layout_.integerFeather ? COMNumber::TuString(static_cast<std::int32_t>(feather)) : COMNumber::TuString(feather);
}

// There is no early return in this setter: a key that configures a child falls through to the own
// material as well. The double setter below treats the feather differently.
void ETColorKeyRefinedChain::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (layout_.integerFeather && shaderID == F::P_EdgeFeather) TakeFeather(value);
    if (shaderID == F::P_EdgeThin) {
        // The factor turns the slider's sign round: 5 gives -10, which erodes, and -5 gives 10,
        // which dilates.
        thin = -2 * value;
        // At 0 the child is neither created nor told. It may still hold an older intensity, but
        // DoBlit does not draw it while thin is 0.
        if (!COMNumber::Equals(thin, 0)) GetDilateEffect()->SetupIntegerValue(F::S_Intensity, F::P_Intensity, thin);
    }
    if (layout_.forwardsSwitches && (shaderID == F::P_Fade || shaderID == F::P_Invert))
        GetMaskEffect()->SetupIntegerValue(key, shaderID, value);
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETColorKeyRefinedChain::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (!layout_.integerFeather && shaderID == F::P_EdgeFeather) {
        TakeFeather(value);
        // Leaving here keeps a double feather off the own material.
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETColorKeyRefinedChain::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                const std::string& name) {
    // The crop mask needs the unkeyed layer input, because DoBlit later gives it just the matte
    // and the type. This call also creates the mask child when the first texture arrives.
    GetMaskEffect()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETColorKeyRefinedChain::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Both edge values must be 0 for the short way. The caller's pass index is ignored here and
    // below; pass 0 is drawn whatever it says.
    if (COMNumber::Equals(thin, 0) && COMNumber::Equals(feather, 0.0)) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    // Two temporaries are needed because no step may read the texture it writes. They swap roles:
    // a holds the keyed matte, b the dilated or blurred one, and a is used again when dilation is
    // followed by a blur.
    const auto a = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1, false);
    const auto b = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1, false);
    const ETRenderStatus keyed = ETEffect::DoBlit(rfi, nrfi, a, 0, ext);
    // A failed key pass ends the render with its own status and no exception, so both temporaries
    // go back here.
    if (keyed != ETRenderStatus::Rendered) {
        ReleaseTemporary(a);
        ReleaseTemporary(b);
        return keyed;
    }

    ETRenderStatus dilated = ETRenderStatus::Rendered;
    ETRenderStatus blurred = ETRenderStatus::Rendered;
    // With thin at 0 the feather cannot be 0, or the short way above would have been taken. The
    // blur therefore reads the keyed matte directly.
    if (COMNumber::Equals(thin, 0)) {
        const auto blur = GetBlurEffect();
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        blurred = blur->DoBlit(rfi, nrfi, b, 0, ext);
        const auto mask = GetMaskEffect();
        mask->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, b, "");
        mask->SetupIntegerValue(F::S_Type, F::P_Type, 1);
        // The mask's status goes to the note and does not change what this method returns.
        statusNote_.Note(EffectName(), "crop mask", mask->DoBlit(rfi, nrfi, output, 0, ext));
    } else {
        const auto dilate = GetDilateEffect();
        dilate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        // The type is set before the dilation is drawn, in contrast to the branch above. The tests
        // fix this order of calls.
        GetMaskEffect()->SetupIntegerValue(F::S_Type, F::P_Type, 1);
        dilated = dilate->DoBlit(rfi, nrfi, b, 0, ext);
        if (COMNumber::Greater(feather, 0.0)) {
            // After a failed dilation the blur and the cut are both left out, and output is not
            // drawn by this call.
            if (dilated == ETRenderStatus::Rendered) {
                const auto blur = GetBlurEffect();
                blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
                // Writing into a is allowed at this point: the dilation has already read the keyed
                // matte from it.
                blurred = blur->DoBlit(rfi, nrfi, a, 0, ext);
                const auto mask = GetMaskEffect();
                mask->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, a, "");
                statusNote_.Note(EffectName(), "crop mask", mask->DoBlit(rfi, nrfi, output, 0, ext));
            }
        } else {
            // Without a feather the cut is drawn whatever status the dilation gave. A failure is
            // thrown further down, once the temporaries are back.
            const auto mask = GetMaskEffect();
            mask->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, b, "");
            statusNote_.Note(EffectName(), "crop mask", mask->DoBlit(rfi, nrfi, output, 0, ext));
        }
    }
    // Both temporaries are returned before the status checks, since either check can leave by
    // exception.
    ReleaseTemporary(a);
    ReleaseTemporary(b);

    // The dilation is examined first, so its message wins over one about the blur.
    if (dilated != ETRenderStatus::Rendered)
        ThrowColorKeyFailure(kDilateFailure, EffectName(), "_Thin", COMNumber::TuString(thin));
    if (blurred != ETRenderStatus::Rendered) ThrowColorKeyFailure(kBlurFailure, EffectName(), "_Intensity", FeatherText());
    return ETRenderStatus::Rendered;
}

// The Layout lists the dilate key, the blur key and the mask key in that order, then
// integerFeather and forwardsSwitches. The three keys are plain strings, so swapping two of them
// still compiles.
ETEffect_5_2_0_colorKey::ETEffect_5_2_0_colorKey() : ETColorKeyRefinedChain({"1_7_0", "4_0_1", "5_51_0", true, false}) {}
ETEffectParamList ETEffect_5_2_0_colorKey::GetParameters() { return ColorKeyRefinedSchema(ETParamType::Int, false); }
std::string ETEffect_5_2_0_colorKey::GetEffectDescription() { return "<5_2_0>[颜色键]"; }
std::int32_t ETEffect_5_2_0_colorKey::GetVersion() { return 20220105; }

ETEffect_5_2_1_colorKey::ETEffect_5_2_1_colorKey() : ETColorKeyRefinedChain({"1_7_0", "4_0_1", "5_51_2", true, true}) {}
ETEffectParamList ETEffect_5_2_1_colorKey::GetParameters() { return ColorKeyRefinedSchema(ETParamType::Int, true); }
std::string ETEffect_5_2_1_colorKey::GetEffectDescription() { return "<5_2_1>[颜色键]"; }
std::int32_t ETEffect_5_2_1_colorKey::GetVersion() { return 20220525; }

// The false flag belongs with ETParamType::Double in the schema below it; change the two together.
ETEffect_5_2_2_colorKey::ETEffect_5_2_2_colorKey() : ETColorKeyRefinedChain({"1_7_0", "4_0_3", "5_51_2", false, true}) {}
ETEffectParamList ETEffect_5_2_2_colorKey::GetParameters() { return ColorKeyRefinedSchema(ETParamType::Double, true); }
std::string ETEffect_5_2_2_colorKey::GetEffectDescription() { return "<5_2_2>[颜色键]"; }
std::int32_t ETEffect_5_2_2_colorKey::GetVersion() { return 20220615; }

ETEffect_5_2_3_colorKey::ETEffect_5_2_3_colorKey() : ETColorKeyRefinedChain({"1_7_0", "4_0_3", "5_51_2", false, true}) {}
ETEffectParamList ETEffect_5_2_3_colorKey::GetParameters() { return ColorKeyRefinedSchema(ETParamType::Double, true); }
std::string ETEffect_5_2_3_colorKey::GetEffectDescription() { return "<5_2_3>[颜色键]"; }
std::int32_t ETEffect_5_2_3_colorKey::GetVersion() { return 20220615; }

// ---- 5_2_4 -----------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_2_4_colorKey::GetParameters() { return ColorKeyRefinedSchema(ETParamType::Double, true); }
std::string ETEffect_5_2_4_colorKey::GetEffectDescription() {
    return "<5_2_4>[颜色键][基于5_2_3优化，用双重模糊替换高斯模糊]";
}
std::int32_t ETEffect_5_2_4_colorKey::GetVersion() { return 20220615; }

void ETEffect_5_2_4_colorKey::InitEffect() {
    ETEffect::InitEffect();
    // The children are kept as members, and the setters and DoBlit use them without a null check.
    // InitEffect therefore has to run before any parameter is set.
    dilateEffect = GetOrCreateCacheEffect("1_7_5");
    dilateEffect->SetupIntegerValue(F::S_Radius, F::P_Radius, 2);
    dilateEffect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 4);
    maskEffect = GetOrCreateCacheEffect("5_51_2");
    blurEffect = GetOrCreateCacheEffect("4_6_5");
}

void ETEffect_5_2_4_colorKey::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_EdgeFeather) {
        feather = value;
        if (COMNumber::Greater(value, 0.0)) {
            blurEffect->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
            blurEffect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, feather);
        }
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_5_2_4_colorKey::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_EdgeThin) {
        thin = -2 * value;
        // The child takes a scaled double here instead of a pixel count: a slider value of 5 gives
        // thin -10 and an intensity of -0.105.
        if (!COMNumber::Equals(thin, 0)) dilateEffect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, thin * 0.0105);
        return;
    }
    if (shaderID == F::P_Fade || shaderID == F::P_Invert) {
        maskEffect->SetupIntegerValue(key, shaderID, value);
        // The switches stop at the crop mask, so the own pass is drawn without them.
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_5_2_4_colorKey::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                 const std::string& name) {
    // The mask cuts this unkeyed texture by the refined matte, so it must receive the input as
    // well as the own material.
    maskEffect->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_5_2_4_colorKey::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const ETRenderStatus keyed = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    if (COMNumber::Equals(thin, 0) && COMNumber::Equals(feather, 0.0)) return keyed;

    // The temporary is taken after the early return, so an unrefined render does not ask for one.
    const auto t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1, false);
    if (!COMNumber::Equals(thin, 0)) {
        dilateEffect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        if (dilateEffect->DoBlit(rfi, nrfi, t, 0, ext) != ETRenderStatus::Rendered) {
            // The release comes first because the next call throws.
            ReleaseTemporary(t);
            ThrowColorKeyFailure(kDilateFailure, EffectName(), "_Thin", COMNumber::TuString(thin));
        }
        if (COMNumber::Greater(feather, 0.0)) {
            blurEffect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
            // output serves as scratch space here. The matte it held has been consumed by the
            // dilation, and the final cut overwrites it.
            blurEffect->DoBlit(rfi, nrfi, output, 0, ext);
            // Copying back puts the finished matte into t on both branches. The mask can then read
            // t while it writes output.
            Blit(output, t);
        }
    } else {
        blurEffect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        blurEffect->DoBlit(rfi, nrfi, t, 0, ext);
    }
    maskEffect->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, t, "");
    maskEffect->SetupIntegerValue(F::S_Type, F::P_Type, 1);
    const ETRenderStatus cut = maskEffect->DoBlit(rfi, nrfi, output, 0, ext);
    // The temporary goes back before the status is looked at, so the throw below cannot leak it.
    ReleaseTemporary(t);
    if (cut != ETRenderStatus::Rendered) ThrowColorKeyFailure(kMaskFailure, EffectName(), "_Thin", COMNumber::TuString(thin));
    return ETRenderStatus::Rendered;
}

// ---- 5_2_5 -----------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_2_5_colorKey::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_KeyColor", ETParamType::Color, "0,1,0,0", "颜色");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.1", "强度", CreateSliderStyle(0, 1));
    // The lower end stays above 0: the feather is the width of a ramp, and the tests' reference
    // formula divides by it.
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.05", "羽化", CreateSliderStyle(0.01, 0.75));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相", CreateListStyle(ColorKeyOffOn()));
    AddParamDesc(list, "_Fade", ETParamType::Int, "0", "去边", CreateListStyle(ColorKeyOffOn()));
    return list;
}
std::string ETEffect_5_2_5_colorKey::GetEffectDescription() { return "<5_2_5>[颜色键]"; }
std::int32_t ETEffect_5_2_5_colorKey::GetVersion() { return 20240227; }

// The tests create effects by key strings such as "5_2_0", so a new variant needs a line here
// besides its class and schema.
ET_REGISTER_EFFECT(ETEffect_5_2_0_colorKey);
ET_REGISTER_EFFECT(ETEffect_5_2_1_colorKey);
ET_REGISTER_EFFECT(ETEffect_5_2_2_colorKey);
ET_REGISTER_EFFECT(ETEffect_5_2_3_colorKey);
ET_REGISTER_EFFECT(ETEffect_5_2_4_colorKey);
ET_REGISTER_EFFECT(ETEffect_5_2_5_colorKey);

}  // namespace ET
