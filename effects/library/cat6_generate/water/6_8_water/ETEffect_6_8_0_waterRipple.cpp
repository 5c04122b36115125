/*
 * Builds the water series on one shared clock: the keyframed speed is summed over the clip's
 * frames, the phase is added, and the result is written to the material as "_Evolution" just
 * before a member's shader draws. A member's DoBlit override picks the target size and the pass,
 * then goes through DrawFullSize or DrawReduced, and both write the evolution first. The speed
 * sums live in the effect's own table and are kept from one frame to the next. The
 * Water...Parameters functions put a member's rows after the common schema, and the registrations
 * at the end tie each member to its description, version and schema.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"

#include <algorithm>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Vector.h"

namespace ET {

using F = ETShaderFactory;

namespace {

// The reference size of the silk threads' reduced draw: the output's size when its area is smaller
// than the layer input's, otherwise the input's (the output's when there is no input).
orvik::Vector2Int WaterSilkReferenceSize(const std::shared_ptr<orvik::gpu::RenderTexture>& output,
                                         const std::shared_ptr<orvik::gpu::Texture>& input) {
    // One factor is widened first so the product is computed in 64 bits; a 50000 x 50000 texture
    // has 2.5 billion pixels, more than a signed 32-bit integer holds.
    const std::int64_t outputArea = std::int64_t{output->width()} * output->height();
    // The comparison is strict, so equal areas fall through to the input's size: a 64 x 36 output
    // with a 36 x 64 input (2304 pixels each) gives 36 x 64. The null test must come first because
    // the area test dereferences the input.
    if (!input || outputArea < std::int64_t{input->width()} * input->height()) return {output->width(), output->height()};
    return {input->width(), input->height()};
}

// The series' schema followed by a member's rows.
ETEffectParamList WaterVoronoiParameters() {
    // The common rows come first and the member's own follow in the order of the calls; the schema
    // test compares the rows in that order.
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Affect", ETParamType::Double, "0.5", "纯白侵略度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "单细胞亮度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波细分程度", ETEffect::CreateSliderStyle(1, 10));
    return list;
}

ETEffectParamList WaterTileableParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    // Unlike the other members' "_Exposure", this one may go negative, with its default of 0 in
    // the middle of the slider.
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "单细胞亮度", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波疏密度", ETEffect::CreateSliderStyle(1, 20));
    return list;
}

// 6_8_30 and 6_8_31.
ETEffectParamList WaterGlareParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波细分程度", ETEffect::CreateSliderStyle(1, 10));
    // For 6_8_31 this value is also the index of the shader pass, so the slider's range 1 to 20
    // and the passes of that shader have to change together.
    ETEffect::AddParamDesc(list, "_Density", ETParamType::Int, "4", "多层噪波细节", ETEffect::CreateSliderStyle(1, 20));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "透明度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "1", "元素大小", ETEffect::CreateSliderStyle(0.3, 3.5));
    return list;
}

ETEffectParamList WaterForkedParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", ETEffect::CreateSliderStyle(0, 2));
    return list;
}

ETEffectParamList WaterRainParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波细分程度", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "透明度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "4", "元素大小", ETEffect::CreateSliderStyle(0, 10));
    return list;
}

ETEffectParamList WaterSmokeParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "0.6", "亮度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "4", "细腻程度", ETEffect::CreateSliderStyle(4, 20));
    ETEffect::AddParamDesc(list, "_Intensity1", ETParamType::Double, "2", "破碎程度", ETEffect::CreateSliderStyle(1, 8));
    ETEffect::AddParamDesc(list, "_Affect", ETParamType::Double, "0.5", "空气折射率", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.15,0.126,0,0", "方向扰动");
    // The grey levels are listed as 3, 1, 2, and the schema test expects that order, so sorting
    // them would change the schema.
    ETEffect::AddParamDesc(list, "_ColorGray3", ETParamType::Double, "0.6", "灰度3", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ColorGray1", ETParamType::Double, "0", "灰度1", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ColorGray2", ETParamType::Double, "0.3", "灰度2", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// 6_8_70 and 6_8_71.
ETEffectParamList WaterSilkParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    ETEffect::AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", ETEffect::CreateSliderStyle(0.2, 10));
    ETEffect::AddParamDesc(list, "_Divisor", ETParamType::Int, "16", "层次", ETEffect::CreateSliderStyle(5, 32));
    ETEffect::AddParamDesc(list, "_Affect", ETParamType::Double, "8", "破碎程度", ETEffect::CreateSliderStyle(0, 20));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小调整", ETEffect::CreateSliderStyle(0.3, 10));
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Int, "8", "游丝黑白比例", ETEffect::CreateSliderStyle(3, 40));
    // Multiplies the reference size in 6_8_70. The minimum 0 is a legal setting, which DrawReduced
    // turns into a one-pixel draw; 6_8_71 carries the row but does not read it.
    ETEffect::AddParamDesc(list, "_Quality", ETParamType::Double, "0.5", "下采样", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace

std::string ETEffect_6_8_0_waterRipple::GetEffectDescription() { return "<6_8_0>[水纹系列]"; }
std::int32_t ETEffect_6_8_0_waterRipple::GetVersion() { return 20231120; }

// Returns a fresh list by value on every call, so a member can append its rows without touching
// another member's schema. The test pins this part at 13 rows.
ETEffectParamList ETEffect_6_8_0_waterRipple::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorA", ETParamType::Color, "(1, 1, 1, 1)", "颜色A");
    AddParamDesc(list, "_ColorB", ETParamType::Color, "(0, 0, 0, 1)", "颜色B");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相");
    AddParamDesc(list, "_TileSize", ETParamType::Double, "1.0", "噪波大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1.0,1.0,0,0", "拉伸");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "整体亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0.4", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "2.0", "单细胞密集度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_6_8_0_waterRipple::RemoveParameter(ETEffectParamList* entities, const std::string& key) {
    if (!entities) return;
    // Searching from the back finds the last match, and null entries are skipped before their key
    // is read.
    const auto last = std::find_if(entities->rbegin(), entities->rend(),
                                   [&](const ETEffectParamEntityPtr& e) { return e && e->paramKey == key; });
    // A reverse iterator's base() points one element past the one it refers to, so it is advanced
    // once before the conversion. With keys _A, _B, _A, _C the match is index 2, std::next moves
    // to index 1, and its base() is index 2, which is the entry erased.
    if (last != entities->rend()) entities->erase(std::next(last).base());
}

std::map<std::int64_t, double> ETEffect_6_8_0_waterRipple::GetValue() const {
    return FindParamAllKeyFrameValues<double>("_Speed");
}

// Frame 14 of a clip with speed 1 at 30 frames per second gives 15 / 30 = 0.5 before the phase.
// The phase is added outside the table, so changing it shifts the animation without rebuilding the
// sums. The keyframes are fetched on every call because the table has to see them to notice a
// change.
double ETEffect_6_8_0_waterRipple::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    const std::map<std::int64_t, double> speeds = GetValue();
    const float phase = GetMatFloat(F::P_Phase);
    return _speedTable.ComputeOneFrameDisplacement(speeds, nrfi, TotalFrame(), tpf(), EffectName()) + phase;
}

// Forwards the pass as given and does not write "_Evolution"; the members override this and take
// one of the two Draw paths below, which do.
ETRenderStatus ETEffect_6_8_0_waterRipple::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// Can throw std::out_of_range from the speed table, so callers run it before they draw or take a
// temporary.
void ETEffect_6_8_0_waterRipple::SetupEvolution(std::int64_t nrfi) {
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi));
}

ETRenderStatus ETEffect_6_8_0_waterRipple::DrawFullSize(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, const ExtProducer& ext) {
    SetupEvolution(nrfi);
    // The qualified call skips virtual dispatch. A plain DoBlit would land in the member's
    // override, which calls DrawFullSize again, and recurse without end.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ETRenderStatus ETEffect_6_8_0_waterRipple::DrawReduced(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t w, std::int32_t h,
                                                      std::int32_t pass, const ExtProducer& ext) {
    // Comes before the temporary is taken: when the speed table throws, no draw has been made and
    // no temporary is left held.
    SetupEvolution(nrfi);
    // A factor of 0 (the slider's minimum) still draws one pixel rather than an empty texture.
    const RenderTexturePtr small = GetTemporary(std::max(w, 1), std::max(h, 1), 0,
                                                orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                                                false);
    // Qualified for the same reason as in DrawFullSize: the member's override leads back here.
    ETEffect::DoBlit(rfi, nrfi, small, pass, ext);
    Blit(small, output);
    // Released only after the copy has read it, since a released texture goes back to the pool and
    // may be handed out again.
    ReleaseTemporary(small);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETWaterFullSizeEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The caller's pass index is ignored; these members draw pass 0 whatever is asked.
    return DrawFullSize(rfi, nrfi, output, ext);
}

ETRenderStatus ETWaterReducedGlareEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The cast drops the fraction: a 101 x 57 output gives 75.75 x 42.75 and so a 75 x 42 draw,
    // while 1080 x 1920 gives 810 x 1440.
    const auto w = static_cast<std::int32_t>(output->width() * 0.75);
    const auto h = static_cast<std::int32_t>(output->height() * 0.75);
    // The noise-layer count is the pass: the shader has one pass for each count.
    const std::int32_t pass = ETCheckedOwnPass(*this, "_Density", GetMatInteger(F::P_Density));
    return DrawReduced(rfi, nrfi, output, w, h, pass, ext);
}

template <bool kQualityFactor>
ETRenderStatus ETWaterSilkEffect<kQualityFactor>::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    // The layer input serves only for its size here. With an output of 1920 x 1080, a 640 x 360
    // input is the smaller one and becomes the reference, so the threads are not drawn finer than
    // that input.
    const orvik::Vector2Int ref = WaterSilkReferenceSize(output, GetMatTexture(F::P_InputTex));
    // The template argument fixes the choice at compile time. For a 1920 x 1080 reference, a
    // quality of 0.5 gives 960 x 540 and the fixed quarter gives 480 x 270.
    const double factor = kQualityFactor ? static_cast<double>(GetMatFloat(F::P_Quality)) : 0.25;
    return DrawReduced(rfi, nrfi, output, static_cast<std::int32_t>(factor * ref.x),
                       static_cast<std::int32_t>(factor * ref.y), 0, ext);
}

// The header only declares the template's DoBlit and its body is in this file, so both forms must
// be instantiated here for other translation units to link against them.
template class ETWaterSilkEffect<true>;
template class ETWaterSilkEffect<false>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_10_waterVoronoi, "<6_8_10>[水纹]", 20231120, WaterVoronoiParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_20_waterTileable, "<6_8_20>[波浪纹]", 20231120, WaterTileableParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_30_waterGlare, "<6_8_30>[炫光水纹]", 20231120, WaterGlareParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_31_waterGlare, "<6_8_31>[炫光水纹][Android性能优化]", 20240425,
                         WaterGlareParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_40_waterForked, "<6_8_40>[海洋]", 20231120, WaterForkedParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_50_waterRain, "<6_8_50>[涟漪]", 20231120, WaterRainParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_60_waterSmoke, "<6_8_60>[液态金属]", 20231120, WaterSmokeParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_70_waterSilk, "<6_8_70>[丝纹]", 20231120, WaterSilkParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_6_8_71_waterSilk, "<6_8_71>[丝纹][Android性能优化]", 20240425, WaterSilkParameters());
// Points 6_8_71 at the shader of 6_8_70, so an edit to that shader changes both silk members.
ET_EFFECT_SHADER_VARIANT(ETEffect_6_8_71_waterSilk, "ETEffect_6_8_70_waterSilk");

}  // namespace ET
