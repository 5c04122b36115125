/*
 * Draws a band of light over a picture by rendering a mask of the band, blurring it for the edge
 * and combining both with the picture. The typed setters turn slider units into the stored values
 * the passes read, and WriteAnchor then rewrites the stored anchor before the first draw of a
 * frame. 3_7_0 runs four fixed passes and borrows the output as scratch, while 3_7_1 and 3_7_2
 * share DrawAtMaskSize and differ in mask size. The textures bound to the material change between
 * draws, so the order of binding and drawing matters.
 */
#include "effects/library/cat3_colour/3_7_aeLightSweep/ETLightSweep.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

namespace light_sweep {

ETEffectParamList Parameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Only x and y are meant to be set from here; WriteAnchor replaces z and w with the direction
    // vector.
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "中心点",
                           ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Direction", ETParamType::Int, "0", "方向", ETEffect::CreateSliderStyle(0, 360));
    // In 3_7_1 and 3_7_2 the list value is itself the number of the shape pass, so the entries
    // must keep the order of passes 0 to 2. 3_7_0 runs the same passes whatever the value.
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "Shape",
                           ETEffect::CreateListStyle(Items{{"Linear", "0"}, {"Smooth", "1"}, {"Sharp", "2"}}));
    ETEffect::AddParamDesc(list, "_Width", ETParamType::Double, "0.0", "光线宽度", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "扫光强度",
                           ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_EdgeShape", ETParamType::Double, "0.0", "边缘强度",
                           ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_EdgeThin", ETParamType::Double, "0.0", "边缘厚度", ETEffect::CreateSliderStyle(0, 20));
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,0,0,1", "起始颜色");
    // Here the value is an offset from pass 3 in 3_7_1 and 3_7_2: Cutout, 2, draws pass 5.
    ETEffect::AddParamDesc(list, "_Fusion", ETParamType::Int, "0", "Light Reception",
                           ETEffect::CreateListStyle(Items{{"Add", "0"}, {"Composite", "1"}, {"Cutout", "2"}}));
    return list;
}

}  // namespace light_sweep

void ETLightSweepEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // A value read back from the material is already negated, so passing it in again would flip
    // it: 90 is stored as -90, and -90 as 90.
    if (key == "_Direction") value = -value;
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETLightSweepEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Brings the slider ranges down: 0..100 becomes 0..1 and the width's 0..200 becomes 0..2.
    if (key == "_Intensity" || key == "_Width" || key == "_EdgeShape") {
        value *= 0.01;
    } else if (key == "_EdgeThin") {
        // The slider's 0..20 becomes 0..1, so 7 is stored as 0.35. The blur size and "_Position2"
        // are computed from this stored value.
        value *= 0.05;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

orvik::Vector2 ETLightSweepEffect::GenerateAnchorVector(const orvik::Vector2& anchor, std::int32_t angle) {
    // The factor is π / 180. For anchor.y 0.8 and the stored angle -30 the result is (-0.4,
    // -0.693).
    const float theta = static_cast<float>(angle) * 0.017453292f;
    return {anchor.y * std::sin(theta), -anchor.y * std::cos(theta)};
}

// Reads and overwrites the same property, so it must run once per frame on a freshly set anchor; a
// second run would divide y by the aspect again. For 32 × 18 and the anchor (0.25, 0.5) the aspect
// is 1.778 and y becomes 0.28125.
void ETLightSweepEffect::WriteAnchor(std::int32_t w, std::int32_t h) {
    const orvik::Vector4 a = GetMatVector(F::P_Anchor);
    const std::int32_t d = GetMatInteger(F::P_Direction);
    // Uses a.y before the division by the aspect, so the length of the vector doesn't depend on
    // the picture's shape.
    const orvik::Vector2 v = GenerateAnchorVector({a.x, a.y}, d);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(a.x, a.y / aspect, v.x, v.y));
}

ETRenderStatus ETLightSweepEffect::dualKawaseRender(const std::string& blurKey, std::int64_t rfi, std::int64_t nrfi,
                                                    const TexturePtr& input, const RenderTexturePtr& output,
                                                    double blurSize, std::int32_t blurIterations,
                                                    const ExtProducer& ext) {
    const std::shared_ptr<ETEffect> blur = GetOrCreateCacheEffect(blurKey);
    // The calls go through the child's virtual setters, so any scaling the child does by key
    // applies to these values. They must come before its draw, which reads them.
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, blurIterations);
    return blur->DoBlit(rfi, nrfi, output, 0, ext);
}

ETRenderStatus ETLightSweepEffect::DrawAtMaskSize(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t maskW, std::int32_t maskH, const ExtProducer& ext) {
    // Both values name a pass: checked before any temporary or draw.
    const std::int32_t shapePass = ETCheckedPassChoice(*this, "_Type", GetMatInteger(F::P_Type), 0, 2);
    const std::int32_t fusion = ETCheckedPassChoice(*this, "_Fusion", GetMatInteger(F::P_Fusion), 0, 2);
    // Comes before the shape pass because both of this effect's draws read the rewritten anchor.
    // The output's size is used even when the mask is smaller.
    WriteAnchor(output->width(), output->height());

    const RenderTextureFormat maskFormat =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr m = GetTemporary(maskW, maskH, 0, maskFormat);
    ETEffect::DoBlit(rfi, nrfi, m, shapePass, ext);

    // The blur needs a second target of the same size and format, since the sharp mask is both its
    // source and an input of the final pass.
    const RenderTexturePtr b = GetTemporary(maskW, maskH, 0, maskFormat);
    const float edgeThin = GetMatFloat(F::P_EdgeThin);
    // The slider at 20 is stored as 1.0 and gives a blur size of 2.0; at 0 the size is 0.
    dualKawaseRender("4_6_7", rfi, nrfi, m, b, static_cast<double>(edgeThin * 2.0f), 3, ext);

    // "_InputTex" is left alone here, so the final pass still has the picture beside the sharp and
    // the blurred mask.
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, m, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, b, "");
    // x and z add up to 1, as do y and w. The slider at 10 is stored as 0.5 and gives (0.9925,
    // 0.9875, 0.0075, 0.0125).
    SetupVector4Value(F::S_Position2, F::P_Position2,
                      orvik::Vector4(1.0f - edgeThin * 0.015f, 1.0f - edgeThin * 0.025f, edgeThin * 0.015f,
                                     edgeThin * 0.025f));
    // Passes 0 to 2 are the shapes, so the checked range 0..2 leads to passes 3 to 5.
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 3 + fusion, ext);
    ReleaseTemporary(m);
    ReleaseTemporary(b);
    return status;
}

// ---- 3_7_0 ---------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_7_0_aeLightSweep, "<3_7_0>[AE][扫光]", 20230208, light_sweep::Parameters());

ETRenderStatus ETEffect_3_7_0_aeLightSweep::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Kept in a local because "_InputTex" is bound to the mask for the middle passes and must get
    // the picture back for the last one.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_7_0> 扫光：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_7_0> 扫光：没有输出纹理"); });
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    // Takes the input's size, unlike DrawAtMaskSize, because the mask and the band picture have
    // that size too.
    WriteAnchor(w, h);

    // The band's mask, then the band as a colour picture whose blur (in the output) gives the edge.
    const RenderTexturePtr m = GetTemporary(w, h, 0, RenderTextureFormat::R8);
    ETEffect::DoBlit(rfi, nrfi, m, 0, ext);
    const RenderTexturePtr g = GetTemporary(w, h);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, m, "");
    ETEffect::DoBlit(rfi, nrfi, g, 1, ext);
    // The output holds the blurred band for now; pass 3 overwrites it.
    dualKawaseRender("4_6_4", rfi, nrfi, g, output, static_cast<double>(GetMatFloat(F::P_EdgeThin) * 2.0f), 3, ext);

    // Band and edge side by side in g, then the light received by the picture.
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, output, "");
    // Draws over g, whose band has already been blurred into the output, while "_InputTex" still
    // holds the mask m. So m can be released only after this pass.
    ETEffect::DoBlit(rfi, nrfi, g, 2, ext);
    ReleaseTemporary(m);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // Also takes the output off "_InputTexMask"; otherwise pass 3 would sample the texture it
    // draws into.
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, g, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
    ReleaseTemporary(g);
    return status;
}

// ---- 3_7_1 and 3_7_2 -----------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_7_1_aeLightSweep, "<3_7_1>[AE][扫光]", 20230208, light_sweep::Parameters());

ETRenderStatus ETEffect_3_7_1_aeLightSweep::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_7_1> 扫光：没有输出纹理"); });
    // The mask matches the output pixel for pixel, whatever the size of the input.
    return DrawAtMaskSize(rfi, nrfi, output, output->width(), output->height(), ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_7_2_aeLightSweep, "<3_7_2>[AE][扫光]", 20230208, light_sweep::Parameters());
// The passes of 3_7_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_7_2_aeLightSweep, "ETEffect_3_7_1_aeLightSweep");

ETRenderStatus ETEffect_3_7_2_aeLightSweep::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_7_2> 扫光：没有输出纹理"); });
    // Integer division rounds down: an output of 21 × 13 gets a mask of 10 × 6. The final pass
    // samples the mask back up to the output's size.
    return DrawAtMaskSize(rfi, nrfi, output, output->width() / 2, output->height() / 2, ext);
}

}  // namespace ET
