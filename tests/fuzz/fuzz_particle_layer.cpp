// Fuzz target: a particle layer's parameters, set up on the emitter wrapper and stepped.
//
// The engine boots once (a recording host, a 64x64 screen); a scratch folder holds an 8x8 sprite
// and a 32x32 sheet of 2x2 tiles. An input is:
//   byte 0   the schedule: frames stepped forward 2 + (bits 0-2), the frame rate (bits 3-4 pick
//            24, 25, 30 or 60), drawing the baked mesh (bit 5), trails (bit 6), 3D (bit 7);
//   byte 1   the frame a seek goes back to (modulo the frames stepped);
//   then     records of one key each: a byte picks the key from the particle key table, the bytes
//            after it give its value by the key's type (4-byte ints and floats, 1-byte flags,
//            2-4 floats for vectors and colours, an index into a small set of image paths for the
//            two path keys, a mode byte and floats for a lifetime record, up to four keys of a
//            gradient). A float key may carry a two-key curve.
// The parameters go to a new wrapper as one set-up; the wrapper is stepped forward frame by frame,
// seeks back and forward again. A set-up or seek may fail with an engine error (any std::exception
// with a message); the target aborts on anything else escaping, on a live particle count above the
// cap in effect, on a baked mesh that is not four corners per particle, and when the same wrapper,
// reset and set up with a known-good emitter, does not bake and draw its particles afterwards.
//
// "PARTICLE_MAX_COUNT" between 4096 and the engine's own cap is lowered to 4096 so that one input
// stays within the run's timeout; values above the cap keep their refusal.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "host/EngineBoot.h"
#include "particles/ZRParticleImageLoader.h"
#include "particles/ZRParticleLimits.h"
#include "particles/ZRParticleNames.h"
#include "particles/ZRParticleValue.h"
#include "particles/ZRParticleValueParameters.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"
#include "project/parameters/OrvikParameter.h"

namespace fs = std::filesystem;
using Wrapper = ZRParticleWrapperWithoutCache;
using Names = ZRParticleNames;

namespace {

// Frames a set-up (its image loads) may take; a small set-up completes within a few.
constexpr int kMaxFramesPerTask = 200;
// The particle cap one input may ask for below the engine's own.
constexpr int kHarnessCap = 4096;
constexpr int kSide = 32;

std::shared_ptr<orvik::host::RecordingHost> g_host;
std::vector<std::string> g_paths;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_particle_layer: %s\n", what.c_str());
    std::abort();
}

template <class T>
T Await(orvik::Task<T> task, const char* what) {
    for (int i = 0; i < kMaxFramesPerTask && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) Fail(std::string(what) + " did not complete");
    return task.GetResult();
}

// ---- the input ----------------------------------------------------------------------------------

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::int32_t Int() {
        const std::uint32_t w = Word();
        std::int32_t v;
        std::memcpy(&v, &w, sizeof v);
        return v;
    }
    float Float() {
        const std::uint32_t w = Word();
        float v;
        std::memcpy(&v, &w, sizeof v);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A number as the host writes it; the non-finite ones as C# spells them.
std::string Num(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

std::string Floats(Reader& in, std::initializer_list<const char*> fields) {
    std::string text = "{";
    for (const char* field : fields) {
        if (text.size() > 1) text += ",";
        text += std::string("\"") + field + "\":" + Num(in.Float());
    }
    return text + "}";
}

// A host curve of two keys (flat handles 0.001 s to either side).
std::string TwoKeyCurve(Reader& in) {
    std::string text = "[";
    for (int k = 0; k < 2; ++k) {
        const float t = in.Float(), v = in.Float();
        if (k) text += ",";
        text += R"({"time":)" + Num(t) + R"(,"value":[)" + Num(v) + R"(],"inControlPoint":[{"x":)" + Num(t - 0.001f) +
                R"(,"y":)" + Num(v) + R"(}],"outControlPoint":[{"x":)" + Num(t + 0.001f) + R"(,"y":)" + Num(v) + "}]}";
    }
    return text + "]";
}

// One min-max record of a lifetime key.
std::string MinMax(Reader& in) {
    ZRParticleMinMaxValue m;
    m.mode = in.Byte() % 5;  // 4: no such mode
    switch (m.mode) {
    case 0: m.value = Num(in.Float()); break;
    case 3:
        m.valueMin = Num(in.Float());
        m.valueMax = Num(in.Float());
        break;
    default:
        m.curveMultiplier = in.Float();
        m.curve = TwoKeyCurve(in);
        if (m.mode == 2) {
            m.curveMin = m.curve;
            m.curveMax = TwoKeyCurve(in);
        }
        break;
    }
    return m.ToJson();
}

std::string Record(ZRParticleValueType type, std::string value) {
    ZRParticleValue v;
    v.valueType = type;
    v.value = std::move(value);
    return v.ToJson();
}

// The text of a lifetime key of `type`.
std::string LifetimeRecord(Reader& in, ZRValueType type) {
    switch (type) {
    case ZRValueType::Vector3: {
        const int n = 1 + in.Byte() % 3;
        std::string items = "[";
        for (int i = 0; i < n; ++i) items += (i ? "," : "") + MinMax(in);
        return Record(ZRParticleValueType::Vector3, items + "]");
    }
    case ZRValueType::ColorKey: {
        if (in.Byte() & 1) return Record(ZRParticleValueType::Color, Floats(in, {"r", "g", "b", "a"}));
        const int n = in.Byte() % 5;
        std::string keys = "[";
        for (int i = 0; i < n; ++i) {
            ZRParticleColorKey key;
            key.color = Floats(in, {"r", "g", "b", "a"});
            key.time = in.Float();
            keys += std::string(i ? "," : "") + R"({"color":)" + nlohmann::json(key.color).dump() +
                    R"(,"time":)" + Num(key.time) + "}";
        }
        return Record(ZRParticleValueType::ColorKey, keys + "]");
    }
    case ZRValueType::AlphaKey: {
        if (in.Byte() & 1) return Record(ZRParticleValueType::Float, Num(in.Float()));
        const int n = in.Byte() % 5;
        std::string keys = "[";
        for (int i = 0; i < n; ++i) {
            const float alpha = in.Float(), time = in.Float();
            keys += std::string(i ? "," : "") + R"({"alpha":)" + Num(alpha) + R"(,"time":)" + Num(time) + "}";
        }
        return Record(ZRParticleValueType::AlhpaKey, keys + "]");
    }
    case ZRValueType::Int: return Record(ZRParticleValueType::Int, MinMax(in));
    default: return Record(ZRParticleValueType::Float, MinMax(in));
    }
}

OrvikParameter<> Wire(std::string_view key, ZRValueType type, std::string value, std::string curve = "") {
    OrvikParameter<> w;
    w.name = std::string(key);
    w.valueType = type;
    w.value = std::move(value);
    w.curve = curve.empty() ? std::nullopt : std::optional<std::string>(std::move(curve));
    return w;
}

// The wire parameter of the next record.
OrvikParameter<> NextParameter(Reader& in) {
    const auto keys = Names::Keys();
    const ZRParticleKeyInfo& info = keys[in.Byte() % keys.size()];
    if (info.kind == ZRParticleKeyKind::Particle)
        return Wire(info.key, ZRValueType::String, LifetimeRecord(in, info.valueType));
    switch (info.valueType) {
    case ZRValueType::Int: {
        std::int32_t v = in.Int();
        if (info.key == Names::PARTICLE_MAX_COUNT && v > kHarnessCap && v <= ZRParticleLimits::kMaxParticleCount)
            v = kHarnessCap;
        return Wire(info.key, ZRValueType::Int, std::to_string(v));
    }
    case ZRValueType::Bool: return Wire(info.key, ZRValueType::Bool, (in.Byte() & 1) ? "True" : "False");
    case ZRValueType::Vector2: return Wire(info.key, ZRValueType::Vector2, Floats(in, {"x", "y"}));
    case ZRValueType::Vector3: return Wire(info.key, ZRValueType::Vector3, Floats(in, {"x", "y", "z"}));
    case ZRValueType::Color: return Wire(info.key, ZRValueType::Color, Floats(in, {"r", "g", "b", "a"}));
    case ZRValueType::String:
        if (info.key == Names::PARTICLE_STYLE_TEXTURE || info.key == Names::PARTICLE_SHAPE_SPRITE_URL)
            return Wire(info.key, ZRValueType::String, g_paths[in.Byte() % g_paths.size()]);
        return Wire(info.key, ZRValueType::String, "");
    default: {
        const std::uint8_t flags = in.Byte();
        const float v = in.Float();
        return Wire(info.key, ZRValueType::Float, Num(v), (flags & 1) ? TwoKeyCurve(in) : "");
    }
    }
}

ZRParticleInfo Info(const std::vector<OrvikParameter<>>& wires, float fps, bool trails, bool threeD) {
    ZRParticleInfo info;
    info.fov = 60.0f;
    info.cameraPosition = orvik::Vector3(0, 0, -10);
    info.projectSize = orvik::Vector2(1920, 1080);
    info.fps = fps;
    info.duration = 3.0f;
    info.enableTrails = trails;
    info.enable3D = threeD;
    for (const auto& wire : wires) {
        std::shared_ptr<IOrvikParameter> parameter;
        try {
            parameter = OrvikParameter<>(wire).Deconstruction().GetResult();
        } catch (const std::exception&) {
            continue;  // the host's parameter refused its text: the layer never sees it
        }
        if (parameter) info.parameters[wire.name] = std::make_shared<ZRParticleParamter>(wire.name, parameter);
    }
    return info;
}

// ---- stepping and drawing -----------------------------------------------------------------------

// The live particles are within the cap in effect and each is baked as four corners.
void CheckBaked(Wrapper& w, const std::shared_ptr<orvik::gpu::Mesh>& mesh, float time) {
    if (!mesh) Fail("a seek to " + Num(time) + " baked no mesh");
    const int count = w.particleSystem->particleCount();
    const int cap = std::clamp(w.mainModule->maxParticles, 0, orvik::particles::kMaxParticlesLimit);
    if (count > cap)
        Fail(std::to_string(count) + " live particles at " + Num(time) + ", the cap is " + std::to_string(cap));
    if (mesh->vertices().size() != 4u * static_cast<std::size_t>(count))
        Fail(std::to_string(mesh->vertices().size()) + " vertices baked for " + std::to_string(count) + " particles");
}

// Draws the mesh with the wrapper's material into a new target seen through `projection`.
std::shared_ptr<orvik::gpu::RenderTexture> Draw(Wrapper& w, const std::shared_ptr<orvik::gpu::Mesh>& mesh, float time,
                                                const orvik::Matrix4x4& projection) {
    auto target = orvik::gpu::RenderTexture::Make(kSide, kSide, 24);
    target->Create();
    orvik::gpu::CommandBuffer cmd("fuzz_particle_layer");
    cmd.SetRenderTarget(target);
    cmd.SetViewProjectionMatrices(orvik::Matrix4x4::identity, projection);
    cmd.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    if (auto material = w.GetParticleMaterial()) cmd.DrawMesh(mesh, w.GetSptrMatrix(time), material, 0, 0);
    cmd.Execute();
    return target;
}

// The same wrapper, reset and set up with a burst of white particles, bakes 20 of them at finite
// places and draws at least one pixel.
void CheckKnownGood(Wrapper& w) {
    Await(w.Reset(), "the reset");
    const std::vector<OrvikParameter<>> good = {
        Wire(Names::PARTICLE_EMIT_TYPE, ZRValueType::Int, "1"),
        Wire(Names::PARTICLE_EMIT_BURST_COUNT, ZRValueType::String,
             Record(ZRParticleValueType::Float, ZRParticleMinMaxValue::FromFloat(30).ToJson())),
        Wire(Names::PARTICLE_MAX_COUNT, ZRValueType::Int, "20"),
        Wire(Names::PARTICLE_COLOR_START, ZRValueType::Color, R"({"r":1,"g":1,"b":1,"a":1})"),
        Wire(Names::PARTICLE_OPACITY_START, ZRValueType::Float, "1"),
    };
    try {
        Await(w.SetupParticles(Info(good, 30.0f, false, false)), "the known-good set-up");
    } catch (const std::exception& e) {
        Fail(std::string("the known-good set-up failed after a fuzz input: ") + e.what());
    }
    const auto mesh = w.Goto(0.1f);
    CheckBaked(w, mesh, 0.1f);
    if (w.particleSystem->particleCount() != 20)
        Fail("the known-good emitter holds " + std::to_string(w.particleSystem->particleCount()) + " particles, not 20");
    // A view of the particles' extent, drawn flat.
    const orvik::Matrix4x4 sptr = w.GetSptrMatrix(0.1f);
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const orvik::Vector3& v : mesh->vertices()) {
        const orvik::Vector3 p = sptr.MultiplyPoint(v);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) Fail("a known-good particle is not finite");
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    const float pad = 0.05f * std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1e-3f;
    const auto target =
        Draw(w, mesh, 0.1f, orvik::Matrix4x4::Ortho(lo[0] - pad, hi[0] + pad, lo[1] - pad, hi[1] + pad, -1e6f, 1e6f));
    auto request = orvik::gpu::AsyncGPUReadback::Request(target);
    request.WaitForCompletion();
    if (request.hasError()) Fail("the known-good readback failed: " + request.errorMessage());
    const auto& bytes = request.GetData();
    bool drawn = false;
    for (std::size_t i = 3; i < bytes.size() && !drawn; i += 4) drawn = bytes[i] != 0;
    if (!drawn) Fail("the known-good emitter drew no pixel");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_host = std::make_shared<orvik::host::RecordingHost>();
    g_host->SetKeepFrameBytes(false);
    orvik::host::HostEnvironment::InstallAll(g_host);
    const fs::path dir = fs::temp_directory_path() / ("orvik-fuzz-particles-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    orvik::OrvikEngineBoot({.persistentDataPath = (dir / "persistent").string(), .screenWidth = 64, .screenHeight = 64});
    // The engine's start-up runs over its first frames.
    for (int i = 0; i < 5 && !g_host->MessageEntry(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!g_host->MessageEntry()) Fail("the engine did not start");

    orvik::Image sprite(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) sprite.at(x, y)[0] = sprite.at(x, y)[3] = 255;
    orvik::WritePNG((dir / "sprite.png").string(), sprite);
    orvik::Image sheet(32, 32, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            sheet.at(x, y)[x / 16 + 2 * (y / 16) % 3] = 255;
            sheet.at(x, y)[3] = 255;
        }
    orvik::WritePNG((dir / "sheet.png").string(), sheet);
    g_paths = {
        "",
        (dir / "sprite.png").string(),
        (dir / "sheet.png").string(),
        (dir / "missing.png").string(),
        (dir / "sub" / ".." / "sprite.png").string(),
        "sprite.png",
        "../x",
        "../x.png",
        "assets://../x.png",
        "assets://particles/none.png",
        "external:///" + (dir / "sprite.png").string(),
        (dir / "sprite.png").string() + "\n",
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t schedule = in.Byte();
    const int frames = 2 + (schedule & 7);
    static constexpr float kRates[] = {24.0f, 25.0f, 30.0f, 60.0f};
    const float fps = kRates[(schedule >> 3) & 3];
    const bool draw = (schedule & 0x20) != 0;
    const int back = in.Byte() % frames;
    std::vector<OrvikParameter<>> wires;
    while (!in.empty()) wires.push_back(NextParameter(in));

    {
        Wrapper w;
        try {
            bool ready = true;
            try {
                Await(w.SetupParticles(Info(wires, fps, (schedule & 0x40) != 0, (schedule & 0x80) != 0)), "the set-up");
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& e) {
                if (std::string_view(e.what()).empty()) Fail("a set-up failed without a message");
                ready = false;
            }
            std::vector<int> seeks;
            for (int i = 0; i < frames; ++i) seeks.push_back(i);
            seeks.push_back(back);
            seeks.push_back(frames);
            for (std::size_t i = 0; ready && i < seeks.size(); ++i) {
                const float time = static_cast<float>(seeks[i]) / fps;
                std::shared_ptr<orvik::gpu::Mesh> mesh;
                try {
                    mesh = w.Goto(time);
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception& e) {
                    if (std::string_view(e.what()).empty()) Fail("a seek failed without a message");
                    break;
                }
                CheckBaked(w, mesh, time);
                if (draw && i + 1 == seeks.size())
                    (void)Draw(w, mesh, time, orvik::Matrix4x4::Ortho(-20, 20, -20, 20, -1e6f, 1e6f));
            }
            CheckKnownGood(w);
        } catch (const std::bad_alloc&) {
            Fail("out of memory");
        } catch (const std::exception& e) {
            Fail(std::string("an unexpected failure escaped: ") + e.what());
        } catch (...) {
            Fail("a non-standard exception escaped");
        }
        Await(w.CleanUp(), "the clean-up");
    }
    Await(ZRParticleImageARCLoader::Release(), "the image loader's release");
    return 0;
}
