#pragma once
// What the 3D shapes of category 5 share: the schema rows of the later versions (a version's schema
// is its key order plus the rows in which it differs), the size vector "_Size" in its two forms,
// and the four anti-aliasing strategies a shape's DoBlit ends with. The model itself (camera, ray
// march, texture projection, lighting) lives in the shaders, on top of shape3d.glsl.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

// One schema row: key, kind, default text, label and style (slider bounds or list items).
struct ET3DShapeRow {
    enum class Style { None, Slider, List };
    std::string key;
    ETParamType type;
    std::string value;
    std::string label;
    Style style = Style::None;
    double min = 0, max = 0;
    std::vector<std::pair<std::string, std::string>> items = {};
};

namespace Shape3D {

using Items = std::vector<std::pair<std::string, std::string>>;

// "_Type" of the first versions: texture only, point light, directional light.
Items FirstTypeItems();
// "_Type" of the later versions: the three above, depth, normals and, unless withoutTexture,
// the texture item titled lastTitle.
Items LaterTypeItems(bool withTexture = true, const std::string& lastTitle = "贴图");
// "_Repeat": mirror, tile, transparent.
Items RepeatItems();
// "_Mode": off, on and, with ssaa, "SSAA" = "2".
Items ModeItems(bool ssaa = false);

// The standard rows of the later versions, in the table's order.
const std::vector<ET3DShapeRow>& StandardRows();

// The schema of the keys in `order`, each row taken from `differing` when it has the key, else from
// `base`. A key in neither throws std::logic_error naming it.
ETEffectParamList BuildSchema(const std::vector<std::string>& order, const std::vector<ET3DShapeRow>& differing,
                              const std::vector<ET3DShapeRow>& base = StandardRows());

// The three-axis form (s·v.x, s·v.y, s·v.z, smallest) and the height form (s·v.x, s·h, s·v.y,
// smallest), in single precision; smallest = min(first, min(second, third)).
orvik::Vector4 ThreeAxisSize(float s, const orvik::Vector4& v);
orvik::Vector4 HeightSize(float s, float h, const orvik::Vector4& v);

// A side of a supersampled temporary: the integer part of factor · side, the product in single
// precision.
std::int32_t SupersampledSide(float factor, std::int32_t side);

}  // namespace Shape3D

// The strategies; every one returns Rendered whatever its passes return. A shape class names this
// struct its friend (the temporaries are the effect's protected business).
struct ET3DShapeSteps {
    using F = ETShaderFactory;

    template <class E>
    static void SendSize(E& e, const orvik::Vector4& size) {
        e.SetupVector4Value(F::S_Size, F::P_Size, size);
    }

    // Pass 3 into the output when "_Mode" is not 0, else pass 0.
    template <class E>
    static ETRenderStatus PassSwitch(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& out,
                                     const ETEffect::ExtProducer& ext) {
        const std::int32_t pass = e.GetMatInteger(F::P_Mode) != 0 ? 3 : 0;
        e.ETEffect::DoBlit(rfi, nrfi, out, pass, ext);
        return ETRenderStatus::Rendered;
    }

    // Pass 0 into the output; then, with "_Mode" on and "_ScaleNext" not 0, pass 1 of the output into
    // a temporary and pass 2 of that back into the output.
    template <class E>
    static ETRenderStatus PostPasses(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& out,
                                     const ETEffect::ExtProducer& ext) {
        e.ETEffect::DoBlit(rfi, nrfi, out, 0, ext);
        if (e.GetMatInteger(F::P_Mode) == 0 || e.GetMatFloat(F::P_ScaleNext) == 0.0f) return ETRenderStatus::Rendered;
        const auto tmp = e.GetTemporary(out->width(), out->height());
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, out, "");
        e.ETEffect::DoBlit(rfi, nrfi, tmp, 1, ext);
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tmp, "");
        e.ETEffect::DoBlit(rfi, nrfi, out, 2, ext);
        e.ReleaseTemporary(tmp);
        return ETRenderStatus::Rendered;
    }

    // "_Mode" at most 1: pass 0 into the output. Otherwise pass 0 into a temporary of "_Ratio" times
    // the output's sides, copied into the output.
    template <class E>
    static ETRenderStatus RatioSupersample(E& e, std::int64_t rfi, std::int64_t nrfi,
                                           const ETEffect::RenderTexturePtr& out, const ETEffect::ExtProducer& ext) {
        if (e.GetMatInteger(F::P_Mode) <= 1) {
            e.ETEffect::DoBlit(rfi, nrfi, out, 0, ext);
            return ETRenderStatus::Rendered;
        }
        DrawSupersampled(e, e.GetMatFloat(F::P_Ratio), 0, rfi, nrfi, out, ext);
        return ETRenderStatus::Rendered;
    }

    // "_Mode" not 0: pass P into a temporary of 1.25 times the output's sides, copied into the
    // output; else pass P into the output.
    template <class E>
    static ETRenderStatus FixedSupersample(E& e, std::int32_t pass, std::int64_t rfi, std::int64_t nrfi,
                                           const ETEffect::RenderTexturePtr& out, const ETEffect::ExtProducer& ext) {
        if (e.GetMatInteger(F::P_Mode) != 0)
            DrawSupersampled(e, 1.25f, pass, rfi, nrfi, out, ext);
        else
            e.ETEffect::DoBlit(rfi, nrfi, out, pass, ext);
        return ETRenderStatus::Rendered;
    }

private:
    template <class E>
    static void DrawSupersampled(E& e, float factor, std::int32_t pass, std::int64_t rfi, std::int64_t nrfi,
                                 const ETEffect::RenderTexturePtr& out, const ETEffect::ExtProducer& ext) {
        const auto tmp = e.GetTemporary(Shape3D::SupersampledSide(factor, out->width()),
                                        Shape3D::SupersampledSide(factor, out->height()));
        e.ETEffect::DoBlit(rfi, nrfi, tmp, pass, ext);
        ETEffect::Blit(tmp, out);
        e.ReleaseTemporary(tmp);
    }
};

}  // namespace ET
