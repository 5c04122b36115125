// Command lists drawing meshes with view and projection matrices, instancing, reuse.
#include <gtest/gtest.h>

#include "GpuTestSupport.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::command_list_test {
namespace {

using test::PixelAt;

// Side of the square targets in pixels and also the extent of the orthographic projections, so one
// world unit covers one pixel.
constexpr int kSize = 64;

std::shared_ptr<Mesh> UnitQuad() {
    auto q = Mesh::Create("unit quad");
    q->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}});
    q->SetUVs({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // The triangles share the diagonal 0-1 and both run clockwise seen from +z. They are set
    // before the normals and bounds are recalculated, since those derive from the geometry.
    q->SetTriangles({0, 1, 2, 1, 0, 3});
    q->RecalculateNormals();
    q->RecalculateBounds();
    return q;
}

// Pixels inside [x0, x1) x [y0, y1) must be `inside`, all others `outside` (red channel).
void ExpectRect(const std::vector<uint8_t>& px, int x0, int x1, int y0, int y1, uint8_t inside, uint8_t outside) {
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Half-open ranges make x1 - x0 the width: [2, 18) covers the 16 pixels 2 to 17.
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (PixelAt(px, kSize, x, y).r != (in ? inside : outside)) {
                // Only the first five wrong pixels are reported one by one, to keep a failure
                // readable; the counter goes on and the final check shows the total.
                if (wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << " expected " << (in ? "inside" : "outside");
            }
        }
    EXPECT_EQ(wrong, 0);
}

struct PlacementCase {
    const char* label;
    Vector3 viewOffset;  // the view matrix translates by this
    // Half-open pixel ranges, centre plus or minus half the size. Without an offset x is 10 - 8 to
    // 10 + 8 and y is 20 - 4 to 20 + 4; the offset (8, 4) shifts them to 10..26 and 20..28. The
    // quad sits off centre, so an image upside down would show at rows 40..48 and fail.
    int x0, x1, y0, y1;  // expected covered pixels
};

class CommandListPlacement : public ::testing::TestWithParam<PlacementCase> {};

// A 16x8 quad centred at (10, 20) in world units, an orthographic projection of one unit per
// pixel: the view offset moves it, so both matrices must be applied.
TEST_P(CommandListPlacement, QuadLandsOnTheExpectedPixels) {
    const PlacementCase& c = GetParam();
    auto rt = RenderTexture::Make(kSize, kSize, 24, RenderTextureFormat::ARGB32, 1, "placement");
    auto mat = std::make_shared<Material>(Shader::Find("Test/Solid"));
    mat->SetColor("_Color", Color(1, 1, 1, 1));
    // The scale applies first, then the translation. In the other order the centre would be scaled
    // as well and land at (160, 160), off the target.
    const Matrix4x4 model = Matrix4x4::Translate(Vector3(10, 20, 0)) * Matrix4x4::Scale(Vector3(16, 8, 1));
    const Matrix4x4 view = Matrix4x4::Translate(c.viewOffset);
    const Matrix4x4 proj = Matrix4x4::Ortho(0, kSize, 0, kSize, -10, 10);
    CommandBuffer cmd("placement");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    cmd.SetViewProjectionMatrices(view, proj);
    cmd.DrawMesh(UnitQuad(), model, mat, 0, 0);
    cmd.Execute();
    ExpectRect(ReadPixelsBlocking(*rt), c.x0, c.x1, c.y0, c.y1, 255, 0);
}

INSTANTIATE_TEST_SUITE_P(Matrices, CommandListPlacement,
                         ::testing::Values(PlacementCase{"NoView", {0, 0, 0}, 2, 18, 16, 24},
                                           PlacementCase{"ViewOffset", {8, 4, 0}, 10, 26, 20, 28}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CommandList, IsReusableClearsAndHonoursViewportAndBlending) {
    auto rt = RenderTexture::Make(kSize, kSize);
    auto mat = std::make_shared<Material>(Shader::Find("Test/Solid"));
    mat->SetColor("_Color", Color(1, 1, 1, 0.5f));
    CommandBuffer cmd("reuse");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cmd.SetViewport(Rect(0, 0, 32, 64));  // left half only
    cmd.DrawMesh(Mesh::FullScreenQuad(), Matrix4x4::identity, mat, 0, 1);  // alpha blended
    // Target, clear, viewport and draw count as one command each.
    EXPECT_EQ(cmd.sizeInCommands(), 4u);
    for (int run = 0; run < 2; ++run) {  // the clear makes every run give the same image
        cmd.Execute();
        const auto px = ReadPixelsBlocking(*rt);
        // White at alpha 0.5 over black gives 127.5, hence 128 with a tolerance of 1. If the
        // second run blended over the first, it would give about 191.
        EXPECT_NEAR(PixelAt(px, kSize, 10, 10).r, 128, 1) << "run " << run;
        // Column 40 lies outside the 32 pixel wide viewport and keeps the clear colour.
        EXPECT_EQ(PixelAt(px, kSize, 40, 10).r, 0) << "run " << run;
    }
    cmd.Clear();
    EXPECT_TRUE(cmd.empty());
}

TEST(CommandList, DrawMeshInstancedPlacesEveryInstance) {
    auto rt = RenderTexture::Make(kSize, kSize);
    auto mat = std::make_shared<Material>(Shader::Find("Test/Instanced"));
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    const Matrix4x4 proj = Matrix4x4::Ortho(0, kSize, 0, kSize, -10, 10);
    std::vector<Matrix4x4> m;
    // Centres at x = 8, 28 and 48 with a width of 8 cover 4..12, 24..32 and 44..52. Column 18
    // therefore falls in a gap, and row 30 lies above all three.
    for (int i = 0; i < 3; ++i)
        m.push_back(Matrix4x4::Translate(Vector3(8.0f + 20.0f * i, 8.0f, 0)) * Matrix4x4::Scale(Vector3(8, 8, 1)));
    CommandBuffer cmd("instanced");
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cmd.SetViewProjectionMatrices(Matrix4x4::identity, proj);
    cmd.DrawMeshInstanced(UnitQuad(), 0, mat, 0, m.data(), static_cast<int>(m.size()));
    m.clear();  // the list keeps its own copy
    cmd.Execute();
    const auto px = ReadPixelsBlocking(*rt);
    for (int i = 0; i < 3; ++i) {
        const Color32 p = PixelAt(px, kSize, 8 + 20 * i, 8);
        EXPECT_EQ(p.r, 255) << "instance " << i;
        EXPECT_EQ(p.b, 0) << "instance " << i << " drawn without the instancing variant";
    }
    EXPECT_EQ(PixelAt(px, kSize, 18, 8).r, 0) << "between instances";
    EXPECT_EQ(PixelAt(px, kSize, 8, 30).r, 0);
}

TEST(CommandList, GlobalsAndIndirectArguments) {
    auto rt = RenderTexture::Make(8, 8);
    auto mat = std::make_shared<Material>(Shader::Find("Test/ArraySlice"));
    auto array = Texture2DArray::Create(8, 8, 2, RenderTextureFormat::ARGB32, "globals");
    CommandBuffer fill("fill");
    fill.SetRenderTarget(array, 0, 1);
    fill.ClearRenderTarget(false, true, Color(0, 1, 0, 1));
    // Runs before the drawing list, which samples the green layer through _Layer = 1.
    fill.Execute();
    // _Slices is not set on the material: the global value is used.
    auto args = ComputeBuffer::Create(5, 4, ComputeBufferType::IndirectArguments, "args");
    // Indirect arguments in the usual order for indexed draws: index count, instance count, first
    // index, base vertex, first instance. Six indices are the two triangles of the quad, drawn
    // once.
    const std::vector<uint32_t> a = {6, 1, 0, 0, 0};
    args->SetData(a);
    CommandBuffer cmd("globals");
    cmd.SetGlobalTexture("_Slices", array);
    cmd.SetRenderTarget(rt);
    cmd.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    mat->SetFloat("_Layer", 1.0f);
    cmd.DrawMeshInstancedIndirect(Mesh::FullScreenQuad(), 0, mat, 0, args);
    cmd.Execute();
    EXPECT_EQ(PixelAt(ReadPixelsBlocking(*rt), 8, 3, 3).g, 255);
    // The global outlives this test, so it is reset to keep the array from reaching later tests.
    Shader::SetGlobalTexture("_Slices", nullptr);
}

}  // namespace
}  // namespace orvik::gpu::command_list_test
