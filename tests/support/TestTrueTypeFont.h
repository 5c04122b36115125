#pragma once
// Builds small TrueType files in memory for the font reader's tests: a table directory over
// name, maxp, cmap, head, loca, glyf, hhea, hmtx and an optional kern table, each table left out
// or replaced at will. Glyph coordinates are written as 16-bit deltas with one flag byte per
// point; composite glyphs take word offsets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvik::testing_support {

struct TestGlyphPoint {
    int x, y;
    bool onCurve = true;
};

struct TestGlyphComponent {
    int glyph;
    int dx, dy;
};

struct TestGlyph {
    std::vector<std::vector<TestGlyphPoint>> contours;  // a simple glyph
    std::vector<TestGlyphComponent> components;         // a composite glyph when not empty
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A format-4 segment: glyph = (delta + code) mod 65536, or, with `glyphs`, (delta + glyphs[code − start]).
struct TestCmapSegment {
    int start = 0, end = 0, delta = 0;
    std::vector<int> glyphs = {};
};

class TestFontBytes {
public:
    static void Put16(std::vector<std::uint8_t>& b, int v) {
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    static void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
        Put16(b, static_cast<int>(v >> 16));
        Put16(b, static_cast<int>(v & 0xFFFF));
    }

    // A format-4 subtable; the closing 0xFFFF segment is added.
    static std::vector<std::uint8_t> Format4(std::vector<TestCmapSegment> segments) {
        segments.push_back({0xFFFF, 0xFFFF, 1, {}});
        const int n = static_cast<int>(segments.size());
        std::vector<std::uint8_t> b;
        Put16(b, 4);
        Put16(b, 0);  // length, patched below
        Put16(b, 0);  // language
        Put16(b, 2 * n);
        Put16(b, 0), Put16(b, 0), Put16(b, 0);  // search fields (unused by the reader)
        for (const auto& s : segments) Put16(b, s.end);
        Put16(b, 0);
        for (const auto& s : segments) Put16(b, s.start);
        for (const auto& s : segments) Put16(b, s.delta & 0xFFFF);
        // Range offsets: from each offset's own position to its glyphs in the array after them.
        int arrayWordsBefore = 0;
        for (int i = 0; i < n; ++i) {
            if (segments[i].glyphs.empty()) {
                Put16(b, 0);
            } else {
                Put16(b, 2 * (n - i) + 2 * arrayWordsBefore);
                arrayWordsBefore += static_cast<int>(segments[i].glyphs.size());
            }
        }
        for (const auto& s : segments)
            for (int g : s.glyphs) Put16(b, g);
        b[2] = static_cast<std::uint8_t>(b.size() >> 8);
        b[3] = static_cast<std::uint8_t>(b.size() & 0xFF);
        return b;
    }
    // A format-0 subtable of 256 glyph bytes.
    static std::vector<std::uint8_t> Format0(const std::vector<int>& glyphs) {
        std::vector<std::uint8_t> b;
        Put16(b, 0);
        Put16(b, 262);
        Put16(b, 0);
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i < (int)glyphs.size() ? glyphs[i] : 0));
        return b;
    }
    // A format-6 subtable from the first code.
    static std::vector<std::uint8_t> Format6(int firstCode, const std::vector<int>& glyphs) {
        std::vector<std::uint8_t> b;
        Put16(b, 6);
        Put16(b, 10 + 2 * static_cast<int>(glyphs.size()));
        Put16(b, 0);
        Put16(b, firstCode);
        Put16(b, static_cast<int>(glyphs.size()));
        for (int g : glyphs) Put16(b, g);
        return b;
    }
};

class TestFontBuilder {
public:
    struct CmapRecord {
        int platform, encoding;
        std::vector<std::uint8_t> subtable;
    };

    std::uint32_t version = 0x00010000;
    int unitsPerEm = 1000;
    // Glyph 0 (.notdef) first; glyphs 1 to 3 are taken as invisible by the reader.
    std::vector<TestGlyph> glyphs;
    std::vector<CmapRecord> cmaps;
    int metricCount = -1;  // -1: one metric entry per glyph
    std::string fullName = "Orvik Test";
    std::vector<std::string> leaveOut;                         // tables left out by tag
    std::map<std::string, std::vector<std::uint8_t>> extra;    // added or replacing tables (e.g. "kern")

    TestFontBuilder() {
        glyphs.resize(4);  // .notdef and three blanks
        glyphs[0] = Square(0, 0, 500);
    }

    // A clockwise square (font outer contours run clockwise) with its bounding box.
    static TestGlyph Square(int x, int y, int size) {
        TestGlyph g;
        g.contours.push_back({{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}});
        g.xMin = x, g.yMin = y, g.xMax = x + size, g.yMax = y + size;
        return g;
    }
    // Appends a glyph and returns its index.
    int Add(const TestGlyph& g) {
        glyphs.push_back(g);
        return static_cast<int>(glyphs.size()) - 1;
    }
    // A Unicode format-4 map (platform 0, encoding 3).
    void UnicodeMap(std::vector<TestCmapSegment> segments) {
        cmaps.push_back({0, 3, TestFontBytes::Format4(std::move(segments))});
    }

    std::vector<std::uint8_t> Build() const {
        using B = TestFontBytes;
        std::map<std::string, std::vector<std::uint8_t>> tables;
        const int glyphCount = static_cast<int>(glyphs.size());

        std::vector<std::uint8_t> name;
        B::Put16(name, 0);
        B::Put16(name, 1);
        B::Put16(name, 6 + 12);
        B::Put16(name, 3), B::Put16(name, 1), B::Put16(name, 0x409), B::Put16(name, 4);
        B::Put16(name, 2 * static_cast<int>(fullName.size()));
        B::Put16(name, 0);
        for (char c : fullName) B::Put16(name, static_cast<unsigned char>(c));
        tables["name"] = name;

        std::vector<std::uint8_t> maxp;
        B::Put32(maxp, 0x00005000);
        B::Put16(maxp, glyphCount);
        tables["maxp"] = maxp;

        std::vector<std::uint8_t> cmap;
        B::Put16(cmap, 0);
        B::Put16(cmap, static_cast<int>(cmaps.size()));
        std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(cmaps.size());
        for (const auto& r : cmaps) {
            B::Put16(cmap, r.platform);
            B::Put16(cmap, r.encoding);
            B::Put32(cmap, offset);
            offset += static_cast<std::uint32_t>(r.subtable.size());
        }
        for (const auto& r : cmaps) cmap.insert(cmap.end(), r.subtable.begin(), r.subtable.end());
        tables["cmap"] = cmap;

        std::vector<std::uint8_t> glyf, loca;
        for (const TestGlyph& g : glyphs) {
            B::Put32(loca, static_cast<std::uint32_t>(glyf.size()));
            if (g.contours.empty() && g.components.empty()) continue;  // an empty glyph
            if (!g.components.empty()) {
                B::Put16(glyf, -1 & 0xFFFF);
                B::Put16(glyf, g.xMin), B::Put16(glyf, g.yMin), B::Put16(glyf, g.xMax), B::Put16(glyf, g.yMax);
                for (std::size_t i = 0; i < g.components.size(); ++i) {
                    int flags = 0x0001 | 0x0002;  // word arguments, they are offsets
                    if (i + 1 < g.components.size()) flags |= 0x0020;
                    B::Put16(glyf, flags);
                    B::Put16(glyf, g.components[i].glyph);
                    B::Put16(glyf, g.components[i].dx & 0xFFFF);
                    B::Put16(glyf, g.components[i].dy & 0xFFFF);
                }
            } else {
                B::Put16(glyf, static_cast<int>(g.contours.size()));
                B::Put16(glyf, g.xMin), B::Put16(glyf, g.yMin), B::Put16(glyf, g.xMax), B::Put16(glyf, g.yMax);
                int end = -1;
                for (const auto& c : g.contours) B::Put16(glyf, end += static_cast<int>(c.size()));
                B::Put16(glyf, 0);  // no instructions
                for (const auto& c : g.contours)
                    for (const auto& p : c) glyf.push_back(p.onCurve ? 0x01 : 0x00);
                int last = 0;
                for (const auto& c : g.contours)
                    for (const auto& p : c) B::Put16(glyf, (p.x - last) & 0xFFFF), last = p.x;
                last = 0;
                for (const auto& c : g.contours)
                    for (const auto& p : c) B::Put16(glyf, (p.y - last) & 0xFFFF), last = p.y;
            }
            if (glyf.size() % 2) glyf.push_back(0);
        }
        B::Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        tables["loca"] = loca;
        tables["glyf"] = glyf;

        std::vector<std::uint8_t> head(54, 0);
        head[0] = 0, head[1] = 1;
        head[18] = static_cast<std::uint8_t>(unitsPerEm >> 8), head[19] = static_cast<std::uint8_t>(unitsPerEm);
        head[50] = 0, head[51] = 1;  // 32-bit locations
        tables["head"] = head;

        const int metrics = metricCount < 0 ? glyphCount : metricCount;
        std::vector<std::uint8_t> hhea(36, 0);
        hhea[0] = 0, hhea[1] = 1;
        hhea[4] = 0x03, hhea[5] = 0x20;  // ascender 800
        hhea[6] = 0xFF, hhea[7] = 0x38;  // descender -200
        hhea[34] = static_cast<std::uint8_t>(metrics >> 8), hhea[35] = static_cast<std::uint8_t>(metrics);
        tables["hhea"] = hhea;

        std::vector<std::uint8_t> hmtx;
        for (int i = 0; i < metrics; ++i) B::Put16(hmtx, 600 + i), B::Put16(hmtx, (-10 - i) & 0xFFFF);
        for (int i = metrics; i < glyphCount; ++i) B::Put16(hmtx, 0);
        tables["hmtx"] = hmtx;

        for (const auto& [tag, bytes] : extra) tables[tag] = bytes;
        for (const auto& tag : leaveOut) tables.erase(tag);

        std::vector<std::uint8_t> file;
        B::Put32(file, version);
        B::Put16(file, static_cast<int>(tables.size()));
        B::Put16(file, 0), B::Put16(file, 0), B::Put16(file, 0);
        std::uint32_t at = 12 + 16 * static_cast<std::uint32_t>(tables.size());
        std::vector<std::uint8_t> body;
        for (const auto& [tag, bytes] : tables) {
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(i < (int)tag.size() ? tag[i] : ' '));
            B::Put32(file, 0);
            B::Put32(file, at + static_cast<std::uint32_t>(body.size()));
            B::Put32(file, static_cast<std::uint32_t>(bytes.size()));
            body.insert(body.end(), bytes.begin(), bytes.end());
            while (body.size() % 4) body.push_back(0);
        }
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

}  // namespace orvik::testing_support
