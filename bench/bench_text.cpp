// The first layout of a long Latin text against FreeType's own distance-field rendering.
//
//  * BM_TextFirstSetValues: a fresh text core's first SetValues for 500 Latin letters (A..Z, a..z
//    repeated) in DejaVu Sans at 250 pt, with the font factory emptied before every iteration:
//    the main font's face is loaded, every distinct glyph is rendered as a distance field, packed
//    into the atlas pages and uploaded, the text is translated and laid out horizontally, and
//    the matrices are set.
//  * BM_FreeTypeSdfSameGlyphs: the floor of that work: FreeType alone (library and face started,
//    250 pt, spread 9) renders the same distinct glyphs with FT_Load_Char (no hinting) and
//    FT_Render_Glyph in FT_RENDER_MODE_SDF.
//
// Each is timed over five repetitions; the run ends with the ratio of the medians (target: the
// text engine within 1.25 times FreeType's time).
#include <benchmark/benchmark.h>

#include "bench/BenchRatioReporter.h"

#include "bench/BenchGpuFixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "text/TextParameters.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCharacters = 500;
constexpr int kPointSize = 250;
constexpr int kSpread = 9;  // the text engine's glyph padding

// DejaVu Sans from the fonts package's install folder.
const std::string& DejaVuSans() {
    static const std::string path = [] {
        std::error_code ec;
        for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() == "DejaVuSans.ttf") return it->path().string();
        return std::string();
    }();
    return path;
}

const std::string& LatinText() {
    static const std::string text = [] {
        const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        std::string t;
        for (int i = 0; i < kCharacters; ++i) t += letters[static_cast<std::size_t>(i) % letters.size()];
        return t;
    }();
    return text;
}

// The content as the host sends it: one "\uXXXX" escape per code unit.
const std::string& EscapedLatinText() {
    static const std::string text = [] {
        std::string t;
        char unit[8];
        for (const char c : LatinText()) {
            std::snprintf(unit, sizeof(unit), "\\u%04x", static_cast<unsigned>(c));
            t += unit;
        }
        return t;
    }();
    return text;
}

void BM_TextFirstSetValues(benchmark::State& state) {
    if (DejaVuSans().empty()) {
        state.SkipWithError("DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)");
        return;
    }
    orvik::bench::InitializeGpuWithBundledShaders();
    ZR_Text::TextParameters parameters;
    parameters.baseParameters.textContent = EscapedLatinText();
    parameters.baseParameters.textFontPath = DejaVuSans();
    parameters.baseParameters.textLoadFontSize = kPointSize;
    parameters.baseParameters.textRenderFontSize = kPointSize;
    std::size_t pages = 0;
    for (auto _ : state) {
        ZR_Text::ZR_TextFactory::Clear();
        ZR_Text::ZR_TextFontFactory::Clear();
        auto core = std::make_shared<ZR_Text::ZR_TextCore>();
        const auto start = Clock::now();
        core->SetValues(parameters);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!core->isVaild || core->m_CacheCharacterInfo.size() != static_cast<std::size_t>(kCharacters)) {
            state.SkipWithError("the text core did not lay out the text");
            return;
        }
        pages = ZR_Text::ZR_TextFontFactory::m_CacheFonts.empty()
                    ? 0
                    : ZR_Text::ZR_TextFontFactory::m_CacheFonts.begin()->second->unicodeAtlasLookup.size();
        core->Clear();
    }
    ZR_Text::ZR_TextFontFactory::Clear();
    state.counters["atlas_pages"] = static_cast<double>(pages);
    state.counters["chars"] = kCharacters;
}

void BM_FreeTypeSdfSameGlyphs(benchmark::State& state) {
    if (DejaVuSans().empty()) {
        state.SkipWithError("DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)");
        return;
    }
    const std::set<char> distinct(LatinText().begin(), LatinText().end());
    for (auto _ : state) {
        const auto start = Clock::now();
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        bool ok = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, DejaVuSans().c_str(), 0, &face) == 0 &&
                  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kPointSize) * 64, 72, 72) == 0;
        if (ok) {
            FT_Int spread = kSpread;
            FT_Property_Set(library, "sdf", "spread", &spread);
            FT_Property_Set(library, "bsdf", "spread", &spread);
            for (const char c : distinct) {
                ok = ok && FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                     FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0;
                benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            }
        }
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("FreeType could not render the glyphs");
            return;
        }
    }
    state.counters["glyphs"] = static_cast<double>(distinct.size());
}

BENCHMARK(BM_TextFirstSetValues)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseManualTime()
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_FreeTypeSdfSameGlyphs)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseManualTime()
    ->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("first SetValues / FreeType SDF", "BM_TextFirstSetValues", "BM_FreeTypeSdfSameGlyphs", 1.25);
    benchmark::Shutdown();
    return 0;
}
