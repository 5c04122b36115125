// Cost of a 1080x1920 frame whose 3D group holds two photo cards followed by a run of four
// particle layers (each a burst of 1,000 particles, all alive at the frame drawn), the particles
// placed behind the cards so that the cards hide them where they cover them.
//
//  * BM_EngineParticleRunFrame: the engine's "RenderFrame" road for that project: the frame
//    preload (the 3D group, the particle run marked), the two 3D cards (perspective pass, their
//    coverage into the mask arrays, pre-mask, blend), the four particle layers (each one's info
//    reload, seek and bake through its emitter wrapper; the first three pass the group image
//    through, the last draws the batch of four meshes with the depth inputs of the two cards into
//    its particle target and writes it back), and the final pass.
//  * BM_RawGlParticleRun: the four emitters baked the same way (four emitter wrappers of the
//    same keys, seeked to the same time), each mesh uploaded with glBufferData and drawn with the
//    same linked program of the particle blend material ("NEED_CALCULATE_DEPTH" on) and the same
//    depth inputs (the cards' inverse model matrices and sizes in storage buffers, their coverage
//    in a mask array at half the frame size, camera and canvas) into a 1080x1920 RGBA8 target. The
//    matrices come from the layers' placement keys through the same transform as the engine's
//    (emitter matrices, inverse card matrices, camera and counts equal the engine's); the card
//    masks are drawn once before the timing, as part of the cards, which this road does not draw.
//    Neither does it copy the group picture in and out, as the run's layers do.
//  * BM_EngineCardsOnlyFrame: the engine's frame of the same project without the four particle
//    layers, so that the share of the particle run in the engine frame can be read off.
//  * BM_EngineOverRawInTurns: the engine frame and the raw run alternately, their ratio over the
//    same stretch of time (a check on the ratio of the medians on a machine whose load drifts).
//
// The bake is inside both timings alike: the particle layer seeks its wrapper on every frame
// (a seek re-simulates from the start: 16 steps of 1,000 particles to reach 0.5 s, then the
// bake), and the raw road runs the same seek on its own four wrappers. glFinish ends every
// measured frame. Five repetitions of at least a second each; the run ends with the ratio of the
// medians engine / raw (target: at most 1.3) and the ratio of the particle run alone (the engine
// frame less the cards-only frame) to the raw run.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchFrameSupport.h"
#include "bench/BenchRatioReporter.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "particles/ZRParticleValue.h"
#include "particles/ZRParticleValueParameters.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/host/RecordingHost.h"
#include "platform/math/Matrix4x4.h"
#include "platform/resources/Image.h"
#include "project/parameters/OrvikParameter.h"
#include "project/transform/CameraMatrices.h"
#include "project/transform/MdTransform.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::bench::Await;
using orvik::bench::RawTarget;

constexpr int kW = 1080, kH = 1920;
constexpr int kEmitters = 4;
constexpr int kParticlesPerEmitter = 1000;
constexpr double kFps = 30.0;
constexpr float kFrameTime = 0.5f;  // frame 15: the bursts have spread
constexpr float kDuration = 10.0f;  // the layers' duration; the particles live 10 s

// Value types of the wire form.
constexpr int FLOAT = 0, INT = 2, VEC2 = 100, VEC3 = 101, COLOR = 106, STRING = 200;

struct Wire {
    std::string name;
    int valueType;
    std::string value;
};

std::string Num(float v) { return json(v).dump(); }
std::string Vec3Text(Vector3 v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}.dump(); }
std::string Vec2Text(Vector2 v) { return json{{"x", v.x}, {"y", v.y}}.dump(); }
std::string ColorText(float r, float g, float b, float a) {
    return json{{"r", r}, {"g", g}, {"b", b}, {"a", a}}.dump();
}

// A particle key's record: the ZRParticleValue JSON as the text of a String parameter.
Wire Record(std::string name, ZRParticleValueType type, std::string value) {
    ZRParticleValue v;
    v.valueType = type;
    v.value = std::move(value);
    return {std::move(name), STRING, v.ToJson()};
}
Wire Constant(std::string name, float v) {
    return Record(std::move(name), ZRParticleValueType::Float, ZRParticleMinMaxValue::FromFloat(v).ToJson());
}
Wire Between(std::string name, float lo, float hi) {
    ZRParticleMinMaxValue m;
    m.mode = 3;  // two constants
    m.valueMin = Num(lo);
    m.valueMax = Num(hi);
    return Record(std::move(name), ZRParticleValueType::Float, m.ToJson());
}

// ---- The scene ------------------------------------------------------------------------------------

// The two cards in front of the emitters, in the host's placement values (x right, y down, z away
// from the camera, which sits at the default distance on the negative side).
struct Card {
    Vector3 translate, rotation;
    Vector2 size;
};
const std::array<Card, 2> kCards = {{
    {Vector3(-180.0f, 260.0f, 0.0f), Vector3(0.0f, 25.0f, 0.0f), Vector2(640.0f, 820.0f)},
    {Vector3(200.0f, -320.0f, 60.0f), Vector3(10.0f, -20.0f, 0.0f), Vector2(640.0f, 820.0f)},
}};

// The emitters: one per corner region, behind the cards.
const std::array<Vector3, kEmitters> kEmitterPositions = {
    Vector3(-260.0f, 420.0f, 300.0f), Vector3(260.0f, 420.0f, 300.0f), Vector3(-260.0f, -420.0f, 300.0f),
    Vector3(260.0f, -420.0f, 300.0f)};
constexpr float kEmitterScale = 40.0f;  // layer scale: 200 pixels per particle unit at 1080 wide

// The soft round particle image both roads use as the particles' style texture.
fs::path StyleImage() {
    const fs::path dir = fs::temp_directory_path() / "orvik-bench-particle-run";
    fs::create_directories(dir);
    const fs::path path = dir / "dot.png";
    orvik::Image image(64, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 32.0f) / 32.0f,
                        dy = (static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
            const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* px = image.at(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(255.0f * a));
        }
    orvik::WritePNG(path, image);
    return path;
}

// The placement keys of a layer.
std::vector<Wire> Placement(Vector3 translate, Vector3 rotation, Vector3 scale, Vector2 size) {
    return {{"Translate", VEC3, Vec3Text(translate)},
            {"Rotation", VEC3, Vec3Text(rotation)},
            {"Scale", VEC3, Vec3Text(scale)},
            {"Anchor", VEC2, Vec2Text(Vector2(0.5f, 0.5f))},
            {"Size", VEC2, Vec2Text(size)},
            {"Opacity", FLOAT, "1.0"},
            {"BlendMode", INT, "0"}};
}

// The particle keys of emitter i (its placement first): a burst of 1,000 from a small sphere,
// speeds and sizes drawn per particle, colour fading over the life, light gravity. The linked
// groups (colour, force, emission) are sent whole.
std::vector<Wire> EmitterKeys(int i, const fs::path& style) {
    std::vector<Wire> keys = Placement(kEmitterPositions[i], Vector3(0, 0, 0),
                                       Vector3(kEmitterScale, kEmitterScale, kEmitterScale), Vector2(kW, kH));
    const std::string colourLife = json::array({{{"color", ColorText(1.0f, 0.9f, 0.5f, 1.0f)}, {"time", 0.0f}},
                                                {{"color", ColorText(0.3f, 0.6f, 1.0f, 1.0f)}, {"time", 1.0f}}})
                                       .dump();
    const std::string alphaLife =
        json::array({{{"alpha", 1.0f}, {"time", 0.0f}}, {{"alpha", 0.6f}, {"time", 1.0f}}}).dump();
    const std::vector<Wire> own = {
        {"PARTICLE_DURATION", FLOAT, Num(kDuration)},
        {"PARTICLE_MAX_COUNT", INT, std::to_string(kParticlesPerEmitter)},
        {"PARTICLE_EMIT_TYPE", INT, "1"},
        Constant("PARTICLE_EMIT_RATE", 0.0f),
        Constant("PARTICLE_EMIT_BURST_COUNT", static_cast<float>(kParticlesPerEmitter)),
        Constant("PARTICLE_LIFE_START", kDuration),
        {"PARTICLE_SHAPE_TYPE", INT, "0"},
        {"PARTICLE_SHAPE_RADIUS", FLOAT, "0.3"},
        {"PARTICLE_SHAPE_RADIUS_THICK", FLOAT, "1"},
        Between("PARTICLE_VELOCITY_START", 0.5f, 2.5f),
        Between("PARTICLE_SIZE_START", 0.06f, 0.16f),
        {"PARTICLE_COLOR_TYPE", INT, "1"},
        {"PARTICLE_COLOR_START", COLOR, ColorText(1.0f, 0.6f + 0.1f * static_cast<float>(i), 0.3f, 1.0f)},
        {"PARTICLE_COLOR_START_RANDOM", FLOAT, "0.2"},
        {"PARTICLE_OPACITY_START", FLOAT, "1"},
        {"PARTICLE_OPACITY_START_RANDOM", FLOAT, "0"},
        Record("PARTICLE_COLOR_LIFE", ZRParticleValueType::ColorKey, colourLife),
        Record("PARTICLE_OPACITY_LIFE", ZRParticleValueType::AlhpaKey, alphaLife),
        {"PARTICLE_FORCE_GRAVITY", FLOAT, "-2"},
        {"PARTICLE_FORCE_DIRECTION", FLOAT, "90"},
        {"PARTICLE_STYLE_TEXTURE", STRING, style.string()},
    };
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

json ToJson(const std::vector<Wire>& keys) {
    json a = json::array();
    for (const Wire& k : keys)
        a.push_back({{"name", k.name}, {"valueType", k.valueType}, {"value", k.value}, {"curve", ""}});
    return a;
}

// ---- The engine ----------------------------------------------------------------------------------

json Entity(const std::string& guid, int type, const json& parameters, json children, bool enable3D) {
    return json{{"guid", guid},
                {"type", type},
                {"enable", true},
                {"enable3D", enable3D},
                {"bind", nullptr},
                {"start", 0.0},
                {"duration", kDuration},
                {"parameters", parameters},
                {"childEntities", std::move(children)},
                {"childEffects", nullptr}};
}

json GroupParameters() {
    return ToJson(Placement(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(kW, kH, 1), Vector2(1, 1)));
}

fs::path CardImage(int i) {
    const fs::path path =
        fs::temp_directory_path() / "orvik-bench-particle-run" / ("card" + std::to_string(i) + ".png");
    orvik::Image image(256, 256, 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* px = image.at(x, y);
            px[0] = static_cast<std::uint8_t>(i == 0 ? 200 : x / 2);
            px[1] = static_cast<std::uint8_t>(y / 2);
            px[2] = static_cast<std::uint8_t>(i == 0 ? 90 : 210);
            px[3] = 255;
        }
    orvik::WritePNG(path, image);
    return path;
}

struct EngineProject {
    json root;
    std::vector<std::pair<std::string, std::string>> layerJson;  // guid, what the host answers
};

// root -> 3D group "stage" -> card0, card1 and (withParticles) particle0 .. particle3.
EngineProject MakeEngineProject(bool withParticles, const fs::path& style) {
    EngineProject p;
    json children = json::array();
    for (int i = 0; i < 2; ++i) {
        const std::string guid = "card" + std::to_string(i);
        const Card& c = kCards[static_cast<std::size_t>(i)];
        const json params = ToJson(Placement(c.translate, c.rotation, Vector3(1, 1, 1), c.size));
        children.push_back(Entity(guid, 1, params, nullptr, true));
        p.layerJson.emplace_back(guid, json{{"parameters", params}, {"imagePath", CardImage(i).string()}}.dump());
    }
    if (withParticles)
        for (int i = 0; i < kEmitters; ++i) {
            const std::string guid = "particle" + std::to_string(i);
            const json params = ToJson(EmitterKeys(i, style));
            children.push_back(Entity(guid, 106, params, nullptr, true));
            p.layerJson.emplace_back(guid, json{{"parameters", params}}.dump());
        }
    const json stage = Entity("stage", 0, GroupParameters(), children, false);
    p.root = Entity("root", 0, GroupParameters(), json::array({stage}), false);
    p.layerJson.emplace_back("root", json{{"parameters", GroupParameters()}}.dump());
    p.layerJson.emplace_back("stage", json{{"parameters", GroupParameters()}}.dump());
    return p;
}

struct EngineFixture {
    std::shared_ptr<orvik::host::RecordingHost> host;
    ZR_OrvikAE_Engine* engine = nullptr;
    bool withParticles = true;

    static EngineFixture& Get() {
        static EngineFixture f;
        return f;
    }

    std::string Send(const std::string& method, const std::string& args) {
        return Await(engine->OnMessageReceived(method, args));
    }

    // Loads the project with or without the particle layers (when not loaded already) and renders
    // its first frame.
    void Load(bool particles) {
        if (loaded && withParticles == particles) return;
        const EngineProject p = MakeEngineProject(particles, StyleImage());
        for (const auto& [guid, text] : p.layerJson) host->SetLayerJson(guid, text);
        Send("LoadEntity", json{{"preloadAllLayer", true}, {"entityData", p.root.dump()}}.dump());
        withParticles = particles;
        loaded = true;
        if (!RenderFrame()) throw std::runtime_error("bench: the first engine frame answered false");
    }

    bool RenderFrame() {
        const bool ok = Await(engine->RenderFrame(kFrameTime, kFrameTime - 1.0 / kFps, kFrameTime + 1.0 / kFps, false,
                                                  false)) == "true";
        glFinish();
        return ok;
    }

private:
    bool loaded = false;

    EngineFixture() {
        host = orvik::bench::MakeBenchHost();
        engine = orvik::bench::BootEngine(host);
        Send("UpdateProjectSizeAndRenderSize",
             json{{"projectSize", {{"x", kW}, {"y", kH}}}, {"renderSize", {{"x", kW}, {"y", kH}}}}.dump());
        Send("UpdateProjectFrameRate", std::to_string(static_cast<int>(kFps)));
    }
};

void EngineFrames(benchmark::State& state, bool particles) {
    EngineFixture& f = EngineFixture::Get();
    try {
        f.Load(particles);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        if (!f.RenderFrame()) {
            state.SkipWithError("RenderFrame answered false");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineParticleRunFrame(benchmark::State& state) { EngineFrames(state, true); }
void BM_EngineCardsOnlyFrame(benchmark::State& state) { EngineFrames(state, false); }

// ---- Raw GL ----------------------------------------------------------------------------------------

// A layer's local-to-world matrix from its placement keys, as the layer's compound transform
// makes it from the host's values (the host's y axis points down: y and the angles are negated).
Matrix4x4 HostPlacement(Vector3 translate, Vector3 rotation, Vector3 scale, Vector2 size) {
    MdTransform t;
    t.Reset();
    t.SetLocalSpaceValue(translate, rotation, scale, size, MdTransform::DEFAULTPIVOT, true);
    return t.localToWorldMatrix();
}

// The particle info a particle layer of this project hands its wrapper: the default 3D camera of
// the frame, the project size, the frame rate, the duration and the layer's placement.
ZRParticleInfo InfoOf(const std::vector<Wire>& keys, const CameraMatrices& camera, Vector3 translate) {
    ZRParticleInfo info;
    info.fov = camera.fov;
    info.cameraPosition = camera.position;
    info.cameraRotation = camera.rotation;
    info.projectSize = Vector2(kW, kH);
    info.near = camera.nearPlane;
    info.far = camera.farPlane;
    info.fps = static_cast<float>(kFps);
    info.duration = kDuration;
    info.enable3D = true;
    for (const Wire& k : keys) {
        OrvikParameter<> w;
        w.name = k.name;
        w.valueType = static_cast<ZRValueType>(k.valueType);
        w.value = k.value;
        info.parameters[k.name] = std::make_shared<ZRParticleParamter>(k.name, w.Deconstruction().GetResult());
    }
    const Matrix4x4 placed = HostPlacement(translate, Vector3(0, 0, 0),
                                           Vector3(kEmitterScale, kEmitterScale, kEmitterScale), Vector2(kW, kH));
    info.curLocalToWorldMatrix = info.prevLocalToWorldMatrix = info.nextLocalToWorldMatrix = placed;
    return info;
}

const char* const kMaskVertex = R"(#version 300 es
layout(location=0) in vec3 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); })";
const char* const kMaskFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); })";

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("bench: the mask shader does not compile");
    return s;
}

struct RawParticleScene {
    CameraMatrices camera = CameraMatrices::Build3DDefault(Vector2(kW, kH));
    std::vector<std::unique_ptr<ZRParticleWrapperWithoutCache>> wrappers;
    std::vector<Matrix4x4> sptr;
    std::shared_ptr<orvik::gpu::Shader> shader;
    orvik::gpu::ShaderProgram* program = nullptr;
    GLuint styleTex = 0;
    RawTarget target{kW, kH};
    GLuint masks = 0, white = 0, noDepth = 0, inverses = 0, sizes = 0, maskProgram = 0, maskFbo = 0;
    struct Emitter {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indices = 0;
    };
    std::array<Emitter, kEmitters> emitters{};
    std::vector<float> interleaved;
    // Uniform locations and texture units of the particle program.
    GLint locModel = -1, locVP = -1, locScreen = -1, locOpacity = -1, locCount = -1, locPer = -1, locCamera = -1,
          locCanvas = -1;
    int unitMain = -1, unitDepth = -1;
    std::array<int, 5> unitArrays{-1, -1, -1, -1, -1};

    RawParticleScene() {
        const fs::path style = StyleImage();
        for (int i = 0; i < kEmitters; ++i) {
            auto w = std::make_unique<ZRParticleWrapperWithoutCache>();
            const auto keys = EmitterKeys(i, style);
            (void)Await(w->SetupParticles(InfoOf(keys, camera, kEmitterPositions[static_cast<std::size_t>(i)])));
            sptr.push_back(w->GetSptrMatrix(kFrameTime));
            wrappers.push_back(std::move(w));
        }
        // The wrappers' own material: its shader, the depth variant, and its style texture.
        const auto material = wrappers.front()->GetParticleMaterial();
        if (!material) throw std::runtime_error("bench: the wrapper has no particle material");
        shader = material->shader();
        orvik::gpu::Material depth(shader);
        depth.EnableKeyword("NEED_CALCULATE_DEPTH");
        program = &shader->GetProgram(0, depth.ActiveVariant());
        const auto main = material->sheet().GetTexture(orvik::gpu::Shader::PropertyToID("_MainTex"));
        if (!main) throw std::runtime_error("bench: the particle material has no style texture");
        styleTex = main->PrepareForSampling();
        Reflect();
        MakeDepthInputs();
        for (Emitter& e : emitters) {
            glGenVertexArrays(1, &e.vao);
            glGenBuffers(1, &e.vbo);
            glGenBuffers(1, &e.ibo);
            glBindVertexArray(e.vao);
            glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
            constexpr GLsizei stride = 9 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
        }
        glBindVertexArray(0);
    }

    // Raw calls changed GL state and the particle program's uniforms behind the engine's caches.
    void HandBackToEngine() {
        for (auto& u : program->uniforms) u.valid = false;
        orvik::gpu::GL::InvalidateState();
    }

    ~RawParticleScene() {
        for (Emitter& e : emitters) {
            glDeleteVertexArrays(1, &e.vao);
            glDeleteBuffers(1, &e.vbo);
            glDeleteBuffers(1, &e.ibo);
        }
        glDeleteTextures(1, &masks);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &noDepth);
        glDeleteBuffers(1, &inverses);
        glDeleteBuffers(1, &sizes);
        glDeleteProgram(maskProgram);
        glDeleteFramebuffers(1, &maskFbo);
        HandBackToEngine();
    }

    void Reflect() {
        const GLuint p = program->program;
        locModel = glGetUniformLocation(p, "_ObjectToWorld");
        locVP = glGetUniformLocation(p, "_MatrixVP");
        locScreen = glGetUniformLocation(p, "_ScreenParams");
        locOpacity = glGetUniformLocation(p, "_Opacity");
        locCount = glGetUniformLocation(p, "_PreRenderCount");
        locPer = glGetUniformLocation(p, "_PerAlphaArrayCount");
        locCamera = glGetUniformLocation(p, "_CameraPos");
        locCanvas = glGetUniformLocation(p, "_CanvasSize");
        // Texture units as the engine assigned them when it linked the program.
        const char* arrays[5] = {"_AlphaArray1", "_AlphaArray2", "_AlphaArray3", "_AlphaArray4", "_AlphaArray5"};
        for (const auto& u : program->uniforms) {
            if (u.kind != orvik::gpu::ShaderProgram::SlotKind::Sampler) continue;
            const std::string name = orvik::gpu::Shader::IDToPropertyName(u.id);
            if (name == "_MainTex")
                unitMain = u.unit;
            else if (name == "_GroupDepthTex")
                unitDepth = u.unit;
            for (int i = 0; i < 5; ++i)
                if (name == arrays[i]) unitArrays[static_cast<std::size_t>(i)] = u.unit;
        }
        if (unitMain < 0 || unitArrays[0] < 0 || locModel < 0 || locCount < 0)
            throw std::runtime_error("bench: the particle program lacks the depth inputs");
    }

    // The cards' inverse model matrices (a card is lowered towards the camera by 0.1 per group
    // index, as the 3D layers are), their sizes and their coverage under the frame's camera, drawn into
    // channel k of slice 0 of a half-size mask array (the engine's mask size).
    void MakeDepthInputs() {
        const Matrix4x4 vp = camera.projection * camera.view;
        std::vector<float> inv, size;
        std::array<Matrix4x4, 2> models;
        for (int k = 0; k < 2; ++k) {
            const Card& c = kCards[static_cast<std::size_t>(k)];
            Matrix4x4 model = HostPlacement(c.translate, c.rotation, Vector3(1, 1, 1), c.size);
            model.m23() = model.m23() - CameraMatrices::ZFighting * static_cast<float>(k);
            models[static_cast<std::size_t>(k)] = model;
            const Matrix4x4 inverse = models[static_cast<std::size_t>(k)].inverse();
            inv.insert(inv.end(), inverse.data(), inverse.data() + 16);
            size.insert(size.end(), {c.size.x, c.size.y, 0.0f, 0.0f});
        }
        glGenBuffers(1, &inverses);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, inverses);
        glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(inv.size() * sizeof(float)), inv.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &sizes);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, sizes);
        glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(size.size() * sizeof(float)), size.data(),
                     GL_STATIC_DRAW);

        const int mw = kW / 2, mh = kH / 2;
        glGenTextures(1, &masks);
        glBindTexture(GL_TEXTURE_2D_ARRAY, masks);
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, mw, mh, 10);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const unsigned char one[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D_ARRAY, white);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, one);
        const float none[4] = {3e38f, 3e38f, 0, 0};
        glGenTextures(1, &noDepth);
        glBindTexture(GL_TEXTURE_2D, noDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, none);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        maskProgram = glCreateProgram();
        glAttachShader(maskProgram, Compile(GL_VERTEX_SHADER, kMaskVertex));
        glAttachShader(maskProgram, Compile(GL_FRAGMENT_SHADER, kMaskFragment));
        glLinkProgram(maskProgram);
        glGenFramebuffers(1, &maskFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, masks, 0, 0);
        glViewport(0, 0, mw, mh);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const float quad[12] = {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0};
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(maskProgram);
        const GLint locMvp = glGetUniformLocation(maskProgram, "u_mvp");
        for (int k = 0; k < 2; ++k) {
            const Card& c = kCards[static_cast<std::size_t>(k)];
            const Matrix4x4 mvp =
                vp * models[static_cast<std::size_t>(k)] * Matrix4x4::Scale(Vector3(c.size.x, c.size.y, 1));
            glUniformMatrix4fv(locMvp, 1, GL_FALSE, mvp.data());
            glColorMask(k == 0, k == 1, GL_FALSE, GL_FALSE);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glFinish();
    }

    static void Bind(GLenum kind, int unit, GLuint tex) {
        if (unit < 0) return;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(kind, tex);
    }

    // Seeks and bakes the emitters, uploads the meshes, draws them; answers the particles drawn.
    int Frame() {
        int particles = 0;
        for (int i = 0; i < kEmitters; ++i) {
            const auto mesh = wrappers[static_cast<std::size_t>(i)]->Goto(kFrameTime);
            const auto& v = mesh->vertices();
            const auto& uv = mesh->uv();
            const auto& col = mesh->colors();
            const auto& tri = mesh->GetTriangles(0);
            interleaved.resize(v.size() * 9);
            for (std::size_t j = 0; j < v.size(); ++j) {
                float* o = &interleaved[j * 9];
                o[0] = v[j].x, o[1] = v[j].y, o[2] = v[j].z;
                o[3] = uv[j].x, o[4] = uv[j].y;
                o[5] = col[j].r, o[6] = col[j].g, o[7] = col[j].b, o[8] = col[j].a;
            }
            Emitter& e = emitters[static_cast<std::size_t>(i)];
            glBindVertexArray(e.vao);
            glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                         interleaved.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tri.size() * sizeof(std::uint32_t)),
                         tri.data(), GL_STREAM_DRAW);
            e.indices = static_cast<GLsizei>(tri.size());
            particles += static_cast<int>(v.size() / 4);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, kW, kH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program->program);
        const Matrix4x4 vp = camera.projection * camera.view;
        glUniformMatrix4fv(locVP, 1, GL_FALSE, vp.data());
        glUniform4f(locScreen, kW, kH, 1.0f + 1.0f / kW, 1.0f + 1.0f / kH);
        glUniform1f(locOpacity, 1.0f);
        glUniform1i(locCount, 2);
        glUniform1i(locPer, 40);
        glUniform4f(locCamera, 0.0f, 0.0f, camera.lookAtDistance, 0.0f);
        glUniform4f(locCanvas, kW, kH, 0.0f, 0.0f);
        Bind(GL_TEXTURE_2D, unitMain, styleTex);
        Bind(GL_TEXTURE_2D, unitDepth, noDepth);
        for (int i = 0; i < 5; ++i)
            Bind(GL_TEXTURE_2D_ARRAY, unitArrays[static_cast<std::size_t>(i)], i == 0 ? masks : white);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 2, inverses);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 3, sizes);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
        for (int i = 0; i < kEmitters; ++i) {
            const Emitter& e = emitters[static_cast<std::size_t>(i)];
            glUniformMatrix4fv(locModel, 1, GL_FALSE, sptr[static_cast<std::size_t>(i)].data());
            glBindVertexArray(e.vao);
            glDrawElements(GL_TRIANGLES, e.indices, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        glFinish();
        return particles;
    }

    // Pixels of the target with any particle in them.
    std::size_t CoveredPixels() const {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kW) * kH * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::size_t covered = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] > 0;
        return covered;
    }
};

void BM_RawGlParticleRun(benchmark::State& state) {
    EngineFixture::Get();  // same device and context as the engine benchmarks
    RawParticleScene scene;
    const int particles = scene.Frame();
    if (particles != kEmitters * kParticlesPerEmitter) {
        state.SkipWithError(("the raw road baked " + std::to_string(particles) + " particles").c_str());
        return;
    }
    const std::size_t covered = scene.CoveredPixels();
    if (covered == 0) {
        state.SkipWithError("the raw road drew no particle");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Frame());
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["covered_pixels"] = static_cast<double>(covered);
    state.SetItemsProcessed(state.iterations());
}

// The engine frame and the raw run in turns, each timed on its own: the counters give their mean
// times and the ratio of the two over the same stretch of time, which a machine whose load drifts
// skews far less than two benchmarks run one after the other.
void BM_EngineOverRawInTurns(benchmark::State& state) {
    EngineFixture& f = EngineFixture::Get();
    try {
        f.Load(true);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    RawParticleScene scene;
    (void)scene.Frame();
    scene.HandBackToEngine();
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, raw = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool ok = f.RenderFrame();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(scene.Frame());
        const auto t2 = Clock::now();
        scene.HandBackToEngine();
        if (!ok) {
            state.SkipWithError("RenderFrame answered false");
            break;
        }
        engine += std::chrono::duration<double, std::milli>(t1 - t0).count();
        raw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && raw > 0.0) {
        state.counters["ms_engine"] = engine / n;
        state.counters["ms_raw"] = raw / n;
        state.counters["ratio"] = engine / raw;
    }
}

BENCHMARK(BM_EngineParticleRunFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawGlParticleRun)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineCardsOnlyFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineOverRawInTurns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("engine particle-run frame / raw GL particle run", "BM_EngineParticleRunFrame",
                        "BM_RawGlParticleRun", 1.3);
    // The particle run's own share of the engine frame: the frame less the same frame without it.
    const auto& m = reporter.medians;
    const auto frame = m.find("BM_EngineParticleRunFrame"), cards = m.find("BM_EngineCardsOnlyFrame"),
               raw = m.find("BM_RawGlParticleRun");
    if (frame != m.end() && cards != m.end() && raw != m.end() && raw->second > 0)
        std::printf(
            "engine particle run alone (frame %.2f - cards-only frame %.2f) / raw GL particle run %.2f: %.2fx\n",
            frame->second, cards->second, raw->second, (frame->second - cards->second) / raw->second);
    benchmark::Shutdown();
    return 0;
}
