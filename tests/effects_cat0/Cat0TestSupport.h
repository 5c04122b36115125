#pragma once
// Helpers of the category-0 effect tests: effects created by key, fed like a host layer or a
// parent effect feeds them, rendered into small targets and compared with CPU expectations.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/TextureExtension.h"
#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "render/ZRTempRTManager.h"
#include "support/EffectBlendReference.h"

namespace cat0test {

using effectshadertest::At;
using effectshadertest::BottomFixture;
using effectshadertest::Compare;
using effectshadertest::Expected;
using effectshadertest::kH;
using effectshadertest::kW;
using effectshadertest::MakeTarget;
using effectshadertest::MakeTexture;
using effectshadertest::Pixels;
using effectshadertest::TopFixture;
using orvik::effect_reference::RGBA;
namespace ref = orvik::effect_reference;

constexpr int kTolerance = 2;

inline ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}
inline ET::ETEffectParamEntityPtr Tex(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& tex) {
    return Param(key, ET::ETParamType::RetainInput, ET::ETTexturePtr(tex));
}
inline ET::ETEffectParamEntityPtr Dbl(const std::string& key, double v) { return Param(key, ET::ETParamType::Double, v); }
inline ET::ETEffectParamEntityPtr Int(const std::string& key, std::int32_t v) { return Param(key, ET::ETParamType::Int, v); }
inline ET::ETEffectParamEntityPtr Col(const std::string& key, const orvik::Color& c) {
    return Param(key, ET::ETParamType::Color, c);
}

// A new effect of the key, created through the factory and loaded.
inline std::shared_ptr<ET::ETEffect> MakeLoaded(const std::string& key) {
    auto effect = ET::ETEffectFactory::GetEffect(key);
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("could not load effect " + key);
    return effect;
}

// The effect of the key as its class.
template <class T>
std::shared_ptr<T> MakeLoadedAs(const std::string& key) {
    auto typed = std::dynamic_pointer_cast<T>(MakeLoaded(key));
    if (!typed) throw std::runtime_error("effect " + key + " is not of the expected class");
    return typed;
}

// The effect of the key as its class, created but not loaded: a parent effect feeds it through
// its typed setters only, so no schema default (an empty input) is applied over them.
template <class T>
std::shared_ptr<T> MakeChildAs(const std::string& key) {
    auto typed = std::dynamic_pointer_cast<T>(ET::ETEffectFactory::GetEffect(key));
    if (!typed) throw std::runtime_error("effect " + key + " is not of the expected class");
    return typed;
}

// Pool items requested as effect temporaries that are not marked free.
inline int HeldEffectTemporariesInPool() {
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int held = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1))
        if (listing.compare(at, 19, "Effect_Temp-Release") != 0) ++held;
    return held;
}

// The marker colour (1, 0, 1, 0.5) that no fixture holds, to show an output left unwritten.
inline void Marker(const std::shared_ptr<orvik::gpu::RenderTexture>& rt) {
    TextureExtension::Clear(rt, false, orvik::Color(1.0f, 0.0f, 1.0f, 0.5f));
}
inline Pixels MarkerImage(int w = kW, int h = kH) {
    return Expected([](int, int) { return RGBA{1.0, 0.0, 1.0, 128 / 255.0}; }, w, h);
}

// Renders the root effect once into a new marker-filled target and reads it back; checks the
// status and that no temporary is held afterwards, in the tree or in the pool.
inline Pixels RenderOnce(ET::ETEffect& effect, int w = kW, int h = kH,
                         ET::ETRenderStatus expected = ET::ETRenderStatus::Rendered) {
    auto out = MakeTarget(w, h);
    Marker(out);
    const auto status = effect.Render(nullptr, out).GetResult();
    EXPECT_EQ(status, expected);
    EXPECT_EQ(effect.HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    return orvik::gpu::ReadPixelsBlocking(*out);
}

// Every named input of the effect reads black.
inline void ExpectInputsBlack(const ET::ETEffect& effect, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        EXPECT_EQ(effect.GetMatTexture(orvik::gpu::Shader::PropertyToID(key)), orvik::gpu::Texture2D::blackTexture())
            << effect.EffectName() << " " << key;
}

inline void ExpectImage(const Pixels& got, const Pixels& want, const std::string& what, int w = kW,
                        int tolerance = kTolerance) {
    const auto d = Compare(got, want, w);
    EXPECT_LE(d.max, tolerance) << what << ": " << d.where;
}

inline RGBA Over(const RGBA& top, const RGBA& bottom) {
    ref::PixelInputs in;
    in.top = top;
    in.bottom = bottom;
    return ref::NormalAlpha(in);
}

inline orvik::Color ToColor(const RGBA& c) { return orvik::Color(float(c.r), float(c.g), float(c.b), float(c.a)); }

// The two fixture images every render test runs on.
inline const Pixels& Fixture(int i) {
    static const Pixels top = TopFixture(), bottom = BottomFixture();
    return i == 0 ? top : bottom;
}

}  // namespace cat0test
