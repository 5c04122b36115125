#pragma once
// TTFFontInfo: our own reader of one TrueType file's bytes, for the 3D-text outlines.
//
// The constructor reads the tables that outline extrusion needs (name, maxp, cmap, head, loca,
// glyf, hhea, optional OS/2, hmtx, optional kern) and never throws: a failure is logged as
// "[Text3D] 字体包解析出错，建议使用其他字体包。 " followed by its message and leaves the reader
// unavailable. Every read is bounds-checked; a read past the end of the bytes is a failure whose
// message names the table being read. SetGlyphData turns one character into a GlyphData
// outline, cached per character. All multi-byte values are big-endian.
//
// Glyph data is trusted no further than the glyph's own bytes: a glyph is read only inside the
// range that its "loca" entry and the next one (or the end of the "glyf" table) give it, its
// contour end indices must rise, and its coordinates must stay 16-bit. One glyph, composites
// included, holds at most kMaxGlyphPoints points in kMaxGlyphContours contours from
// kMaxGlyphComponents component records; a file beyond any of these fails the glyph with a
// message that names the font and the table.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/GlyphData.h"

namespace ZR_Text {

struct KernPair {
    int left = 0;
    int right = 0;
    bool operator==(const KernPair&) const = default;
    auto operator<=>(const KernPair&) const = default;
};

// One sub-header of a format-2 character map (kept for the format-2 reader, which no map
// selection uses).
struct SubHeader {
    std::uint16_t firstCode = 0;
    std::uint16_t entryCount = 0;
    std::int16_t idDelta = 0;
    std::uint16_t idRangeOffset = 0;
};

class TTFFontInfo {
public:
    // Per-glyph bounds (see the file comment). The point bound is the format's own: a glyph's
    // point counts are 16-bit. The others sit far above any real font's glyphs (tens of
    // contours, a handful of components), and a mesh holds at most 10,922 outline points anyway.
    static constexpr int kMaxGlyphPoints = 65535;
    static constexpr int kMaxGlyphContours = 4096;
    static constexpr int kMaxGlyphComponents = 4096;
    // A format-4 map's segments may together cover at most every 16-bit code once.
    static constexpr long kMaxFormat4Codes = 65536;

    explicit TTFFontInfo(std::vector<std::uint8_t> ttfData);

    // Makes sure the glyph of the character is cached; true when it is there afterwards.
    bool SetGlyphData(char16_t character);
    // The full name of a font file without building a reader: "Not a supported TTF file" for a
    // wrong version, "" without a "name" table (or when the bytes end early).
    static std::string GetFontName(const std::vector<std::uint8_t>& ttfData);

    bool isAvailable() const { return _isAvailable; }
    const std::string& name() const { return _name; }
    int unitsPerEm() const { return _unitsPerEm; }
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }
    int lineHeight() const { return _lineHeight; }
    int fontXMin() const { return _fontXMin; }
    int fontYMin() const { return _fontYMin; }
    int fontXMax() const { return _fontXMax; }
    int fontYMax() const { return _fontYMax; }
    std::int64_t glyphDataOffset() const { return _glyphDataOffset; }
    int cmapFormat() const { return _cmapFormat; }
    int glyphCount() const { return _glyphCount; }
    const std::vector<int>& glyphIndexArray() const { return _glyphIndexArray; }
    const std::unordered_map<int, int>& charCodeDictionary() const { return _charCodeDictionary; }
    const std::vector<std::uint32_t>& locationIndexArray() const { return _locationIndexArray; }
    const std::vector<int>& advanceArray() const { return _advanceArray; }
    const std::vector<int>& lsbArray() const { return _lsbArray; }
    bool hasKerning() const { return _hasKerning; }
    const std::map<KernPair, std::int16_t>& kernDictionary() const { return _kernDictionary; }
    const std::unordered_map<char16_t, std::shared_ptr<GlyphData>>& glyphDictionary() const { return _glyphDictionary; }
    // The cached glyph of a character; null when it is not cached.
    std::shared_ptr<GlyphData> GetGlyph(char16_t character) const;

    // ---- readers of the file bytes: each takes a position and advances it --------------------
    // A read past the end throws std::out_of_range naming the table being read.
    std::uint32_t GetUint(std::size_t& pos) const;
    std::uint16_t GetUshort(std::size_t& pos) const;
    std::int16_t GetShort(std::size_t& pos) const;
    std::uint8_t GetByte(std::size_t& pos) const;
    std::int8_t GetSByte(std::size_t& pos) const;
    // Four bytes as four characters; "" past the end (and the position is left).
    std::string GetTag(std::size_t& pos) const;
    std::vector<std::uint16_t> GetUshortArray(std::size_t& pos, std::size_t count) const;
    std::vector<std::int16_t> GetShortArray(std::size_t& pos, std::size_t count) const;
    std::vector<int> GetUshortToIntArray(std::size_t& pos, std::size_t count) const;
    std::vector<int> GetShortToIntArray(std::size_t& pos, std::size_t count) const;
    std::vector<std::uint8_t> GetByteArray(std::size_t& pos, std::size_t count) const;
    // The bytes with each pair swapped (UTF-16 big-endian to little-endian).
    std::vector<std::uint8_t> GetLittleEndianByteArray(std::size_t& pos, std::size_t count) const;
    // The table directory: the first record with the tag gives its offset and length.
    bool TagSearch(const std::string& tag, std::size_t& offset, std::size_t& length) const;
    // The full name (name id 4) from the "name" table at the offset; "" when there is none.
    std::string GetName(std::size_t tableOffset) const;

private:
    struct NoRead {};
    TTFFontInfo(NoRead, std::vector<std::uint8_t> ttfData) : _ttfData(std::move(ttfData)) {}
    void ReadTables();
    void SetFormat0(std::size_t pos);
    void SetFormat4(std::size_t pos);
    void SetFormat6(std::size_t pos);
    void SetFormat2(std::size_t pos);  // no map selection calls it
    void ReadKerning(std::size_t offset, bool versionTrue);
    int GlyphIndexOf(char16_t character, bool& found) const;
    std::shared_ptr<GlyphData> ReadGlyph(int glyphIndex);
    // Appends the contours of the simple glyph at `pos` (after its header), moved by (dx, dy).
    void ReadGlyphData(std::size_t pos, int contourCount, std::vector<std::vector<orvik::Vector2>>& points,
                       std::vector<std::vector<bool>>& onCurves, float dx, float dy);
    // Appends the contours of every component of the composite glyph whose records start at `pos`.
    void ReadComponents(std::size_t pos, std::vector<std::vector<orvik::Vector2>>& points,
                        std::vector<std::vector<bool>>& onCurves, float baseDx, float baseDy, int depth);
    // The glyph's bytes in the file: [start, end); empty when it has none.
    std::size_t GlyphOffset(int glyphIndex, bool& empty, std::size_t& end) const;
    void Need(std::size_t pos, std::size_t count) const;
    // " of font \"<name>\"" once the name is known, else "".
    std::string FontNameSuffix() const;
    // Finds a required table or fails with "[Text3D] 字体包解析出错，找不到<tag> tag".
    std::size_t RequireTable(const std::string& tag, std::size_t* length = nullptr);

    std::vector<std::uint8_t> _ttfData;
    bool _isAvailable = false;
    std::string _name;
    int _glyphCount = 0;
    int _unitsPerEm = 0;
    int _ascent = 0, _descent = 0, _lineGap = 0, _lineHeight = 0;
    int _fontXMin = 0, _fontYMin = 0, _fontXMax = 0, _fontYMax = 0;
    int _locationFormat = 0;
    std::int64_t _glyphDataOffset = 0;
    std::size_t _glyphDataLength = 0;  // of the "glyf" table, within the file
    int _cmapFormat = -1;
    int _firstCode = 0;  // format 6
    std::vector<int> _glyphIndexArray;
    std::unordered_map<int, int> _charCodeDictionary;
    std::vector<std::uint32_t> _locationIndexArray;
    std::vector<int> _advanceArray;
    std::vector<int> _lsbArray;
    bool _hasKerning = false;
    std::map<KernPair, std::int16_t> _kernDictionary;
    std::unordered_map<char16_t, std::shared_ptr<GlyphData>> _glyphDictionary;
    std::vector<SubHeader> _subHeaders;  // format 2 only
    // The table being read, named by a read past the end.
    mutable std::string _readingTable = "table directory";
    // While a glyph is read: the end of its bytes and its index (reads past it fail); else npos.
    std::size_t _readEnd = static_cast<std::size_t>(-1);
    int _readingGlyph = -1;
    // Running totals of the glyph being read, against the per-glyph bounds.
    int _glyphPoints = 0, _glyphContours = 0, _glyphComponents = 0;
};

}  // namespace ZR_Text
