#pragma once
// Helpers of the category-2 family tests (the *_test.cpp of the family folders, built into
// test_effects_cat2_blend): effects created by key, fed like a host layer feeds
// them, rendered into small targets and compared with the CPU references.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include <memory>
#include <string>
#include <utility>

#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/shaders/ETString.h"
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

// ---- schemas: key, kind, default, label and style of every parameter, in order -----------------

using Style = ET::ETEffectParamStyle::Type;

struct ParamSpec {
    const char* key;
    ET::ETParamType type;
    const char* value;  // the value as ParamValueToString prints it
    const char* label;
    Style style = Style::None;
    double min = 0, max = 0;  // slider
};

struct KeySpec {
    const char* key;
    std::string (*description)();
    int version;
    bool retain;
    std::vector<ParamSpec> params;
};
inline void PrintTo(const KeySpec& s, std::ostream* os) { *os << s.key; }
inline std::string KeySpecName(const ::testing::TestParamInfo<KeySpec>& info) { return std::string("k") + info.param.key; }

// The schema of the two-input blends: top, bottom and the opacity under its label.
inline std::vector<ParamSpec> A(const char* label, bool slider = false) {
    std::vector<ParamSpec> p = {{"_InputTexTop", ET::ETParamType::RetainInput, "null", "输入上层图"},
                                {"_InputTexBottom", ET::ETParamType::RetainInput, "null", "输入下层图"},
                                {"_Opacity", ET::ETParamType::Double, "1", label}};
    if (slider) p[2] = {"_Opacity", ET::ETParamType::Double, "1", label, Style::Slider, 0, 1};
    return p;
}
inline std::vector<ParamSpec> AddColor(std::vector<ParamSpec> p) {
    p.push_back({"_Color", ET::ETParamType::Color, "RGBA(0, 0, 0, 0)", "补偿"});
    return p;
}
// The schema of the masks.
inline std::vector<ParamSpec> M() {
    return {{"_InputTexTop", ET::ETParamType::RetainInput, "null", "输入纹理"},
            {"_InputTexBottom", ET::ETParamType::RetainInput, "null", "输入纹理"},
            {"_Opacity", ET::ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}};
}

// The key creates the class its table row names, with the schema, description, version and
// retain answer.
inline void ExpectKeySpec(const KeySpec& s) {
    std::string className;
    for (const auto& row : ET::ETEffectFactory::TableRows())
        if (std::string(s.key) == row.key) className = row.className;
    ASSERT_FALSE(className.empty()) << s.key << " has no table row";
    auto effect = MakeLoaded(s.key);
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*effect)), className);
    EXPECT_EQ(effect->ShaderName(), className);
    EXPECT_EQ(effect->EffectName(), s.key);
    EXPECT_EQ(effect->GetVersion(), s.version);
    EXPECT_EQ(effect->NeedRetain(), s.retain);
    const std::string description = s.description();
    EXPECT_EQ(description.rfind(std::string("<") + s.key + ">[", 0), 0u) << description;

    const auto& schema = effect->OrgParameters();
    ASSERT_EQ(schema.size(), s.params.size());
    for (size_t i = 0; i < schema.size(); ++i) {
        const auto& got = *schema[i];
        const ParamSpec& want = s.params[i];
        SCOPED_TRACE(std::string(s.key) + " " + want.key);
        EXPECT_EQ(got.paramKey, want.key);
        EXPECT_EQ(got.paramType, want.type);
        EXPECT_EQ(ET::ParamValueToString(got.paramValue), want.value);
        EXPECT_EQ(got.paramDesc, want.label);
        EXPECT_EQ(got.shaderPropertyID, orvik::gpu::Shader::PropertyToID(want.key));
        if (want.style == Style::None) {
            EXPECT_FALSE(got.paramStyle);
            continue;
        }
        ASSERT_TRUE(got.paramStyle);
        EXPECT_EQ(got.paramStyle->type, want.style);
        if (want.style == Style::Slider) {
            EXPECT_EQ(got.paramStyle->slider_min, want.min);
            EXPECT_EQ(got.paramStyle->slider_max, want.max);
        }
    }
}

// ---- typed setters that parent effects call, drawn the way a parent draws its child ------------

class SetupParamsTest : public ::testing::Test {
protected:
    Pixels topPx = effectshadertest::TopFixture(), bottomPx = effectshadertest::BottomFixture();
    std::shared_ptr<orvik::gpu::Texture2D> top = effectshadertest::MakeTexture(topPx),
                                           bottom = effectshadertest::MakeTexture(bottomPx);

    template <class T>
    std::shared_ptr<T> Make(const char* key) {
        auto effect = std::dynamic_pointer_cast<T>(MakeLoaded(key));
        EXPECT_TRUE(effect) << key;
        return effect;
    }

    Pixels Draw(ET::ETEffect& effect) {
        auto out = effectshadertest::MakeTarget();
        Marker(out);
        EXPECT_EQ(effect.DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        return orvik::gpu::ReadPixelsBlocking(*out);
    }

    void ExpectReference(const Pixels& got, const char* key, double opacity, double opacityBottom = 1.0) {
        const auto d = effectshadertest::Compare(got, ReferenceImage(CaseOf(key).reference, topPx, bottomPx, opacity, opacityBottom));
        EXPECT_LE(d.max, 2) << key << ": " << d.where;
    }
};

}  // namespace cat2test
