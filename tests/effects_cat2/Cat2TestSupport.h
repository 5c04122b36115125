#pragma once
// Helpers of the category-2 effect tests: effects created by key, fed like a host layer feeds
// them, rendered into small targets and compared with the CPU references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "common/TextureExtension.h"
#include "render/ZRTempRTManager.h"
#include "support/EffectBlendReference.h"

namespace cat2test {

using effectshadertest::Pixels;
namespace ref = orvik::effect_reference;

inline ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}

inline ET::ETEffectParamEntityPtr Texture(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& tex) {
    return Param(key, ET::ETParamType::RetainInput, ET::ETTexturePtr(tex));
}

inline ET::ETEffectParamEntityPtr Double(const std::string& key, double v) {
    return Param(key, ET::ETParamType::Double, v);
}

inline ET::ETEffectParamEntityPtr Int(const std::string& key, std::int32_t v) {
    return Param(key, ET::ETParamType::Int, v);
}

// A new effect of the key, created through the factory and loaded.
inline std::shared_ptr<ET::ETEffect> MakeLoaded(const std::string& key) {
    auto effect = ET::ETEffectFactory::GetEffect(key);
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("could not load effect " + key);
    return effect;
}

// Pool items requested as effect temporaries that are not marked free (a released item's name
// gains "-Release").
inline int HeldEffectTemporariesInPool() {
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int held = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1))
        if (listing.compare(at, 19, "Effect_Temp-Release") != 0) ++held;
    return held;
}

// Fills the target with the marker colour (1, 0, 1, 0.5) that no test input produces.
inline void Marker(const std::shared_ptr<orvik::gpu::RenderTexture>& rt) {
    TextureExtension::Clear(rt, false, orvik::Color(1.0f, 0.0f, 1.0f, 0.5f));
}

// Renders the root effect once into a new target (pre-filled with a marker colour so that an
// output that is not written shows) and reads it back; checks that the tree holds no temporary
// afterwards.
inline Pixels RenderOnce(ET::ETEffect& effect, int w = effectshadertest::kW, int h = effectshadertest::kH) {
    auto out = effectshadertest::MakeTarget(w, h);
    Marker(out);
    const auto status = effect.Render(nullptr, out).GetResult();
    EXPECT_EQ(status, ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect.HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    return orvik::gpu::ReadPixelsBlocking(*out);
}

// The reference image of one pixel function over the two fixtures.
inline Pixels ReferenceImage(ref::RGBA (*f)(const ref::PixelInputs&), const Pixels& top, const Pixels& bottom,
                             double opacity, double opacityBottom = 1.0, ref::RGBA color = {}) {
    return effectshadertest::Expected([&](int x, int y) {
        ref::PixelInputs in;
        in.top = effectshadertest::At(top, x, y);
        in.bottom = effectshadertest::At(bottom, x, y);
        in.opacity = opacity;
        in.opacityBottom = opacityBottom;
        in.color = color;
        in.x = x;
        in.y = y;
        return f(in);
    });
}

inline const ref::EffectBlendCase& CaseOf(const std::string& key) {
    for (const auto& c : ref::EffectBlendCases())
        if (key == c.key) return c;
    throw std::invalid_argument("no reference case for " + key);
}

}  // namespace cat2test
