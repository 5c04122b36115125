#pragma once
// Helpers of the category-0 family tests (the *_test.cpp of the family folders, built into
// test_effects_cat0_builtin): effects created by key, fed like a host layer or a parent effect
// feeds them, rendered into small targets and compared with CPU expectations; the schema check
// and the render-case runner the families share.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/TextureExtension.h"
#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "platform/gpu/Graphics.h"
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

using TexPtr = std::shared_ptr<orvik::gpu::Texture2D>;
using RTPtr = std::shared_ptr<orvik::gpu::RenderTexture>;

inline RTPtr ToRenderTexture(const TexPtr& tex) {
    auto rt = MakeTarget(tex->width(), tex->height());
    rt->setFilterMode(orvik::gpu::FilterMode::Point);
    orvik::gpu::Graphics::Blit(tex, rt);
    return rt;
}
inline RTPtr AsRenderTexture(const Pixels& px, int w = kW, int h = kH) { return ToRenderTexture(MakeTexture(px, w, h)); }

inline void SetPreview(ET::ETEffect& effect, int w, int h) {
    ET::ETEffect_Ability_FPS_Struct context;
    context.PreviewSize = orvik::Vector2Int(w, h);
    effect.SetFPSParameter(context);
}

// Premultiplied copy of a fixture.
inline Pixels Premultiply(Pixels px) {
    for (size_t i = 0; i < px.size(); i += 4)
        for (int k = 0; k < 3; ++k) px[i + k] = effectshadertest::Quantize(px[i + k] / 255.0 * px[i + 3] / 255.0);
    return px;
}

inline RGBA Blend(ref::RGBA (*f)(const ref::PixelInputs&), const RGBA& top, const RGBA& bottom, double opacity) {
    ref::PixelInputs in;
    in.top = top;
    in.bottom = bottom;
    in.opacity = opacity;
    return f(in);
}

inline const RGBA kColour{0.9, 0.1, 0.3, 0.5};

// ---- render cases: a member created by key, fed, rendered on both fixture orders ----------------

struct Inputs {
    Pixels a, b;  // the first and the second fixture of this order
    TexPtr ta, tb;
};

struct RenderCase {
    std::string name;
    std::string key;
    std::function<void(ET::ETEffect&, const Inputs&)> feed;
    std::function<RGBA(const Inputs&, int x, int y)> want;
    std::vector<const char*> inputs;  // texture properties that must read black afterwards
    int tolerance = kTolerance;
    bool exact = false;  // the output must equal the first fixture byte for byte
};

struct RenderParam {
    const RenderCase* c;
    bool swapped;
};
inline void PrintTo(const RenderParam& p, std::ostream* os) { *os << p.c->name << (p.swapped ? " swapped" : ""); }
inline std::string RenderParamName(const ::testing::TestParamInfo<RenderParam>& info) {
    return info.param.c->name + (info.param.swapped ? "_swapped" : "");
}

// Both fixture orders of every case (the cases must outlive the test run).
inline std::vector<RenderParam> RenderParams(const std::vector<RenderCase>& cases) {
    std::vector<RenderParam> out;
    for (const auto& c : cases)
        for (bool s : {false, true}) out.push_back({&c, s});
    return out;
}

// Renders the case: the CPU expectation is met, no temporary is held afterwards and every bound
// input reads black, in the effect and in a dispatcher child it made.
inline void RunRenderCase(const RenderParam& param) {
    const RenderCase& c = *param.c;
    Inputs in;
    in.a = Fixture(param.swapped ? 1 : 0);
    in.b = Fixture(param.swapped ? 0 : 1);
    in.ta = MakeTexture(in.a);
    in.tb = MakeTexture(in.b);
    auto effect = MakeLoaded(c.key);
    c.feed(*effect, in);
    const Pixels got = RenderOnce(*effect);
    if (c.exact) { EXPECT_EQ(got, in.a) << "not a byte-exact copy"; }
    ExpectImage(got, Expected([&](int x, int y) { return c.want(in, x, y); }), c.name, kW, c.tolerance);
    for (const char* key : c.inputs) ExpectInputsBlack(*effect, {key});
    // A parent effect's dispatcher child forgets its inputs too.
    if (auto child = effect->GetCacheEffect("2_999_0")) {
        auto* dispatcher = dynamic_cast<ET::ETEffect_2_999_0_blend*>(child.get());
        ASSERT_NE(dispatcher, nullptr);
        ExpectInputsBlack(*dispatcher->GetEffect(), {"_InputTexTop", "_InputTexBottom"});
    }
}

// ---- schemas: key, kind, default, label, style of every parameter, in order ----------------------

using Style = ET::ETEffectParamStyle::Type;

struct P {
    std::string key;
    ET::ETParamType type;
    std::string value;  // ParamValueToString of the default
    std::string desc;
    Style style = Style::None;
    std::vector<std::string> items{};  // "title=value" of a list style
};

struct SchemaCase {
    std::string key;
    std::string (*description)();
    int version;
    std::vector<P> params;
};
inline void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.key; }
inline std::string SchemaCaseName(const ::testing::TestParamInfo<SchemaCase>& info) { return "k" + info.param.key; }

inline const std::vector<std::string> kNoYes = {"否=0", "是=1"};
inline const std::vector<std::string> kRot = {"0=0", "90=90", "180=180", "270=270", "360=360"};
inline P FlipV() { return {"_FlipVertical", ET::ETParamType::Int, "0", "是否上下镜像", Style::List, kNoYes}; }
inline P FlipH() { return {"_FlipHorizontal", ET::ETParamType::Int, "0", "是否左右镜像", Style::List, kNoYes}; }
inline P Rot() { return {"_Rotation", ET::ETParamType::Double, "0", "0-360旋转", Style::List, kRot}; }
inline P Premul() { return {"_Premultiplied", ET::ETParamType::Int, "0", "是否已经预乘 1=是", Style::List, kNoYes}; }
inline P InTex() { return {"_InputTex", ET::ETParamType::RetainInput, "null", "输入纹理"}; }
inline P UpperTex() { return {"_InputTex", ET::ETParamType::RetainInput, "null", "输入上层图"}; }

// The key creates the class its table row names, with the description, version and schema.
inline void ExpectSchema(const SchemaCase& c) {
    std::string className;
    for (const auto& row : ET::ETEffectFactory::TableRows())
        if (c.key == row.key) className = row.className;
    ASSERT_FALSE(className.empty()) << c.key << " has no table row";
    const auto effect = MakeLoaded(c.key);
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*effect)), className);
    EXPECT_EQ(effect->ShaderName(), className);
    EXPECT_EQ(effect->EffectName(), c.key);
    EXPECT_EQ(effect->GetVersion(), c.version);
    const std::string description = c.description();
    EXPECT_EQ(description.rfind("<" + c.key + ">[", 0), 0u) << description;

    const ET::ETEffectParamList& params = effect->OrgParameters();
    ASSERT_EQ(params.size(), c.params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const ET::ETEffectParamEntity& got = *params[i];
        const P& want = c.params[i];
        SCOPED_TRACE(c.key + " " + want.key);
        EXPECT_EQ(got.paramKey, want.key);
        EXPECT_EQ(got.paramType, want.type);
        EXPECT_EQ(ET::ParamValueToString(got.paramValue), want.value);
        EXPECT_EQ(got.paramDesc, want.desc);
        EXPECT_EQ(got.shaderPropertyID, orvik::gpu::Shader::PropertyToID(want.key));
        if (want.style == Style::None) {
            EXPECT_TRUE(!got.paramStyle || got.paramStyle->type == Style::None);
        } else {
            ASSERT_TRUE(got.paramStyle);
            EXPECT_EQ(got.paramStyle->type, want.style);
            std::vector<std::string> items;
            for (const auto& item : got.paramStyle->list_items) items.push_back(item.title + "=" + item.value);
            EXPECT_EQ(items, want.items);
        }
    }
}

}  // namespace cat0test
