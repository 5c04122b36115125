// ZRTextHelper's 3D text: TrueType outlines extruded into one normalised mesh per character,
// placed from the 2D layout of a text renderer.
#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "common/ZRLogger.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Quaternion.h"
#include "text/TTFFontInfo.h"
#include "text/ZRTextHelper.h"
#include "text/ZR_TextRenderer.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::gpu::Mesh;

namespace {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("[Text3D] cannot open the font file " + path);
    // istreambuf_iterator delivers every byte; istream_iterator would skip those that look like
    // white space.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool EndsWithTtf(const std::string& path) {
    // Without this, size() - 4 would wrap around for a shorter path and substr would throw.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold in a non-ASCII path.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".ttf";
}

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

// The per-axis normalisation into the box −0.5 … 0.5; an axis without extent stays at 0. The
// centre and size are taken in double precision: in float, the centre of a narrow glyph far from
// the origin rounds by a sizeable part of its width, and its vertices left the box.
void Normalise(std::vector<Vector3>& vertices) {
    // Starting at +infinity and −infinity lets the first vertex set both corners. With no vertices
    // neither loop runs.
    Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
               std::numeric_limits<float>::infinity()};
    Vector3 hi = -lo;
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // With low 2 and high 6 the centre is 4 and the extent 4, so 2 becomes −0.5, 5 becomes 0.25
    // and 6 becomes 0.5.
    auto axis = [](float v, float low, float high) {
        const double extent = double(high) - double(low);
        // Written as a negated comparison so that a NaN extent is caught along with a zero one.
        // Zero is the normal case for z when the extrusion depth is 0.
        if (!(extent > 0)) return 0.0f;
        return static_cast<float>((double(v) - (double(low) + double(high)) * 0.5) / extent);
    };
    for (Vector3& v : vertices) v = {axis(v.x, lo.x, hi.x), axis(v.y, lo.y, hi.y), axis(v.z, lo.z, hi.z)};
}

}  // namespace

// Not a coroutine: the work is done before the call returns, and a read error is thrown from the
// call itself, not stored in the task.
orvik::Task<void> ZRTextHelper::SetText3DBaseParameters(const std::string& fontPath, float extrudeDepth,
                                                        int resolution) {
    if (fontPath.empty()) {
        ZRLogger::LogError("[Text3D] 加载字体包失败，资源路径为空！");
        return orvik::Task<void>::CompletedTask();
    }
    if (!EndsWithTtf(fontPath)) {
        ZRLogger::LogError("[Text3D] 字体包格式错误！请确认上传的字体包是否为.ttf格式！");
        return orvik::Task<void>::CompletedTask();
    }
    // Done before any other field is changed. If reading or parsing throws, the previous font,
    // depth and resolution all stay in force.
    _fontInfo = std::make_shared<TTFFontInfo>(ReadWholeFile(fontPath));
    _defaultDepth = extrudeDepth;
    if (resolution < 1) {
        ZRLogger::Log("[Text3D] 输入的Mesh精度小于1，默认修改为1");
        resolution = 1;
    }
    _defaultResolution = resolution;
    _initialized = true;
    return orvik::Task<void>::CompletedTask();
}

bool ZRTextHelper::CheckSetup() {
    if (!_initialized) ZRLogger::LogError("[Text3D] 未设置必要参数，创建Mesh失败！");
    return _initialized;
}

// Clearing the flag makes CheckSetup refuse, and dropping the font makes BuildCharacterMeshes
// return false, which also stops GetMesh.
void ZRTextHelper::ResetText3D() {
    _fontInfo.reset();
    _defaultDepth = 0;
    _defaultResolution = 1;
    _initialized = false;
}

// Works in two passes. The first reads and triangulates the glyphs, so an unreadable one fails the
// call before any mesh exists; the second makes the meshes. They come out in ascending
// characterIndex, which CreateText3DData relies on. The text is walked by UTF-16 unit.
bool ZRTextHelper::BuildCharacterMeshes(const std::u16string& text, std::vector<CharacterMesh>& meshes) {
    meshes.clear();
    // GetMesh does not call CheckSetup, so a missing font is caught here.
    if (!_fontInfo) return false;
    TTFFontInfo& font = *_fontInfo;
    for (char16_t c : text) {
        if (!font.SetGlyphData(c)) return false;
        // The pointer is dereferenced on the strength of the SetGlyphData call that has just
        // succeeded.
        GlyphData& glyph = *font.GetGlyph(c);
        // Glyph data stays in the font reader between calls, so only a glyph whose resolution
        // differs from the current setting is triangulated again.
        if (glyph.isVisibleChar() && glyph.resolution() != _defaultResolution) {
            // A failed triangulation is logged and the loop goes on; it does not fail the whole
            // text as an unreadable glyph does.
            if (!glyph.SetMeshData(_defaultResolution)) {
                ZRLogger::LogError("[Text3D] 字符Mesh的三角形计算失败:" + std::to_string(int(c)) + "  (" +
                                   ZR_TextUtilities::CodePointText(c) + ")");
            } else if (!glyph.triDataComputed() || !glyph.useSubmesh()) {
                glyph.SetTriData();
            }
        }
    }
    // Converts font units to em units: with 2048 units per em, an outline 1024 units wide becomes
    // 0.5 wide. If the font reports no such number, the coordinates stay in font units.
    const float s = font.unitsPerEm() > 0 ? 1.0f / static_cast<float>(font.unitsPerEm()) : 1.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsLineBreak(c)) continue;
        GlyphData& glyph = *font.GetGlyph(c);
        // Skipped characters leave gaps in characterIndex: "a b" gives meshes for the indexes 0
        // and 2.
        if (!glyph.isVisibleChar() || glyph.vertexCount() < 1) continue;
        // Repeated characters share one glyph, so scale and depth are applied only where they
        // differ from the wanted ones.
        if (glyph.scaleFactor() != s) glyph.ScaleVertices(s);
        if (glyph.extrudeDepth() != _defaultDepth) glyph.SetExtrudeDepth(_defaultDepth);

        // A separate copy, because Normalise rewrites the coordinates while the glyph must keep
        // its em-scaled ones for the next use.
        std::vector<Vector3> vertices = glyph.vertices();
        // The glyph's box, brought to the same scale as the vertices. With s = 0.001, xMin 100 and
        // xMax 1100, x0 is 0.1 and w is 1, so a vertex at x = 0.6 gets u = 0.5.
        const float x0 = s * glyph.xMin(), y0 = s * glyph.yMin();
        const float w = s * (glyph.xMax() - glyph.xMin()), h = s * (glyph.yMax() - glyph.yMin());
        std::vector<Vector2> uv;
        uv.reserve(vertices.size());
        for (const Vector3& v : vertices) uv.push_back({(v.x - x0) / w, (v.y - y0) / h});
        // Must come after the uv loop, which needs the coordinates before they are normalised. It
        // also removes the proportions and the depth, which CreateText3DData restores through the
        // record's scale.
        Normalise(vertices);
        std::shared_ptr<Mesh> mesh = Mesh::Create(ZR_TextUtilities::CodePointText(c));
        mesh->SetVertices(std::move(vertices));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::vector<uint32_t>(glyph.triangles().begin(), glyph.triangles().end()));
        // Needs the vertices, uvs and triangles in place, since both normals and tangents are
        // derived from them.
        CalculateNormalsAndTangents(*mesh);
        mesh->RecalculateBounds();
        meshes.push_back({i, std::move(mesh)});
    }
    return true;
}

orvik::Task<std::optional<ZRTextHelper::MeshTable>> ZRTextHelper::GetMesh(std::shared_ptr<ZR_TextRenderer> renderer) {
    using Result = std::optional<MeshTable>;
    const std::u16string text =
        ZR_TextUtilities::UnicodeToString(renderer->textParameters.baseParameters.textContent);
    std::vector<CharacterMesh> meshes;
    if (!BuildCharacterMeshes(text, meshes)) return orvik::Task<Result>::FromResult(std::nullopt);
    MeshTable table;
    // The keys count meshes and not characters: for "a b" they are 0 and 1.
    for (std::size_t n = 0; n < meshes.size(); ++n) table[static_cast<int>(n)] = meshes[n].mesh;
    return orvik::Task<Result>::FromResult(std::move(table));
}

bool ZRTextHelper::KeepsTextRotation(char16_t c) {
    if (ZR_TextUtilities::IsUpperOrLowerOrDigitLtter(c)) return true;
    // Letter and other numbers (Nl, No) of the Basic Multilingual Plane.
    static constexpr std::pair<char16_t, char16_t> kNumbers[] = {
        {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE}, {0x09F4, 0x09F9}, {0x0BF0, 0x0BF2},
        {0x0F2A, 0x0F33}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x2070, 0x2070}, {0x2074, 0x2079},
        {0x2080, 0x2089}, {0x2150, 0x2182}, {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF},
        {0x2776, 0x2793}, {0x2CFD, 0x2CFD}, {0x3007, 0x3007}, {0x3021, 0x3029}, {0x3038, 0x303A},
        {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F}, {0x3251, 0x325F}, {0x3280, 0x3289},
        {0x32B1, 0x32BF}, {0xA830, 0xA835}};
    // Both ends of each range are included.
    for (const auto& [lo, hi] : kNumbers)
        if (c >= lo && c <= hi) return true;
    // Cased letters (Lu, Ll) by the C library's Unicode tables.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // The locale is created once, on the first call, and is passed explicitly, so the program's
    // global locale plays no part. Where it cannot be created, only the two tests above decide.
    if (!utf8) return false;
    return iswupper_l(static_cast<wint_t>(c), utf8) || iswlower_l(static_cast<wint_t>(c), utf8);
}

// Pairs two sequences, the characters of the text and the meshes made from them. The renderer must
// already be laid out, because position and size come from the quad that the 2D layout gave each
// character.
orvik::Task<std::optional<std::vector<Text3DData>>> ZRTextHelper::CreateText3DData(
    std::shared_ptr<ZR_TextRenderer> renderer) {
    using Result = std::optional<std::vector<Text3DData>>;
    if (!CheckSetup()) return orvik::Task<Result>::FromResult(std::nullopt);
    const std::u16string text =
        ZR_TextUtilities::UnicodeToString(renderer->textParameters.baseParameters.textContent);
    std::vector<CharacterMesh> meshes;
    if (!BuildCharacterMeshes(text, meshes)) return orvik::Task<Result>::FromResult(std::nullopt);

    const ZR_TextCore& core = *renderer->TextCore;
    // Without a transform the text counts as unrotated and unscaled.
    Quaternion q = Quaternion::identity;
    Vector3 S{1, 1, 1};
    if (core.m_TextTransform) {
        q = core.m_TextTransform->m_LocalRotation;
        S = core.m_TextTransform->localScale;
    }
    const Vector3 P = renderer->textParameters.trasnformParameters.textPosition;
    const bool horizontal = renderer->textParameters.layoutParameters.textLayout == TextLayoutType::Horizontal;

    std::vector<Text3DData> records;
    // It only moves forward, which works because the meshes are sorted by character index. A mesh
    // that belongs to a skipped white-space character is stepped over in the same way.
    std::size_t next = 0;  // the next mesh, in character order
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (ZR_CharacterBase::IsWhiteSpace(c)) continue;
        while (next < meshes.size() && meshes[next].characterIndex < i) ++next;
        if (next >= meshes.size() || meshes[next].characterIndex != i) continue;  // no outline
        const int meshNumber = static_cast<int>(next);
        // If the layout has no quad for the character, these zeros stay. The record is still
        // added, with an x and y scale of 0.
        Vector3 centre{0, 0, 0}, extents{0, 0, 0};
        if (std::shared_ptr<ZR_CharacterBase> character = core.GetCharacter(i)) {
            if (std::shared_ptr<Mesh> quad = character->mesh()) {
                // Refreshed first, so that the centre and extents match the quad's present
                // vertices.
                quad->RecalculateBounds();
                centre = quad->bounds().center;
                extents = quad->bounds().extents;
            }
        }
        Text3DData record;
        record.Name = ZR_TextUtilities::CodePointText(c);
        record.Mesh = meshes[meshNumber].mesh;
        // Scales and rotates about the text position P, not about the origin. Without rotation,
        // with P = (10, 0), S = (2, 2) and a centre of (13, 1), the offset (3, 1) becomes (6, 2)
        // and the record lands at (16, 2).
        record.Position = q * Vector3{(centre.x - P.x) * S.x, (centre.y - P.y) * S.y, 0} + P;
        if (horizontal || KeepsTextRotation(c)) {
            record.Rotation = q.eulerAngles();
            // Extents are half sizes, hence the factor 2. The mesh fills a unit box, so its scale
            // is its final size: an x extent of 0.25 with S.x = 2 gives a width of 1.
            record.Scale = {2 * extents.x * S.x, 2 * extents.y * S.y, S.z * _defaultDepth};
        } else {
            // In a vertical text the remaining characters get a further quarter turn about z.
            Vector3 euler = q.eulerAngles();
            euler.z += 90;
            // Adding 90 can pass a full turn, as 300 does with 390. Going through a quaternion
            // brings the angles into the same form as those of the other branch.
            record.Rotation = Quaternion::Euler(euler).eulerAngles();
            // Width and height change places because the turned mesh has its x axis along the
            // quad's height. Extents of (0.3, 0.5) at scale 1 give (1.0, 0.6).
            record.Scale = {2 * extents.y * S.y, 2 * extents.x * S.x, S.z * _defaultDepth};
        }
        records.push_back(std::move(record));
    }
    return orvik::Task<Result>::FromResult(std::move(records));
}

// The order matters, because ComputeTangents reads the normals stored in the mesh.
void ZRTextHelper::CalculateNormalsAndTangents(Mesh& mesh) {
    mesh.RecalculateNormals();
    ComputeTangents(mesh);
}

// Sums, for each vertex, the directions in which u and v grow across its triangles. The u
// direction is then made perpendicular to the normal and stored as the tangent, with a sign in w
// that tells on which side the v direction lies.
void ZRTextHelper::ComputeTangents(Mesh& mesh) {
    const std::vector<Vector3>& p = mesh.vertices();
    const std::vector<Vector2>& w = mesh.uv();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::size_t n = p.size();
    std::vector<Vector3> first(n, Vector3{0, 0, 0}), second(n, Vector3{0, 0, 0});
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const std::vector<uint32_t>& t = mesh.GetTriangles(sub);
        // The k + 2 bound leaves out an incomplete triangle at the end of the list.
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            const uint32_t i1 = t[k], i2 = t[k + 1], i3 = t[k + 2];
            // Skips a triangle that refers to a vertex without a position or uv, which would read
            // past the end of the arrays.
            if (i1 >= n || i2 >= n || i3 >= n || i1 >= w.size() || i2 >= w.size() || i3 >= w.size()) continue;
            const Vector3 e1 = p[i2] - p[i1], e2 = p[i3] - p[i1];
            const float s1 = w[i2].x - w[i1].x, t1 = w[i2].y - w[i1].y;
            const float s2 = w[i3].x - w[i1].x, t2 = w[i3].y - w[i1].y;
            const float r = 1.0f / (s1 * t2 - s2 * t1);
            // Solves the two edge equations for the u and v directions. With edges (2, 0, 0) and
            // (0, 2, 0) and uv steps (1, 0) and (0, 1), r is 1, sdir is (2, 0, 0) and tdir is (0,
            // 2, 0).
            const Vector3 sdir{(t2 * e1.x - t1 * e2.x) * r, (t2 * e1.y - t1 * e2.y) * r, (t2 * e1.z - t1 * e2.z) * r};
            const Vector3 tdir{(s1 * e2.x - s2 * e1.x) * r, (s1 * e2.y - s2 * e1.y) * r, (s1 * e2.z - s2 * e1.z) * r};
            // A vertex shared by several triangles collects the sum of their directions; the
            // length does not matter, as the tangent is normalised below.
            for (uint32_t i : {i1, i2, i3}) {
                first[i] = first[i] + sdir;
                second[i] = second[i] + tdir;
            }
        }
    }
    std::vector<Vector4> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 nrm = i < normals.size() ? normals[i] : Vector3{0, 0, -1};
        const Vector3& a = first[i];
        // Takes away the part along the normal, which must have unit length for this. For a = (2,
        // 0, 1) and the normal (0, 0, −1), (2, 0, 0) remains.
        Vector3 t = a - nrm * Vector3::Dot(nrm, a);
        const float length = t.magnitude();
        // A vertex in no triangle, or one whose directions cancel out, gets a zero tangent instead
        // of a division by almost nothing.
        t = length > 0.00001f ? t / length : Vector3{0, 0, 0};
        // With the normal (0, 0, 1) and u growing along +x, v growing along +y gives 1 and v
        // growing along −y, a mirrored mapping, gives −1.
        const float handedness = Vector3::Dot(Vector3::Cross(nrm, a), second[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vector4(t.x, t.y, t.z, handedness);
    }
    mesh.SetTangents(std::move(tangents));
}

}  // namespace ZR_Text
