/*
 * Reads a TrueType font from a byte buffer: the constructor parses the tables once, and outlines
 * are decoded later, one character at a time, and cached. The read helpers take a position by
 * reference, check it through Need and move it on, so the order of the calls mirrors the byte
 * layout. _readingTable, _readingGlyph and _readEnd describe what is being read at the moment;
 * they bound the reads and give errors their place. SetGlyphData maps a character to a glyph index
 * and has ReadGlyph decode it, directly or through nested components; GetGlyph then hands out the
 * cached result. Errors travel as exceptions up to the constructor, GetFontName or SetGlyphData,
 * which turn them into a log line or a fallback string.
 */
#include "text/TTFFontInfo.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "common/ZRLogger.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// UTF-16 code units (little-endian byte pairs) to UTF-8.
std::string Utf16LeToUtf8(const std::vector<std::uint8_t>& bytes) {
    std::u16string units;
    // The bound i + 1 drops an odd last byte instead of reading past the end.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate is passed on as it stands.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        out += ZR_TextUtilities::CodePointText(c);
    }
    return out;
}

std::string CharacterText(char16_t c) { return ZR_TextUtilities::CodePointText(c); }

}  // namespace

TTFFontInfo::TTFFontInfo(std::vector<std::uint8_t> ttfData) : _ttfData(std::move(ttfData)) {
    // Any exception from the parse ends here, so constructing from a damaged file does not throw.
    // Fields read before the error keep their values; _isAvailable is what tells whether the parse
    // reached its end, and SetGlyphData tests it first.
    try {
        ReadTables();
        _isAvailable = true;
    } catch (const std::exception& e) {
        _isAvailable = false;
        ZRLogger::LogError(std::string("[Text3D] 字体包解析出错，建议使用其他字体包。 ") + e.what());
    }
}

std::string TTFFontInfo::FontNameSuffix() const { return _name.empty() ? "" : " of font \"" + _name + "\""; }

// Checks that count bytes at pos can be read, and throws otherwise. While a glyph is being
// decoded, _readEnd lies at that glyph's end, so a damaged outline cannot run on into its
// neighbour; a _readEnd at or beyond the file size switches this first check off.
void TTFFontInfo::Need(std::size_t pos, std::size_t count) const {
    if (_readEnd < _ttfData.size() && (pos > _readEnd || count > _readEnd - pos))
        throw std::out_of_range("glyph " + std::to_string(_readingGlyph) + " runs past its own bytes in the \"" +
                                _readingTable + "\" table" + FontNameSuffix() + " (" + std::to_string(count) +
                                " bytes at " + std::to_string(pos) + ", the glyph ends at " +
                                std::to_string(_readEnd) + ")");
    // Comparing count with the bytes left, rather than pos + count with the size, avoids a
    // wrap-around when a damaged file yields huge values. The pos test must come first, or the
    // subtraction itself would wrap.
    if (pos > _ttfData.size() || count > _ttfData.size() - pos)
        throw std::out_of_range("read past the end of the font file in the \"" + _readingTable + "\" table" +
                                FontNameSuffix() + " (" + std::to_string(count) + " bytes at " +
                                std::to_string(pos) + " of " + std::to_string(_ttfData.size()) + ")");
}

// Big-endian, as TrueType stores its numbers. The position moves only after the check has passed,
// so it is unchanged when the read throws.
std::uint32_t TTFFontInfo::GetUint(std::size_t& pos) const {
    Need(pos, 4);
    const std::uint8_t* p = _ttfData.data() + pos;
    pos += 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint16_t TTFFontInfo::GetUshort(std::size_t& pos) const {
    Need(pos, 2);
    const std::uint8_t* p = _ttfData.data() + pos;
    pos += 2;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::int16_t TTFFontInfo::GetShort(std::size_t& pos) const { return static_cast<std::int16_t>(GetUshort(pos)); }

std::uint8_t TTFFontInfo::GetByte(std::size_t& pos) const {
    Need(pos, 1);
    return _ttfData[pos++];
}

std::int8_t TTFFontInfo::GetSByte(std::size_t& pos) const { return static_cast<std::int8_t>(GetByte(pos)); }

std::string TTFFontInfo::GetTag(std::size_t& pos) const {
    // Unlike the other readers this one reports a short read with an empty string and leaves pos
    // alone; TagSearch relies on both to raise its own error.
    if (pos > _ttfData.size() || _ttfData.size() - pos < 4) return "";
    std::string tag(reinterpret_cast<const char*>(_ttfData.data() + pos), 4);
    pos += 4;
    return tag;
}

std::vector<std::uint16_t> TTFFontInfo::GetUshortArray(std::size_t& pos, std::size_t count) const {
    // Checking the whole run before allocating means that a damaged count throws here rather than
    // first reserving memory for it.
    Need(pos, count * 2);
    std::vector<std::uint16_t> out(count);
    for (auto& v : out) v = GetUshort(pos);
    return out;
}

std::vector<std::int16_t> TTFFontInfo::GetShortArray(std::size_t& pos, std::size_t count) const {
    Need(pos, count * 2);
    std::vector<std::int16_t> out(count);
    for (auto& v : out) v = GetShort(pos);
    return out;
}

std::vector<int> TTFFontInfo::GetUshortToIntArray(std::size_t& pos, std::size_t count) const {
    Need(pos, count * 2);
    std::vector<int> out(count);
    for (auto& v : out) v = GetUshort(pos);
    return out;
}

std::vector<int> TTFFontInfo::GetShortToIntArray(std::size_t& pos, std::size_t count) const {
    Need(pos, count * 2);
    std::vector<int> out(count);
    for (auto& v : out) v = GetShort(pos);
    return out;
}

std::vector<std::uint8_t> TTFFontInfo::GetByteArray(std::size_t& pos, std::size_t count) const {
    Need(pos, count);
    std::vector<std::uint8_t> out(_ttfData.begin() + pos, _ttfData.begin() + pos + count);
    pos += count;
    return out;
}

std::vector<std::uint8_t> TTFFontInfo::GetLittleEndianByteArray(std::size_t& pos, std::size_t count) const {
    std::vector<std::uint8_t> out = GetByteArray(pos, count);
    // Swaps the bytes of each pair, turning big-endian UTF-16 into the order Utf16LeToUtf8
    // expects; an odd last byte stays where it is.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
    return out;
}

// Walks the table directory and returns the offset and length of the first record with this tag;
// both are left untouched when it returns false. The values come straight from the file and are
// not compared with its size here; that is left to the reads that use them.
bool TTFFontInfo::TagSearch(const std::string& tag, std::size_t& offset, std::size_t& length) const {
    // The label is borrowed for errors inside the directory and put back on both normal exits, so
    // a caller that goes on to read the found table has to set the label itself, as RequireTable
    // does.
    const std::string saved = _readingTable;
    _readingTable = "table directory";
    std::size_t pos = 4;
    const int count = GetUshort(pos);
    pos = 12;
    for (int i = 0; i < count; ++i) {
        // Directory records are 16 bytes, starting at byte 12: record 2 begins at 12 + 32 = 44.
        // Computing the start afresh keeps it independent of how far the reads below moved.
        std::size_t record = pos + std::size_t(i) * 16;
        const std::string found = GetTag(record);
        // An empty tag means fewer than 4 bytes were left and record did not move, so this Need
        // throws.
        if (found.empty()) Need(record, 16);  // names the directory
        GetUint(record);                      // checksum
        const std::uint32_t tableOffset = GetUint(record);
        const std::uint32_t tableLength = GetUint(record);
        if (found == tag) {
            offset = tableOffset;
            length = tableLength;
            _readingTable = saved;
            return true;
        }
    }
    _readingTable = saved;
    return false;
}

// For tables the font cannot do without: fails if the tag is missing and otherwise labels the
// following reads with it. length may be null when the caller has no use for it.
std::size_t TTFFontInfo::RequireTable(const std::string& tag, std::size_t* length) {
    std::size_t offset = 0, len = 0;
    if (!TagSearch(tag, offset, len)) Fail("[Text3D] 字体包解析出错，找不到" + tag + " tag");
    if (length) *length = len;
    _readingTable = tag;
    return offset;
}

// Returns the first name record with id 4 (the full font name) in one of the two encodings handled
// below, or an empty string if there is none. All six fields are read before the id is tested, so
// that pos stands at the next record when the loop continues.
std::string TTFFontInfo::GetName(std::size_t tableOffset) const {
    std::size_t pos = tableOffset;
    GetUshort(pos);  // format
    const int count = GetUshort(pos);
    const int stringOffset = GetUshort(pos);
    for (int i = 0; i < count; ++i) {
        const int platform = GetUshort(pos);
        const int encoding = GetUshort(pos);
        GetUshort(pos);  // language
        const int nameId = GetUshort(pos);
        const int length = GetUshort(pos);
        const int offset = GetUshort(pos);
        if (nameId != 4) continue;
        // String offsets count from the storage area, which itself counts from the table start: a
        // table at 1000 with stringOffset 78 and offset 20 gives 1098.
        std::size_t at = tableOffset + stringOffset + offset;
        if (platform == 1 && encoding == 0) {
            const std::vector<std::uint8_t> bytes = GetByteArray(at, length);
            return std::string(bytes.begin(), bytes.end());
        }
        if (platform == 3 && encoding == 1) return Utf16LeToUtf8(GetLittleEndianByteArray(at, length));
    }
    return "";
}

// Looks up only the name, without parsing the other tables. An unsupported version gives a message
// in place of a name, while a missing or damaged table gives an empty string, so a non-empty
// result is not proof of a name.
std::string TTFFontInfo::GetFontName(const std::vector<std::uint8_t>& ttfData) {
    try {
        TTFFontInfo reader(NoRead{}, ttfData);
        std::size_t pos = 0;
        const std::uint32_t version = reader.GetUint(pos);
        if (version != 0x00010000u && version != 0x74727565u) return "Not a supported TTF file";
        std::size_t offset = 0, length = 0;
        if (!reader.TagSearch("name", offset, length)) return "";
        reader._readingTable = "name";
        return reader.GetName(offset);
    } catch (const std::exception&) {
        return "";
    }
}

// Fills the font-wide fields. The order matters: maxp gives the glyph count that sizes the loca
// and hmtx arrays, head gives the location format loca is read with, and hhea gives the metric
// count for hmtx. A Fail in any step abandons the rest.
void TTFFontInfo::ReadTables() {
    _glyphDictionary.clear();
    if (_ttfData.size() <= 9) Fail("[Text3D] 字体包中没有数据");
    std::size_t pos = 0;
    _readingTable = "header";
    const std::uint32_t version = GetUint(pos);
    if (version != 0x00010000u && version != 0x74727565u) Fail("[Text3D] 字体包解析出错，请使用ttf文件。");
    // Decides later how the kern table is laid out, since the two versions use different headers
    // there.
    const bool versionTrue = version == 0x74727565u;

    // name
    _name = GetName(RequireTable("name"));
    if (_name.empty()) Fail("[Text3D] 字体包解析出错，找不到name");

    // maxp
    pos = RequireTable("maxp") + 4;
    _glyphCount = GetUshort(pos);

    // cmap
    const std::size_t cmapOffset = RequireTable("cmap");
    pos = cmapOffset + 2;
    const int subtables = GetUshort(pos);
    struct Record {
        int platform, encoding;
        std::uint32_t offset;
    };
    std::vector<Record> records;
    for (int i = 0; i < subtables; ++i) {
        Record r;
        r.platform = GetUshort(pos);
        r.encoding = GetUshort(pos);
        r.offset = GetUint(pos);
        records.push_back(r);
    }
    // Returns the first record of a platform, or null. The pointer leads into records, which is
    // complete by now; adding to it later could leave the pointer dangling.
    auto firstOf = [&](int platform) -> const Record* {
        for (const Record& r : records)
            if (r.platform == platform) return &r;
        return nullptr;
    };
    auto formatAt = [&](const Record& r) {
        std::size_t at = cmapOffset + r.offset;
        return static_cast<int>(GetUshort(at));
    };
    // Maps are tried in order of preference: platform 0, then platform 3, both as format 4, then
    // platform 1 as format 0 or 6. The first match wins, and the subtable offsets count from the
    // start of the cmap table.
    bool chosen = false;
    if (const Record* r = firstOf(0); r && r->encoding == 3 && formatAt(*r) == 4) {
        SetFormat4(cmapOffset + r->offset);
        chosen = true;
    }
    if (!chosen) {
        if (const Record* r = firstOf(3)) {
            if (r->encoding == 1 && formatAt(*r) == 4) {
                SetFormat4(cmapOffset + r->offset);
                chosen = true;
            } else if (r->encoding == 3) {
                ZRLogger::LogError("[Text3D]  不支持PRC编码。请使用Unicode编码的字体");
            }
        }
    }
    if (!chosen) {
        if (const Record* r = firstOf(1); r && r->encoding == 0) {
            const int format = formatAt(*r);
            if (format == 0) {
                SetFormat0(cmapOffset + r->offset);
                chosen = true;
            } else if (format == 6) {
                SetFormat6(cmapOffset + r->offset);
                chosen = true;
            }
        }
    }
    if (!chosen) Fail("[Text3D] 字体包解析出错，找不到cmap索引数组");

    // head
    const std::size_t head = RequireTable("head");
    pos = head + 18;
    _unitsPerEm = GetUshort(pos);
    pos = head + 36;
    _fontXMin = GetShort(pos);
    _fontYMin = GetShort(pos);
    _fontXMax = GetShort(pos);
    _fontYMax = GetShort(pos);
    pos = head + 50;
    _locationFormat = GetShort(pos);

    // loca
    pos = RequireTable("loca");
    _locationIndexArray.assign(_glyphCount, 0);
    // The short format stores half the byte offset, so an entry of 100 means byte 200. One entry
    // per glyph is read; GlyphOffset uses the length of glyf as the end of the last glyph.
    for (int i = 0; i < _glyphCount; ++i)
        _locationIndexArray[i] = _locationFormat != 0 ? GetUint(pos) : std::uint32_t(GetUshort(pos)) * 2u;

    // glyf
    {
        std::size_t length = 0;
        const std::size_t offset = RequireTable("glyf", &length);
        _glyphDataOffset = static_cast<std::int64_t>(offset);
        // A table that claims more than the file holds ends with the file.
        _glyphDataLength = offset >= _ttfData.size() ? 0 : std::min(length, _ttfData.size() - offset);
    }

    // hhea
    const std::size_t hhea = RequireTable("hhea");
    pos = hhea + 4;
    _ascent = GetShort(pos);
    _descent = GetShort(pos);
    _lineGap = GetShort(pos);
    pos = hhea + 34;
    const int metricCount = GetUshort(pos);

    // OS/2 (optional)
    {
        std::size_t offset = 0, length = 0;
        if (TagSearch("OS/2", offset, length) && length >= 69) {
            // TagSearch has put the old label back, so the optional tables set theirs here. The
            // three values read next replace those from hhea.
            _readingTable = "OS/2";
            pos = offset + 68;
            _ascent = GetShort(pos);
            _descent = GetShort(pos);
            _lineGap = GetShort(pos);
        }
    }
    // The descent is normally negative, so subtracting it adds to the height: 800 - (-200) + 90 =
    // 1090.
    _lineHeight = _ascent - _descent + _lineGap;

    // hmtx
    pos = RequireTable("hmtx");
    _advanceArray.clear();
    _lsbArray.clear();
    // With fewer than 11 metrics the first advance is used for all glyphs and _lsbArray stays
    // empty. Otherwise both arrays have metricCount entries, which can be fewer than the glyph
    // count, so an index must be checked against their size.
    if (metricCount < 11) {
        const int advance = GetUshort(pos);
        _advanceArray.assign(_glyphCount, advance);
    } else {
        _advanceArray.resize(metricCount);
        _lsbArray.resize(metricCount);
        for (int i = 0; i < metricCount; ++i) {
            _advanceArray[i] = GetUshort(pos);
            _lsbArray[i] = GetShort(pos);
        }
    }

    // kern (optional)
    _hasKerning = false;
    {
        std::size_t offset = 0, length = 0;
        if (TagSearch("kern", offset, length)) {
            _readingTable = "kern";
            ReadKerning(offset, versionTrue);
        }
    }
}

// Takes the pairs from the first format-0 subtable and ignores those after it. If that subtable's
// flags rule it out, the font is left without kerning; subtables of other formats are stepped
// over.
void TTFFontInfo::ReadKerning(std::size_t offset, bool versionTrue) {
    std::size_t pos = offset;
    std::uint32_t count = 0;
    if (versionTrue) {
        GetUint(pos);
        count = GetUint(pos);
    } else {
        GetUshort(pos);
        count = GetUshort(pos);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = pos;
        std::size_t length = 0;
        int format = 0;
        bool usable = false;
        if (versionTrue) {
            length = GetUint(pos);
            const int coverage = GetByte(pos);
            format = GetByte(pos);
            GetUshort(pos);  // tuple index
            // The flag bits differ by layout: here a set 0x80 marks vertical kerning, while in the
            // other branch 0x02 marks minimum values instead of kerning values. Neither can serve
            // as a horizontal adjustment.
            usable = (coverage & 0x80) == 0;
        } else {
            GetUshort(pos);  // subtable version
            length = GetUshort(pos);
            format = GetByte(pos);
            const int flags = GetByte(pos);
            usable = (flags & 0x02) == 0;
        }
        if (format != 0) {
            // A zero length would set pos back to the start of the same subtable, and the loop
            // would read it again for up to count rounds.
            if (length == 0) Fail("kern subtable " + std::to_string(i) + " has no length");
            pos = start + length;
            continue;
        }
        if (!usable) return;
        const int pairs = GetUshort(pos);
        pos += 6;  // search range, entry selector, range shift
        for (int p = 0; p < pairs; ++p) {
            KernPair pair;
            pair.left = GetUshort(pos);
            pair.right = GetUshort(pos);
            const std::int16_t value = GetShort(pos);
            // emplace does not overwrite, so a repeated pair is noticed and raised as an error. It
            // leaves ReadTables as an exception, which makes the whole font unavailable and not
            // just its kerning.
            if (!_kernDictionary.emplace(pair, value).second)
                Fail("kern pair (" + std::to_string(pair.left) + ", " + std::to_string(pair.right) + ") appears twice");
        }
        _hasKerning = true;
        return;
    }
}

void TTFFontInfo::SetFormat0(std::size_t pos) {
    _cmapFormat = 0;
    pos += 6;  // format, length, language
    _glyphIndexArray.clear();
    for (int i = 0; i < 256; ++i) _glyphIndexArray.push_back(GetByte(pos));
}

// A dense map for one run of codes: entry 0 belongs to _firstCode. With _firstCode 32, character
// 65 is found at index 33.
void TTFFontInfo::SetFormat6(std::size_t pos) {
    _cmapFormat = 6;
    pos += 6;  // format, length, language
    _firstCode = GetUshort(pos);
    const int count = GetUshort(pos);
    _glyphIndexArray = GetUshortToIntArray(pos, count);
}

// Expands the segment map into _charCodeDictionary, one entry per mapped code, so that a later
// lookup needs no segment search. The four parallel arrays follow one another in the file and must
// be read in this order.
void TTFFontInfo::SetFormat4(std::size_t pos) {
    _cmapFormat = 4;
    pos += 6;  // format, length, language
    // The file stores twice the segment count.
    const int segments = GetUshort(pos) / 2;
    pos += 6;  // search range, entry selector, range shift
    const std::vector<std::uint16_t> endCodes = GetUshortArray(pos, segments);
    pos += 2;  // reserved pad
    const std::vector<std::uint16_t> startCodes = GetUshortArray(pos, segments);
    const std::vector<std::int16_t> deltas = GetShortArray(pos, segments);
    // Kept because the range offsets are relative to the place of their own entry in the file,
    // which the glyph lookup below needs after pos has moved on.
    const std::size_t rangeOffsetsAt = pos;
    const std::vector<std::uint16_t> rangeOffsets = GetUshortArray(pos, segments);
    _charCodeDictionary.clear();
    // Well-formed segments do not overlap, so together they cover each code at most once; more
    // than that is a damaged map, refused before walking it code by code.
    long covered = 0;
    // The sum fits even a 32-bit long: at most 32,767 segments of 65,535 codes make 2,147,385,345.
    // The conditions match those of the loop below, so exactly the codes it will walk are counted.
    for (int s = 0; s < segments; ++s)
        if (startCodes[s] != 0xFFFF && endCodes[s] != 0xFFFF && startCodes[s] <= endCodes[s])
            covered += long(endCodes[s]) - startCodes[s] + 1;
    if (covered > kMaxFormat4Codes)
        Fail("the format-4 map of the \"cmap\" table" + FontNameSuffix() + " has segments covering " +
             std::to_string(covered) + " codes, more than the " + std::to_string(kMaxFormat4Codes) +
             " a 16-bit map can hold");
    for (int s = 0; s < segments; ++s) {
        const int start = startCodes[s], end = endCodes[s];
        // Code 0xFFFF belongs to the closing segment and maps no character; a segment whose start
        // lies after its end is skipped as empty.
        if (start == 0xFFFF || end == 0xFFFF || start > end) continue;
        for (int c = start; c <= end; ++c) {
            int glyph = 0;
            if (rangeOffsets[s] == 0) {
                glyph = (deltas[s] + c) % 65536;
            } else {
                // The offset counts in bytes from this segment's own entry. For segment 2 with
                // offset 8 and the fourth code (c - start = 3), the value is at rangeOffsetsAt + 4
                // + 8 + 6 = rangeOffsetsAt + 18.
                std::size_t at = rangeOffsetsAt + std::size_t(s) * 2 + rangeOffsets[s] + std::size_t(c - start) * 2;
                const int value = GetUshort(at);
                // Zero means no glyph. The delta must not be added to it, and the code gets no
                // entry, so GlyphIndexOf treats it like an unmapped one.
                if (value == 0) continue;
                glyph = (deltas[s] + value) % 65536;
            }
            // Indices are taken modulo 65536, but % keeps the sign in C++: delta -100 with code 65
            // gives -35, which becomes 65501. A sum that is too large is already wrapped by the %.
            if (glyph < 0) glyph += 65536;
            _charCodeDictionary[c] = glyph;
        }
    }
}

void TTFFontInfo::SetFormat2(std::size_t pos) {
    _cmapFormat = 2;
    pos += 6;  // format, length, language
    const std::vector<std::uint16_t> keys = GetUshortArray(pos, 256);
    int count = 0;
    for (std::uint16_t k : keys) count = std::max(count, k / 8 + 1);
    _subHeaders.clear();
    for (int i = 0; i < count; ++i) {
        SubHeader h;
        h.firstCode = GetUshort(pos);
        h.entryCount = GetUshort(pos);
        h.idDelta = GetShort(pos);
        h.idRangeOffset = GetUshort(pos);
        _subHeaders.push_back(h);
    }
}

// Only looks in the cache: null means that SetGlyphData has not stored this character, either
// because it was not called or because it failed.
std::shared_ptr<GlyphData> TTFFontInfo::GetGlyph(char16_t character) const {
    auto it = _glyphDictionary.find(character);
    return it == _glyphDictionary.end() ? nullptr : it->second;
}

// For formats 0 and 6 a code outside the array clears found. In a format-4 map a missing code
// gives index 1 with found still true, which SetGlyphData turns into an invisible glyph without
// logging.
int TTFFontInfo::GlyphIndexOf(char16_t character, bool& found) const {
    const int code = character;
    found = true;
    if (_cmapFormat == 0) {
        if (code < 256 && code < static_cast<int>(_glyphIndexArray.size())) return _glyphIndexArray[code];
        found = false;
        return 0;
    }
    if (_cmapFormat == 6) {
        const int at = code - _firstCode;
        if (at >= 0 && at < static_cast<int>(_glyphIndexArray.size())) return _glyphIndexArray[at];
        found = false;
        return 0;
    }
    auto it = _charCodeDictionary.find(code);
    return it == _charCodeDictionary.end() ? 1 : it->second;
}

// Makes sure that the cache holds a glyph for the character. True can also mean an invisible
// glyph; false means the font is unavailable or the outline could not be read.
bool TTFFontInfo::SetGlyphData(char16_t character) {
    if (!_isAvailable) {
        ZRLogger::LogError("[Text3D]  字体信息不可用");
        return false;
    }
    if (_glyphDictionary.count(character)) return true;
    bool found = true;
    const int glyphIndex = GlyphIndexOf(character, found);
    if (!found) {
        ZRLogger::LogError("Character code " + std::to_string(int(character)) + " (" + CharacterText(character) +
                           ") not found in font");
        // Storing an invisible glyph lets text with this character still be built, and the cache
        // hit on the next call keeps the message from being logged again.
        _glyphDictionary[character] = std::make_shared<GlyphData>(glyphIndex);
        return true;
    }
    if (glyphIndex >= 1 && glyphIndex <= 3) {
        _glyphDictionary[character] = std::make_shared<GlyphData>(glyphIndex);
        return true;
    }
    try {
        // The right side of an assignment is evaluated first since C++17, so when ReadGlyph throws
        // no null entry is left in the cache. The character is therefore tried, and logged, again
        // on the next call.
        _glyphDictionary[character] = ReadGlyph(glyphIndex);
        return true;
    } catch (const std::exception& e) {
        ZRLogger::LogError("charCode: " + std::to_string(int(character)) + " (" + CharacterText(character) + "), " +
                           e.what());
        return false;
    }
}

// Turns a glyph index into file positions: the return value is the first byte and end is one past
// the last. With glyf at 5000 and locations 100 and 180, it returns 5100 and sets end to 5180.
std::size_t TTFFontInfo::GlyphOffset(int glyphIndex, bool& empty, std::size_t& end) const {
    if (glyphIndex < 0 || glyphIndex >= static_cast<int>(_locationIndexArray.size()))
        throw std::out_of_range("glyph " + std::to_string(glyphIndex) + " has no entry in the \"loca\" table" +
                                FontNameSuffix());
    const std::size_t location = _locationIndexArray[glyphIndex];
    // A glyph's bytes run to the next glyph's location; the last glyph's to the end of "glyf".
    const bool last = glyphIndex + 1 >= static_cast<int>(_locationIndexArray.size());
    const std::size_t next = last ? _glyphDataLength : _locationIndexArray[glyphIndex + 1];
    // Checked before next, so that a bad start is reported as such; after both tests location <=
    // next <= _glyphDataLength holds, and the range lies inside the file.
    if (location > _glyphDataLength)
        throw std::out_of_range("glyph " + std::to_string(glyphIndex) + " starts at " + std::to_string(location) +
                                ", beyond the " + std::to_string(_glyphDataLength) + " bytes of the \"glyf\" table" +
                                FontNameSuffix() + " (its \"loca\" entry is damaged)");
    if (next < location || next > _glyphDataLength)
        throw std::out_of_range("glyph " + std::to_string(glyphIndex) + " ends at " + std::to_string(next) +
                                ", outside " + std::to_string(location) + " … " + std::to_string(_glyphDataLength) +
                                " of the \"glyf\" table" + FontNameSuffix() + " (its \"loca\" entries are damaged)");
    // A glyph whose location equals the next one's has no data at all.
    empty = next == location;
    end = static_cast<std::size_t>(_glyphDataOffset) + next;
    return static_cast<std::size_t>(_glyphDataOffset) + location;
}

namespace {

// Restores the reader's glyph byte range when a component's read ends (also by a throw).
struct GlyphRange {
    std::size_t& end;
    int& glyph;
    std::size_t savedEnd;
    int savedGlyph;
    // The old values are copied in the initializer list, before the body overwrites the variables
    // behind the two references.
    GlyphRange(std::size_t& e, int& g, std::size_t newEnd, int newGlyph) : end(e), glyph(g), savedEnd(e), savedGlyph(g) {
        end = newEnd;
        glyph = newGlyph;
    }
    ~GlyphRange() {
        end = savedEnd;
        glyph = savedGlyph;
    }
    // A copy would restore the values a second time, possibly after another range had been set.
    GlyphRange(const GlyphRange&) = delete;
    GlyphRange& operator=(const GlyphRange&) = delete;
};

}  // namespace

// Decodes one glyph with all its components. A glyph without data, contours or points becomes an
// invisible one; damage throws.
std::shared_ptr<GlyphData> TTFFontInfo::ReadGlyph(int glyphIndex) {
    _readingTable = "glyf";
    // These totals run over the whole glyph, components included, so they are reset here and not
    // in the recursive calls.
    _glyphPoints = _glyphContours = _glyphComponents = 0;
    bool empty = false;
    std::size_t end = 0;
    std::size_t pos = GlyphOffset(glyphIndex, empty, end);
    if (empty) return std::make_shared<GlyphData>(glyphIndex);
    // Set before the header is read, so that the header too must lie within the glyph's bytes.
    GlyphRange range(_readEnd, _readingGlyph, end, glyphIndex);
    const int contours = GetShort(pos);
    // Separate declarators are evaluated from left to right, which keeps the reads in file order;
    // GetShort calls placed side by side as function arguments would not have that guarantee.
    const int xMin = GetShort(pos), yMin = GetShort(pos), xMax = GetShort(pos), yMax = GetShort(pos);
    std::vector<std::vector<orvik::Vector2>> points;
    std::vector<std::vector<bool>> onCurves;
    if (contours == 0) return std::make_shared<GlyphData>(glyphIndex);
    // A positive count means a simple outline, a negative one a composite. In both cases the
    // bounding box comes from this outer header and is not computed from the points.
    if (contours > 0) {
        ReadGlyphData(pos, contours, points, onCurves, 0, 0);
    } else {
        ReadComponents(pos, points, onCurves, 0, 0, 0);
    }
    if (points.empty()) return std::make_shared<GlyphData>(glyphIndex);
    return std::make_shared<GlyphData>(std::move(points), std::move(onCurves), xMin, yMin, xMax, yMax, _unitsPerEm,
                                       glyphIndex);
}

// Appends the contours of all components to the shared lists. The offsets add up on the way down:
// a base of (100, 0) and a component offset of (20, 5) place its points at +(120, 5).
void TTFFontInfo::ReadComponents(std::size_t pos, std::vector<std::vector<orvik::Vector2>>& points,
                                 std::vector<std::vector<bool>>& onCurves, float baseDx, float baseDy, int depth) {
    // A component may itself be a composite (an accented letter inside a ligature, say); the
    // nesting is bounded so that a file whose components refer to each other cannot loop.
    if (depth > 8)
        throw std::runtime_error("composite glyphs nested deeper than 8 in the \"glyf\" table" + FontNameSuffix());
    float dx = 0, dy = 0;
    int flags = 0;
    do {
        // Components fan out at every level: the records visited per glyph are bounded.
        if (++_glyphComponents > kMaxGlyphComponents)
            throw std::runtime_error("glyph " + std::to_string(_readingGlyph) + " has more than " +
                                     std::to_string(kMaxGlyphComponents) + " component records in the \"glyf\" table" +
                                     FontNameSuffix());
        flags = GetUshort(pos);
        const int component = GetUshort(pos);
        int a = 0, b = 0;
        // This flag gives the width of the two arguments, 16 or 8 bits. They must be read even
        // when the next flag says that they are not offsets, or pos would be wrong for what
        // follows.
        if (flags & 0x0001) {
            a = GetShort(pos);
            b = GetShort(pos);
        } else {
            a = GetSByte(pos);
            b = GetSByte(pos);
        }
        if (flags & 0x0002) {
            dx = static_cast<float>(a);
            dy = static_cast<float>(b);
        }
        // Steps over the 2, 4 or 8 bytes of scale data that the flags announce, so that pos
        // reaches the next component record.
        if (flags & 0x0008) pos += 2;
        else if (flags & 0x0040) pos += 4;
        else if (flags & 0x0080) pos += 8;
        bool componentEmpty = false;
        std::size_t componentEnd = 0;
        std::size_t at = GlyphOffset(component, componentEmpty, componentEnd);
        // In a do-while loop, continue goes to the condition, so an empty component does not cut
        // off the ones after it.
        if (componentEmpty) continue;
        // Lives for one pass of the loop: the component is read within its own bytes, and the
        // parent's range is back in force before the next record is read at pos.
        GlyphRange range(_readEnd, _readingGlyph, componentEnd, component);
        const int componentContours = GetShort(at);
        Need(at, 8);
        at += 8;  // the component's bounding box
        if (componentContours > 0)
            ReadGlyphData(at, componentContours, points, onCurves, baseDx + dx, baseDy + dy);
        else if (componentContours < 0)
            ReadComponents(at, points, onCurves, baseDx + dx, baseDy + dy, depth + 1);
    } while (flags & 0x0020);
}

// Decodes one simple outline and appends its contours, shifted by (dx, dy). contourCount must be
// positive, because the last end index gives the number of points; both callers check this.
void TTFFontInfo::ReadGlyphData(std::size_t pos, int contourCount, std::vector<std::vector<orvik::Vector2>>& points,
                                std::vector<std::vector<bool>>& onCurves, float dx, float dy) {
    const std::string glyph = "glyph " + std::to_string(_readingGlyph);
    if ((_glyphContours += contourCount) > kMaxGlyphContours)
        throw std::runtime_error(glyph + " has more than " + std::to_string(kMaxGlyphContours) +
                                 " contours in the \"glyf\" table" + FontNameSuffix());
    const std::vector<int> endIndices = GetUshortToIntArray(pos, contourCount);
    // Each contour ends after the one before it; checked before the counts are trusted.
    for (int c = 0, begin = 0; c < contourCount; begin = endIndices[c] + 1, ++c)
        if (endIndices[c] < begin)
            throw std::out_of_range("contour " + std::to_string(c) + " of " + glyph +
                                    " in the \"glyf\" table ends out of order" + FontNameSuffix());
    // End indices are inclusive: {3, 7} means 8 points, 0 to 3 in the first contour and 4 to 7 in
    // the second.
    const int pointCount = endIndices.back() + 1;
    if ((_glyphPoints += pointCount) > kMaxGlyphPoints)
        throw std::runtime_error(glyph + " has more than " + std::to_string(kMaxGlyphPoints) +
                                 " points in the \"glyf\" table" + FontNameSuffix());
    const int instructionLength = GetUshort(pos);
    // The instructions are not used, but their length decides where the flags begin.
    Need(pos, instructionLength);
    pos += instructionLength;
    std::vector<std::uint8_t> flags;
    flags.reserve(pointCount);
    while (static_cast<int>(flags.size()) < pointCount) {
        const std::uint8_t flag = GetByte(pos);
        flags.push_back(flag);
        // Equal flags are stored once with a repeat count: 0x09 followed by 3 yields four flags.
        // The extra bound stops a repeat that would run past pointCount, since the coordinate
        // loops expect exactly one flag per point.
        if (flag & 0x08) {
            const int repeat = GetByte(pos);
            for (int r = 0; r < repeat && static_cast<int>(flags.size()) < pointCount; ++r) flags.push_back(flag);
        }
    }
    std::vector<orvik::Vector2> all(pointCount);
    // Coordinates are 16-bit in the format; a run of deltas that leaves that range is damage.
    auto checked = [&](int value, int i, const char* axis) {
        if (value < -32768 || value > 32767)
            throw std::out_of_range(glyph + ": the " + axis + " coordinate of point " + std::to_string(i) + " (" +
                                    std::to_string(value) + ") leaves the 16-bit range in the \"glyf\" table" +
                                    FontNameSuffix());
        return static_cast<float>(value);
    };
    int value = 0;
    for (int i = 0; i < pointCount; ++i) {
        const std::uint8_t f = flags[i];
        // Coordinates are stored as deltas. Bit 0x02 means one byte, with 0x10 giving its sign;
        // without 0x02, a set 0x10 means no change and no bytes. Deltas of +10, none and -4 give x
        // values of 10, 10 and 6.
        if (f & 0x02) value += (f & 0x10) ? GetByte(pos) : -int(GetByte(pos));
        else if (!(f & 0x10)) value += GetShort(pos);
        // The range check applies to the stored coordinate, before the component offset is added.
        // As it runs for each point, value cannot grow far enough to overflow.
        all[i].x = checked(value, i, "x") + dx;
    }
    // All y deltas follow all x deltas in the file, hence the second loop; they start from zero
    // again.
    value = 0;
    for (int i = 0; i < pointCount; ++i) {
        const std::uint8_t f = flags[i];
        if (f & 0x04) value += (f & 0x20) ? GetByte(pos) : -int(GetByte(pos));
        else if (!(f & 0x20)) value += GetShort(pos);
        all[i].y = checked(value, i, "y") + dy;
    }
    int begin = 0;
    for (int c = 0; c < contourCount; ++c) {
        const int end = endIndices[c];
        // The end iterator is exclusive, so + 1 includes the contour's last point. Points and
        // on-curve flags are appended together, which keeps the two lists parallel, as the
        // GlyphData constructor expects.
        points.emplace_back(all.begin() + begin, all.begin() + end + 1);
        std::vector<bool> on;
        on.reserve(static_cast<std::size_t>(end - begin + 1));
        for (int i = begin; i <= end; ++i) on.push_back(flags[i] & 0x01);
        onCurves.push_back(std::move(on));
        begin = end + 1;
    }
}

}  // namespace ZR_Text
