// Cost of a 1080x1920 frame holding one text layer: 100 characters of DejaVu Sans (five lines
// of twenty) with an outline and a drop shadow, no motion blur.
//
//  * BM_EngineTextRenderFrame: the engine's "RenderFrame" road: the frame preload, the text
//    layer's key walk and text update (nothing changes between frames, so no layout runs), the
//    plain text pass (glyph pages into the working texture, the post step into the layer's
//    canvas), the composite of the canvas into the frame and the final pass.
//  * BM_RawGlTextFrame: the same drawing as raw GL calls: the same page meshes drawn with the
//    same linked programs ("Text_Standard" for the pages, "Text_PostEffect" for the post blit;
//    their uniforms keep the values the engine's last draw gave them) into the same kind of
//    targets, then one textured quad composites the canvas over the frame and a final pass
//    writes the output, as in the frame benchmark's raw composite.
//
// glFinish per frame so the GPU work is part of every measurement. Each runs five repetitions of
// at least a second;
// the run ends with the ratio of the medians (target: the engine within 1.3 times raw GL).
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchFrameSupport.h"
#include "bench/BenchRatioReporter.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/host/RecordingHost.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextFactory.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using orvik::bench::Await;
using orvik::bench::LinkRawProgram;
using orvik::bench::RawTarget;
using orvik::bench::kRawOutputFragment;

constexpr int kW = 1080, kH = 1920;

// DejaVu Sans from the fonts package's install folder.
std::string DejaVuSans() {
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == "DejaVuSans.ttf") return it->path().string();
    throw std::runtime_error("bench: DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)");
}

json Param(const std::string& name, int valueType, const std::string& value) {
    return {{"name", name}, {"valueType", valueType}, {"value", value}, {"curve", ""}};
}

std::string Vec(std::initializer_list<float> v) {
    static const char* keys[] = {"x", "y", "z", "w"};
    json j = json::object();
    int i = 0;
    for (float c : v) j[keys[i++]] = c;
    return j.dump();
}

std::string Rgba(float r, float g, float b, float a) { return json{{"r", r}, {"g", g}, {"b", b}, {"a", a}}.dump(); }

// The root group (identity placement) with the one text layer.
json TextProject(const fs::path& emojiFolder) {
    constexpr int STRING = 200, INT = 2, FLOAT = 0, BOOL = 4, VEC2 = 100, VEC3 = 101, COLOR = 106;
    // The content as the host sends it: UTF-16 code units as "\uXXXX" escapes; lines end in U+000A.
    std::string content;
    char unit[8];
    for (int line = 0; line < 5; ++line) {
        if (line) content += "\\u000A";
        for (int i = 0; i < 20; ++i) {
            const int letter = (line % 2 ? 'a' : 'A') + (line * 20 + i) % 26;
            std::snprintf(unit, sizeof unit, "\\u%04X", letter);
            content += unit;
        }
    }
    const json text = json::array({
        Param("Translate", VEC3, Vec({0, 0, 0})), Param("Rotation", VEC3, Vec({0, 0, 0})),
        Param("Scale", VEC3, Vec({1, 1, 1})), Param("Anchor", VEC2, Vec({0.5f, 0.5f})),
        Param("Size", VEC2, Vec({1000, 600})), Param("Opacity", FLOAT, "1.0"), Param("BlendMode", INT, "0"),
        Param("TextContent", STRING, content), Param("TextFontPath", STRING, DejaVuSans()),
        Param("TextFallbackFontPath", STRING, ""), Param("TextEmojiFontPath", STRING, emojiFolder.string()),
        Param("TextLoadFontSize", INT, "100"), Param("TextRenderFontSize", INT, "90"),
        Param("TextLayout", INT, "0"), Param("TextAlignment", INT, "1"),
        Param("CharacterColor", COLOR, Rgba(1, 0.9f, 0.6f, 1)),
        Param("CharacterOutlineSwitch", BOOL, "True"), Param("CharacterOutlineDilate", FLOAT, "0.2"),
        Param("CharacterOutlineSoftness", FLOAT, "0.02"), Param("CharacterOutlineColor", COLOR, Rgba(0.1f, 0.1f, 0.3f, 1)),
        Param("CharacterShadowSwitch", BOOL, "True"), Param("CharacterShadowDilate", FLOAT, "0.2"),
        Param("CharacterShadowSoftness", FLOAT, "0.3"), Param("CharacterShadowColor", COLOR, Rgba(0, 0, 0, 0.7f)),
        Param("CharacterShadowOffset", VEC2, Vec({0.5f, -0.5f})),
    });
    const json rootParams = json::array({
        Param("Translate", VEC3, Vec({0, 0, 0})), Param("Rotation", VEC3, Vec({0, 0, 0})),
        Param("Scale", VEC3, Vec({kW, kH, 1})), Param("Anchor", VEC2, Vec({0, 0})), Param("Size", VEC2, Vec({1, 1})),
        Param("Opacity", FLOAT, "1.0"), Param("BlendMode", INT, "0"),
    });
    const auto entity = [](const std::string& guid, int type, const json& parameters, json children) {
        return json{{"guid", guid}, {"type", type}, {"enable", true}, {"enable3D", false}, {"bind", nullptr},
                    {"start", 0.0}, {"duration", 600.0}, {"parameters", parameters},
                    {"childEntities", std::move(children)}, {"childEffects", nullptr}};
    };
    return entity("root", 0, rootParams, json::array({entity("text", 6, text, nullptr)}));
}

struct EngineFixture {
    std::shared_ptr<orvik::host::RecordingHost> host;
    ZR_OrvikAE_Engine* engine = nullptr;

    static EngineFixture& Get() {
        static EngineFixture f;
        return f;
    }

    std::string Send(const std::string& method, const std::string& args) {
        return Await(engine->OnMessageReceived(method, args));
    }

private:
    EngineFixture() {
        const fs::path emoji = fs::temp_directory_path() / "orvik-bench-text-frame-emoji";
        fs::create_directories(emoji);
        const json root = TextProject(emoji);
        host = orvik::bench::MakeBenchHost();
        host->SetLayerJson("root", json{{"parameters", root["parameters"]}}.dump());
        host->SetLayerJson("text", json{{"parameters", root["childEntities"][0]["parameters"]}}.dump());
        engine = orvik::bench::BootEngine(host);
        Send("UpdateProjectSizeAndRenderSize",
             json{{"projectSize", {{"x", kW}, {"y", kH}}}, {"renderSize", {{"x", kW}, {"y", kH}}}}.dump());
        Send("UpdateProjectFrameRate", "30");
        Send("LoadEntity", json{{"preloadAllLayer", true}, {"entityData", root.dump()}}.dump());
        // Load, lay out and compile.
        if (Await(engine->RenderFrame(0.0, std::nullopt, 1.0 / 30.0, false, false)) != "true")
            throw std::runtime_error("bench: the first frame answered false");
        glFinish();
        if (ZR_Text::ZR_TextFactory::m_CacheText.size() != 1 || !ZR_Text::ZR_TextFactory::m_CacheText.begin()->second->isVaild)
            throw std::runtime_error("bench: the frame did not make exactly one valid text");
    }
};

void BM_EngineTextRenderFrame(benchmark::State& state) {
    EngineFixture& f = EngineFixture::Get();
    for (auto _ : state) {
        // The same time every frame: the text is drawn, not laid out again.
        const std::string ok = Await(f.engine->RenderFrame(0.0, std::nullopt, 1.0 / 30.0, false, false));
        glFinish();
        if (ok != "true") state.SkipWithError("RenderFrame answered false");
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The same drawing as raw GL -------------------------------------------------------------------

const char* kCopyFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); })";

GLenum GlFactor(orvik::gpu::BlendFactor f) {
    using F = orvik::gpu::BlendFactor;
    switch (f) {
        case F::Zero: return GL_ZERO;
        case F::One: return GL_ONE;
        case F::SrcColor: return GL_SRC_COLOR;
        case F::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case F::SrcAlpha: return GL_SRC_ALPHA;
        case F::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case F::DstAlpha: return GL_DST_ALPHA;
        case F::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case F::DstColor: return GL_DST_COLOR;
        case F::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// The blend state of pass 0 of a shader file, set on the context.
void ApplyBlend(const orvik::gpu::Shader& shader) {
    const orvik::gpu::BlendState& b = shader.source().passes.at(0).blend;
    if (!b.enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GlFactor(b.srcColor), GlFactor(b.dstColor), GlFactor(b.srcAlpha), GlFactor(b.dstAlpha));
    glBlendEquation(GL_FUNC_ADD);
}

// A linked program of a text material (the variant its draws use) and its texture unit of "_MainTex".
struct TextProgram {
    std::shared_ptr<orvik::gpu::Shader> shader;
    GLuint program = 0;
    int mainTexUnit = -1;
    std::vector<int> otherSamplerUnits;

    explicit TextProgram(const std::string& name) {
        const auto& materials = ZR_Text::TextShaderFactory::s_CacheMaterials;
        std::shared_ptr<orvik::gpu::Material> material;
        for (const auto& [key, m] : materials)
            if (m && (key == name || m->shader()->name() == "TextShaders/" + name || key == "TextShaders/" + name))
                material = m;
        if (!material) throw std::runtime_error("bench: no text material " + name);
        shader = material->shader();
        orvik::gpu::ShaderProgram& p = shader->GetProgram(0, material->ActiveVariant());
        program = p.program;
        const int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
        for (const auto& u : p.uniforms) {
            if (u.kind != orvik::gpu::ShaderProgram::SlotKind::Sampler) continue;
            if (u.id == mainTex) mainTexUnit = u.unit;
            else otherSamplerUnits.push_back(u.unit);
        }
        if (mainTexUnit < 0) throw std::runtime_error("bench: " + name + " samples no _MainTex");
    }
};

struct RawTextScene {
    RawTarget working{kW, kH}, canvas{kW, kH}, frame{kW, kH}, out{kW, kH};
    TextProgram glyphs{"Text_Standard"}, post{"Text_PostEffect"};
    GLuint copy = 0, output = 0, blank = 0, quadVao = 0;
    GLint locCopyMain = -1, locOutMain = -1, locBg = -1;
    struct Page {
        GLuint atlas = 0, vao = 0;
        GLsizei first = 0, count = 0;
    };
    std::vector<Page> pages;
    std::shared_ptr<orvik::gpu::Mesh> quad;

    RawTextScene() {
        // The page meshes of the engine's one text, as its plain pass draws them.
        auto core = ZR_Text::ZR_TextFactory::m_CacheText.begin()->second;
        auto info = core->textLayout->GetTextInfo();
        std::vector<std::shared_ptr<ZR_Text::IText>> groups{info->characterTextInfo};
        for (const auto& g : info->fallbackCharacterTextInfos()) groups.push_back(g);
        for (const auto& group : groups) {
            if (!group) continue;
            for (const auto& page : group->GetTextRenderInfos())
                for (const auto& mesh : page->textMeshes()) {
                    mesh->BindForDraw();
                    Page p;
                    p.atlas = page->atlasTex->PrepareForSampling();
                    p.vao = mesh->vertexArray();
                    mesh->SubMeshRange(0, p.first, p.count);
                    pages.push_back(p);
                }
        }
        if (pages.empty()) throw std::runtime_error("bench: the text has no page mesh");
        copy = LinkRawProgram(kCopyFragment);
        output = LinkRawProgram(kRawOutputFragment);
        locCopyMain = glGetUniformLocation(copy, "_MainTex");
        locOutMain = glGetUniformLocation(output, "_MainTex");
        locBg = glGetUniformLocation(output, "_BackgroundColor");
        glGenTextures(1, &blank);
        glBindTexture(GL_TEXTURE_2D, blank);
        const unsigned char white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        quad = orvik::gpu::Mesh::FullScreenQuad();
        quad->BindForDraw();
        quadVao = quad->vertexArray();
    }
    ~RawTextScene() {
        glDeleteProgram(copy);
        glDeleteProgram(output);
        glDeleteTextures(1, &blank);
        orvik::gpu::GL::InvalidateState();  // raw calls bypassed the state cache
    }

    static void Bind(int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
    }

    void Frame() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glViewport(0, 0, kW, kH);
        // The glyph pages into the working texture.
        glBindFramebuffer(GL_FRAMEBUFFER, working.fbo);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(glyphs.program);
        ApplyBlend(*glyphs.shader);
        for (int unit : glyphs.otherSamplerUnits) Bind(unit, blank);
        for (const Page& p : pages) {
            Bind(glyphs.mainTexUnit, p.atlas);
            glBindVertexArray(p.vao);
            glDrawElements(GL_TRIANGLES, p.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(p.first) * sizeof(GLuint)));
        }
        // The post blit into the layer's canvas (it replaces the canvas).
        glBindFramebuffer(GL_FRAMEBUFFER, canvas.fbo);
        glUseProgram(post.program);
        ApplyBlend(*post.shader);
        for (int unit : post.otherSamplerUnits) Bind(unit, blank);
        Bind(post.mainTexUnit, working.tex);
        glBindVertexArray(quadVao);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        // The canvas composited over the (cleared) frame, then the final pass.
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(copy);
        Bind(0, canvas.tex);
        glUniform1i(locCopyMain, 0);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        glUseProgram(output);
        Bind(0, frame.tex);
        glUniform1i(locOutMain, 0);
        glUniform4f(locBg, 0, 0, 0, 1);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
};

void BM_RawGlTextFrame(benchmark::State& state) {
    EngineFixture::Get();  // same device, same text, same programs
    RawTextScene scene;
    // The raw road must draw the text: some of the canvas is covered after one frame.
    scene.Frame();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kW) * kH * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.canvas.fbo);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::size_t covered = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] > 0;
    if (covered == 0) {
        state.SkipWithError("the raw road drew no glyph");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["covered_pixels"] = static_cast<double>(covered);
    state.counters["page_meshes"] = static_cast<double>(scene.pages.size());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EngineTextRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawGlTextFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("engine RenderFrame / raw GL", "BM_EngineTextRenderFrame", "BM_RawGlTextFrame", 1.3);
    benchmark::Shutdown();
    return 0;
}
