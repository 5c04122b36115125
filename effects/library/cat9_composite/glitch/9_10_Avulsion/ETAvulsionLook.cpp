/*
 * Supplies the parameter list, value routing and shared render steps from which the tear looks
 * build their chains. Some values go to cached children as soon as they are set, while the colour,
 * brightness and radius are read back from the look's material during the draw. The step methods
 * then write the fixed values and textures onto those same children and, in most cases, draw them.
 * Because the children keep their state between calls, a step must rewrite whatever an earlier
 * step changed on a child it shares.
 */
#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETAvulsionLook.h"

#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {

using AvulsionF = ETShaderFactory;

}  // namespace

// Defaults are passed as text, including the colour as four comma-separated numbers. In the shape
// list the second string of each pair is the stored value, so the default "1" selects the second
// entry.
ETEffectParamList avulsion::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "1", "形状",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                               {"正弦", "0"},
                               {"杂色", "1"},
                               {"平滑杂色", "2"},
                               {"正方形", "3"},
                               {"圆形", "4"},
                               {"半圆形", "5"},
                               {"非圆形", "6"},
                               {"三角形", "7"},
                               {"锯齿", "8"}}));
    ETEffect::AddParamDesc(list, "_WaveHeight", ETParamType::Double, "0", "撕裂强度", ETEffect::CreateSliderStyle(0, 500));
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0.16, 1.0, 0.0, 1.0", "颜色");
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "0.7384", "数量", ETEffect::CreateSliderStyle(0.1, 40));
    ETEffect::AddParamDesc(list, "_Direction", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "0.70093", "亮度",
                           ETEffect::CreateSliderStyle(0.01, 10));
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.129", "范围", ETEffect::CreateSliderStyle(0.1, 3));
    return list;
}

ETEffectParamList ETAvulsionLook::GetParameters() { return avulsion::Parameters(); }
std::int32_t ETAvulsionLook::GetVersion() { return 20210413; }

// Only the two keys are stored here; Wave() and Glow() look the children up on each use, so
// constructing a look creates neither.
ETAvulsionLook::ETAvulsionLook(std::string waveKey, std::string glowKey)
    : waveKey_(std::move(waveKey)), glowKey_(std::move(glowKey)) {}

void ETAvulsionLook::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == AvulsionF::S_Type) {
        Wave().SetupIntegerValue(key, shaderID, value);
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETAvulsionLook::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Both looks use the same dissolve key, so it is written out here and must match the one in
    // DissolveInto, or the block size would land on a different child from the one drawn.
    if (key == AvulsionF::S_Size) {
        Child("5_23_1").SetupDoubleValue(key, shaderID, value);
        return;
    }
    if (key == AvulsionF::S_WaveHeight) {
        Wave().SetupDoubleValue(key, shaderID, value);
        return;
    }
    if (key == AvulsionF::S_Direction) {
        // One angle drives two children under different names, so the glow needs its own key and
        // id while the wave can reuse the caller's.
        Glow().SetupDoubleValue(AvulsionF::S_AspectAngle, AvulsionF::P_AspectAngle, value);
        Wave().SetupDoubleValue(key, shaderID, value);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETAvulsionLook::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    // There is no return after forwarding: the base must store the colour too, since
    // ColouredGlowInto reads it back through LookColor().
    if (key == AvulsionF::S_Color) ForwardColor(value);
    ETEffect::SetupColorValue(key, shaderID, value);
}

// The reference does not own the child, so it is valid only while the effect cache keeps that
// child alive.
ETEffect& ETAvulsionLook::Child(const std::string& key) { return *GetOrCreateCacheEffect(key); }

ETEffect::TexturePtr ETAvulsionLook::LookInput() const { return GetMatTexture(AvulsionF::P_InputTex); }
orvik::Color ETAvulsionLook::LookColor() const { return GetMatColor(AvulsionF::P_Color); }
double ETAvulsionLook::LookStrength() const { return GetMatFloat(AvulsionF::P_Strength); }
double ETAvulsionLook::LookBlurSize() const { return GetMatFloat(AvulsionF::P_BlurSize); }

// Does not write "_Size", so the block size forwarded by SetupDoubleValue still applies when the
// child draws.
void ETAvulsionLook::DissolveInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                  const RenderTexturePtr& target, const ExtProducer& ext) {
    ETEffect& dissolve = Child("5_23_1");
    SetChildTexture(dissolve, "_InputTex", input);
    SetChildDouble(dissolve, "_Strength", 0.75);
    SetChildVector(dissolve, "_Stretch", orvik::Vector4(20, 20, 0, 0));
    SetChildDouble(dissolve, "_Seed", 0);
    SetChildDouble(dissolve, "_Fade", 0);
    SetChildDouble(dissolve, "_Feather", 0);
    SetChildVector(dissolve, "_Offset", orvik::Vector4(0, 0, 0, 0));
    dissolve.DoBlit(rfi, nrfi, target, 0, ext);
}

// Sets values without drawing, which leaves the caller free to add its own, such as an opacity,
// before it calls DoBlit on the wave.
void ETAvulsionLook::SetWaveFixed(const TexturePtr& input) {
    ETEffect& wave = Wave();
    SetChildTexture(wave, "_InputTex", input);
    SetChildDouble(wave, "_WaveWidth", 0);
    SetChildDouble(wave, "_WaveSpeed", 0);
    SetChildDouble(wave, "_Phase", 0);
    SetChildInt(wave, "_Pinning", 0);
}

// Call this once before the glow draws. Neither glow method touches these keys, so both renders
// use the same ladder; {5, 3, 1, 3, 0, 1, 1} means 5 iterations with steps (3, 1), (3, 0) and (1,
// 1).
void ETAvulsionLook::SetGlowLadder(const GlowLadder& ladder) {
    ETEffect& glow = Glow();
    SetChildDouble(glow, "_ThresholdSmooth", 0.2);
    SetChildDouble(glow, "_Intensity", 1);
    SetChildInt(glow, "_Iterations", ladder.iterations);
    SetChildInt(glow, "_X1", ladder.x1);
    SetChildDouble(glow, "_Y1", ladder.y1);
    SetChildDouble(glow, "_Intensity1", 1);
    SetChildInt(glow, "_X2", ladder.x2);
    SetChildDouble(glow, "_Y2", ladder.y2);
    SetChildDouble(glow, "_Intensity2", 1);
    SetChildInt(glow, "_X3", ladder.x3);
    SetChildDouble(glow, "_Y3", ladder.y3);
    SetChildDouble(glow, "_Intensity3", 1);
    SetChildInt(glow, "_SetGlowCol", 1);
    SetChildDouble(glow, "_OpacityColor", 1);
}

// Runs before ColouredGlowInto, which takes this target as its input. It leaves "_AspectAngle" as
// the child already holds it.
ETRenderStatus ETAvulsionLook::WhiteGlowInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                             double blurSize, const RenderTexturePtr& target, const ExtProducer& ext) {
    ETEffect& glow = Glow();
    SetChildDouble(glow, "_Threshold", 0.01);
    SetChildTexture(glow, "_InputTex", input);
    SetChildColor(glow, "_Color", orvik::Color(1, 1, 1, 1));
    SetChildDouble(glow, "_BlurSize", blurSize);
    SetChildDouble(glow, "_Strength", 5);
    SetChildDouble(glow, "_Ratio", 0);
    return glow.DoBlit(rfi, nrfi, target, 0, ext);
}

// Uses the same child as the white glow, so it overwrites the threshold, colour, radius, strength
// and ratio that the white pass left there; omitting one would carry the white pass's value into
// this draw.
ETRenderStatus ETAvulsionLook::ColouredGlowInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                double radiusScale, const RenderTexturePtr& target,
                                                const ExtProducer& ext) {
    ETEffect& glow = Glow();
    SetChildTexture(glow, "_InputTex", input);
    SetChildDouble(glow, "_Threshold", 0.746);
    SetChildColor(glow, "_Color", LookColor());
    // With the default radius 0.129, a scale of 1.3 gives 0.1677 and a scale of 1 leaves it
    // unchanged.
    SetChildDouble(glow, "_BlurSize", LookBlurSize() * radiusScale);
    SetChildDouble(glow, "_Strength", LookStrength());
    SetChildDouble(glow, "_Ratio", 1);
    // This 0 stays on the child after the draw, until "_Direction" is set again.
    SetChildDouble(glow, "_AspectAngle", 0);
    return glow.DoBlit(rfi, nrfi, target, 0, ext);
}

// These helpers derive the id from the key, so the two cannot disagree, and they go through the
// virtual setters, so a child that routes values by key still can.
void ETAvulsionLook::SetChildTexture(ETEffect& child, const std::string& key, const TexturePtr& value) {
    child.SetupUrlInputValue(key, orvik::gpu::Shader::PropertyToID(key), value, "");
}
void ETAvulsionLook::SetChildInt(ETEffect& child, const std::string& key, std::int32_t value) {
    child.SetupIntegerValue(key, orvik::gpu::Shader::PropertyToID(key), value);
}
void ETAvulsionLook::SetChildDouble(ETEffect& child, const std::string& key, double value) {
    child.SetupDoubleValue(key, orvik::gpu::Shader::PropertyToID(key), value);
}
void ETAvulsionLook::SetChildColor(ETEffect& child, const std::string& key, const orvik::Color& value) {
    child.SetupColorValue(key, orvik::gpu::Shader::PropertyToID(key), value);
}
void ETAvulsionLook::SetChildVector(ETEffect& child, const std::string& key, const orvik::Vector4& value) {
    child.SetupVector4Value(key, orvik::gpu::Shader::PropertyToID(key), value);
}

}  // namespace ET
