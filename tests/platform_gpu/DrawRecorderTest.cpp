// The draw recorder (what each blit drew, where, with which values) and the colour-write mask
// taken from an integer material property at draw time.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "GpuTestSupport.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"

namespace orvik::gpu::draw_recorder_test {
namespace {

using test::MakePattern;
using test::PixelAt;

// The bracketed name ties the pass's colour mask to an integer property, so one compiled shader
// can draw with any mask the material holds. The default of 15 sets all four channel bits, so a
// material that leaves it alone writes everything.
constexpr const char* kMaskedSource = R"(#property _MainTex texture black
#property _ColorMask int 15
#property _Fill color 0.2 0.4 0.6 0.8
#pass 0 name=Fill colormask=[_ColorMask]
void main() { fragColor = _Fill; }
)";

// One property of each kind the recorder has to list: texture, int, float and vector. Pass A names
// them all but multiplies the extra ones by 0.0, so its colour is just the source times _Amount.
// Pass B reads only the source.
constexpr const char* kValuesSource = R"(#property _MainTex texture black
#property _Extra texture white
#property _Steps int 3
#property _Amount float 0.5
#property _Offset vector 1 2 3 4
#pass 0 name=A
void main() { fragColor = texture(_MainTex, v_uv) * _Amount + texture(_Extra, v_uv) * 0.0 + _Offset * 0.0 + float(_Steps) * 0.0; }
#pass 1 name=B
void main() { fragColor = texture(_MainTex, v_uv); }
)";

// Over 8 x 8 pixels no channel ever equals the fill colour: red runs 10, 30, 50, 70 and never hits
// 51, green skips from 110 to 95 past 102, blue ends at 112 below 153, and alpha is 99, not 204. A
// kept channel therefore can't pass for a written one. Larger sizes would break this and overflow
// the bytes.
Color32 Pattern(int x, int y) {
    return Color32(static_cast<uint8_t>(10 + x * 20), static_cast<uint8_t>(200 - y * 15), static_cast<uint8_t>(x * 7 + y * 9), 99);
}

// GL answers this query with four booleans in red, green, blue, alpha order, so the array must
// have room for four. It reads the current context's state at the moment of the call.
std::array<GLboolean, 4> CurrentMask() {
    std::array<GLboolean, 4> m{};
    glGetBooleanv(GL_COLOR_WRITEMASK, m.data());
    return m;
}

// Fill colour 0.2 0.4 0.6 0.8 -> 51 102 153 204 where written; the copied pattern elsewhere.
TEST(ColorMaskProperty, WritesOnlyTheChannelsOfTheIntegerMaskAndRestoresTheMask) {
    // The bits run from alpha up to red: 1 alpha, 2 blue, 4 green, 8 red. So 10 = 8 + 2 writes red
    // and blue, and 17 = 16 + 1 acts like 1.
    const struct { int mask; bool r, g, b, a; } cases[] = {
        {15, true, true, true, true}, {1, false, false, false, true}, {8, true, false, false, false},
        {4, false, true, false, false}, {2, false, false, true, false}, {10, true, false, true, false},
        {0, false, false, false, false}, {16 + 1, false, false, false, true},  // only the low four bits count
    };
    // The shader is built once for all cases; only the material is new in each round, which is why
    // the default of 15 can be checked again every time.
    auto shader = Shader::FromSource(kMaskedSource, "Test/MaskedFill", "<test MaskedFill>");
    auto src = MakePattern(8, 8, Pattern);
    for (const auto& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        auto dst = RenderTexture::Make(8, 8, 0, RenderTextureFormat::ARGB32, 1, "dst");
        Graphics::Blit(src, dst);  // the target starts as an exact copy of the pattern
        Material m(shader);
        EXPECT_EQ(m.GetInt("_ColorMask"), 15);
        m.SetInt("_ColorMask", c.mask);
        Graphics::Blit(src, dst, m, 0);
        // Read straight after the draw, before the readback gets a chance to touch GL state.
        const auto after = CurrentMask();
        // GL clears and later draws obey the colour mask too, so a mask left behind would silently
        // drop channels from whatever is drawn next.
        EXPECT_TRUE(after[0] && after[1] && after[2] && after[3]) << "the previous (full) mask is back after the draw";
        const auto px = ReadPixelsBlocking(*dst);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const Color32 got = PixelAt(px, 8, x, y), was = Pattern(x, y);
                // Example with mask 10 at pixel (3, 2): the pattern there is (70, 170, 39, 99), so
                // the result must be (51, 170, 153, 99).
                ASSERT_EQ(got.r, c.r ? 51 : was.r) << x << "," << y;
                ASSERT_EQ(got.g, c.g ? 102 : was.g) << x << "," << y;
                ASSERT_EQ(got.b, c.b ? 153 : was.b) << x << "," << y;
                ASSERT_EQ(got.a, c.a ? 204 : was.a) << x << "," << y;
            }
    }
}

// Here the effect of a leaked mask is checked through pixels, not GL state. With mask 1 still set,
// the second blit would change only alpha, and the colour channels would not match the pattern.
TEST(ColorMaskProperty, APlainCopyAfterAMaskedDrawWritesEveryChannel) {
    auto shader = Shader::FromSource(kMaskedSource, "Test/MaskedFill", "<test MaskedFill>");
    Material m(shader);
    m.SetInt("_ColorMask", 1);
    auto src = MakePattern(4, 4, Pattern);
    auto dst = RenderTexture::Make(4, 4, 0, RenderTextureFormat::ARGB32, 1, "dst");
    Graphics::Blit(src, dst, m, 0);
    Graphics::Blit(src, dst);
    const auto px = ReadPixelsBlocking(*dst);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color32 got = PixelAt(px, 4, x, y), want = Pattern(x, y);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << x << "," << y;
        }
}

// Runs four blits back and forth between two targets, a copy, two material draws and a copy again,
// then checks each record by its index and the summaries over all of them.
TEST(DrawRecorder, ListsCopiesAndPassesWithTargetsSourcesAndValues) {
    auto shader = Shader::FromSource(kValuesSource, "Test/RecordedValues", "<test RecordedValues>");
    Material m(shader);
    // Both values differ from the declared defaults of 0.5 and 3, so the record must have taken
    // them from the material. _Offset is left unset to show that defaults are recorded as well.
    m.SetFloat("_Amount", 0.25f);
    m.SetInt("_Steps", 7);
    m.EnableKeyword("_SOME_ON");
    // Width and height differ, so a record that swapped them would fail. The same goes for the 8 x
    // 4 and 6 x 5 targets.
    auto extra = MakePattern(2, 3, Pattern);
    m.SetTexture("_Extra", extra);
    auto src = MakePattern(8, 4, Pattern);
    auto a = RenderTexture::Make(8, 4, 0, RenderTextureFormat::ARGB32, 1, "a");
    auto b = RenderTexture::Make(6, 5, 0, RenderTextureFormat::ARGB32, 1, "b");

    Graphics::Blit(src, a);  // before the recorder: not listed
    // Constructing the recorder makes it the active one; from here on blits are listed until it is
    // destroyed.
    DrawRecorder rec;
    EXPECT_EQ(DrawRecorder::Active(), &rec);
    Graphics::Blit(src, a);
    Graphics::Blit(a, b, m, 0);
    m.SetFloat("_Amount", 0.75f);  // the snapshot is of draw time
    // This goes through the overload that takes a shared material, with pass -1 and the changed
    // _Amount, so both overloads are shown to record.
    Graphics::Blit(b, a, std::make_shared<Material>(m), -1);
    Graphics::Blit(a, b, std::shared_ptr<Material>(), -1);  // no material: a copy

    // Must be an ASSERT, because the checks below index records 0 to 3.
    ASSERT_EQ(rec.size(), 4u);
    const RecordedDraw& copy = rec[0];
    EXPECT_TRUE(copy.isCopy());
    EXPECT_EQ(copy.pass, -1);
    EXPECT_TRUE(copy.shader.empty());
    // Textures are identified by address, so the test keeps src, a, b and extra alive while it
    // compares.
    EXPECT_EQ(copy.source.id, src.get());
    EXPECT_EQ(copy.target.id, a.get());
    EXPECT_EQ(copy.target.width, 8);
    EXPECT_EQ(copy.target.height, 4);
    EXPECT_TRUE(copy.floats.empty() && copy.textures.empty());

    const RecordedDraw& pass = rec[1];
    EXPECT_EQ(pass.kind, RecordedDraw::Kind::Pass);
    EXPECT_EQ(pass.pass, 0);
    EXPECT_EQ(pass.shader, "Test/RecordedValues");
    EXPECT_EQ(pass.source.id, a.get());
    EXPECT_EQ(pass.target.id, b.get());
    EXPECT_EQ(pass.target.width, 6);
    EXPECT_EQ(pass.target.height, 5);
    EXPECT_FLOAT_EQ(pass.Float("_Amount"), 0.25f);
    EXPECT_EQ(pass.Int("_Steps"), 7);
    // The material never set _Offset, so these are the 1 2 3 4 declared in the shader.
    const Vector4 off = pass.Vector("_Offset");
    EXPECT_EQ(off.x, 1.0f);
    EXPECT_EQ(off.w, 4.0f);
    EXPECT_EQ(pass.Texture("_Extra").id, extra.get());
    EXPECT_EQ(pass.Texture("_Extra").width, 2);
    EXPECT_EQ(pass.Texture("_Extra").height, 3);
    EXPECT_EQ(pass.keywords.count("_SOME_ON"), 1u);
    // Asking for a name that was not recorded throws instead of returning zero, so a misspelt
    // property can't pass as a real value.
    EXPECT_THROW(pass.Float("_Missing"), std::out_of_range);

    // A material draw can carry pass -1 just as a copy does, so the pass number alone doesn't tell
    // the two apart; isCopy() or the kind does.
    EXPECT_EQ(rec[2].pass, -1);
    EXPECT_FLOAT_EQ(rec[2].Float("_Amount"), 0.75f);
    EXPECT_EQ(rec[2].target.id, a.get());
    EXPECT_TRUE(rec[3].isCopy());

    // Only records 1 and 2 name this shader; the two copies have an empty shader name.
    EXPECT_EQ(rec.DrawsOf("Test/RecordedValues").size(), 2u);
    // The draws went into a, b, a, b. Each target is listed once, in the order it was first drawn
    // into.
    EXPECT_EQ(rec.Targets(), (std::vector<const Texture*>{a.get(), b.get()}));
    // Counts different targets, not draws: b was drawn into twice but counts as one.
    EXPECT_EQ(rec.CountTargetsExcept(a.get()), 1u);
    EXPECT_EQ(rec.CountDrawsInto(a.get()), 2u);
    EXPECT_EQ(rec.CountDrawsInto(b.get()), 2u);

    // Only one recorder may exist at a time, and rec is still alive here.
    EXPECT_THROW(DrawRecorder second, std::logic_error);
    rec.Clear();
    EXPECT_EQ(rec.size(), 0u);
}

// Mesh draws of a command list are listed as they run, each with the values of the property block
// it was recorded with over the material's, its matrices and its target.
TEST(DrawRecorder, ListsMeshDrawsWithTheirOwnBlockValuesAndMatrices) {
    auto shader = Shader::FromSource(kValuesSource, "Test/RecordedMesh", "<test RecordedMesh>");
    auto material = std::make_shared<Material>(shader);
    material->SetFloat("_Amount", 0.5f);
    material->SetFloatArray("_Unused", {9.0f});
    auto mesh = Mesh::Create("quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetTriangles({1, 2, 0, 1, 3, 2});
    auto target = RenderTexture::Make(8, 8, 0, RenderTextureFormat::ARGB32, 1, "target");
    Matrix4x4 view = Matrix4x4::Translate(Vector3(0, 0, -3));
    Matrix4x4 proj = Matrix4x4::Perspective(46, 1, 0.01f, 100);

    CommandBuffer cb("recorded");
    cb.SetRenderTarget(target);
    cb.SetViewProjectionMatrices(view, proj);
    // One block is reused for all three draws, so DrawMesh has to take its values at the moment of
    // recording. If it only kept the pointer, every draw would show the last _Offset, 99.
    MaterialPropertyBlock block;
    for (int i = 0; i < 3; ++i) {
        block.SetVector("_Offset", Vector4(static_cast<float>(i), 0, 0, 0));
        block.SetFloatArray("_Corners", {static_cast<float>(i), 1.0f});
        // Submesh 0 and pass 1. Pass B reads neither _Offset nor _Amount, yet both are expected in
        // the record, so the listed values don't depend on what the pass uses.
        cb.DrawMesh(mesh, Matrix4x4::Translate(Vector3(static_cast<float>(i), 0, 0)), material, 0, 1, &block);
    }
    block.SetVector("_Offset", Vector4(99, 0, 0, 0));  // after recording: no draw sees it
    // Started after the commands were recorded but before they run: mesh draws are listed on
    // execution, not when DrawMesh is called.
    DrawRecorder rec;
    cb.Execute();

    const auto draws = rec.MeshDrawsOf("Test/RecordedMesh");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(rec.MeshDraws().size(), 3u);
    // Mesh draws keep out of the blit list.
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_TRUE(rec.DrawsOf("Test/RecordedMesh").empty());
    EXPECT_TRUE(rec.MeshDrawsOf("Test/Other").empty());
    for (int i = 0; i < 3; ++i) {
        const RecordedDraw& d = draws[static_cast<size_t>(i)];
        EXPECT_TRUE(d.isMesh());
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.mesh, mesh.get());
        EXPECT_EQ(d.submesh, 0);
        EXPECT_EQ(d.target.id, target.get());
        EXPECT_EQ(d.Vector("_Offset").x, static_cast<float>(i));  // the block's value, not the default 1
        EXPECT_EQ(d.FloatArray("_Corners"), (std::vector<float>{static_cast<float>(i), 1.0f}));
        EXPECT_FLOAT_EQ(d.Float("_Amount"), 0.5f);  // the material's
        // m03 is row 0, column 3, the x translation, so draw i must carry its own matrix.
        EXPECT_EQ(d.model.m03(), static_cast<float>(i));
        EXPECT_TRUE(d.view.Equals(view));
        EXPECT_TRUE(d.projection.Equals(proj));
    }
    // A list run twice lists its draws twice; Clear forgets them.
    cb.Execute();
    // Without a shader name the mesh draws of every shader are returned: two runs of three draws
    // make 6.
    EXPECT_EQ(rec.MeshDrawsOf().size(), 6u);
    rec.Clear();
    EXPECT_TRUE(rec.MeshDraws().empty());
}

TEST(DrawRecorder, NothingIsRecordedOnceTheRecorderIsGone) {
    auto src = MakePattern(4, 4, Pattern);
    auto dst = RenderTexture::Make(4, 4);
    {
        // The inner scope destroys the recorder, and its destructor must give up the active place.
        // Otherwise Active() would not be null and constructing the next recorder would throw.
        DrawRecorder rec;
        Graphics::Blit(src, dst);
        EXPECT_EQ(rec.size(), 1u);
    }
    EXPECT_EQ(DrawRecorder::Active(), nullptr);
    DrawRecorder again;  // a new one may start after the first ended
    EXPECT_EQ(again.size(), 0u);
}

}  // namespace
}  // namespace orvik::gpu::draw_recorder_test
