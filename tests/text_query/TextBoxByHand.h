#pragma once
// The box of one horizontal line of plain glyphs (no bold, italic or word spacing, no line
// feed), worked out from FreeType's own glyph metrics the way the glyph quads are defined:
// glyph i sits at the x advance a_i (the sum of the earlier advances); its quad spans
// x = a_i + bearingX - p .. a_i + bearingX + width + p and y = bearingY - height - p ..
// bearingY + p (baseline 0), with p the layout padding. The box spans every quad.
//
// The fonts are opened here with FreeType directly (sizes as the rasteriser sets them: one point
// one pixel at 72 dpi, outlines without hinting), never through the engine.
#include "support/PackageFonts.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace text_query_support {

struct Box {
    double minX = std::numeric_limits<double>::infinity(), minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity(), maxY = -std::numeric_limits<double>::infinity();
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

// ASCII text only.
inline Box OneLineBox(const std::string& fontPath, int pointSize, const std::string& text, double padding) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0 ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 72, 72) != 0) {
        FT_Done_FreeType(library);
        throw std::runtime_error("FreeType cannot open " + fontPath);
    }
    Box box;
    double advance = 0;
    for (const char c : text) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)),
                         FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error(std::string("FreeType has no glyph for ") + c);
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        const double bx = m.horiBearingX / 64.0, by = m.horiBearingY / 64.0;
        const double w = m.width / 64.0, h = m.height / 64.0;
        const double left = advance + bx - padding, top = by + padding;
        box.minX = std::min(box.minX, left);
        box.maxX = std::max(box.maxX, left + w + 2 * padding);
        box.maxY = std::max(box.maxY, top);
        box.minY = std::min(box.minY, top - 2 * padding - h);
        advance += m.horiAdvance / 64.0;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return box;
}

// A content text as the host sends it: one "\uXXXX" escape per UTF-16 code unit (ASCII here).
inline std::string Escaped(const std::string& ascii) {
    std::string out;
    char unit[8];
    for (const char c : ascii) {
        std::snprintf(unit, sizeof(unit), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += unit;
    }
    return out;
}

// A font file of the fonts-dejavu-core package, found in its install folder.
inline std::string DejaVuFont(const std::string& fileName) { return orvik::testing_support::PackageFont(fileName); }

// The reply the query gives for a size: two decimals each (the test's values are exact in
// binary, so printf's rounding and the engine's agree).
inline std::string SizeReply(double width, double height) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f)", width, height);
    return text;
}

}  // namespace text_query_support
