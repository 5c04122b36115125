// The four particle blend shaders: each blends a particle over the target by its formula, with
// the layer opacity and the selection tint; with the depth keyword an earlier 3D layer in front of
// the particles hides them by its coverage, one behind them does not. Expected pixels are the
// blend formulas computed on the CPU; results are 8-bit, compared within two steps of 1/255.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "support/PixelReadback.h"

namespace particle_materials_test {
namespace {

using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using Rgba = std::array<double, 4>;

const Color kTarget(0.2f, 0.4f, 0.6f, 1.0f);
const Color kParticle(0.8f, 0.5f, 0.1f, 0.5f);

// A particle covering the whole 4 x 4 target in the plane z = 0 (identity matrices), with the
// particle colour as its vertex colour and a white texture.
std::shared_ptr<orvik::gpu::Mesh> ParticleQuad(const Color& c) {
    auto mesh = orvik::gpu::Mesh::Create("particle");
    mesh->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)});
    mesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    mesh->SetColors({c, c, c, c});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

Rgba Draw(const std::string& shaderName, const std::function<void(orvik::gpu::Material&)>& setUp,
          const Color& particle = kParticle) {
    auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(shaderName));
    setUp(*material);
    auto target = orvik::gpu::RenderTexture::Make(4, 4);
    target->Create();
    orvik::gpu::CommandBuffer list("particles");
    list.SetRenderTarget(target);
    list.ClearRenderTarget(false, true, kTarget);
    list.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::identity);
    list.DrawMesh(ParticleQuad(particle), Matrix4x4::identity, material);
    list.Execute();
    const auto px = orvik::testing_support::ReadBack(target).AtTop(1, 2);
    return {px[0] / 255.0, px[1] / 255.0, px[2] / 255.0, px[3] / 255.0};
}

void ExpectNear(const Rgba& got, const Rgba& want, const std::string& what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 2.0 / 255.0) << what << " channel " << c;
}

// The target after a particle of colour (r, g, b) and alpha a is blended in by `mode`.
Rgba Expected(const std::string& mode, const std::array<double, 3>& s, double a) {
    const std::array<double, 3> d = {kTarget.r, kTarget.g, kTarget.b};
    Rgba out{0, 0, 0, a + 1.0 * (1.0 - a)};
    for (int c = 0; c < 3; ++c) {
        if (mode == "alpha") out[c] = s[c] * a + d[c] * (1 - a);
        else if (mode == "screen") out[c] = d[c] + s[c] * a * (1 - d[c]);
        else if (mode == "multiple") out[c] = d[c] * (1 + (s[c] - 1) * a);
        else out[c] = s[c] * a + d[c] * (1 - s[c] * a);  // soft additive
    }
    return out;
}

const char* const kModes[] = {"alpha", "screen", "multiple", "addtivesoft"};

std::string ShaderOf(const std::string& mode) { return "Particles/mat_" + mode + "_blend_via_depth"; }

TEST(ParticleMaterials, EachBlendsByItsFormula) {
    const std::array<double, 3> s = {kParticle.r, kParticle.g, kParticle.b};
    for (const std::string mode : kModes) {
        ExpectNear(Draw(ShaderOf(mode), [](orvik::gpu::Material&) {}), Expected(mode, s, kParticle.a), mode);
        // A transparent particle leaves the target as it was.
        ExpectNear(Draw(ShaderOf(mode), [](orvik::gpu::Material&) {}, Color(0.9f, 0.1f, 0.7f, 0.0f)),
                   {kTarget.r, kTarget.g, kTarget.b, 1.0}, mode + " transparent");
    }
}

TEST(ParticleMaterials, OpacityScalesAlphaAndSelectionTints) {
    const std::array<double, 3> s = {kParticle.r, kParticle.g, kParticle.b};
    // Selection: mix(particle, tint.rgb, tint.a) with tint (0, 1, 0, 0.5).
    const std::array<double, 3> tinted = {s[0] * 0.5, s[1] * 0.5 + 0.5, s[2] * 0.5};
    for (const std::string mode : kModes) {
        auto* shader = orvik::gpu::Shader::Find(ShaderOf(mode)).get();
        ASSERT_NE(shader, nullptr);
        EXPECT_TRUE(shader->DeclaresKeyword("PARTICLE_SELECTED")) << mode;
        EXPECT_TRUE(shader->DeclaresKeyword("NEED_CALCULATE_DEPTH")) << mode;
        ExpectNear(Draw(ShaderOf(mode), [](orvik::gpu::Material& m) { m.SetFloat("_Opacity", 0.5f); }),
                   Expected(mode, s, kParticle.a * 0.5), mode + " opacity 0.5");
        ExpectNear(Draw(ShaderOf(mode),
                        [](orvik::gpu::Material& m) {
                            m.SetColor("_SelectedColor", Color(0, 1, 0, 0.5f));
                            m.EnableKeyword("PARTICLE_SELECTED");
                        }),
                   Expected(mode, tinted, kParticle.a), mode + " selected");
    }
}

TEST(ParticleMaterials, TheDepthInputsAreDeclared) {
    auto material = orvik::gpu::Material(orvik::gpu::Shader::Find(ShaderOf("alpha")));
    for (const char* name : {"_PreRenderCount", "_FarPlane", "_NearPlane", "_CanvasSize", "_CameraPos",
                             "_PerAlphaArrayCount", "_Opacity", "_MainTex"}) {
        EXPECT_TRUE(material.HasProperty(name)) << name;
    }
}

// One earlier layer, the plane z = planeZ (its inverse model matrix a translation by -planeZ) of
// size side x side about the axis, covering the whole mask by `coverage`; the camera at
// (0, 0, -10) looks at the particles at z = 0.
void SetOneEarlierLayer(orvik::gpu::Material& m, float planeZ, float coverage, float side = 100.0f) {
    auto masks = orvik::gpu::Texture2DArray::Create(4, 4, 1, orvik::gpu::RenderTextureFormat::ARGB32, "masks");
    orvik::gpu::CommandBuffer fill("mask");
    fill.SetRenderTarget(masks, 0, 0);
    fill.ClearRenderTarget(false, true, Color(coverage, 0, 0, 0));
    fill.Execute();
    for (const char* name : {"_AlphaArray1", "_AlphaArray2", "_AlphaArray3", "_AlphaArray4", "_AlphaArray5"})
        m.SetTexture(name, masks);
    auto none = orvik::gpu::RenderTexture::Make(1, 1);
    none->Create();
    m.SetTexture("_GroupDepthTex", none);
    const Matrix4x4 inverse = Matrix4x4::Translate(Vector3(0, 0, -planeZ));
    auto buffer = orvik::gpu::ComputeBuffer::Create(1, 64);
    buffer->SetData(inverse.data(), 64);
    m.SetBuffer("_PreModelMatricesInv", buffer);
    const orvik::Vector4 size(side, side, 0, 0);
    auto sizes = orvik::gpu::ComputeBuffer::Create(1, 16);
    sizes->SetData(&size, 16);
    m.SetBuffer("_PreModelSize", sizes);
    m.SetInt("_PreRenderCount", 1);
    m.SetInt("_PerAlphaArrayCount", 40);
    m.SetVector("_CameraPos", orvik::Vector4(0, 0, -10, 0));
    m.SetVector("_CanvasSize", orvik::Vector4(4, 4, 0, 0));
    m.EnableKeyword("NEED_CALCULATE_DEPTH");
}

TEST(ParticleMaterials, EarlierLayersInFrontHideTheParticlesByTheirCoverage) {
    const std::array<double, 3> s = {kParticle.r, kParticle.g, kParticle.b};
    struct Case {
        const char* what;
        float planeZ;
        float coverage;
        double visible;  // the part of the particle's alpha left
        float side = 100.0f;
    };
    const Case cases[] = {
        {"a full layer in front hides them", -5.0f, 1.0f, 0.0},
        {"a half-covering layer in front hides half", -5.0f, 0.5f, 0.5},
        {"a layer behind does not hide them", 5.0f, 1.0f, 1.0},
        {"a layer behind the camera does not hide them", -20.0f, 1.0f, 1.0},
        {"an empty mask hides nothing", -5.0f, 0.0f, 1.0},
        // The probed fragment (-0.25, -0.25, 0) is seen through (-0.125, -0.125) of the plane z = -5.
        {"a layer in front that does not reach the ray hides nothing", -5.0f, 1.0f, 1.0, 0.2f},
        {"a layer in front just reaching the ray hides them", -5.0f, 1.0f, 0.0, 0.3f},
    };
    for (const std::string mode : kModes) {
        for (const auto& c : cases) {
            ExpectNear(Draw(ShaderOf(mode), [&](orvik::gpu::Material& m) { SetOneEarlierLayer(m, c.planeZ, c.coverage, c.side); }),
                       Expected(mode, s, kParticle.a * c.visible), mode + ": " + c.what);
        }
        // Without the keyword the same inputs change nothing.
        ExpectNear(Draw(ShaderOf(mode),
                        [&](orvik::gpu::Material& m) {
                            SetOneEarlierLayer(m, -5.0f, 1.0f);
                            m.DisableKeyword("NEED_CALCULATE_DEPTH");
                        }),
                   Expected(mode, s, kParticle.a), mode + ": keyword off");
    }
}

}  // namespace
}  // namespace particle_materials_test
