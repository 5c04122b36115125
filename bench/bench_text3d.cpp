// 3D text from a TrueType file: reading DejaVu Sans from memory and extruding A–Z and a–z at
// resolution 4 (flattened outlines, front face triangulated, back face and side walls), the
// engine's own reader and glyph meshes against FreeType's outline decomposition plus CGAL's
// constrained Delaunay triangulation of the same flattened outlines. Target: engine ≤ 1.5×.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/geometry/ConstrainedTriangulation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "text/GlyphData.h"
#include "text/TTFFontInfo.h"

namespace {

// Both roads take their curve fineness from this one value, the engine through SetMeshData and the
// FreeType road through Flattener's step, so changing it keeps the comparison even.
constexpr int kResolution = 4;

// Reads the font once, on the first call, and hands both benchmarks the same bytes. That call
// comes before the timed loop, so disk access is not measured. An empty vector means the font was
// not found, and callers must check for it.
const std::vector<std::uint8_t>& FontBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts"}) {
            std::error_code ec;
            // A folder that is missing sets ec, which ends this loop without an exception and lets
            // the next folder be tried.
            for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().filename() == "DejaVuSans.ttf") {
                    std::ifstream in(it->path(), std::ios::binary);
                    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                }
        }
        return std::vector<std::uint8_t>{};
    }();
    return bytes;
}

std::u16string Letters() {
    std::u16string s;
    for (char16_t c = u'A'; c <= u'Z'; ++c) s += c;
    for (char16_t c = u'a'; c <= u'z'; ++c) s += c;
    return s;
}

// ---- engine ----------------------------------------------------------------------------------

void BM_EngineText3D(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = FontBytes();
    if (bytes.empty()) {
        state.SkipWithError("DejaVuSans.ttf not found (fonts-dejavu-core)");
        return;
    }
    const std::u16string letters = Letters();
    std::size_t triangles = 0;
    for (auto _ : state) {
        // Built anew in each iteration so that reading the font is timed, as the face is on the
        // FreeType road.
        ZR_Text::TTFFontInfo font(bytes);
        const float s = 1.0f / static_cast<float>(font.unitsPerEm());
        for (char16_t c : letters) {
            // Must come before GetGlyph, whose result is dereferenced without a check.
            if (!font.SetGlyphData(c)) continue;
            ZR_Text::GlyphData& glyph = *font.GetGlyph(c);
            if (!glyph.isVisibleChar() || !glyph.SetMeshData(kResolution)) continue;
            glyph.SetTriData();
            glyph.ScaleVertices(s);
            glyph.SetExtrudeDepth(0.2f);
            triangles += glyph.triangles().size() / 3;
        }
        benchmark::DoNotOptimize(triangles);
    }
    // The count adds up over all iterations, so the division gives the triangles of one pass over
    // the letters. The other benchmark does the same, which makes the two counters comparable.
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(triangles) / state.iterations());
}

// ---- FreeType + CGAL ---------------------------------------------------------------------------

struct Flattener {
    double step = 1;
    std::vector<std::vector<std::pair<double, double>>> contours;
    // The pen position in font units. FreeType passes a curve's control and end points but not its
    // start, so each callback leaves its end point here for the next one.
    double x = 0, y = 0;

    static int MoveTo(const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        f->contours.emplace_back();
        f->x = to->x, f->y = to->y;
        f->contours.back().push_back({f->x, f->y});
        // Zero lets the decomposition go on; any other value would abort it.
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        f->x = to->x, f->y = to->y;
        f->contours.back().push_back({f->x, f->y});
        return 0;
    }
    // The same flattening rule as the engine: k = chord / step, k + 1 segments.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        const double sx = f->x, sy = f->y, cx = control->x, cy = control->y, ex = to->x, ey = to->y;
        const double chord = std::hypot(ex - sx, ey - sy);
        // With a step of 170.7, a chord of 500 gives 2 + 1 = 3 segments and a chord of 100 gives
        // 2, so a curve is never reduced to a single line.
        const int segments = chord < f->step ? 2 : static_cast<int>(chord / f->step) + 1;
        // Starts at 1 because the start point is already stored. The last t is exactly 1, so the
        // curve ends on its exact end point, which the closing-point comparison relies on.
        for (int j = 1; j <= segments; ++j) {
            const double t = double(j) / segments, u = 1 - t;
            f->contours.back().push_back({u * u * sx + 2 * t * u * cx + t * t * ex, u * u * sy + 2 * t * u * cy + t * t * ey});
        }
        f->x = ex, f->y = ey;
        return 0;
    }
    // TrueType outlines hold only lines and conic curves; this entry just fills the callback
    // table.
    static int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) { return LineTo(to, user); }
};

void BM_FreeTypeCgalText3D(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = FontBytes();
    if (bytes.empty()) {
        state.SkipWithError("DejaVuSans.ttf not found (fonts-dejavu-core)");
        return;
    }
    FT_Library library;
    FT_Init_FreeType(&library);
    const std::u16string letters = Letters();
    FT_Outline_Funcs funcs{};
    funcs.move_to = &Flattener::MoveTo;
    funcs.line_to = &Flattener::LineTo;
    funcs.conic_to = &Flattener::ConicTo;
    funcs.cubic_to = &Flattener::CubicTo;
    std::size_t triangles = 0;
    for (auto _ : state) {
        FT_Face face;
        // FreeType reads the memory in place instead of copying it, so bytes must outlive the
        // face.
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
        const float s = 1.0f / static_cast<float>(face->units_per_EM);
        Flattener flattener;
        // In font units: 2048 units per em give 1024 / 6, about 170.7.
        flattener.step = double(face->units_per_EM / 2) / (kResolution + 2);
        for (char16_t c : letters) {
            // Unscaled loading keeps the outline in font units, matching step, and needs no
            // character size.
            if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
            flattener.contours.clear();
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener);
            std::vector<orvik::geometry::Ring2d> rings;
            std::size_t points = 0;
            for (auto& contour : flattener.contours) {
                // Decomposition returns to the start point when it closes a contour. Dropping the
                // repeat avoids a zero-length edge in the ring and, since contour is a reference,
                // in the side walls too.
                if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
                orvik::geometry::Ring2d ring;
                for (const auto& [px, py] : contour) ring.push_back({px, py});
                points += ring.size();
                rings.push_back(std::move(ring));
            }
            // Front and back faces, then one quad per outline edge: the same solid as the engine's.
            std::vector<float> vertices;
            // A starting capacity, not a limit: a single three-point ring fills its 54 floats
            // exactly, larger outlines can grow past it.
            vertices.reserve(6 * 3 * points);
            std::vector<int> indices;
            int front = 0;
            for (const orvik::geometry::Triangle2d& t : orvik::geometry::TriangulateRings(rings)) {
                for (const orvik::geometry::Point2d& p : {t.a, t.b, t.c}) {
                    vertices.insert(vertices.end(), {float(p.x) * s, float(p.y) * s, 0.0f});
                    indices.push_back(front++);
                }
            }
            for (int i = 0; i < front; ++i) {
                // Front vertices come first in the buffer, so 3 * i finds them. The braces copy
                // both floats before the insert can reallocate.
                vertices.insert(vertices.end(), {vertices[3 * i], vertices[3 * i + 1], 0.2f});
                // Reverses the winding so the back faces the other way: with front = 6, the first
                // triangle becomes 8, 7, 6.
                indices.push_back(front + (i / 3) * 3 + (2 - i % 3));
            }
            for (const auto& contour : flattener.contours)
                for (std::size_t k = 0; k < contour.size(); ++k) {
                    const int v = static_cast<int>(vertices.size() / 3);
                    // The modulo closes the contour: with 4 points, the last edge joins points 3
                    // and 0.
                    for (std::size_t e : {k, (k + 1) % contour.size()}) {
                        const float x = float(contour[e].first) * s, y = float(contour[e].second) * s;
                        vertices.insert(vertices.end(), {x, y, 0.0f, x, y, 0.2f});
                    }
                    // v and v + 1 are the edge's start at front and back, v + 2 and v + 3 its end;
                    // the two triangles share the diagonal from v + 1 to v + 2.
                    indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
                }
            triangles += indices.size() / 3;
            benchmark::DoNotOptimize(vertices.data());
        }
        FT_Done_Face(face);
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = benchmark::Counter(static_cast<double>(triangles) / state.iterations());
    FT_Done_FreeType(library);
}

BENCHMARK(BM_EngineText3D)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FreeTypeCgalText3D)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after the benchmarks because it needs their results; the names must follow any renaming
    // of the two functions.
    reporter.PrintRatio("3D text A-Z a-z, resolution 4 (engine / FreeType + CGAL)", "BM_EngineText3D",
                        "BM_FreeTypeCgalText3D", 1.5);
    benchmark::Shutdown();
    return 0;
}
