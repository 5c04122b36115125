/*
 * Turns SVG, XML and JSON shape files into ShapeData and writes ShapeData back as JSON. The file
 * reader picks a parser by extension; the SVG route walks the elements and sends path data through
 * a regex split, a number scanner and the command handlers, then thins the outline. SVG y values
 * are negated on the way in, so the handlers work with y pointing up. Pen position, control
 * points, sampling settings and the point total are static, so two reads must not overlap. Content
 * that cannot be parsed gives an empty ShapeData, while ShapeLimitError reaches the caller.
 */
#include "shapes/ZR_ShapeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "common/ExtensionMethold.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"

namespace ZRCoreRender::Shape {

using orvik::Vector2;
using orvik::Vector3;

// Distance a path point must exceed, measured from the last kept point, to survive thinning. At 0
// only repeated points are dropped.
float ZR_ShapeHelper::mThreshold = 0.0f;
// Number of samples strictly between the two ends of a curve: with 50, GetBezier returns 52
// points.
int ZR_ShapeHelper::mPartCount = 50;
// Half the canvas width and height, in x and y. It keeps the values of the last document read
// until the next read resets it.
Vector3 ZR_ShapeHelper::svg_Size{};
// Pen position in y-up coordinates. Relative commands add to it, and it must be the end of the
// last segment when the next one starts.
Vector2 ZR_ShapeHelper::mCurrent{};
// Second control point of the preceding cubic segment, for reflection by "s". Empty when the
// preceding segment was anything else.
std::optional<Vector2> ZR_ShapeHelper::mBezier;
// Control point of the preceding quadratic segment, for reflection by "t". Empty when the
// preceding segment was anything else.
std::optional<Vector2> ZR_ShapeHelper::mQuadratic;
// Tells CurveInternal whether to sample the curve or to add just its end point. LoadCommand sets
// it afresh for each argument group.
bool ZR_ShapeHelper::mIsBezier = false;
// Raw points gathered by the finished paths of the SVG document being read. It holds a value only
// during that read; a path converted on its own is counted alone.
std::optional<std::size_t> ZR_ShapeHelper::mDocumentPoints;
namespace {
// The pattern has no anchors, so no multi-line flag matters. libstdc++ matches ECMAScript
// patterns with a recursive backtracking executor that recurses once per character a "*"
// consumes: the long argument run of a traced outline (100 kB after one "L") overflows the stack.
// Its polynomial executor matches the same texts without that recursion.
constexpr std::regex::flag_type kSegmentFlags = std::regex::ECMAScript | std::regex::icase
#if defined(__GLIBCXX__)
                                                | std::regex_constants::__polynomial
#endif
    ;
}  // namespace

// Group 1 is the command letter, group 2 everything up to the next command letter. "e" is not in
// the set, so the exponent in "1e5" stays inside the arguments.
const std::regex ZR_ShapeHelper::segment("([astvzqmhlc])([^astvzqmhlc]*)", kSegmentFlags);
// Numbers consumed by one repetition of a command, keyed by the lower-case letter because absolute
// and relative forms take the same count.
const std::unordered_map<std::string, int> ZR_ShapeHelper::ArgumentLengthes = {
    {"a", 7}, {"c", 6}, {"h", 1}, {"l", 2}, {"m", 2}, {"q", 4}, {"s", 4}, {"t", 2}, {"v", 1}, {"z", 0}};
// Owns the tree while ReadElements walks it. Nodes and attribute texts are views into this
// document, so it must outlive them.
std::unique_ptr<pugi::xml_document> ZR_ShapeHelper::xmlDoc;
std::optional<std::unordered_map<std::string, MeshData>> ZR_ShapeHelper::mMeshDatasDic;

namespace {

constexpr const char* kSvgDataError = "SVG数据错误";
constexpr std::size_t kNumberBlock = 32;

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix. The match is case-sensitive.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Changes only the letters A to Z and ignores the locale, so the bytes of a multi-byte UTF-8
// character pass through unaltered.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Refuses `more` further raw outline points once the path (and the document around it) would
// hold more than the reader's limit.
void RequireRoomForPoints(const std::vector<Vector3>& vertices, std::size_t more) {
    // Points of earlier paths count too: the total includes the finished paths, the current one
    // and the points about to be added. Reaching the limit exactly is still allowed.
    const std::size_t before = ZR_ShapeHelper::mDocumentPoints.value_or(0);
    if (before + vertices.size() + more > ZR_ShapeHelper::kMaxShapePoints) {
        throw ShapeLimitError("the path data flattens into more than " +
                              std::to_string(ZR_ShapeHelper::kMaxShapePoints) + " outline points");
    }
}

std::string LowerAscii(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

// The whole file as text; a UTF-8 byte-order mark is not part of the text.
std::string ReadAllText(const std::string& path) {
    // Binary mode keeps the bytes as stored, which the byte-order mark test below depends on.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read the file " + path);
    // A file holding nothing but the mark becomes an empty text here, and the caller then treats
    // it like an empty file.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// ---- SVG attributes ----------------------------------------------------------------------------

const char* RequiredAttribute(const pugi::xml_node& node, const char* name) {
    // The attribute name must match in case, unlike the element name, which ReadElement lowers
    // first. An attribute that is present but empty passes. The returned text belongs to the
    // document and lasts only as long as it does.
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        throw std::invalid_argument(std::string("the element ") + node.name() + " has no attribute " + name);
    }
    return attribute.value();
}

// "en-US" number; the empty text reads as NaN.
float FloatAttribute(const pugi::xml_node& node, const char* name) {
    return ExtensionMethold::floatValue(RequiredAttribute(node, name));
}

// As FloatAttribute, but the empty text fails too.
float StrictFloatAttribute(const pugi::xml_node& node, const char* name) {
    return orvik::NumberText::ParseSingle(RequiredAttribute(node, name));
}

// Reads one element: "svg" sets the canvas half size, a shape element appends its item, every
// other element is skipped. Throws when the element cannot be read.
void ReadElement(const pugi::xml_node& node, std::vector<ShapesItem>& items) {
    const std::string name = LowerAscii(node.name());
    // Handled before any item exists, so an svg element needs no "fill" and appends nothing. A
    // nested svg element overwrites the size set by the outer one.
    if (name == "svg") {
        const float width = FloatAttribute(node, "width");
        const float height = FloatAttribute(node, "height");
        ZR_ShapeHelper::svg_Size = Vector3(width / 2.0f, height / 2.0f, 0.0f);
        return;
    }
    ShapesItem item;
    if (name == "circle") {
        const float cx = FloatAttribute(node, "cx");
        const float cy = FloatAttribute(node, "cy");
        const float r = FloatAttribute(node, "r");
        item.ItemType = ShapesType::circle;
        item.ItemPoints.x = cx;
        // SVG y grows downward and the engine's y upward, hence the minus sign. Radii are lengths
        // and keep their sign.
        item.ItemPoints.y = -cy;
        // For circles and ellipses width and height hold the radii, whereas for a rect they hold
        // the full side lengths.
        item.ItemPoints.width = r;
        item.ItemPoints.height = r;
    } else if (name == "ellipse") {
        const float cx = FloatAttribute(node, "cx");
        const float cy = FloatAttribute(node, "cy");
        const float rx = FloatAttribute(node, "rx");
        const float ry = FloatAttribute(node, "ry");
        item.ItemType = ShapesType::ellipse;
        item.ItemPoints.x = cx;
        item.ItemPoints.y = -cy;
        item.ItemPoints.width = rx;
        item.ItemPoints.height = ry;
    } else if (name == "rect") {
        const float x = StrictFloatAttribute(node, "x");
        const float y = StrictFloatAttribute(node, "y");
        const float width = StrictFloatAttribute(node, "width");
        const float height = StrictFloatAttribute(node, "height");
        (void)StrictFloatAttribute(node, "rx");  // required; rounded corners are not drawn
        item.ItemType = ShapesType::rect;
        // SVG gives the top left corner, the item stores the centre. With x 10, y 20, width 100
        // and height 40 the centre is (60, -40): 10 + 50 across and -20 - 20 down.
        item.ItemPoints.x = x + width / 2.0f;
        item.ItemPoints.y = -y - height / 2.0f;
        item.ItemPoints.width = width;
        item.ItemPoints.height = height;
    } else if (name == "path") {
        item.ItemType = ShapesType::path;
        // The point limit is checked while this runs, and a path without outline points throws,
        // which in turn empties the whole document.
        item.ItemPoints.PathMeshVertices = ZR_ShapeHelper::svgPointsToEngine_path(RequiredAttribute(node, "d"));
    } else {
        return;
    }
    (void)RequiredAttribute(node, "fill");  // required; the layer draws in its own colour
    // Appending comes last, so an element that throws on a missing or malformed attribute leaves
    // no half-filled item behind.
    items.push_back(std::move(item));
}

// Every element at any depth, the root included, in document order. The walk follows the
// node links (first child, next sibling, parent) instead of recursing, so the nesting depth of a
// document never deepens the call stack.
void ReadElements(const pugi::xml_node& root, std::vector<ShapesItem>& items) {
    pugi::xml_node node = root.first_child();
    while (node) {
        // Text, comments and other node kinds are passed over without being read, but the walk
        // still goes on to their siblings.
        if (node.type() == pugi::node_element) {
            ReadElement(node, items);
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        // Up to the nearest ancestor (below the root) that has a next sibling.
        while (node && node != root && !node.next_sibling()) node = node.parent();
        node = (node && node != root) ? node.next_sibling() : pugi::xml_node();
    }
}

// ---- JSON --------------------------------------------------------------------------------------

template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& field) {
    // A missing key and an explicit null both keep the field's default. A value of the wrong type
    // throws from get_to. Calling find on something that is not an object yields end(), so such a
    // value also reads as all defaults.
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) it->get_to(field);
}

Vector3 ReadVector3(const nlohmann::json& j) {
    Vector3 v;
    ReadField(j, "x", v.x);
    ReadField(j, "y", v.y);
    ReadField(j, "z", v.z);
    return v;
}

orvik::Color ReadColor(const nlohmann::json& j) {
    orvik::Color c;
    ReadField(j, "r", c.r);
    ReadField(j, "g", c.g);
    ReadField(j, "b", c.b);
    ReadField(j, "a", c.a);
    return c;
}

// Treats null like an absent key, so callers test one pointer. The pointer leads into the JSON
// tree and must not outlive it.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return (it == object.end() || it->is_null()) ? nullptr : &*it;
}

// The code of an enumeration field. A number that is no int (1e30, 2^31) is refused by name
// instead of being converted; a fraction is cut toward zero, as the JSON reader does.
int EnumCode(const nlohmann::json& value, const char* key) {
    const auto refuse = [&] {
        throw std::invalid_argument(std::string("\"") + key + "\" " + value.dump() + " is outside the int range");
    };
    if (value.is_number_float()) {
        const double code = value.get<double>();
        // The bounds are widened by one and exclusive because the fraction is cut afterwards:
        // 2147483647.9 becomes 2147483647 and passes, 2147483648.0 does not. Written as a negated
        // condition, the test also refuses NaN, for which both comparisons are false.
        if (!(code > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
              code < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
            refuse();
    } else if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) refuse();
    } else if (value.is_number_integer()) {
        const std::int64_t code = value.get<std::int64_t>();
        if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) refuse();
    }
    // Values that are not numbers arrive here unchecked, and get throws for a string, an array or
    // an object.
    return value.get<int>();
}

// Starts from the default ShapesDefs and overwrites what the JSON holds, so a partial definition
// is valid. The key names must stay equal to those in WriteItem.
ShapesDefs ReadDefs(const nlohmann::json& j) {
    ShapesDefs defs;
    if (const auto* v = Member(j, "gradientType")) defs.gradientType = static_cast<GradientType>(EnumCode(*v, "gradientType"));
    if (const auto* l = Member(j, "linear")) {
        ReadField(*l, "id", defs.linear.id);
        ReadField(*l, "x1", defs.linear.x1);
        ReadField(*l, "x2", defs.linear.x2);
        ReadField(*l, "y1", defs.linear.y1);
        ReadField(*l, "y2", defs.linear.y2);
    }
    if (const auto* r = Member(j, "radial")) {
        ReadField(*r, "id", defs.radial.id);
        ReadField(*r, "cx", defs.radial.cx);
        ReadField(*r, "cy", defs.radial.cy);
        ReadField(*r, "r", defs.radial.r);
        ReadField(*r, "fx", defs.radial.fx);
        ReadField(*r, "fy", defs.radial.fy);
    }
    ReadField(j, "offset1", defs.offset1);
    ReadField(j, "offset2", defs.offset2);
    if (const auto* c = Member(j, "color1")) defs.color1 = ReadColor(*c);
    if (const auto* c = Member(j, "color2")) defs.color2 = ReadColor(*c);
    ReadField(j, "opacity1", defs.opacity1);
    ReadField(j, "opacity2", defs.opacity2);
    return defs;
}

// Takes coordinates as they stand, with no sign change: the JSON already holds engine coordinates,
// as WriteItem stores them. Every part is optional and falls back to the defaults of ShapesItem.
ShapesItem ReadItem(const nlohmann::json& j) {
    ShapesItem item;
    if (const auto* v = Member(j, "ItemType")) item.ItemType = static_cast<ShapesType>(EnumCode(*v, "ItemType"));
    if (const auto* p = Member(j, "ItemPoints")) {
        ReadField(*p, "x", item.ItemPoints.x);
        ReadField(*p, "y", item.ItemPoints.y);
        ReadField(*p, "width", item.ItemPoints.width);
        ReadField(*p, "height", item.ItemPoints.height);
        if (const auto* list = Member(*p, "PathMeshVertices")) {
            // get_ref throws when the value is not an array, so a malformed list is rejected
            // instead of being read as empty.
            for (const auto& v : list->get_ref<const nlohmann::json::array_t&>()) {
                item.ItemPoints.PathMeshVertices.push_back(ReadVector3(v));
            }
        }
    }
    if (const auto* d = Member(j, "ItemDefs")) item.ItemDefs = ReadDefs(*d);
    return item;
}

nlohmann::json WriteVector3(const Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

nlohmann::json WriteColor(const orvik::Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

// Mirrors ReadItem and ReadDefs: a key renamed here but not there would silently come back as its
// default. Enumerations are stored as their integer codes.
nlohmann::json WriteItem(const ShapesItem& item) {
    // Made an array explicitly, since a default JSON value would be null and an item without
    // vertices would not be written as [].
    nlohmann::json vertices = nlohmann::json::array();
    for (const Vector3& v : item.ItemPoints.PathMeshVertices) vertices.push_back(WriteVector3(v));
    const ShapesDefs& d = item.ItemDefs;
    return {
        {"ItemType", static_cast<int>(item.ItemType)},
        {"ItemPoints",
         {{"x", item.ItemPoints.x},
          {"y", item.ItemPoints.y},
          {"width", item.ItemPoints.width},
          {"height", item.ItemPoints.height},
          {"PathMeshVertices", std::move(vertices)}}},
        {"ItemDefs",
         {{"gradientType", static_cast<int>(d.gradientType)},
          {"linear",
           {{"id", d.linear.id}, {"x1", d.linear.x1}, {"x2", d.linear.x2}, {"y1", d.linear.y1}, {"y2", d.linear.y2}}},
          {"radial",
           {{"id", d.radial.id}, {"cx", d.radial.cx}, {"cy", d.radial.cy}, {"r", d.radial.r}, {"fx", d.radial.fx},
            {"fy", d.radial.fy}}},
          {"offset1", d.offset1},
          {"offset2", d.offset2},
          {"color1", WriteColor(d.color1)},
          {"color2", WriteColor(d.color2)},
          {"opacity1", d.opacity1},
          {"opacity2", d.opacity2}}},
    };
}

}  // namespace

// ---- Files -------------------------------------------------------------------------------------

ShapeData ZR_ShapeHelper::CreateShapeDataByFilePath(const std::string& path, float threshold, int partCount) {
    // Stored before any parsing because the path conversion reads both from the static members.
    // They stay in force for later direct calls of svgPointsToEngine_path.
    mThreshold = threshold;
    mPartCount = partCount;
    // Every file starts from a zero canvas: a JSON shape read after an SVG document no longer
    // takes that document's half size.
    svg_Size = Vector3();

    // With an error code is_regular_file does not throw: a missing file, a folder or a failed
    // query all end in the empty ShapeData.
    std::error_code ec;
    // A relative path names no file: it is never looked up in the working directory.
    if (!std::filesystem::path(path).is_absolute()) return {};
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    const std::string text = ReadAllText(path);  // a read failure goes to the caller
    try {
        if (text.empty()) {
            ZRLogger::Log("解析文件发现为空,文件" + path);
            return {};
        }
        // Only these lower-case endings match, so "a.SVG" is logged as unsupported. SVG and XML
        // files share one parser.
        if (EndsWith(path, ".json")) return GetShapeDataByJson(text);
        if (EndsWith(path, ".svg") || EndsWith(path, ".xml")) return GetShapeDataBySVG(text);
        ZRLogger::Log("不受支持的文件类型");
        return {};
    } catch (const ShapeLimitError&) {
        throw;  // a refusal is reported by the caller, not folded into the empty ShapeData
    } catch (const std::exception& e) {
        ZRLogger::Log("解析文件发现异常,文件" + path + "，" + e.what());
        return {};
    }
}

// Throws on malformed JSON or a wrong type; CreateShapeDataByFilePath turns that into a log line
// and an empty result.
ShapeData ZR_ShapeHelper::GetShapeDataByJson(const std::string& json) {
    const nlohmann::json root = nlohmann::json::parse(json);
    if (!root.is_object()) throw std::invalid_argument("the shape file does not hold one JSON object");
    ShapeData data;
    if (const auto* mark = Member(root, "Mark")) data.Mark = ReadVector3(*mark);
    // A missing or null list leaves the field unset, while [] sets it to an empty list.
    // CreateJsonByShapeData keeps the same distinction when writing.
    if (const auto* items = Member(root, "ShapesItem")) {
        std::vector<ShapesItem> list;
        for (const auto& item : items->get_ref<const nlohmann::json::array_t&>()) list.push_back(ReadItem(item));
        data.ShapesItem = std::move(list);
    }
    return data;
}

// Malformed XML throws, but an element that cannot be read returns an empty ShapeData without a
// message. The limit error is passed on in either case.
ShapeData ZR_ShapeHelper::GetShapeDataBySVG(const std::string& svg) {
    xmlDoc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = xmlDoc->load_string(svg.c_str());
    if (!parsed) throw std::runtime_error(std::string("malformed XML: ") + parsed.description());
    svg_Size = Vector3();

    std::vector<ShapesItem> items;
    // Starts the running total for the document. Each way out of the read below must clear it
    // again, or the next path converted on its own would be charged with these points.
    mDocumentPoints = 0;
    try {
        // The limit error has its own handler ahead of the general one, so that a refusal is
        // rethrown and does not end up as an empty document.
        ReadElements(*xmlDoc, items);
        mDocumentPoints.reset();
    } catch (const ShapeLimitError&) {
        mDocumentPoints.reset();
        throw;
    } catch (const std::exception&) {
        mDocumentPoints.reset();
        // One element that cannot be read empties the whole document.
        return {};
    }
    ShapeData data;
    data.ShapesItem = std::move(items);
    // The items hold their own data by now, so the tree they were read from can go.
    xmlDoc.reset();
    return data;
}

void ZR_ShapeHelper::CreateJsonByShapeData(const std::string& path, const ShapeData& data) {
    nlohmann::json root;
    root["Mark"] = WriteVector3(data.Mark);
    if (data.ShapesItem) {
        nlohmann::json items = nlohmann::json::array();
        for (const ShapesItem& item : *data.ShapesItem) items.push_back(WriteItem(item));
        root["ShapesItem"] = std::move(items);
    } else {
        // Null stands for "no list" and reads back as unset through Member.
        root["ShapesItem"] = nullptr;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create the file " + path);
    // Begins with the byte-order mark that ReadAllText strips again. The JSON library writes NaN
    // and infinity as null, so such a number reads back as the field's default.
    out << "\xEF\xBB\xBF" << root.dump();
    // Flushing first brings out errors of buffered writes, which the check that follows could not
    // see otherwise.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the file " + path);
}

// ---- Path data ---------------------------------------------------------------------------------

std::vector<Vector3> ZR_ShapeHelper::svgPointsToEngine_path(const std::string& pathData) {
    // Every path starts afresh: a leading "m" is absolute, and no control point of the path read
    // before reflects into a leading "s" or "t".
    mCurrent = Vector2();
    // Without clearing these, a path starting with "s" or "t" would reflect a control point left
    // over from another path.
    mBezier.reset();
    mQuadratic.reset();

    std::vector<Vector3> vertices;
    // Reused for every command and only ever grown, so entries from numArgs onward are leftovers
    // of an earlier command and must not be read.
    std::vector<float> numbers(kNumberBlock);
    int numArgs = 0;
    const auto end = std::sregex_iterator();
    // Text before the first command letter is skipped. Each match is one letter with its
    // arguments, handled in the order written, since each command starts where the one before
    // ended.
    for (auto it = std::sregex_iterator(pathData.begin(), pathData.end(), segment); it != end; ++it) {
        const std::string group = (*it)[1].str();
        const char command = group[0];
        const char type = LowerAscii(command);
        const std::string args = (*it)[2].str();
        ParseArgs(args, numbers, numArgs);
        int argIndex = 0;
        if (type == 'm') {
            // The pairs after a moveto are line-tos of the same kind. (Further groups of any
            // other command, "c" and "C" included, repeat that command.)
            LoadCommand(command, type, numbers, numArgs, argIndex, vertices);
            // "m1 1 2 2" moves to (1, -1) and then draws a relative line to (3, -3); with a
            // capital M the second pair would be absolute, giving (2, -2).
            const char lineCommand = command == 'm' ? 'l' : 'L';
            while (!LoadCommand(lineCommand, 'l', numbers, numArgs, argIndex, vertices)) {
            }
        } else {
            // Each false result means one argument group was consumed, so "L" with six numbers
            // draws three lines. The loop ends when the numbers run out.
            while (!LoadCommand(command, type, numbers, numArgs, argIndex, vertices)) {
            }
        }
    }

    // Counts the raw points, before thinning, because the limit bounds the work and memory of
    // flattening and not the size of the result.
    if (mDocumentPoints) *mDocumentPoints += vertices.size();

    // Thinning: keep a point once the next one lies farther than the threshold from it.
    std::vector<Vector3> result;
    if (!vertices.empty()) {
        Vector3 anchor = vertices.front();
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            // Distances run from the last kept anchor, not from the previous point, so small steps
            // add up. With threshold 1 and x values 0, 0.4, 0.8 and 1.2, the first three collapse
            // into 0 and 1.2 becomes the new anchor.
            if (Vector3::Distance(vertices[i], anchor) > mThreshold) {
                result.push_back(anchor);
                anchor = vertices[i];
            }
        }
        // The last anchor is a point of the outline too, unless it merely closes the outline
        // onto its first point (a closed square keeps its four corners).
        if (Vector3::Distance(anchor, vertices.front()) > mThreshold) result.push_back(anchor);
    }
    // An outline whose ends lie apart gets the midpoint of the closing gap as an extra last point.
    // The closed square with corners (0, 0), (10, 0), (10, -10) and (0, -10) at threshold 1 thus
    // yields its four corners plus (0, -5).
    if (!result.empty() && Vector3::Distance(result.back(), result.front()) > mThreshold) {
        const Vector3& a = result.back();
        const Vector3& b = result.front();
        // The new point is fully computed from a and b before push_back can move the storage they
        // refer to.
        result.push_back(Vector3((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f));
    }
    // Reached when there are no points at all or, for a non-negative threshold, when all of them
    // lie within it of the first, as with a lone moveto.
    if (result.empty()) throw std::invalid_argument("the path data \"" + pathData + "\" has no outline points");
    return result;
}

// Splits numbers without needing separators: "10-5.5.25" gives 10, -5.5 and .25, because a sign or
// a second dot starts a new number. The count is returned in numArgs; the size of numbers says
// nothing about it.
void ZR_ShapeHelper::ParseArgs(std::string_view args, std::vector<float>& numbers, int& numArgs) {
    numArgs = 0;
    std::string buffer;
    bool hasDot = false;
    bool lastWasExponent = false;
    const auto endBuffer = [&]() {
        if (!buffer.empty()) {
            const float value = orvik::NumberText::ParseSingle(buffer, false);
            // Grows in blocks before the write, so the index is in range at every store.
            if (static_cast<std::size_t>(numArgs) >= numbers.size()) numbers.resize(numbers.size() + kNumberBlock);
            numbers[static_cast<std::size_t>(numArgs)] = value;
            ++numArgs;
            buffer.clear();
        }
        hasDot = false;
        lastWasExponent = false;
    };
    for (const char c : args) {
        if (c >= '0' && c <= '9') {
            buffer.push_back(c);
            lastWasExponent = false;
        } else if (c == '+' || c == '-') {
            // A sign directly after "e" belongs to the exponent, which keeps "1e-5" whole.
            // Elsewhere it closes the number before it.
            if (!buffer.empty() && !lastWasExponent) endBuffer();
            buffer.push_back(c);
            lastWasExponent = false;
        } else if (c == '.') {
            if (hasDot) endBuffer();
            buffer.push_back(c);
            hasDot = true;
            lastWasExponent = false;
        } else if (c == 'e' || c == 'E') {
            // Both letter cases mark an exponent ("1E5" is one number).
            buffer.push_back(c);
            lastWasExponent = true;
        } else {
            endBuffer();
        }
    }
    // The last number has no character after it to close it.
    endBuffer();
}

// Consumes one group of arguments and returns false, or returns true when nothing is left to do.
// Callers loop until true, so a false result must always advance argIndex; that is why "z", which
// takes no numbers, returns true before its count is used.
bool ZR_ShapeHelper::LoadCommand(char command, char type, const std::vector<float>& numbers, int numArgs,
                                 int& argIndex, std::vector<Vector3>& vertices) {
    if (argIndex == numArgs) return true;
    // Numbers after a closepath belong to no command: they are ignored.
    if (type == 'z') return true;
    const int count = ArgumentLengthes.at(std::string(1, type));
    // A partial group is an error, not a shorter command: "c" with eight numbers draws one curve
    // from six and then throws on the remaining two.
    if (argIndex + count > numArgs) throw std::invalid_argument(kSvgDataError);

    // Cleared for each group so that a straight segment after a curve does not inherit the
    // sampling.
    mIsBezier = false;
    const float* a = numbers.data() + argIndex;
    // This is the one place where path y values change sign. The handlers expect y-up input, so
    // relative offsets are negated here too, including the lone argument of "v".
    switch (command) {
        case 'M': Move(a[0], -a[1], vertices); break;
        case 'm': MoveRelative(a[0], -a[1], vertices); break;
        case 'L': Line(a[0], -a[1], vertices); break;
        case 'l': LineRelative(a[0], -a[1], vertices); break;
        case 'H': LineHorizontal(a[0], vertices); break;
        case 'h': LineHorizontalRelative(a[0], vertices); break;
        case 'V': LineVertical(-a[0], vertices); break;
        case 'v': LineVerticalRelative(-a[0], vertices); break;
        case 'C': mIsBezier = true; Curve(a[0], -a[1], a[2], -a[3], a[4], -a[5], vertices); break;
        case 'c': mIsBezier = true; CurveRelative(a[0], -a[1], a[2], -a[3], a[4], -a[5], vertices); break;
        case 'S': mIsBezier = true; CurveSmooth(a[0], -a[1], a[2], -a[3], vertices); break;
        case 's': mIsBezier = true; CurveSmoothRelative(a[0], -a[1], a[2], -a[3], vertices); break;
        case 'Q': mIsBezier = true; Quadratic(a[0], -a[1], a[2], -a[3], vertices); break;
        case 'q': mIsBezier = true; QuadraticRelative(a[0], -a[1], a[2], -a[3], vertices); break;
        case 'T': mIsBezier = true; QuadraticSmooth(a[0], -a[1], vertices); break;
        case 't': mIsBezier = true; QuadraticSmoothRelative(a[0], -a[1], vertices); break;
        case 'A': Arc(a[0], -a[1], a[2], a[3] > 0.0f, a[4] > 0.0f, a[5], -a[6], vertices); break;
        case 'a': ArcRelative(a[0], -a[1], a[2], a[3] > 0.0f, a[4] > 0.0f, a[5], -a[6], vertices); break;
        default: throw std::invalid_argument(kSvgDataError);
    }
    argIndex += count;
    return false;
}

// ---- Command handlers --------------------------------------------------------------------------

void ZR_ShapeHelper::Move(float x, float y, std::vector<Vector3>& vertices) {
    RequireRoomForPoints(vertices, 1);
    vertices.emplace_back(x, y, 0.0f);
    mCurrent = Vector2(x, y);
    mBezier.reset();
    mQuadratic.reset();
}

void ZR_ShapeHelper::MoveRelative(float x, float y, std::vector<Vector3>& vertices) {
    Move(mCurrent.x + x, mCurrent.y + y, vertices);
}

void ZR_ShapeHelper::Line(float x, float y, std::vector<Vector3>& vertices) {
    const Vector2 p(x, y);
    // The end point doubles as second control point. With mIsBezier false the control points are
    // not looked at and only p is added.
    CurveInternal(mCurrent, p, p, vertices);
}

void ZR_ShapeHelper::LineRelative(float x, float y, std::vector<Vector3>& vertices) {
    Line(mCurrent.x + x, mCurrent.y + y, vertices);
}

void ZR_ShapeHelper::LineHorizontal(float x, std::vector<Vector3>& vertices) { Line(x, mCurrent.y, vertices); }

void ZR_ShapeHelper::LineHorizontalRelative(float x, std::vector<Vector3>& vertices) {
    Line(mCurrent.x + x, mCurrent.y, vertices);
}

void ZR_ShapeHelper::LineVertical(float y, std::vector<Vector3>& vertices) { Line(mCurrent.x, y, vertices); }

void ZR_ShapeHelper::LineVerticalRelative(float y, std::vector<Vector3>& vertices) {
    Line(mCurrent.x, mCurrent.y + y, vertices);
}

void ZR_ShapeHelper::Curve(float x1, float y1, float x2, float y2, float x, float y, std::vector<Vector3>& vertices) {
    const Vector2 c2(x2, y2);
    // CurveInternal clears both remembered control points, so mBezier must be set after it; the
    // other order would lose the reflection for a following "s".
    CurveInternal(Vector2(x1, y1), c2, Vector2(x, y), vertices);
    mBezier = c2;
}

void ZR_ShapeHelper::CurveRelative(float x1, float y1, float x2, float y2, float x, float y,
                                   std::vector<Vector3>& vertices) {
    const Vector2 c = mCurrent;
    // All three points are offsets from the start of the curve, not from one another.
    Curve(c.x + x1, c.y + y1, c.x + x2, c.y + y2, c.x + x, c.y + y, vertices);
}

void ZR_ShapeHelper::CurveSmooth(float x2, float y2, float x, float y, std::vector<Vector3>& vertices) {
    // Mirrors the last control point through the pen so the join stays smooth: pen (4, 0) and
    // control (3, 2) give (5, -2). Without a preceding cubic the pen itself serves as first
    // control point.
    const Vector2 first = mBezier ? mCurrent * 2.0f - *mBezier : mCurrent;
    Curve(first.x, first.y, x2, y2, x, y, vertices);
}

void ZR_ShapeHelper::CurveSmoothRelative(float x2, float y2, float x, float y, std::vector<Vector3>& vertices) {
    const Vector2 c = mCurrent;
    CurveSmooth(c.x + x2, c.y + y2, c.x + x, c.y + y, vertices);
}

void ZR_ShapeHelper::Quadratic(float x1, float y1, float x, float y, std::vector<Vector3>& vertices) {
    const Vector2 control(x1, y1);
    const Vector2 end(x, y);
    // Raises the quadratic to an equal cubic, whose control points lie two thirds of the way from
    // each end to the control point. From (0, 0) through control (3, 3) to (6, 0) they are (2, 2)
    // and (4, 2).
    CurveInternal(control * 0.6666667f + mCurrent / 3.0f, control * 0.6666667f + end / 3.0f, end, vertices);
    mQuadratic = control;
}

void ZR_ShapeHelper::QuadraticRelative(float x1, float y1, float x, float y, std::vector<Vector3>& vertices) {
    const Vector2 c = mCurrent;
    Quadratic(c.x + x1, c.y + y1, c.x + x, c.y + y, vertices);
}

void ZR_ShapeHelper::QuadraticSmooth(float x, float y, std::vector<Vector3>& vertices) {
    // The reflected point is stored by Quadratic in turn, so a chain of "t" commands keeps
    // reflecting the computed control points.
    const Vector2 control = mQuadratic ? mCurrent * 2.0f - *mQuadratic : mCurrent;
    Quadratic(control.x, control.y, x, y, vertices);
}

void ZR_ShapeHelper::QuadraticSmoothRelative(float x, float y, std::vector<Vector3>& vertices) {
    QuadraticSmooth(mCurrent.x + x, mCurrent.y + y, vertices);
}

void ZR_ShapeHelper::Arc(float rx, float ry, float angle, bool largeArcFlag, bool sweepFlag, float x, float y,
                         std::vector<Vector3>& vertices) {
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kQuarterTurn = 1.5707964f;
    if (rx == 0.0f || ry == 0.0f) return;
    const float phi = angle * kTwoPi / 360.0f;
    const float cosPhi = std::cos(phi);
    const float sinPhi = std::sin(phi);
    const Vector2 p = mCurrent;
    const float dx = (p.x - x) / 2.0f;
    const float dy = (p.y - y) / 2.0f;
    // Half the chord from end to start, turned into the ellipse's own axes so that the steps below
    // can ignore the rotation.
    const float x1 = cosPhi * dx + sinPhi * dy;
    const float y1 = cosPhi * dy - sinPhi * dx;
    // Start and end coincide, which leaves no chord to build on; going on would divide by zero in
    // the radicand.
    if (x1 == 0.0f && y1 == 0.0f) return;

    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // Above 1 the radii are too short to span the chord, and both grow by the same factor. From
    // (0, 0) to (10, 0) with radii 2, lambda is 25 / 4 = 6.25, the factor 2.5 and the radii become
    // 5.
    const float lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1.0f) {
        const float s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const float rx2 = rx * rx, ry2 = ry * ry, x12 = x1 * x1, y12 = y1 * y1;
    // Scaling the radii makes the numerator zero in theory; max catches a slightly negative
    // rounding result that would make the square root NaN.
    const float radicand = std::max(0.0f, rx2 * ry2 - rx2 * y12 - ry2 * x12) / (rx2 * y12 + ry2 * x12);
    float coefficient = std::sqrt(radicand);
    // Two ellipses of this size pass through both points. The sign picks the centre that fits the
    // two flags.
    if (largeArcFlag == sweepFlag) coefficient = -coefficient;
    const float cxr = coefficient * rx * y1 / ry;
    const float cyr = -coefficient * ry * x1 / rx;
    const float centerX = cosPhi * cxr - sinPhi * cyr + (p.x + x) / 2.0f;
    const float centerY = sinPhi * cxr + cosPhi * cyr + (p.y + y) / 2.0f;

    const float ux = (x1 - cxr) / rx, uy = (y1 - cyr) / ry;
    const float vx = (-x1 - cxr) / rx, vy = (-y1 - cyr) / ry;
    // ux and uy form a unit vector from the centre to the start. acos gives an angle from 0 to pi,
    // and the sign of uy selects the half. The clamp absorbs rounding beyond 1.
    float theta = std::acos(std::clamp(ux, -1.0f, 1.0f));
    if (uy < 0.0f) theta = -theta;
    float delta = VectorAngle(ux, uy, vx, vy);
    // VectorAngle gives the short way round; a full turn is added or taken off when its direction
    // disagrees with the flag. Without sweep, a quarter turn of +1.57 becomes -4.71.
    if (!sweepFlag && delta > 0.0f) delta -= kTwoPi;
    if (sweepFlag && delta < 0.0f) delta += kTwoPi;
    // Radii whose squares overflow or vanish in single precision can leave the centre, and so the
    // angles, NaN: such an arc adds nothing, as one with a zero radius does.
    if (!std::isfinite(theta) || !std::isfinite(delta)) return;

    // Pieces span about a quarter turn at most: a delta of 2.0 gives ceil(1.27) = 2 pieces of 1.0
    // each. The minimum of 1 keeps the next division from dividing by zero. NaN must be gone by
    // now, since converting it to int is undefined.
    const int pieces = std::max(static_cast<int>(std::ceil(std::fabs(delta) / kQuarterTurn)), 1);
    const float step = delta / static_cast<float>(pieces);
    const float k = 1.3333334f * std::tan(step / 4.0f);
    // Takes a point of the unit circle to the ellipse: scale by the radii, rotate by phi, then
    // shift to the centre.
    const auto map = [&](float ex, float ey) {
        return Vector2(ex * rx * cosPhi - ey * ry * sinPhi + centerX, ex * rx * sinPhi + ey * ry * cosPhi + centerY);
    };
    for (int i = 0; i < pieces; ++i) {
        const float theta2 = theta + step;
        const float c1 = std::cos(theta), s1 = std::sin(theta);
        const float c2 = std::cos(theta2), s2 = std::sin(theta2);
        CurveInternal(map(c1 - k * s1, s1 + k * c1), map(c2 + k * s2, s2 - k * c2), map(c2, s2), vertices);
        theta = theta2;
    }
}

void ZR_ShapeHelper::ArcRelative(float rx, float ry, float angle, bool largeArcFlag, bool sweepFlag, float x, float y,
                                 std::vector<Vector3>& vertices) {
    Arc(rx, ry, angle, largeArcFlag, sweepFlag, mCurrent.x + x, mCurrent.y + y, vertices);
}

// ---- Curves ------------------------------------------------------------------------------------

void ZR_ShapeHelper::CurveInternal(Vector2 c1, Vector2 c2, Vector2 v, std::vector<Vector3>& vertices) {
    if (mIsBezier) {
        const std::vector<Vector2> curve = GetBezier(mCurrent, c1, c2, v);
        // The extra one is for v, which is added after the samples although they already end
        // there. Thinning drops the repeat, as it does the first sample, which repeats the pen
        // position.
        RequireRoomForPoints(vertices, curve.size() + 1);
        for (const Vector2& point : curve) vertices.emplace_back(point.x, point.y, 0.0f);
    } else {
        RequireRoomForPoints(vertices, 1);
    }
    vertices.emplace_back(v.x, v.y, 0.0f);
    mCurrent = v;
    mBezier.reset();
    mQuadratic.reset();
}

std::vector<Vector2> ZR_ShapeHelper::GetBezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
    // Checked before the reserve and the loop: a negative count could make n + 1 zero, the divisor
    // of t, and a huge one would ask for too much memory.
    const int n = mPartCount;
    if (n < 0) throw std::invalid_argument("negative Bezier part count " + std::to_string(n));
    if (n > kMaxBezierPartCount) {
        throw ShapeLimitError("\"BezierPartCount\" " + std::to_string(n) + " is more than the limit of " +
                              std::to_string(kMaxBezierPartCount));
    }
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(n) + 2);
    // Runs through both ends, t = 0 and t = 1. With n = 1 the samples lie at 0, 0.5 and 1.
    for (int i = 0; i <= n + 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n + 1);
        // De Casteljau's scheme: three rounds of interpolation at the same t reduce four control
        // points to the one point on the curve.
        const Vector2 a = Vector2::LerpUnclamped(p0, p1, t);
        const Vector2 b = Vector2::LerpUnclamped(p1, p2, t);
        const Vector2 c = Vector2::LerpUnclamped(p2, p3, t);
        const Vector2 d = Vector2::LerpUnclamped(a, b, t);
        const Vector2 e = Vector2::LerpUnclamped(b, c, t);
        points.push_back(Vector2::LerpUnclamped(d, e, t));
    }
    return points;
}

// Signed angle from u to v, between -pi and pi. The cross product gives the sign: from (1, 0) to
// (0, -1) it is -1, so the result is -pi/2. A vector of length zero leads to NaN, which Arc
// filters out.
float ZR_ShapeHelper::VectorAngle(float ux, float uy, float vx, float vy) {
    const float dot = ux * vx + uy * vy;
    const float lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
    const float angle = std::acos(std::clamp(dot / lengths, -1.0f, 1.0f));
    return (ux * vy - uy * vx < 0.0f) ? -angle : angle;
}

void ZR_ShapeHelper::MapToEllipse(Vector2& v, float rx, float ry, float cosphi, float sinphi, float centerx,
                                  float centery) {
    const float x = v.x * rx * cosphi - v.y * ry * sinphi + centerx;
    const float y = v.x * rx * sinphi + v.y * ry * cosphi + centery;
    v = Vector2(x, y);
}

}  // namespace ZRCoreRender::Shape
