// Fuzz target: the TrueType reader of 3D text and the glyph meshes built from its outlines.
//
// The input is a font file. Its last three bytes also choose what the 3D text is asked for (the
// seeds carry them after their last table):
//   [size - 3]  the resolution, 1 + (byte & 0x1F), and the depth: 0 when bit 7 is set, else 0.25
//   [size - 2]  a code point, big-endian, read besides 'A', 'o' and the first code that the
//   [size - 1]  font's own character map gives a glyph with an outline
// The file is set up as the 3D text's font (through a scratch ".ttf" file) and the meshes of those
// characters are made as the 3D text makes them; no GPU is needed, the meshes stay on the CPU.
// The target aborts when
//   - anything but the reader's logged failures escapes (an exception from the set-up or the build);
//   - a refusal is silent: an unusable font, or a text that yields no meshes, logs nothing;
//   - a glyph read holds more points or contours than the reader's per-glyph bounds, or a point
//     that is not finite;
//   - a built glyph breaks the solid's layout: more than 6 vertices per outline point, an outline
//     a mesh cannot index, a non-finite vertex, a triangle index out of range, a front triangle
//     off the front vertices or a back triangle off the back copies;
//   - one of the glyph's outputs (whole, front only, front and sides in one or two parts, scaled and
//     extruded) is not the scaled copy of its base vertices, leaves the front and back planes, or
//     indexes past its own vertices;
//   - a mesh of the 3D text has a vertex outside the unit box −0.5 … 0.5, a non-finite vertex or
//     normal, a texture coordinate list of another length, or a triangle index past its vertices.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/ZRLogger.h"
#include "platform/gpu/Mesh.h"
#include "platform/tasks/MainThread.h"
#include "text/GlyphData.h"
#include "text/TTFFontInfo.h"
#include "text/ZRTextHelper.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextRenderer.h"

namespace {

using orvik::Vector2;
using orvik::Vector3;
using ZR_Text::GlyphData;
using ZR_Text::TTFFontInfo;
using ZR_Text::ZRTextHelper;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_text3d_font: %s\n", what.c_str());
    std::abort();
}

std::filesystem::path g_fontPath;
std::vector<std::string> g_errors;  // logged since the input began

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Named(char16_t c) { return "character " + std::to_string(static_cast<int>(c)); }

// The first code of the font's map whose glyph may have an outline (glyphs 1 to 3 never have
// one); 'A' for a format-6 map, whose first code the reader keeps to itself.
char16_t FirstOutlineCode(const TTFFontInfo& font) {
    auto outline = [](int glyph) { return glyph < 1 || glyph > 3; };
    if (font.cmapFormat() == 4) {
        int best = -1;
        for (const auto& [code, glyph] : font.charCodeDictionary())
            if (outline(glyph) && (best < 0 || code < best)) best = code;
        return static_cast<char16_t>(best < 0 ? 'A' : best);
    }
    if (font.cmapFormat() == 0) {
        const std::vector<int>& glyphs = font.glyphIndexArray();
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            if (outline(glyphs[i])) return static_cast<char16_t>(i);
    }
    return u'A';
}

// The outline as read: bounded by the reader's per-glyph limits, every point finite.
void CheckOutline(const GlyphData& glyph, char16_t c) {
    std::size_t points = 0;
    for (const ZR_Text::ContourData& contour : glyph.contourList()) {
        if (contour.onCurves.size() != contour.points.size())
            Fail(Named(c) + ": a contour of " + std::to_string(contour.points.size()) + " points has " +
                 std::to_string(contour.onCurves.size()) + " on-curve flags");
        for (const Vector2& p : contour.points)
            if (!Finite(p)) Fail(Named(c) + ": a point of the outline is not finite");
        points += contour.points.size();
    }
    if (glyph.contourList().size() > static_cast<std::size_t>(TTFFontInfo::kMaxGlyphContours))
        Fail(Named(c) + ": " + std::to_string(glyph.contourList().size()) + " contours read");
    if (points > static_cast<std::size_t>(TTFFontInfo::kMaxGlyphPoints))
        Fail(Named(c) + ": " + std::to_string(points) + " points read");
}

void CheckIndices(const std::vector<int>& triangles, std::size_t vertexCount, const std::string& what) {
    if (triangles.size() % 3 != 0) Fail(what + ": " + std::to_string(triangles.size()) + " indices, not whole triangles");
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            Fail(what + ": triangle index " + std::to_string(index) + " of " + std::to_string(vertexCount) +
                 " vertices");
}

// The built solid: front vertices 0 … N − 1, their back copies N … 2N − 1, side pairs after them;
// front triangles, back triangles, side triangles.
void CheckSolid(const GlyphData& glyph, char16_t c) {
    const std::string what = Named(c);
    const std::vector<Vector3>& v = glyph.baseVertices();
    const std::vector<int>& t = glyph.baseTriangles();
    const std::size_t n = static_cast<std::size_t>(glyph.GetVertexCount(true));
    const std::size_t front = static_cast<std::size_t>(glyph.frontTriIndex());
    // A mesh takes 16-bit-sized vertex counts: at most 6 vertices per outline point below 65535.
    if (6 * n >= 65535) Fail(what + ": " + std::to_string(n) + " outline points built");
    if (v.size() < 2 * n || v.size() > 6 * n)
        Fail(what + ": " + std::to_string(v.size()) + " vertices for " + std::to_string(n) + " outline points");
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!Finite(v[i]) || v[i].z != 0) Fail(what + ": base vertex " + std::to_string(i) + " is not a finite front point");
        if (i < n && (v[i + n].x != v[i].x || v[i + n].y != v[i].y))
            Fail(what + ": back vertex " + std::to_string(i + n) + " is not the copy of front vertex " + std::to_string(i));
    }
    CheckIndices(t, v.size(), what + " (solid)");
    if (front % 3 != 0 || 2 * front > t.size())
        Fail(what + ": " + std::to_string(front) + " front indices of " + std::to_string(t.size()));
    for (std::size_t i = 0; i < 2 * front; ++i) {
        const std::size_t index = static_cast<std::size_t>(t[i]);
        if (i < front ? index >= n : index < n || index >= 2 * n)
            Fail(what + ": " + (i < front ? "front" : "back") + " triangle index " + std::to_string(index) +
                 " with " + std::to_string(n) + " outline points");
    }
}

// Each output of the glyph, scaled and extruded as the 3D text does.
void CheckOutputs(GlyphData& glyph, char16_t c) {
    const float scale = 1.0f / 1024.0f, depth = 0.5f;
    struct Output {
        const char* name;
        void (*make)(GlyphData&);
    } outputs[] = {
        {"whole", [](GlyphData& g) { g.SetTriData(); }},
        {"front", [](GlyphData& g) { g.SetFrontTriData(); }},
        {"front and sides", [](GlyphData& g) { g.SetFrontAndEdgeTriData(false); }},
        {"front and sides in two parts", [](GlyphData& g) { g.SetFrontAndEdgeTriData(true); }},
    };
    for (const Output& output : outputs) {
        const std::string what = Named(c) + " (" + output.name + ")";
        output.make(glyph);
        glyph.ScaleVertices(scale);
        glyph.SetExtrudeDepth(depth);
        const std::size_t count = glyph.vertices().size();
        if (static_cast<std::size_t>(glyph.vertexCount()) != count)
            Fail(what + ": " + std::to_string(glyph.vertexCount()) + " vertices counted, " + std::to_string(count) + " held");
        // Output vertex i is base vertex i, or, once the back block is left out, base vertex i + N
        // for the side vertices.
        const std::vector<Vector3>& base = glyph.baseVertices();
        const std::size_t n = static_cast<std::size_t>(glyph.GetVertexCount(true));
        const bool skipsBack = count != base.size() && count != n;
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3& p = glyph.vertices()[i];
            const std::size_t b = skipsBack && i >= n ? i + n : i;
            if (b >= base.size() || p.x != base[b].x * scale || p.y != base[b].y * scale)
                Fail(what + ": vertex " + std::to_string(i) + " is not the scaled base vertex " + std::to_string(b));
            if (p.z != 0 && p.z != depth) Fail(what + ": vertex " + std::to_string(i) + " is off the two faces");
        }
        CheckIndices(glyph.triangles(), count, what);
        CheckIndices(glyph.triangles2(), count, what + ", second part");
    }
    glyph.SetTriData();  // as the 3D text leaves it
}

void CheckMesh(const orvik::gpu::Mesh& mesh) {
    const std::string what = "mesh \"" + mesh.name() + "\"";
    const std::size_t count = mesh.vertices().size();
    if (count >= 65535) Fail(what + ": " + std::to_string(count) + " vertices");
    for (const Vector3& p : mesh.vertices())
        if (!Finite(p) || std::fabs(p.x) > 0.5f || std::fabs(p.y) > 0.5f || std::fabs(p.z) > 0.5f)
            Fail(what + ": vertex (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                 ") outside the unit box");
    for (const Vector3& n : mesh.normals())
        if (!Finite(n)) Fail(what + ": a normal is not finite");
    if (mesh.uv().size() != count)
        Fail(what + ": " + std::to_string(mesh.uv().size()) + " texture coordinates for " + std::to_string(count) +
             " vertices");
    for (int part = 0; part < mesh.subMeshCount(); ++part) {
        const std::vector<std::uint32_t>& t = mesh.GetTriangles(part);
        if (t.size() % 3 != 0) Fail(what + ": not whole triangles");
        for (std::uint32_t index : t)
            if (index >= count) Fail(what + ": triangle index " + std::to_string(index) + " of " + std::to_string(count));
    }
}

void Run(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t choice = data[size - 3];
    const char16_t code = static_cast<char16_t>(data[size - 2] << 8 | data[size - 1]);
    const int resolution = 1 + (choice & 0x1F);
    const float depth = (choice & 0x80) ? 0.0f : 0.25f;
    {
        std::ofstream out(g_fontPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) Fail("cannot write the scratch font file");
    }
    ZRTextHelper::ResetText3D();
    ZRTextHelper::SetText3DBaseParameters(g_fontPath.string(), depth, resolution).GetResult();
    if (!ZRTextHelper::_initialized || !ZRTextHelper::_fontInfo) Fail("a readable .ttf file was not set up");
    TTFFontInfo& font = *ZRTextHelper::_fontInfo;
    if (!font.isAvailable()) {
        bool reported = false;
        for (const std::string& e : g_errors) reported = reported || e.rfind("[Text3D] 字体包解析出错", 0) == 0;
        if (!reported) Fail("an unusable font was not reported as one");
        return;
    }
    std::u16string text = u"Ao";
    text += code;
    text += FirstOutlineCode(font);

    // The text as the writers send it: one "\u" escape per UTF-16 code unit.
    char escaped[32];
    std::snprintf(escaped, sizeof escaped, "\\u%04X\\u%04X\\u%04X\\u%04X", unsigned(text[0]), unsigned(text[1]),
                  unsigned(text[2]), unsigned(text[3]));
    auto renderer = std::make_shared<ZR_Text::ZR_TextRenderer>(std::make_shared<ZR_Text::ZR_TextCore>());
    renderer->textParameters.baseParameters.textContent = std::string(escaped);
    g_errors.clear();
    auto task = ZRTextHelper::GetMesh(renderer);
    if (!task.IsCompleted()) Fail("the meshes of a 3D text were not made at once");
    const std::optional<ZRTextHelper::MeshTable> meshes = task.GetResult();
    if (!meshes) {
        if (g_errors.empty()) Fail("a 3D text yielded no meshes and logged nothing");
    } else {
        for (const auto& [number, mesh] : *meshes) {
            if (!mesh) Fail("mesh " + std::to_string(number) + " is null");
            CheckMesh(*mesh);
        }
    }
    for (char16_t c : text) {
        const std::shared_ptr<GlyphData> glyph = font.GetGlyph(c);
        if (!glyph || !glyph->isVisibleChar()) continue;
        CheckOutline(*glyph, c);
        if (glyph->resolution() != resolution || glyph->baseVertices().empty()) continue;  // not built
        CheckSolid(*glyph, c);
        CheckOutputs(*glyph, c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvik::MainThread::Bind();
    ZRLogger::OnErrorAction.Add([](const std::string& text) { g_errors.push_back(text); });
    const auto dir = std::filesystem::temp_directory_path() / ("orvik-fuzz-text3d-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_fontPath = dir / "font.ttf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    g_errors.clear();
    try {
        Run(data, size);
    } catch (const std::exception& e) {
        Fail(std::string("an exception escaped the 3D text: ") + e.what());
    } catch (...) {
        Fail("a non-standard exception escaped the 3D text");
    }
    ZRTextHelper::ResetText3D();
    return 0;
}
