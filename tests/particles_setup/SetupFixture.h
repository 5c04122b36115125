#pragma once
// Shared helpers of the emitter set-up tests: parameters in their wire form, particle value
// records, a wrapper set up from a parameter list, and a copy of the baked mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleImageLoader.h"
#include "particles/ZRParticleValue.h"
#include "particles/ZRParticleValueParameters.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Mesh.h"
#include "platform/resources/Image.h"
#include "project/parameters/OrvikParameter.h"
#include "support/TaskAwait.h"
#include "support/ParameterBuild.h"

namespace setup_test {

using Wrapper = ZRParticleWrapperWithoutCache;

// A suite whose wrappers load images: the loader's cache is released after every test.
class LoaderReleasingTest : public ::testing::Test {
protected:
    void TearDown() override { orvik::testing_support::Await(ZRParticleImageARCLoader::Release()); }
};

// The message of the invalid-data failure `f` raised; other failures and none are told apart.
inline std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InvalidDataError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("other failure: ") + e.what();
    }
    return "no failure";
}

// An 8 x 8 picture: the left half opaque red, the right half transparent.
inline void WriteSprite(const std::string& path) {
    orvik::Image image(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            image.at(x, y)[0] = 255;
            image.at(x, y)[3] = 255;
        }
    orvik::WritePNG(path, image);
}

// One parameter in its wire form.
struct Param {
    std::string key;
    ZRValueType type = ZRValueType::Float;
    std::string value;
    std::optional<std::string> curve{};
};

inline std::shared_ptr<ZRIParticleParamter> MakeParam(const Param& p) {
    auto parameter = orvik::testing_support::BuildParameter(p.type, p.key, p.value, p.curve);
    EXPECT_NE(parameter, nullptr) << p.key;
    return std::make_shared<ZRParticleParamter>(p.key, parameter);
}

inline std::string Num(float v) { return nlohmann::json(v).dump(); }

inline Param Float(std::string_view key, float v) { return {std::string(key), ZRValueType::Float, Num(v)}; }
inline Param Int(std::string_view key, int v) { return {std::string(key), ZRValueType::Int, std::to_string(v)}; }
inline Param Bool(std::string_view key, bool v) { return {std::string(key), ZRValueType::Bool, v ? "True" : "False"}; }
inline Param Text(std::string_view key, std::string v) { return {std::string(key), ZRValueType::String, std::move(v)}; }
inline Param Vec3(std::string_view key, float x, float y, float z) {
    return {std::string(key), ZRValueType::Vector3,
            R"({"x":)" + Num(x) + R"(,"y":)" + Num(y) + R"(,"z":)" + Num(z) + "}"};
}
inline Param Vec2(std::string_view key, float x, float y) {
    return {std::string(key), ZRValueType::Vector2, R"({"x":)" + Num(x) + R"(,"y":)" + Num(y) + "}"};
}
inline std::string ColorText(float r, float g, float b, float a) {
    return R"({"r":)" + Num(r) + R"(,"g":)" + Num(g) + R"(,"b":)" + Num(b) + R"(,"a":)" + Num(a) + "}";
}
inline Param ColorParam(std::string_view key, float r, float g, float b, float a) {
    return {std::string(key), ZRValueType::Color, ColorText(r, g, b, a)};
}

// A particle key: its ZRParticleValue record as the text of a String parameter.
inline Param Record(std::string_view key, ZRParticleValueType type, std::string value) {
    ZRParticleValue v;
    v.valueType = type;
    v.value = std::move(value);
    return {std::string(key), ZRValueType::String, v.ToJson()};
}
inline std::string ConstantText(float v) { return ZRParticleMinMaxValue::FromFloat(v).ToJson(); }
inline std::string TwoConstantsText(float lo, float hi) {
    ZRParticleMinMaxValue m;
    m.mode = 3;
    m.valueMin = Num(lo);
    m.valueMax = Num(hi);
    return m.ToJson();
}
inline Param Constant(std::string_view key, float v) { return Record(key, ZRParticleValueType::Float, ConstantText(v)); }
inline Param Constants3(std::string_view key, float x, float y, float z) {
    return Record(key, ZRParticleValueType::Vector3,
                  "[" + ConstantText(x) + "," + ConstantText(y) + "," + ConstantText(z) + "]");
}

// One host keyframe of a one-component curve: time, value and the two absolute handles.
inline std::string HostKey(float t, float v, float inX, float inY, float outX, float outY) {
    return R"({"time":)" + Num(t) + R"(,"value":[)" + Num(v) + R"(],"inControlPoint":[{"x":)" + Num(inX) +
           R"(,"y":)" + Num(inY) + R"(}],"outControlPoint":[{"x":)" + Num(outX) + R"(,"y":)" + Num(outY) + "}]}";
}
// A key with flat handles 0.001 s to either side.
inline std::string FlatKey(float t, float v) { return HostKey(t, v, t - 0.001f, v, t + 0.001f, v); }

// A 1920 x 1080 project seen at 60 degrees, stepped at 30 frames per second.
inline ZRParticleInfo Info(const std::vector<Param>& params) {
    ZRParticleInfo info;
    info.fov = 60.0f;
    info.cameraPosition = orvik::Vector3(0, 0, -10);
    info.projectSize = orvik::Vector2(1920, 1080);
    info.fps = 30.0f;
    info.layerGuid = "sparks";  // the refusals name it
    for (const auto& p : params) info.parameters[p.key] = MakeParam(p);
    return info;
}

inline std::unique_ptr<Wrapper> MakeWrapper(const std::vector<Param>& params) {
    auto w = std::make_unique<Wrapper>();
    orvik::testing_support::Await(w->SetupParticles(Info(params)));
    return w;
}

inline std::vector<Param> Join(std::vector<Param> a, const std::vector<Param>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keyframed set of a parameter list, as a set-up would cache it.
inline Wrapper::GeneralSet GeneralSetOf(const std::vector<Param>& params) {
    Wrapper::GeneralSet set;
    for (const auto& p : params) {
        auto reader = std::static_pointer_cast<ZRParticleParamter>(MakeParam(p))->ToGeneralCurveParameter();
        set[p.key] = reader;
    }
    return set;
}

// A copy of a baked mesh.
struct MeshCopy {
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Color> colors;
    std::vector<orvik::Vector2> uv;
    std::vector<std::uint32_t> triangles;
};

inline MeshCopy Copy(const orvik::gpu::Mesh& m) { return {m.vertices(), m.colors(), m.uv(), m.GetTriangles(0)}; }

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

inline bool Identical(const MeshCopy& a, const MeshCopy& b) {
    return SameBytes(a.vertices, b.vertices) && SameBytes(a.colors, b.colors) && SameBytes(a.uv, b.uv) &&
           SameBytes(a.triangles, b.triangles);
}

// The largest distance between corresponding vertices; infinite when the counts differ.
inline float MaxVertexDistance(const MeshCopy& a, const MeshCopy& b) {
    if (a.vertices.size() != b.vertices.size()) return std::numeric_limits<float>::infinity();
    float d = 0.0f;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) d = std::max(d, (a.vertices[i] - b.vertices[i]).magnitude());
    return d;
}

// The mesh baked at `time` by a wrapper set up from `params`.
inline MeshCopy BakeAt(const std::vector<Param>& params, float time) {
    auto w = MakeWrapper(params);
    return Copy(*w->Goto(time));
}

}  // namespace setup_test
