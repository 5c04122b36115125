/*
 * Splits the frosted glass into a mapping texture and a picture read through it, and redraws the
 * mapping only when needed. The setters compare raw values with those recorded earlier and raise
 * one shared flag; DoBlit first replaces a mapping of the wrong size, then redraws it if the flag
 * is up, and finally draws the picture. Raw strength must be set before each draw, because DoBlit
 * overwrites it in the material.
 */
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETEffect_1_27_1_frostGlass.h"

#include "common/effects/COMDebug.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETFrostGlassShared.h"

namespace ET {

using F = ETShaderFactory;

namespace {
// Numbers the instances, so that each keeps its mapping under its own key.
std::uint64_t g_frostGlassInstances = 0;
}  // namespace

// The counter is raised before use and never lowered, so the first key is "warpMapping#1" and a
// destroyed instance's number is not handed out again.
ETEffect_1_27_1_frostGlass::ETEffect_1_27_1_frostGlass()
    : warpMappingKey_("warpMapping#" + std::to_string(++g_frostGlassInstances)) {}

std::string ETEffect_1_27_1_frostGlass::GetEffectDescription() {
    return "<1_27_1>[FrostGlass][毛玻璃优化尝试][Depreacted]";
}

std::int32_t ETEffect_1_27_1_frostGlass::GetVersion() { return 20221020; }

ETEffectParamList ETEffect_1_27_1_frostGlass::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::AutoCreateInput, "", "扭曲映射关系纹理");
    frost_glass::AddFrostRows(list);
    return list;
}

void ETEffect_1_27_1_frostGlass::Record(double& field, double value) {
    // The flag is only raised here, never lowered: a later call with an equal value must not
    // cancel a redraw that is still pending.
    if (field != value) m_paramChanged = true;
    field = value;
}

void ETEffect_1_27_1_frostGlass::Record(std::int32_t& field, std::int32_t value) {
    if (field != value) m_paramChanged = true;
    field = value;
}

void ETEffect_1_27_1_frostGlass::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Smooth") Record(m_Smooth, value);
    else if (key == "_Style") Record(m_Style, value);
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_1_27_1_frostGlass::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Scale") Record(m_Scale, value);
    else if (key == "_Fusion") Record(m_Fusion, value);
    else if (key == "_Strength") Record(m_Strength, value);
    // Only the stored value is converted; the comparison above used the raw one. A "_Scale" of 50
    // is recorded as 50 and stored as 51.
    ETEffect::SetupDoubleValue(key, shaderID, frost_glass::StoredValue(key, value));
}

ETRenderStatus ETEffect_1_27_1_frostGlass::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_27_1> 毛玻璃：没有输出纹理"); });
    const frost_glass::StrengthMapping m =
        frost_glass::MapStrength(GetMatFloat(F::P_Strength), GetMatInteger(F::P_Style));
    // The base setter is called directly to bypass Record. Otherwise a raw strength of 2 in style
    // 0 would be recorded as 0.06283, the next raw 2 would look like a change, and the mapping
    // would be redrawn every frame.
    if (m.degree) ETEffect::SetupDoubleValue(F::S_Degree, F::P_Degree, *m.degree);
    ETEffect::SetupDoubleValue(F::S_Strength, F::P_Strength, static_cast<double>(m.strength));

    // A mapping of another size than the output would misplace every offset: make it anew.
    if (m_warpMappingTex &&
        (m_warpMappingTex->width() != output->width() || m_warpMappingTex->height() != output->height())) {
        FreeRenderTexture(warpMappingKey_);
        // Emptying the member leads into the creation branch below.
        m_warpMappingTex.reset();
    }
    if (!m_warpMappingTex) {
        m_warpMappingTex = NewRenderTexture(warpMappingKey_, output->width(), output->height(), 0);
        // A new texture holds no mapping yet, so pass 0 has to run even if no parameter changed.
        m_paramChanged = true;
    }
    if (m_paramChanged) {
        COMDebug::LogWarning("⚠️此次渲染时参数有变化，需要重新生成映射纹理!");
        ETEffect::DoBlit(rfi, nrfi, m_warpMappingTex, 0, ext);
        m_paramChanged = false;
    }
    // Bound on every draw, not just after a redraw, so that pass 1 reads the texture held now.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, m_warpMappingTex, "");
    return ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
}

// Leaves no texture and a pending change, so the next DoBlit creates and fills a new mapping. The
// recorded parameter values stay as they are.
void ETEffect_1_27_1_frostGlass::ForgetWarpMapping() {
    FreeRenderTexture(warpMappingKey_);
    m_warpMappingTex.reset();
    m_paramChanged = true;
}

void ETEffect_1_27_1_frostGlass::DoRelease() {
    COMDebug::LogWarning("⚠️DoRelease释放纹理");
    ForgetWarpMapping();
    ETEffect::DoRelease();
}

void ETEffect_1_27_1_frostGlass::DoClear() {
    COMDebug::LogWarning("⚠️DoClear释放纹理");
    ForgetWarpMapping();
    ETEffect::DoClear();
}

ET_REGISTER_EFFECT(ETEffect_1_27_1_frostGlass);

}  // namespace ET
