// Hostile text layers, fonts, emoji folders and vector shapes (see HostileCase.h).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostileCase.h"
#include "platform/resources/Image.h"
#include "text_query/TextBoxByHand.h"

namespace text_shape_cases {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace orvik::testing_support::hostile;

// A project of the example's layer `guid` alone, the parameters of `edits` set to the texts given
// both in its entity record and in its layer JSON.
void WriteLayer(const fs::path& dir, const std::string& guid, const std::map<std::string, std::string>& edits) {
    ordered_json entity = ExampleEntity(guid);
    ordered_json layer = ExampleJson("layers/" + guid + ".json");
    for (const auto& [name, value] : edits) {
        Parameter(entity, name)["value"] = value;
        Parameter(layer, name)["value"] = value;
    }
    WriteProject(dir, ordered_json::array({entity}));
    WriteJson(dir / ("layers/" + guid + ".json"), layer);
}

std::string SystemFont() {
    const std::string font = text_query_support::DejaVuFont("DejaVuSans.ttf");
    if (font.empty()) throw std::runtime_error("DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)");
    return font;
}

void WriteSmallPng(const fs::path& file);

// The example's title text, its font copied from the system and an emoji folder of the example's
// two emoji (😀 and 💙, small pictures written here: the example's own folder is generated, not
// stored), with the parameters of `edits` set to the texts given.
void WriteTitle(const fs::path& dir, const std::map<std::string, std::string>& edits) {
    WriteLayer(dir, "text-title", edits);
    fs::copy_file(SystemFont(), dir / "assets/DejaVuSans.ttf");
    fs::create_directories(dir / "assets/emoji");
    WriteSmallPng(dir / "assets/emoji" / "\xF0\x9F\x98\x80.png");
    WriteSmallPng(dir / "assets/emoji" / "\xF0\x9F\x92\x99.png");
}

// "\uXXXX" escapes of the UTF-16 code units of `units`, as "TextContent" holds them.
std::string Escaped(const std::u16string& units) {
    std::string out;
    static const char* const kHex = "0123456789ABCDEF";
    for (const char16_t u : units) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
    }
    return out;
}

// A small solid picture, a stand-in for an emoji or for a file somewhere outside the project.
void WriteSmallPng(const fs::path& file) {
    orvik::Image image(8, 8, 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (i % 4 == 0 || i % 4 == 3) ? 255 : 0;
    orvik::WritePNG(file, image);
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A PNG of `side` x `side` RGBA pixels that holds its header only: the engine must refuse it from
// the header, before it asks for the pixels (a decoder would find no image data and fail fast).
void WriteHeaderOnlyPng(const fs::path& file, std::uint32_t side) {
    const std::string ihdr = BigEndian(side) + BigEndian(side) + std::string{8, 6, 0, 0, 0};
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << PngChunk("IHDR", ihdr) << PngChunk("IEND", "");
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The title text with the emoji of `emoji` (UTF-16, one surrogate pair each) as its content and an
// emoji folder whose pictures, named by their emoji, are 16384 x 16384 each.
void WriteHugeEmoji(const fs::path& dir, const std::vector<std::u16string>& emoji) {
    std::u16string content = u"Orvik ";
    for (const std::u16string& e : emoji) content += e;
    WriteTitle(dir, {{"TextContent", Escaped(content)}});
    fs::remove_all(dir / "assets/emoji");
    fs::create_directories(dir / "assets/emoji");
    for (const std::u16string& e : emoji) {
        std::string name;  // the file name: the emoji in UTF-8
        const char32_t c = 0x10000 + ((char32_t(e[0]) - 0xD800) << 10) + (char32_t(e[1]) - 0xDC00);
        name += static_cast<char>(0xF0 | (c >> 18));
        name += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (c & 0x3F));
        WriteHeaderOnlyPng(dir / "assets/emoji" / (name + ".png"), 16384);
    }
}

// The example's star shape layer drawing `svg` (written as s.svg) with `partCount` as
// its "BezierPartCount".
void WriteShape(const fs::path& dir, const std::string& svg, const std::string& partCount = "20") {
    WriteLayer(dir, "shape-star", {{"ShapePath", "s.svg"}, {"BezierPartCount", partCount}});
    std::ofstream out(dir / "s.svg", std::ios::binary);
    out << svg;
    if (!out) throw std::runtime_error("cannot write the shape file");
}

std::string ExampleStar() {
    std::ifstream in(fs::path(ORVIK_SOURCE_DIR) / "examples/project/assets/star-shape.svg", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().empty()) throw std::runtime_error("no example star-shape.svg");
    return text.str();
}

const char* const kSvgOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";

// One path of `count` cubic curves between points drawn at random (a fixed seed) in a 1000 x 1000
// box: an outline that crosses itself thousands of times.
std::string RandomCubics(int count) {
    std::mt19937 random(66);
    const auto coordinate = [&] { return std::to_string(random() % 1000); };
    std::string d = "M 500 500";
    for (int i = 0; i < count; ++i) {
        d += " C";
        for (int k = 0; k < 6; ++k) d += " " + coordinate();
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000"><path d=")" + d +
           R"(" fill="#ffcc33"/></svg>)";
}

// A convex path of `count` points on a circle.
std::string ConvexPath(int count) {
    std::string d;
    char point[64];
    for (int i = 0; i < count; ++i) {
        const double a = 6.283185307179586 * i / count;
        std::snprintf(point, sizeof point, "%s%.4f %.4f", i == 0 ? "M " : " L ", 50 + 48 * std::cos(a),
                      50 + 48 * std::sin(a));
        d += point;
    }
    return std::string(kSvgOpen) + "<path d=\"" + d + " Z\" fill=\"#ffcc33\"/></svg>";
}

// The example's star inside `depth` nested groups.
std::string NestedGroups(int depth) {
    const std::string star = ExampleStar();
    const std::size_t open = star.find('>') + 1, close = star.rfind("</svg>");
    std::string svg = star.substr(0, open);
    svg.reserve(svg.size() + 7 * static_cast<std::size_t>(depth) + star.size());
    for (int i = 0; i < depth; ++i) svg += "<g>";
    svg += star.substr(open, close - open);
    for (int i = 0; i < depth; ++i) svg += "</g>";
    return svg + "</svg>";
}

}  // namespace
}  // namespace text_shape_cases

namespace orvik::testing_support::hostile {

// The texts expected are the parts of each error that name the key, the value and the limit. Many
// errors name a path in the project first, and the host shows an engine error's first 240
// characters only: the case names stay short so that, in a scratch folder under /tmp, the limit is
// still shown.
std::vector<HostileCase> TextAndShapeCases() {
    using namespace text_shape_cases;
    namespace fs = std::filesystem;
    return {
        {"text-load-size-16000", "a point size of 16,000 took a minute and 3 GB per glyph",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextLoadFontSize", "16000"}}); },
         {"\"TextLoadFontSize\" 16000 is more than 1005"}},
        {"text-load-size-10000", "a point size of 10,000 took 25 s and 1.3 GB per glyph",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextLoadFontSize", "10000"}}); },
         {"\"TextLoadFontSize\" 10000 is more than 1005"}},
        {"text-line-feeds-2mb", "2 MB of escaped line feeds took 74 s for one frame",
         [](const fs::path& dir) {
             std::string content;
             for (int i = 0; i < (2 << 20) / 6; ++i) content += "\\u000A";
             WriteTitle(dir, {{"TextContent", content}});
         },
         {"\"TextContent\" holds 349525 UTF-16 code units, more than the limit of 65536"}},
        {"text-content-unescaped", "content without \"\\u\" escapes drew nothing and said nothing",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextContent", "Hello"}}); },
         {"the text content \"Hello\" (5 bytes) holds no \"\\u\" escapes"}},
        {"text-font-path-missing", "a font path missing in the project was opened from the working directory",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextFontPath", "fonts/none.ttf"}}); },
         {"【主字体包】加载字体包失败", "/project/fonts/none.ttf"}},
        {"text-fallback-path-missing", "a fallback font missing in the project was opened from the working directory",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextFallbackFontPath", "fonts/fallback.ttf"}}); },
         {"【补充字体包0】加载字体包失败", "/project/fonts/fallback.ttf"}},
        {"text-emoji-path-missing", "an emoji folder missing in the project was opened from the working directory",
         [](const fs::path& dir) { WriteTitle(dir, {{"TextEmojiFontPath", "fonts/emoji"}}); },
         {"【表情资源包】加载表情资源失败", "/project/fonts/emoji"}},
        {"text-font-path-newline", "a symlink with a newline in its name skipped the host's check and led outside",
         [](const fs::path& dir) {
             WriteTitle(dir, {{"TextFontPath", "assets/a\n.ttf"}});
             fs::copy_file(SystemFont(), dir.parent_path() / "outside.ttf", fs::copy_options::overwrite_existing);
             fs::create_symlink(dir.parent_path() / "outside.ttf", dir / "assets/a\n.ttf");
         },
         {"layer 'text-title': \"TextFontPath\" names 'assets/a\\u000A.ttf', which holds the control character U+000A"},
         2,
         1},
        {"emoji-link", "a symlink in the emoji folder to a picture outside was followed and drawn",
         [](const fs::path& dir) {
             WriteTitle(dir, {});
             WriteSmallPng(dir.parent_path() / "outside.png");
             fs::remove(dir / "assets/emoji/😀.png");
             fs::create_symlink(dir.parent_path() / "outside.png", dir / "assets/emoji/😀.png");
         },
         {"/project/assets/emoji/😀.png' leads to '"}},
        {"emoji-huge", "one 16384 x 16384 emoji picture of 1 MB took 4.2 GB",
         [](const fs::path& dir) { WriteHugeEmoji(dir, {u"\U0001F600"}); },
         {"/emoji/😀.png' is 16384x16384, more than the limit of 1024 x 1024"}},
        {"emoji-huge-x4", "four 16384 x 16384 emoji pictures took 9.3 GB, then bad_alloc",
         [](const fs::path& dir) {
             WriteHugeEmoji(dir, {u"\U0001F600", u"\U0001F499", u"\U0001F601", u"\U0001F602"});
         },
         {"😀.png' is 16384x16384, more than the limit of 1024 x 1024",
          "💙.png' is 16384x16384, more than the limit of 1024 x 1024",
          "😁.png' is 16384x16384, more than the limit of 1024 x 1024",
          "😂.png' is 16384x16384, more than the limit of 1024 x 1024"}},
        {"shape-parts-1e8", "\"BezierPartCount\" 1e8 allocated 3.9 GB",
         [](const fs::path& dir) { WriteShape(dir, ExampleStar(), "100000000"); },
         {"cannot be built: \"BezierPartCount\" 100000000 is more than the limit of 4096"}},
        {"shape-parts-max", "\"BezierPartCount\" 2147483647 overflowed n + 1",
         [](const fs::path& dir) { WriteShape(dir, ExampleStar(), "2147483647"); },
         {"cannot be built: \"BezierPartCount\" 2147483647 is more than the limit of 4096"}},
        {"shape-cubics", "3,000 random cubic curves (a 50 KB SVG) took over 120 s to triangulate",
         [](const fs::path& dir) { WriteShape(dir, RandomCubics(3000), "50"); },
         {"cannot be built: the outline of 152882 points needs more than 268435456 steps to triangulate"}},
        {"shape-convex-100k", "a convex path of 100,000 points took 18.5 s to triangulate",
         [](const fs::path& dir) { WriteShape(dir, ConvexPath(100000)); },
         {}},
        {"shape-nested-groups-200k", "200,000 nested <g> overflowed the stack of the SVG reader",
         [](const fs::path& dir) { WriteShape(dir, NestedGroups(200000)); },
         {}},
        {"shape-path-missing", "a shape path missing in the project was opened from the working directory",
         [](const fs::path& dir) { WriteLayer(dir, "shape-star", {{"ShapePath", "assets/none.svg"}}); },
         {"the shape of the path \"assets/none.svg\" cannot be built: \"ShapePath\" is not an absolute path"}},
    };
}

}  // namespace orvik::testing_support::hostile
