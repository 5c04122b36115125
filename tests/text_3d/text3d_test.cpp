// 3D text from DejaVu Sans: set-up and its refusals, one normalised mesh per visible character,
// records placed from the 2D layout (position, rotation and scale worked from the character's
// quad and the text transform by the placement formulas), and the tangents of the meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/math/Quaternion.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "support/TaskAwait.h"
#include "support/TestTrueTypeFont.h"
#include "support/TextTestFonts.h"
#include "text/TTFFontInfo.h"
#include "text/ZRTextHelper.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextRenderer.h"

namespace text3d_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::Quaternion;
using orvik::Vector3;
using orvik::testing_support::Await;
using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;

// The text as the writers send it: one "\u" escape per UTF-16 code unit.
std::string Escaped(const std::u16string& text) {
    // Characters outside the basic plane occupy two code units in a UTF-16 string and so come out
    // as two escapes. The result is plain ASCII whatever the input, and an empty text gives an
    // empty string.
    std::string out;
    char buffer[8];
    for (char16_t c : text) {
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// The tolerance applies to each axis on its own, not to the distance between the points. The
// checks don't stop the test, so one call can report up to three axes under the same label.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Euler angles compared as angles (360 and 0 are the same turn).
void ExpectSameAngles(const Vector3& actual, const Vector3& expected, const std::string& what) {
    // std::remainder brings the difference into −180 … 180 around the nearest whole turn. An
    // expected 270 against an actual −90 gives a difference of −360, which becomes 0 and passes; a
    // plain subtraction would fail there.
    for (float d : {actual.x - expected.x, actual.y - expected.y, actual.z - expected.z})
        EXPECT_NEAR(std::remainder(d, 360.0f), 0.0f, 1e-2f) << what;
}

// ZRTextHelper keeps its font, depth, resolution and initialised flag in static state that
// outlives a test. The fixture therefore resets it on both sides of each test, so that neither an
// earlier test nor one that stopped half-way decides what the next one sees.
class Text3D : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the
        // font reports this one cause instead of a row of follow-up errors.
        ASSERT_TRUE(DejaVuSansFound());
        ZRTextHelper::ResetText3D();
    }
    void TearDown() override {
        // The fixture's references to the renderers go first, then the helper's state, and the
        // font factory is cleared last, after the objects laid out with its fonts have been let
        // go.
        renderers.clear();
        ZRTextHelper::ResetText3D();
        ZR_TextFontFactory::Clear();
    }
    // Lays out a text with DejaVu Sans and hands back the renderer. The parameters have to be in
    // place before UpdateText, which builds the 2D characters that Quad later measures. The
    // fixture shares ownership until TearDown, so a test may pass the result straight into another
    // call.
    std::shared_ptr<ZR_TextRenderer> Laid(const std::u16string& text, TextLayoutType layout = TextLayoutType::Horizontal,
                                          Vector3 position = {0, 0, 0}) {
        auto renderer = std::make_shared<ZR_TextRenderer>(std::make_shared<ZR_TextCore>());
        renderer->textParameters.baseParameters.textContent = Escaped(text);
        renderer->textParameters.baseParameters.textFontPath = DejaVuSans();
        renderer->textParameters.layoutParameters.textLayout = layout;
        renderer->textParameters.trasnformParameters.textPosition = position;
        renderer->UpdateText();
        renderers.push_back(renderer);
        return renderer;
    }
    void SetUpFont(float depth = 0.2f, int resolution = 4) {
        // The set-up is a task, and Await has to finish before the flag is read. The assertion
        // needs a function returning void, and it leaves this helper, not the calling test.
        Await(ZRTextHelper::SetText3DBaseParameters(DejaVuSans(), depth, resolution));
        ASSERT_TRUE(ZRTextHelper::_initialized);
    }
    // The centre and half size of the character's 2D quad.
    static std::pair<Vector3, Vector3> Quad(const ZR_TextRenderer& renderer, std::size_t index) {
        // The index counts positions in the text, including spaces and line breaks: in "A B" the B
        // is at 2. ASSERT macros can't be used in a function that returns a value, so a missing
        // character is recorded as a failure and a zero pair is returned instead of dereferencing
        // null.
        std::shared_ptr<ZR_CharacterBase> character = renderer.TextCore->GetCharacter(index);
        EXPECT_NE(character, nullptr) << index;
        if (!character) return {};
        std::shared_ptr<orvik::gpu::Mesh> quad = character->mesh();
        // The bounds are worked out afresh from the current vertices before they are read, so the
        // expected values don't depend on whether the layout code has already done so.
        quad->RecalculateBounds();
        return {quad->bounds().center, quad->bounds().extents};
    }

    std::vector<std::shared_ptr<ZR_TextRenderer>> renderers;
    ScratchFolder scratch{"text-3d"};
};

TEST_F(Text3D, WithoutSetUpNothingIsMade) {
    // The layout runs before the log capture starts, so the expected list holds just the helper's
    // own messages: one from CheckSetup and one from CreateText3DData, which refuses with an empty
    // optional.
    auto renderer = Laid(u"AB");
    ErrorLogCapture log;
    EXPECT_FALSE(ZRTextHelper::CheckSetup());
    EXPECT_FALSE(Await(ZRTextHelper::CreateText3DData(renderer)).has_value());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[Text3D] 未设置必要参数，创建Mesh失败！",
                                                   "[Text3D] 未设置必要参数，创建Mesh失败！"}));
}

TEST_F(Text3D, FontPathsAndResolution) {
    const fs::path upper = scratch.path() / "Sans.TTF";
    const fs::path otf = scratch.path() / "Sans.otf";
    fs::copy_file(DejaVuSans(), upper);
    // Both copies hold the same bytes as the .ttf, so the .otf case is refused for its name and
    // not its content, while the upper-case extension must be accepted.
    fs::copy_file(DejaVuSans(), otf);
    struct Case {
        std::string path;
        int resolution;
        bool initialized;
        // For the refused paths this is 1 although 4 was passed in: a failed set-up must not store
        // the requested resolution.
        int storedResolution;
        std::vector<std::string> errors;
    } cases[] = {
        {"", 4, false, 1, {"[Text3D] 加载字体包失败，资源路径为空！"}},
        {otf.string(), 4, false, 1, {"[Text3D] 字体包格式错误！请确认上传的字体包是否为.ttf格式！"}},
        {upper.string(), 3, true, 3, {}},
        {upper.string(), 0, true, 1, {}},  // below 1: 1, with a plain log line
        {DejaVuSans(), -5, true, 1, {}},
    };
    for (const Case& c : cases) {
        // Without the reset, a successful row would leave the flag and resolution set, and a later
        // row could pass on the values of the one before it.
        ZRTextHelper::ResetText3D();
        ErrorLogCapture log;
        Await(ZRTextHelper::SetText3DBaseParameters(c.path, 0.5f, c.resolution));
        EXPECT_EQ(ZRTextHelper::_initialized, c.initialized) << c.path;
        EXPECT_EQ(ZRTextHelper::_defaultResolution, c.storedResolution) << c.path;
        EXPECT_EQ(log.lines, c.errors) << c.path;
        if (c.initialized) {
            EXPECT_FLOAT_EQ(ZRTextHelper::_defaultDepth, 0.5f);
            ASSERT_NE(ZRTextHelper::_fontInfo, nullptr);
            EXPECT_TRUE(ZRTextHelper::_fontInfo->isAvailable());
        }
    }
}

TEST_F(Text3D, OneMeshAndOneRecordPerVisibleCharacter) {
    SetUpFont();
    struct Case {
        std::u16string text;
        std::vector<std::string> names;
        std::vector<std::size_t> positions;  // of the named characters in the text
    } cases[] = {
        {u"AB", {"A", "B"}, {0, 1}},
        {u"A B", {"A", "B"}, {0, 2}},
        {u"i.j", {"i", ".", "j"}, {0, 1, 2}},
        // U+4E00 has no outline in the font: no mesh and no record; B still pairs with its own mesh.
        {u"A\u4E00B", {"A", "B"}, {0, 2}},
        {u"A\nB", {"A", "B"}, {0, 2}},
    };
    for (const Case& c : cases) {
        auto renderer = Laid(c.text, TextLayoutType::Horizontal, {30, -20, 0});
        const auto meshes = Await(ZRTextHelper::GetMesh(renderer));
        ASSERT_TRUE(meshes.has_value());
        ASSERT_EQ(meshes->size(), c.names.size());
        for (std::size_t n = 0; n < c.names.size(); ++n) {
            // The keys number the meshes that were built, from 0 without gaps, and aren't
            // positions in the text. In "A B" the B has key 1 but position 2.
            ASSERT_TRUE(meshes->count(static_cast<int>(n)));
            EXPECT_EQ(meshes->at(static_cast<int>(n))->name(), c.names[n]);
        }
        const auto records = Await(ZRTextHelper::CreateText3DData(renderer));
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), c.names.size());
        const ZR_TextTransform& t = *renderer->TextCore->m_TextTransform;
        const Vector3 P{30, -20, 0};
        for (std::size_t n = 0; n < c.names.size(); ++n) {
            const Text3DData& r = (*records)[n];
            EXPECT_EQ(r.Name, c.names[n]);
            ASSERT_NE(r.Mesh, nullptr);
            EXPECT_EQ(r.Mesh->name(), c.names[n]);
            // Records are indexed by visible character and quads by text position, so the
            // positions column links the two. For the text with U+4E00, record 1 is compared with
            // quad 2; using n for both would measure the character that has no record.
            const auto [centre, half] = Quad(*renderer, c.positions[n]);
            EXPECT_GT(half.x, 0.0f);
            // Horizontal text: no rotation, scale 1, so Position = ((c − P)·1) + P = the quad centre.
            ExpectNear(r.Position, {centre.x, centre.y, 0}, 1e-3f, c.names[n]);
            ExpectSameAngles(r.Rotation, t.localEulerAngles(), c.names[n]);
            // The meshes are normalised to a unit box, so the scale carries the real size: the
            // full width and height of the quad, twice its half size, and the depth of 0.2 that
            // SetUpFont passes by default.
            ExpectNear(r.Scale, {2 * half.x, 2 * half.y, 0.2f}, 1e-3f, c.names[n]);
        }
        if (c.text.find(u'\n') == std::u16string::npos)
            EXPECT_LT((*records)[0].Position.x, (*records)[1].Position.x);
        else
            EXPECT_GT((*records)[0].Position.y, (*records)[1].Position.y);  // the second line is lower
    }
}

TEST_F(Text3D, CharacterWhoseBuildFailsIsLoggedAndGetsNoMesh) {
    // A font whose B crosses itself (no ear) beside a plain square A.
    orvik::testing_support::TestFontBuilder font;
    font.Add(orvik::testing_support::TestFontBuilder::Square(0, 0, 500));
    orvik::testing_support::TestGlyph crossing;
    crossing.contours.push_back({{200, 300}, {600, 100}, {200, 0}, {200, 500}, {400, 100}, {400, 300}});
    crossing.xMax = 600, crossing.yMax = 500;
    font.Add(crossing);
    // The third number is an offset added to the character code: 'A' + (4 − 'A') = 4 and 'B' gives
    // 5, which are the two outlines in the order they were added.
    font.UnicodeMap({{'A', 'B', 4 - 'A'}});
    const fs::path path = scratch.path() / "crossing.ttf";
    {
        const std::vector<std::uint8_t> bytes = font.Build();
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. The helper opens it by path right afterwards and needs the complete
        // bytes on disk.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    Await(ZRTextHelper::SetText3DBaseParameters(path.string(), 0.2f, 1));
    // The failing character comes first, so the test also shows that a failed build doesn't end
    // the loop over the text: A still gets its mesh and becomes record 0.
    auto renderer = Laid(u"BA");
    ErrorLogCapture log;
    const auto records = Await(ZRTextHelper::CreateText3DData(renderer));
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].Name, "A");
    // One failure logs twice: first the triangulation reports that it found no ear, then the mesh
    // builder names the character by its code, 66, and its letter.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[Text3D]  计算出错，可能是点位问题",
                                                   "[Text3D] 字符Mesh的三角形计算失败:66  (B)"}));
}

TEST_F(Text3D, MeshesFillTheUnitBoxAndCarryTangents) {
    struct Case {
        float depth;
        float zMin, zMax;
    } cases[] = {{0.2f, -0.5f, 0.5f}, {3.0f, -0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}};  // depth 0 keeps z = 0
    for (const Case& c : cases) {
        ZRTextHelper::ResetText3D();
        SetUpFont(c.depth, 4);
        const auto meshes = Await(ZRTextHelper::GetMesh(Laid(u"Og%")));
        ASSERT_TRUE(meshes.has_value());
        ASSERT_EQ(meshes->size(), 3u);
        for (const auto& [number, mesh] : *meshes) {
            const auto& v = mesh->vertices();
            ASSERT_FALSE(v.empty());
            // The start values lie far outside the unit box, so the first vertex replaces them and
            // the limits come from the mesh alone.
            Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const Vector3& p : v) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            const std::string what = mesh->name() + " depth " + std::to_string(c.depth);
            ExpectNear(lo, {-0.5f, -0.5f, c.zMin}, 1e-5f, what);
            ExpectNear(hi, {0.5f, 0.5f, c.zMax}, 1e-5f, what);
            ASSERT_EQ(mesh->uv().size(), v.size());
            ASSERT_EQ(mesh->normals().size(), v.size());
            ASSERT_EQ(mesh->tangents().size(), v.size());
            for (const auto& t : mesh->tangents()) {
                EXPECT_TRUE(t.w == 1.0f || t.w == -1.0f) << what;
                const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
                // A length of 0 is accepted beside 1, for vertices where the texture gives no
                // usable direction. Anything between would be a tangent left unnormalised.
                EXPECT_TRUE(std::abs(length - 1) < 1e-4f || length == 0) << what;
            }
            // With depth 0 the front and back faces lie in the same plane, so the check of the
            // front face is limited to meshes with real depth.
            if (c.depth > 0) {
                // Front vertices touch only the flat front face (normal ±z) whose u grows with x:
                // the tangent is +x.
                const auto& glyph = *ZRTextHelper::_fontInfo->GetGlyph(static_cast<char16_t>(mesh->name()[0]));
                // This relies on the mesh keeping the glyph's vertex order, with the front face's
                // vertices as the first block, before those of the back and the side walls.
                for (int i = 0; i < glyph.frontVertIndex(); ++i) {
                    EXPECT_NEAR(std::abs(mesh->normals()[i].z), 1.0f, 1e-4f) << what << " " << i;
                    ExpectNear({mesh->tangents()[i].x, mesh->tangents()[i].y, mesh->tangents()[i].z}, {1, 0, 0}, 1e-3f,
                               what);
                }
            }
        }
    }
}

TEST_F(Text3D, NarrowGlyphsFarFromTheOriginFillTheUnitBoxExactly) {
    // A rectangle w units wide at x = x0 in a font of u units per em: its em box runs from x0 / u
    // to (x0 + w) / u, and the normalised mesh from exactly −0.5 to exactly 0.5 on every axis.
    // Far from the origin a float centre rounds by a good part of such a width: worked in float,
    // the box 1.536 … 1.5375 (x0 = 3072, w = 3, u = 2000) put the left side at −0.50004, the box
    // −300.01 … −300 (x0 = −30001, w = 1, u = 100) the right side at 0.50153.
    struct Case {
        int x0, width, unitsPerEm;
    } cases[] = {{0, 500, 1000}, {3072, 3, 2000}, {-30001, 1, 100}, {12345, 1, 3}};
    // In the last row the box runs from 12345 / 3 = 4115 to about 4115.333. Neighbouring floats
    // near 4115 are about 0.0005 apart, roughly 0.15 % of that width, so rounding there would show
    // in the result.
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.x0) + " + " + std::to_string(c.width) + " / " +
                                 std::to_string(c.unitsPerEm);
        orvik::testing_support::TestFontBuilder font;
        font.unitsPerEm = c.unitsPerEm;
        orvik::testing_support::TestGlyph bar;
        bar.contours.push_back({{c.x0, 0}, {c.x0, 900}, {c.x0 + c.width, 900}, {c.x0 + c.width, 0}});
        bar.xMin = c.x0, bar.xMax = c.x0 + c.width, bar.yMax = 900;
        font.Add(bar);
        font.UnicodeMap({{'I', 'I', 4 - 'I'}});
        const fs::path path = scratch.path() / "bar.ttf";
        {
            const std::vector<std::uint8_t> bytes = font.Build();
            // Each row writes to the same path, and truncation removes the previous font's bytes.
            // The reset below then makes the helper load the new file.
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        ZRTextHelper::ResetText3D();
        Await(ZRTextHelper::SetText3DBaseParameters(path.string(), 0.25f, 2));
        auto renderer = std::make_shared<ZR_TextRenderer>(std::make_shared<ZR_TextCore>());
        // Just the text content is set, with no font path and no UpdateText: GetMesh takes the
        // characters from the content and the outlines from the helper's font, so no 2D layout is
        // involved.
        renderer->textParameters.baseParameters.textContent = Escaped(u"I");
        const auto meshes = Await(ZRTextHelper::GetMesh(renderer));
        ASSERT_TRUE(meshes.has_value()) << what;
        ASSERT_EQ(meshes->size(), 1u) << what;
        const auto& v = meshes->at(0)->vertices();
        ASSERT_FALSE(v.empty()) << what;
        for (int axis = 0; axis < 3; ++axis) {
            float lo = 1, hi = -1;
            for (const Vector3& p : v) {
                const float x = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            // Exact comparison is intended, since ±0.5 can be represented exactly in a float. A
            // tolerance would hide the rounding this test is about.
            EXPECT_EQ(lo, -0.5f) << what << ", axis " << axis;
            EXPECT_EQ(hi, 0.5f) << what << ", axis " << axis;
        }
    }
}

TEST_F(Text3D, TangentsFollowTheTextureDirections) {
    // One triangle in the xy plane, normal −z; u grows along y and v along x, so the first sum is
    // +y; (n × a)·b = ((0,0,−1) × (0,1,0))·(1,0,0) = (1,0,0)·(1,0,0) > 0 → w = 1.
    std::shared_ptr<orvik::gpu::Mesh> mesh = orvik::gpu::Mesh::Create("tri");
    // The winding gives the normal: (0,2,0) × (2,0,0) = (0,0,−4), which points along −z.
    mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2});
    ZRTextHelper::CalculateNormalsAndTangents(*mesh);
    ASSERT_EQ(mesh->tangents().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(mesh->normals()[i], {0, 0, -1}, 1e-5f, "normal");
        const auto& t = mesh->tangents()[i];
        ExpectNear({t.x, t.y, t.z}, {0, 1, 0}, 1e-5f, "tangent");
        EXPECT_EQ(t.w, 1.0f);
    }
    // Mirrored texture (v along −x): the bitangent flips and so does w.
    mesh->SetUVs({{0, 0}, {1, 0}, {0, -1}});
    // Just the tangents are computed again, from the normals already stored. u still grows along
    // y, so the tangent stays +y, but the product is now (1,0,0)·(−1,0,0) < 0.
    ZRTextHelper::ComputeTangents(*mesh);
    EXPECT_EQ(mesh->tangents()[0].w, -1.0f);
}

TEST_F(Text3D, VerticalTextTurnsOtherCharactersAQuarterMore) {
    SetUpFont(0.2f, 2);
    const Vector3 P{5, 7, 0};
    // Horizontal layout is the control: the same two characters must both keep the text's rotation
    // there, so the extra quarter turn of the + depends on the layout as well as on the character.
    for (TextLayoutType layout : {TextLayoutType::Vertical, TextLayoutType::Horizontal}) {
        auto renderer = Laid(u"A+", layout, P);
        const auto records = Await(ZRTextHelper::CreateText3DData(renderer));
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), 2u);
        const ZR_TextTransform& t = *renderer->TextCore->m_TextTransform;
        const Quaternion q = t.m_LocalRotation;
        const Vector3 S = t.localScale;
        const Vector3 euler = t.localEulerAngles();
        const bool vertical = layout == TextLayoutType::Vertical;
        ExpectSameAngles(euler, {0, 0, vertical ? 270.0f : 0.0f}, "the core turns vertical text by −90°");
        for (std::size_t i = 0; i < 2; ++i) {
            const Text3DData& r = (*records)[i];
            const auto [c, e] = Quad(*renderer, i);
            // The order matters: the offset from the text's position is scaled first, then
            // rotated, and the position is added back last. Rotating the quad centre itself would
            // swing it around the origin instead of around P.
            const Vector3 local{(c.x - P.x) * S.x, (c.y - P.y) * S.y, 0};
            ExpectNear(r.Position, q * local + P, 1e-3f, r.Name);
            const bool turned = vertical && r.Name == "+";
            if (turned) {
                ExpectSameAngles(r.Rotation, {euler.x, euler.y, euler.z + 90}, r.Name);
                // After the extra quarter turn the mesh's own x axis runs along the quad's height,
                // so the extents change places together with their scale factors. The depth is
                // unaffected by a turn about z.
                ExpectNear(r.Scale, {2 * e.y * S.y, 2 * e.x * S.x, S.z * 0.2f}, 1e-3f, r.Name);
            } else {
                ExpectSameAngles(r.Rotation, euler, r.Name);
                ExpectNear(r.Scale, {2 * e.x * S.x, 2 * e.y * S.y, S.z * 0.2f}, 1e-3f, r.Name);
            }
        }
        if (vertical) {
            // −90° about z: (x, y) → (y, −x) around P.
            const auto [c, e] = Quad(*renderer, 0);
            // A second check that doesn't go through the quaternion. A quad centre at (15, 10)
            // with P = (5, 7) has the offset (10, 3), which turns into (3, −10) and lands at (8,
            // −3).
            ExpectNear((*records)[0].Position, {P.x + (c.y - P.y), P.y - (c.x - P.x), 0}, 1e-3f, "A by hand");
        }
    }
}

TEST(Text3DCharacterKinds, CasedLettersAndNumbersKeepTheTextRotation) {
    struct Case {
        char16_t c;
        bool keeps;
    } cases[] = {{u'A', true},       {u'z', true},       {u'7', true},       {u'\u00C9', true},  // É
                 {u'\u00DF', true},  {u'\u0436', true},  {u'\u0663', true},  {u'\u00B2', true},  // ß ж ٣ ²
                 {u'\u216B', true},  {u'\u2460', true},  {u'+', false},      {u'.', false},      // Ⅻ ①
                 {u'\u4E00', false}, {u'\u3002', false}, {u'\u05D0', false}, {u'_', false}};     // 一 。 א
    // The rule is wider than ASCII: letters that have case and number characters of several
    // scripts keep the rotation, while letters without case, such as Hebrew alef or a Han
    // ideograph, don't. The cast prints the character code when a row fails.
    for (const Case& c : cases) EXPECT_EQ(ZRTextHelper::KeepsTextRotation(c.c), c.keeps) << int(c.c);
}

}  // namespace
}  // namespace text3d_test
