/*
 * Draws a layer with roughened edges in five versions that follow the same path. Each DoBlit takes
 * two temporaries, has a blur child fill A and a noise child fill B, binds the layer, A and B to
 * its own material for a final pass, and gives the temporaries back. Where there is a preparation
 * pass, B first carries its result to the blur and is then overwritten by the noise, so the blur
 * has to run before the noise. Statuses of passes and children go to statusNote_ and do not stop
 * the chain.
 */
#include "effects/library/cat5_key/5_60_roughenEdges/ETRoughenEdgesEffects.h"

#include <algorithm>
#include <string>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_3_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_4_fractalNoiseBase.h"

namespace ET {

using RoughF = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

namespace {

// Selects the inputs and the animation parameters: Full adds two more inputs, NoInputs has the
// layer alone, and the last two replace the evolution by a phase and a speed, with or without a
// noise picture.
enum class RoughenSchema { Full, NoInputs, NoisePicture, NoNoisePicture };

ETEffectParamList RoughenEdgesSchema(RoughenSchema kind) {
    // True for the kinds whose noise moves by itself: they take "_Phase" and "_Speed", and the
    // others a single "_Evolution" that has to be animated from outside.
    const bool evolving = kind == RoughenSchema::NoisePicture || kind == RoughenSchema::NoNoisePicture;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    if (kind == RoughenSchema::Full) {
        ETEffect::AddParamDesc(list, "_InputTex1", ETParamType::RetainInput, "", "模糊");
        ETEffect::AddParamDesc(list, "_InputTex2", ETParamType::RetainInput, "", "杂色");
    }
    // The same name "_InputTex1" is the blur slot in the Full list and the noise picture here. The
    // two kinds exclude each other, so a list never holds it twice.
    if (kind == RoughenSchema::NoisePicture)
        ETEffect::AddParamDesc(list, "_InputTex1", ETParamType::RetainInput, "ET_Noise_V4d.png", "ET_Noise_V4d.png");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "1.0", "边界", ETEffect::CreateSliderStyle(0, 8));
    ETEffect::AddParamDesc(list, "_Sharpen", ETParamType::Double, "1.5", "边界锐度", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "分形影响", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0.2", "比例", ETEffect::CreateSliderStyle(0.01, 3));
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Double, "0", "伸缩宽度或高度", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Double, "2.0", "复杂度", ETEffect::CreateSliderStyle(1, 10));
    if (!evolving) {
        ETEffect::AddParamDesc(list, "_Evolution", ETParamType::Double, "0", "演化",
                               ETEffect::CreateSliderStyle(-3600, 3600));
    } else {
        ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", ETEffect::CreateSliderStyle(0, 720));
        ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", ETEffect::CreateSliderStyle(0, 10));
    }
    return list;
}

ETRenderStatus RoughenBlurRender(ETEffect& blur, const ETEffect::TexturePtr& inputTex,
                                 const ETEffect::RenderTexturePtr& outputTex, double blurSize) {
    blur.SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, inputTex, "");
    blur.SetupDoubleValue(RoughF::S_BlurSize, RoughF::P_BlurSize, blurSize);
    // The blur's "_Iterations" is fixed at 4 and set as an integer. It is unrelated to the
    // effect's own "_Iterations", a double that goes to the noise as its complexity.
    blur.SetupIntegerValue(RoughF::S_Iterations, RoughF::P_Iterations, 4);
    // The child gets -1 for both leading arguments instead of the caller's rfi and nrfi, so this
    // route suits children that do not depend on them.
    return blur.DoBlit(-1, -1, outputTex, 0);
}

// The fractal noise 6_5_0 set property by property, in this order; what is not named keeps what
// the child's material holds.
ETRenderStatus RoughenNoiseRender(ETEffect& noise, const ETEffect::TexturePtr& inputTex,
                                  const ETEffect::RenderTexturePtr& outputTex, double scale,
                                  const orvik::Vector4& anchor, double complex, double evolution) {
    // Only the input, scale, anchor, complexity and evolution come from the caller; the others are
    // constants. They are written on each draw because the child is cached and its material
    // outlives the call.
    noise.SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, inputTex, "");
    noise.SetupIntegerValue(RoughF::S_Invert, RoughF::P_Invert, 0);
    noise.SetupDoubleValue(RoughF::S_Contrast, RoughF::P_Contrast, 1);
    noise.SetupDoubleValue(RoughF::S_Brightness, RoughF::P_Brightness, 0);
    noise.SetupDoubleValue(RoughF::S_Rotation, RoughF::P_Rotation, 0);
    noise.SetupDoubleValue(RoughF::S_Scale, RoughF::P_Scale, scale);
    noise.SetupVector4Value(RoughF::S_Anchor, RoughF::P_Anchor, anchor);
    noise.SetupIntegerValue(RoughF::S_Mode, RoughF::P_Mode, 0);
    // Set as a double here, while the blur sets the same property name as an integer; the two
    // children keep separate materials, so the values do not collide.
    noise.SetupDoubleValue(RoughF::S_Iterations, RoughF::P_Iterations, complex);
    noise.SetupDoubleValue(RoughF::S_Evolution, RoughF::P_Evolution, evolution);
    return noise.DoBlit(-1, -1, outputTex, 0);
}

// 1 while the larger side is at most 480, else 0.5.
double WorkingScale(int w, int h) { return std::max(w, h) < 481 ? 1.0 : 0.5; }

}  // namespace

// Steps shared between versions, kept in a struct so that the effect classes can name it as a
// friend and let it reach statusNote_. 5_60_3 does not use it and writes the same steps out in its
// own DoBlit.
struct ETRoughenEdgesSteps {
    // The three inputs of the final pass, drawn into the output; then A and B go back.
    template <class Effect>
    static void Final(Effect& self, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                      const ETEffect::ExtProducer& ext, const ETEffect::TexturePtr& image,
                      const ETEffect::RenderTexturePtr& a, const ETEffect::RenderTexturePtr& b,
                      std::int32_t finalPass) {
        // The final pass reads the layer, the blurred image and the noise from these three slots,
        // in that order. For 5_60_0 and 5_60_1 this replaces whatever was given for the declared
        // "_InputTex1" and "_InputTex2", so those values do not reach the final pass.
        self.SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, image, "");
        self.SetupUrlInputValue(RoughF::S_InputTex1, RoughF::P_InputTex1, a, "");
        self.SetupUrlInputValue(RoughF::S_InputTex2, RoughF::P_InputTex2, b, "");
        // The qualified call runs one pass of the effect's own shader. An unqualified DoBlit would
        // enter the override again and recurse without end.
        self.statusNote_.Note(self.EffectName(), "final pass", self.ETEffect::DoBlit(rfi, nrfi, output, finalPass, ext));
        // Both temporaries are inputs of the draw above, so they may go back only after it.
        self.ReleaseTemporary(a);
        self.ReleaseTemporary(b);
    }

    // 5_60_0 (no preparation: the layer image is blurred) and 5_60_1 (the preparation in B is blurred).
    static ETRenderStatus KeptValues(ETRoughenEdgesKeptValues& self, std::int64_t rfi, std::int64_t nrfi,
                                     const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext,
                                     bool prepare) {
        // A layer image must be set before drawing, since A and B take its size. The output's size
        // plays no part here.
        const ETEffect::TexturePtr image = self.GetMatTexture(RoughF::P_InputTex);
        const auto a = self.GetTemporary(image->width(), image->height());
        const auto b = self.GetTemporary(image->width(), image->height());
        if (prepare) {
            // B holds the prepared image only until the next line has blurred it into A.
            self.statusNote_.Note(self.EffectName(), "preparation pass", self.ETEffect::DoBlit(rfi, nrfi, b, 1, ext));
            self.statusNote_.Note(self.EffectName(), "blur", self.blurRender(b, a, self.blurSize));
        } else {
            // Without preparation the blur reads the layer directly, and B is first written by the
            // noise.
            self.statusNote_.Note(self.EffectName(), "blur", self.blurRender(image, a, self.blurSize));
        }
        // Overwrites B, so it has to follow the blur. Scale, complexity and evolution come from
        // the kept fields, while the anchor is read from the material because SetupDoubleValue
        // does not see vectors.
        self.statusNote_.Note(self.EffectName(), "noise",
                              self.noiseRender(image, b, self.scale, self.GetMatVector(RoughF::P_Anchor), self.complex,
                                               self.evolution));
        Final(self, rfi, nrfi, output, ext, image, a, b, 0);
        return ETRenderStatus::Rendered;
    }

    // The R8 pair of 5_60_2 and 5_60_4 at the output's size times the working scale.
    template <class Effect>
    static std::pair<ETEffect::RenderTexturePtr, ETEffect::RenderTexturePtr> HalvedR8(
        Effect& self, const ETEffect::RenderTexturePtr& output) {
        // An output of 480 by 300 keeps its size. One of 960 by 540 gives 480 by 270, and 481 by
        // 301 gives 240 by 150, because the casts drop the fraction.
        const double f = WorkingScale(output->width(), output->height());
        const auto w = static_cast<std::int32_t>(output->width() * f);
        const auto h = static_cast<std::int32_t>(output->height() * f);
        // A comes first and B second, as the callers unpack them. R8 has a single channel, so only
        // the red value of the passes drawn into them survives.
        return {self.GetTemporary(w, h, 0, RenderTextureFormat::R8), self.GetTemporary(w, h, 0, RenderTextureFormat::R8)};
    }
};

// ---- 5_60_0 and 5_60_1 ---------------------------------------------------------------------------

void ETRoughenEdgesKeptValues::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Copies four of the values into fields that KeptValues later hands to the children.
    // "_Iterations" is stored as complex; a key such as "_Sharpen" matches none and goes to the
    // material alone. Until a value is set its field is 0, not the default from the parameter
    // list.
    if (key == RoughF::S_BlurSize) blurSize = value;
    else if (key == RoughF::S_Scale) scale = value;
    else if (key == RoughF::S_Iterations) complex = value;
    else if (key == RoughF::S_Evolution) evolution = value;
    // Runs for the four kept keys too, so the effect's own passes see the same values as the
    // children.
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Both children come from the effect's cache by key, so changing a key here changes the algorithm
// for 5_60_0 and 5_60_1 together.
std::shared_ptr<ETEffect> ETRoughenEdgesKeptValues::blurEffect() { return GetOrCreateCacheEffect("4_6_3"); }
std::shared_ptr<ETEffect> ETRoughenEdgesKeptValues::noiseEffect() { return GetOrCreateCacheEffect("6_5_0"); }

ETRenderStatus ETRoughenEdgesKeptValues::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                    double size) {
    return RoughenBlurRender(*blurEffect(), inputTex, outputTex, size);
}

ETRenderStatus ETRoughenEdgesKeptValues::noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                     double noiseScale, const orvik::Vector4& anchor,
                                                     double noiseComplex, double noiseEvolution) {
    return RoughenNoiseRender(*noiseEffect(), inputTex, outputTex, noiseScale, anchor, noiseComplex, noiseEvolution);
}

std::string ETEffect_5_60_0_roughenEdges::GetEffectDescription() { return "<5_60_0>[毛边]"; }
std::int32_t ETEffect_5_60_0_roughenEdges::GetVersion() { return 20220919; }
ETEffectParamList ETEffect_5_60_0_roughenEdges::GetParameters() { return RoughenEdgesSchema(RoughenSchema::Full); }

// The pass index is ignored: one call runs the whole chain with the layer blurred as it is, and
// ends with final pass 0.
ETRenderStatus ETEffect_5_60_0_roughenEdges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ETRoughenEdgesSteps::KeptValues(*this, rfi, nrfi, output, ext, false);
}

std::string ETEffect_5_60_1_roughenEdges::GetEffectDescription() { return "<5_60_1>[毛边][多特效不撑大]"; }
std::int32_t ETEffect_5_60_1_roughenEdges::GetVersion() { return 20221107; }
ETEffectParamList ETEffect_5_60_1_roughenEdges::GetParameters() { return RoughenEdgesSchema(RoughenSchema::Full); }

// Differs from 5_60_0 only in the flag true, which puts pass 1 in front and blurs its result
// instead of the layer.
ETRenderStatus ETEffect_5_60_1_roughenEdges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return ETRoughenEdgesSteps::KeptValues(*this, rfi, nrfi, output, ext, true);
}

// ---- 5_60_2 --------------------------------------------------------------------------------------

std::string ETEffect_5_60_2_roughenEdges::GetEffectDescription() { return "<5_60_2>[毛边][优化性能]"; }
std::int32_t ETEffect_5_60_2_roughenEdges::GetVersion() { return 20230222; }
ETEffectParamList ETEffect_5_60_2_roughenEdges::GetParameters() { return RoughenEdgesSchema(RoughenSchema::NoInputs); }

// This version blurs with 4_6_4 where the two before it use 4_6_3; the noise key is the same.
std::shared_ptr<ETEffect> ETEffect_5_60_2_roughenEdges::blurEffect() { return GetOrCreateCacheEffect("4_6_4"); }
std::shared_ptr<ETEffect> ETEffect_5_60_2_roughenEdges::noiseEffect() { return GetOrCreateCacheEffect("6_5_0"); }

ETRenderStatus ETEffect_5_60_2_roughenEdges::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                        double blurSize) {
    return RoughenBlurRender(*blurEffect(), inputTex, outputTex, blurSize);
}

ETRenderStatus ETEffect_5_60_2_roughenEdges::noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                         double scale, const orvik::Vector4& anchor, double complex,
                                                         double evolution) {
    return RoughenNoiseRender(*noiseEffect(), inputTex, outputTex, scale, anchor, complex, evolution);
}

// Does the work of 5_60_1 on smaller temporaries sized by the output. This class keeps no fields,
// so the children's values are read back from the material at draw time.
ETRenderStatus ETEffect_5_60_2_roughenEdges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr image = GetMatTexture(RoughF::P_InputTex);
    const auto [a, b] = ETRoughenEdgesSteps::HalvedR8(*this, output);
    statusNote_.Note(EffectName(), "preparation pass", ETEffect::DoBlit(rfi, nrfi, b, 1, ext));
    // The material returns floats, so a value loses double precision on the way: a scale of 0.2
    // arrives at the noise as about 0.200000003.
    statusNote_.Note(EffectName(), "blur", blurRender(b, a, static_cast<double>(GetMatFloat(RoughF::P_BlurSize))));
    // The noise is given the layer, not the blurred image, and replaces the prepared image in B
    // that the blur has already read.
    statusNote_.Note(EffectName(), "noise",
                     noiseRender(image, b, static_cast<double>(GetMatFloat(RoughF::P_Scale)), GetMatVector(RoughF::P_Anchor),
                                 static_cast<double>(GetMatFloat(RoughF::P_Iterations)),
                                 static_cast<double>(GetMatFloat(RoughF::P_Evolution))));
    ETRoughenEdgesSteps::Final(*this, rfi, nrfi, output, ext, image, a, b, 0);
    return ETRenderStatus::Rendered;
}

// ---- 5_60_3 --------------------------------------------------------------------------------------

std::string ETEffect_5_60_3_roughenEdges::GetEffectDescription() { return "<5_60_3>[毛边][优化性能]"; }
std::int32_t ETEffect_5_60_3_roughenEdges::GetVersion() { return 20230516; }
ETEffectParamList ETEffect_5_60_3_roughenEdges::GetParameters() { return RoughenEdgesSchema(RoughenSchema::NoisePicture); }

// Sets all parameters in one call for a caller that holds this class. The speed is a whole map of
// key frames, so it goes into a member instead of a material property.
void ETEffect_5_60_3_roughenEdges::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1,
                                               double _BlurSize, double _Sharpen, double _Opacity, double _Scale,
                                               double _Ratio, const orvik::Vector4& _Anchor, double _Iterations,
                                               double _Phase, const RoughenSpeedMap& _Speed) {
    SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, _InputTex, "");
    SetupUrlInputValue(RoughF::S_InputTex1, RoughF::P_InputTex1, _InputTex1, "");
    SetupDoubleValue(RoughF::S_BlurSize, RoughF::P_BlurSize, _BlurSize);
    SetupDoubleValue(RoughF::S_Sharpen, RoughF::P_Sharpen, _Sharpen);
    SetupDoubleValue(RoughF::S_Opacity, RoughF::P_Opacity, _Opacity);
    SetupDoubleValue(RoughF::S_Scale, RoughF::P_Scale, _Scale);
    SetupDoubleValue(RoughF::S_Ratio, RoughF::P_Ratio, _Ratio);
    SetupVector4Value(RoughF::S_Anchor, RoughF::P_Anchor, _Anchor);
    SetupDoubleValue(RoughF::S_Iterations, RoughF::P_Iterations, _Iterations);
    SetupDoubleValue(RoughF::S_Phase, RoughF::P_Phase, _Phase);
    speed = _Speed;
}

// Returned as its own class because DoBlit calls the child's SetupParams, where the earlier
// versions set single properties through ETEffect.
std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETEffect_5_60_3_roughenEdges::blurEffect() {
    return ETCachedChildAs<ETEffect_4_6_7_dualKawaseBlur>(*this, "4_6_7");
}

std::shared_ptr<ETEffect_6_5_3_fractalNoiseBase> ETEffect_5_60_3_roughenEdges::noiseEffect() {
    return ETCachedChildAs<ETEffect_6_5_3_fractalNoiseBase>(*this, "6_5_3");
}

RoughenSpeedMap ETEffect_5_60_3_roughenEdges::GetValue() const {
    // Tests whether a map was given, not whether it has entries: an empty map passed to
    // SetupParams still takes the place of the key frames.
    return speed ? *speed : FindParamAllKeyFrameValues<double>(RoughF::S_Speed);
}

ETRenderStatus ETEffect_5_60_3_roughenEdges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr image = GetMatTexture(RoughF::P_InputTex);
    // Each side is limited on its own. A layer of 1000 by 400 and an output of 800 by 600 give 800
    // by 400, hence a ratio of 2, a working scale of 0.5 and temporaries of 400 by 200.
    const int w = std::min(image->width(), output->width());
    const int h = std::min(image->height(), output->height());
    // Set before the first pass, so that all passes of this draw share it. The casts keep the
    // fraction: 800 by 600 gives 1.333, where integer division would give 1.
    SetupDoubleValue(RoughF::S_RatioWtoH, RoughF::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    const double f = WorkingScale(w, h);
    // Falls back to the default format on a device without R8, so the passes still have a target
    // they can draw to.
    const RenderTextureFormat format =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    const auto tw = static_cast<std::int32_t>(w * f), th = static_cast<std::int32_t>(h * f);
    // The children are fetched before the temporaries, so a child of the wrong class throws while
    // there is nothing to give back.
    const auto blur = blurEffect();
    const auto noise = noiseEffect();
    const auto a = GetTemporary(tw, th, 0, format);
    const auto b = GetTemporary(tw, th, 0, format);
    // In this version's shader the preparation is pass 0 and the final pass is 2, unlike the 1 and
    // 0 of the other versions.
    statusNote_.Note(EffectName(), "preparation pass", ETEffect::DoBlit(rfi, nrfi, b, 0, ext));
    blur->SetupParams(b, static_cast<double>(GetMatFloat(RoughF::P_BlurSize)), 4);
    // The child receives the caller's rfi, nrfi and ext, where RoughenBlurRender would pass -1 and
    // no ext.
    statusNote_.Note(EffectName(), "blur", blur->DoBlit(rfi, nrfi, a, 0, ext));
    // Takes the blurred A as its input, so the blur must be finished by now. The noise picture is
    // read from "_InputTex1" here, before that slot is given to A for the final pass.
    noise->SetupParams(a, GetMatTexture(RoughF::P_InputTex1), 2, 0, 1, 0, 0, 0,
                       static_cast<double>(GetMatFloat(RoughF::P_Scale)), orvik::Vector4{1, 1, 1, 1},
                       GetMatVector(RoughF::P_Anchor), 0, static_cast<double>(GetMatFloat(RoughF::P_Iterations)),
                       static_cast<double>(GetMatFloat(RoughF::P_Phase)), GetValue());
    statusNote_.Note(EffectName(), "noise", noise->DoBlit(rfi, nrfi, b, 0, ext));
    // The same bindings and releases as in ETRoughenEdgesSteps::Final, written out here with pass
    // 2. A change to one probably belongs in the other.
    SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, image, "");
    SetupUrlInputValue(RoughF::S_InputTex1, RoughF::P_InputTex1, a, "");
    SetupUrlInputValue(RoughF::S_InputTex2, RoughF::P_InputTex2, b, "");
    statusNote_.Note(EffectName(), "final pass", ETEffect::DoBlit(rfi, nrfi, output, 2, ext));
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

// ---- 5_60_4 --------------------------------------------------------------------------------------

std::string ETEffect_5_60_4_roughenEdges::GetEffectDescription() { return "<5_60_4>[毛边][iOS增加参数]"; }
std::int32_t ETEffect_5_60_4_roughenEdges::GetVersion() { return 20230704; }
ETEffectParamList ETEffect_5_60_4_roughenEdges::GetParameters() {
    return RoughenEdgesSchema(RoughenSchema::NoNoisePicture);
}

std::shared_ptr<ETEffect> ETEffect_5_60_4_roughenEdges::blurEffect() { return GetOrCreateCacheEffect("4_6_4"); }

// Needs its own class for SetupParams, as in 5_60_3, while the blur child is driven through plain
// properties and stays an ETEffect.
std::shared_ptr<ETEffect_6_5_4_fractalNoiseBase> ETEffect_5_60_4_roughenEdges::noiseEffect() {
    return ETCachedChildAs<ETEffect_6_5_4_fractalNoiseBase>(*this, "6_5_4");
}

ETRenderStatus ETEffect_5_60_4_roughenEdges::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                        double blurSize) {
    return RoughenBlurRender(*blurEffect(), inputTex, outputTex, blurSize);
}

RoughenSpeedMap ETEffect_5_60_4_roughenEdges::GetValue() const {
    return speed ? *speed : FindParamAllKeyFrameValues<double>(RoughF::S_Speed);
}

// Combines the halved R8 pair and preparation of 5_60_2 with a noise child that takes the phase
// and the speed key frames in place of an evolution value.
ETRenderStatus ETEffect_5_60_4_roughenEdges::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr image = GetMatTexture(RoughF::P_InputTex);
    // Fetched before HalvedR8 takes the temporaries, so a failed cast leaves none of them behind.
    const auto noise = noiseEffect();
    const auto [a, b] = ETRoughenEdgesSteps::HalvedR8(*this, output);
    statusNote_.Note(EffectName(), "preparation pass", ETEffect::DoBlit(rfi, nrfi, b, 1, ext));
    statusNote_.Note(EffectName(), "blur", blurRender(b, a, static_cast<double>(GetMatFloat(RoughF::P_BlurSize))));
    // The argument order is not that of the 6_5_3 call: there is no noise picture after the input
    // and the constants start differently, so the two lists cannot be copied from one to the
    // other. The input is the layer, not A.
    noise->SetupParams(image, 0, 2, 0, 1, 0, 0, static_cast<double>(GetMatFloat(RoughF::P_Scale)),
                       orvik::Vector4{1, 1, 0, 0}, GetMatVector(RoughF::P_Anchor), 0,
                       static_cast<double>(GetMatFloat(RoughF::P_Iterations)),
                       static_cast<double>(GetMatFloat(RoughF::P_Phase)), GetValue());
    statusNote_.Note(EffectName(), "noise", noise->DoBlit(rfi, nrfi, b, 0, ext));
    SetupUrlInputValue(RoughF::S_InputTex, RoughF::P_InputTex, image, "");
    SetupUrlInputValue(RoughF::S_InputTex1, RoughF::P_InputTex1, a, "");
    SetupUrlInputValue(RoughF::S_InputTex2, RoughF::P_InputTex2, b, "");
    // Pass 0 is the final pass in the program this version borrows from 5_60_1, and pass 1 the
    // preparation.
    statusNote_.Note(EffectName(), "final pass", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_60_0_roughenEdges);
ET_REGISTER_EFFECT(ETEffect_5_60_1_roughenEdges);
ET_REGISTER_EFFECT(ETEffect_5_60_2_roughenEdges);
// 5_60_2 and 5_60_4 draw with the program of 5_60_1 (preparation pass 1, final pass 0).
ET_EFFECT_SHADER_VARIANT(ETEffect_5_60_2_roughenEdges, "ETEffect_5_60_1_roughenEdges");
// No other program is named for 5_60_3, in keeping with its different pass numbers.
ET_REGISTER_EFFECT(ETEffect_5_60_3_roughenEdges);
ET_REGISTER_EFFECT(ETEffect_5_60_4_roughenEdges);
// The pass numbers in DoBlit depend on this line; with another program, 1 and 0 could select other
// passes.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_60_4_roughenEdges, "ETEffect_5_60_1_roughenEdges");

}  // namespace ET
