// Uniform limits at shader load: arrays that would overflow a stage's default uniform block move
// into uniform blocks and still arrive whole; a shader whose uniforms cannot fit fails at load,
// naming itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GpuTestSupport.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::uniform_limits_test {
namespace {

using test::PixelAt;

// Rows 0..3 of column x: column r of _M[x]; row 4: _V[x % 40]; row 5: _F[x % 50] in red.
const char* kArraysShader =
    "#property _M matrix[200]\n"
    "#property _V vector[40]\n"
    "#property _F float[50]\n"
    "#pass 0 blend=off\n"
    "void main() {\n"
    "    int x = int(gl_FragCoord.x);\n"
    "    int y = int(gl_FragCoord.y);\n"
    "    if (y < 4) fragColor = _M[x][y];\n"
    "    else if (y == 4) fragColor = _V[x % 40];\n"
    "    else fragColor = vec4(_F[x % 50], 0.0, 0.0, 1.0);\n"
    "}\n";

constexpr int kW = 200, kH = 6;

// A byte value per (element, component) that no other one repeats within 251 steps.
int Code(int seed) { return (seed * 7 + 3) % 251; }

struct LimitsOverride {
    explicit LimitsOverride(std::optional<GpuDevice::UniformLimits> l) {
        GpuDevice::Instance().SetUniformLimitsOverride(l);
    }
    ~LimitsOverride() { GpuDevice::Instance().SetUniformLimitsOverride(std::nullopt); }
};

struct PlacementCase {
    const char* label;
    std::optional<GpuDevice::UniformLimits> limits;  // nullopt: the device's own
    std::set<std::string> buffered;                  // expected, by the rule: largest arrays first
};

class UniformPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(UniformPlacement, EveryElementOfEveryArrayArrives) {
    const PlacementCase& c = GetParam();
    LimitsOverride scope(c.limits);
    auto shader = Shader::FromSource(kArraysShader, "Test/Arrays");
    if (c.limits) {
        EXPECT_EQ(shader->BufferedArrays(), c.buffered);
    }
    Material m(shader);
    std::vector<Matrix4x4> mats(200);
    for (int i = 0; i < 200; ++i)
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) mats[i](row, col) = Code(i * 16 + col * 4 + row) / 255.0f;
    std::vector<Vector4> vecs(40);
    for (int i = 0; i < 40; ++i)
        vecs[i] = Vector4(Code(5000 + i * 4) / 255.0f, Code(5001 + i * 4) / 255.0f, Code(5002 + i * 4) / 255.0f,
                          Code(5003 + i * 4) / 255.0f);
    std::vector<float> floats(50);
    for (int i = 0; i < 50; ++i) floats[i] = Code(7000 + i) / 255.0f;
    m.SetMatrixArray("_M", mats);
    m.SetVectorArray("_V", vecs);
    m.SetFloatArray("_F", floats);
    auto dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "arrays");
    Graphics::Blit(Texture2D::blackTexture(), dst, m, 0);
    const auto px = ReadPixelsBlocking(*dst);
    int bad = 0;
    auto check = [&](int x, int y, int want, int got, const char* what) {
        if (std::abs(want - got) > 1 && bad++ < 8) ADD_FAILURE() << what << " at (" << x << "," << y << "): got " << got << " want " << want;
    };
    for (int x = 0; x < kW; ++x) {
        for (int col = 0; col < 4; ++col) {
            const Color32 p = PixelAt(px, kW, x, col);
            const int got[4] = {p.r, p.g, p.b, p.a};
            for (int row = 0; row < 4; ++row) check(x, col, Code(x * 16 + col * 4 + row), got[row], "_M");
        }
        const Color32 v = PixelAt(px, kW, x, 4);
        const int i = x % 40;
        check(x, 4, Code(5000 + i * 4), v.r, "_V.x");
        check(x, 4, Code(5001 + i * 4), v.g, "_V.y");
        check(x, 4, Code(5002 + i * 4), v.b, "_V.z");
        check(x, 4, Code(5003 + i * 4), v.a, "_V.w");
        check(x, 5, Code(7000 + x % 50), PixelAt(px, kW, x, 5).r, "_F");
    }
    EXPECT_EQ(bad, 0);
}

// 17 built-in slots + 800 (_M) + 40 (_V) + 50 (_F) = 907.
INSTANTIATE_TEST_SUITE_P(
    Limits, UniformPlacement,
    ::testing::Values(PlacementCase{"device", std::nullopt, {}},
                      PlacementCase{"roomy", GpuDevice::UniformLimits{1024, 16384, 12}, {}},
                      // 907 - 800 = 107 > 64, then - 50 = 57: _M and _F go to blocks, _V stays.
                      PlacementCase{"small", GpuDevice::UniformLimits{64, 16384, 12}, {"_M", "_F"}},
                      // 907 - 800 = 107 fits 120.
                      PlacementCase{"mid", GpuDevice::UniformLimits{120, 16384, 12}, {"_M"}}),
    [](const ::testing::TestParamInfo<PlacementCase>& i) { return std::string(i.param.label); });

struct MisfitCase {
    const char* label;
    GpuDevice::UniformLimits limits;
};

class UniformMisfit : public ::testing::TestWithParam<MisfitCase> {};

TEST_P(UniformMisfit, FailsAtLoadNamingTheShader) {
    LimitsOverride scope(GetParam().limits);
    try {
        Shader::FromSource(kArraysShader, "Test/TooManyUniforms", "/some/TooManyUniforms.shader");
        FAIL() << "a shader whose uniforms do not fit must fail at load";
    } catch (const GpuError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Test/TooManyUniforms"), std::string::npos) << msg;
        EXPECT_NE(msg.find("/some/TooManyUniforms.shader"), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, UniformMisfit,
    ::testing::Values(
        // 200 mat4 are 12800 bytes of std140, more than a 4096-byte block: 17 + 800 slots stay.
        MisfitCase{"blockTooSmall", {64, 4096, 12}},
        // One block per stage: _M goes, _F and _V stay: 107 > 64.
        MisfitCase{"tooFewBlocks", {64, 16384, 1}},
        // Even with every array in a block the 17 built-in slots do not fit 16.
        MisfitCase{"builtinsAlone", {16, 16384, 12}}),
    [](const ::testing::TestParamInfo<MisfitCase>& i) { return std::string(i.param.label); });

// The limits are read from the device when it is created.
TEST(UniformLimits, DeviceReportsAtLeastTheEsMinimums) {
    const GpuDevice::UniformLimits l = GpuDevice::Instance().GetUniformLimits();
    EXPECT_GE(l.vectors, 224);      // GLES 3.0 minimum of MAX_FRAGMENT_UNIFORM_VECTORS
    EXPECT_GE(l.blockBytes, 16384); // MAX_UNIFORM_BLOCK_SIZE
    EXPECT_GE(l.blocks, 12);        // MAX_{VERTEX,FRAGMENT}_UNIFORM_BLOCKS
}

}  // namespace
}  // namespace orvik::gpu::uniform_limits_test
