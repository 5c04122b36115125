// Shape files: the SVG subset, JSON shape files and reading files by their suffix.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "shapes/ZR_ShapeHelper.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"

namespace shape_files_test {

using orvik::Color;
using orvik::Vector3;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;
using ZRCoreRender::Shape::GradientType;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapesItem;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_ShapeHelper;

namespace {

// Binary mode keeps byte order marks and line ends exactly as given, and truncation replaces
// whatever an earlier write left. The parent folder must already exist, since a stream creates
// files but not folders.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Reads in binary so that a leading byte order mark and the line ends reach the caller untouched.
// A file that cannot be opened gives an empty string, which is why the caller checks the length
// before it takes a prefix.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An item expected from a document: kind, centre, size and outline point count.
struct ItemWant {
    ShapesType type;
    // For a rect, x and y are the centre and width and height the full sides. A circle carries its
    // radius in both width and height, and an ellipse carries rx and ry there, so r="5" is
    // expected as 5, 5 and not as 10, 10.
    float x, y, width, height;
    // Counts the outline after thinning, including the midpoint added to close it. It is 0 for the
    // other kinds, which keep no vertices.
    size_t pathPoints;
};

// Compares a whole SVG record with the wanted list, in order. The ASSERT macros need a void
// function, and when one fails it leaves this helper only; the calling test goes on with its next
// line.
void ExpectItems(const ShapeData& data, const std::vector<ItemWant>& want) {
    ASSERT_TRUE(data.ShapesItem.has_value());
    EXPECT_TRUE(data.Mark.Equals(Vector3(0, 0, 0)));
    // Must hold before the loop, which indexes the items by the length of the wanted list.
    ASSERT_EQ(data.ShapesItem->size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const ShapesItem& item = (*data.ShapesItem)[i];
        EXPECT_EQ(item.ItemType, want[i].type);
        EXPECT_FLOAT_EQ(item.ItemPoints.x, want[i].x);
        EXPECT_FLOAT_EQ(item.ItemPoints.y, want[i].y);
        EXPECT_FLOAT_EQ(item.ItemPoints.width, want[i].width);
        EXPECT_FLOAT_EQ(item.ItemPoints.height, want[i].height);
        EXPECT_EQ(item.ItemPoints.PathMeshVertices.size(), want[i].pathPoints);
        EXPECT_EQ(item.ItemDefs.gradientType, GradientType::SolidColor);
        // The fill text is not carried over as a colour: even the rect with fill="#ff0000" is
        // expected to have red 0 and alpha 0. The reader needs the attribute to be there but
        // leaves the gradient fields at their defaults.
        EXPECT_TRUE(item.ItemDefs.color1.r == 0 && item.ItemDefs.color1.a == 0);
    }
}

// CIRCLE and Ellipse check that element names match in either letter case. The groups and the text
// element add no items of their own, and the shapes inside the nested groups must still be found.
constexpr const char* kCanvas =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
  <g transform="ignored">
    <rect x="10" y="4" width="20" height="6" rx="2" fill="#ff0000"/>
    <g><CIRCLE cx="50" cy="25" r="5" fill="red"/></g>
  </g>
  <text x="1">skipped</text>
  <Ellipse cx="1.5" cy="-2" rx="3" ry="4" fill="none"/>
  <path d="M 0 0 L 10 0 L 10 10 L 0 10 Z" fill="blue"/>
</svg>)";

TEST(ShapeSvg, ReadsTheSubsetInDocumentOrder) {
    // Threshold and part count are static, and GetShapeDataBySVG takes no arguments for them. They
    // are set here so that the path's point count does not depend on which test ran before.
    ZR_ShapeHelper::mThreshold = 0.5f;
    ZR_ShapeHelper::mPartCount = 50;
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(kCanvas);
    // rect centre (10 + 20/2, -(4 + 6/2)); y of circle and ellipse centres negated.
    ExpectItems(data, {{ShapesType::rect, 20, -7, 20, 6, 0},
                       {ShapesType::circle, 50, -25, 5, 5, 0},
                       {ShapesType::ellipse, 1.5f, 2, 3, 4, 0},
                       {ShapesType::path, 0, 0, 0, 0, 5}});
    // The canvas is stored as half the document's size, 100/2 and 50/2, and its y is not negated
    // as the centres are.
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(50, 25, 0)));
    // The parsed document is also a static field; after a read it must be null again, so nothing
    // can reach the old document through it.
    EXPECT_EQ(ZR_ShapeHelper::xmlDoc, nullptr);
}

TEST(ShapeSvg, TheRootElementIsReadToo) {
    // The fill value is not a colour at all, yet the circle is read: the attribute has to be
    // present, not meaningful.
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(R"(<circle cx="1" cy="2" r="3" fill="x"/>)");
    ExpectItems(data, {{ShapesType::circle, 1, -2, 3, 3, 0}});
    // A document without an "svg" element leaves the canvas at zero.
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(0, 0, 0)));
}

// An empty number does not drop the item here. The NaN stays in the one coordinate it belongs to,
// while y is still read and negated. In a rect the same empty value empties the whole document, as
// the next test's x="" case expects.
TEST(ShapeSvg, AnEmptyValueReadsAsNaNOutsideRect) {
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(R"(<svg width="4" height="2"><circle cx="" cy="2" r="3" fill=""/></svg>)");
    ASSERT_TRUE(data.ShapesItem.has_value());
    ASSERT_EQ(data.ShapesItem->size(), 1u);
    // NaN compares unequal even to itself, so a float comparison could not check this value.
    EXPECT_TRUE(std::isnan((*data.ShapesItem)[0].ItemPoints.x));
    EXPECT_FLOAT_EQ((*data.ShapesItem)[0].ItemPoints.y, -2);
}

// Reading is all or nothing: in the cases with a path, a good circle stands before the broken path
// and must be dropped too. The result is the empty record, not an exception. A unit suffix such as
// "100px" or a missing canvas width is enough to cause it.
TEST(ShapeSvg, AnElementThatCannotBeReadEmptiesTheDocument) {
    const char* cases[] = {
        R"(<svg width="10" height="10"><rect x="0" y="0" width="10" height="10" fill="a"/></svg>)",  // no rx
        R"(<svg width="10" height="10"><rect x="0" y="0" width="10" height="10" rx="1"/></svg>)",  // no fill
        R"(<svg width="10" height="10"><circle cx="1" cy="1" r="1"/></svg>)",
        R"(<svg width="10" height="10"><ellipse cx="1" cy="1" rx="1" ry="1"/></svg>)",
        R"(<svg width="10" height="10"><path d="M 0 0 L 5 0 L 5 5"/></svg>)",
        R"(<svg width="10" height="10"><circle cx="1" cy="1" fill="a"/></svg>)",  // no r
        R"(<svg width="10" height="10"><rect x="" y="0" width="10" height="10" rx="1" fill="a"/></svg>)",
        R"(<svg width="10" height="10"><rect x="0" y="0" width="100px" height="10" rx="1" fill="a"/></svg>)",
        R"(<svg width="10" height="10"><circle cx="1" cy="1" r="1" fill="a"/><path d="L 5" fill="a"/></svg>)",
        R"(<svg width="10" height="10"><circle cx="1" cy="1" r="1" fill="a"/><path d="M 1 1" fill="a"/></svg>)",
        R"(<svg width="10px" height="10"><circle cx="1" cy="1" r="1" fill="a"/></svg>)",
        R"(<svg height="10"><circle cx="1" cy="1" r="1" fill="a"/></svg>)",
    };
    for (const char* svg : cases) {
        SCOPED_TRACE(svg);
        const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(svg);
        EXPECT_FALSE(data.ShapesItem.has_value());
        EXPECT_TRUE(data.Mark.Equals(Vector3(0, 0, 0)));
    }
}

// Unlike an unreadable element, XML that does not parse leaves the string reader as an exception.
// Only the file reader turns it into the empty record, as the "broken.svg" case further down
// expects.
TEST(ShapeSvg, MalformedXmlThrows) {
    EXPECT_ANY_THROW(ZR_ShapeHelper::GetShapeDataBySVG("<svg width=\"1\" height=\"1\"><rect"));
}

// ---- JSON --------------------------------------------------------------------------------------

constexpr const char* kJson = R"({
  "Mark": {"x": 1, "y": 2, "z": 3},
  "ShapesItem": [
    {"ItemType": 5},
    {"ItemType": 4,
     "ItemPoints": {"x": 0, "y": 0, "width": 0, "height": 0,
                    "PathMeshVertices": [{"x": 0, "y": 0, "z": 0}, {"x": 4, "y": 0, "z": 1}, {"x": 4, "y": 3, "z": 0}]},
     "ItemDefs": {"gradientType": 1, "linear": {"id": "g1", "x1": 0.5, "x2": 1, "y1": 0, "y2": 2},
                  "offset1": 0.25, "color1": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "opacity2": 0.75}},
    {"ItemType": 0, "ItemPoints": {"x": 10, "y": 20, "width": 6, "height": 8}}
  ]
})";

TEST(ShapeJson, KeysAreTheFieldNamesAndValuesAreUsedAsStored) {
    const ShapeData data = ZR_ShapeHelper::GetShapeDataByJson(kJson);
    EXPECT_TRUE(data.Mark.Equals(Vector3(1, 2, 3)));
    ASSERT_TRUE(data.ShapesItem.has_value());
    ASSERT_EQ(data.ShapesItem->size(), 3u);
    const auto& items = *data.ShapesItem;
    // An item with nothing but a kind is accepted, so the points and gradient keys are optional.
    // The codes are the enum's own values: 5 is g, 4 path and 0 rect.
    EXPECT_EQ(items[0].ItemType, ShapesType::g);
    EXPECT_EQ(items[1].ItemType, ShapesType::path);
    ASSERT_EQ(items[1].ItemPoints.PathMeshVertices.size(), 3u);
    // No y flip, no thinning: stored as written.
    EXPECT_TRUE(items[1].ItemPoints.PathMeshVertices[1].Equals(Vector3(4, 0, 1)));
    EXPECT_TRUE(items[1].ItemPoints.PathMeshVertices[2].Equals(Vector3(4, 3, 0)));
    const auto& defs = items[1].ItemDefs;
    EXPECT_EQ(defs.gradientType, GradientType::linearGradient);
    EXPECT_EQ(defs.linear.id, "g1");
    EXPECT_FLOAT_EQ(defs.linear.x1, 0.5f);
    EXPECT_FLOAT_EQ(defs.linear.y2, 2.0f);
    EXPECT_FLOAT_EQ(defs.offset1, 0.25f);
    EXPECT_FLOAT_EQ(defs.color1.g, 0.5f);
    EXPECT_FLOAT_EQ(defs.color1.a, 1.0f);
    EXPECT_FLOAT_EQ(defs.opacity2, 0.75f);
    EXPECT_EQ(items[2].ItemType, ShapesType::rect);
    // The centre keeps its sign, where the SVG reader would have turned 20 into -20.
    EXPECT_FLOAT_EQ(items[2].ItemPoints.y, 20.0f);
    EXPECT_FLOAT_EQ(items[2].ItemPoints.height, 8.0f);
}

// Converting a floating point number to an int that cannot hold it is undefined in C++, so the
// range has to be checked before the cast. The cases sit just past the lower end, far outside, and
// at 2^32, whose low 32 bits are all 0 and would pass for a rect.
TEST(ShapeJson, KindCodesOutsideTheIntRangeAreRefusedByName) {
    const struct {
        const char* json;
        const char* key;
    } refused[] = {
        {R"({"ShapesItem": [{"ItemType": 1e30}]})", "\"ItemType\""},
        {R"({"ShapesItem": [{"ItemType": -2147483649}]})", "\"ItemType\""},
        {R"({"ShapesItem": [{"ItemType": 4294967296}]})", "\"ItemType\""},
        {R"({"ShapesItem": [{"ItemDefs": {"gradientType": -1e30}}]})", "\"gradientType\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the message matters as well as the type: it must quote the key,
        // so that a user can find the bad value in the file.
        try {
            (void)ZR_ShapeHelper::GetShapeDataByJson(c.json);
            ADD_FAILURE() << "read without an error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
    // Codes in range read as before, a fraction cut toward zero.
    const ShapeData data = ZR_ShapeHelper::GetShapeDataByJson(
        R"({"ShapesItem": [{"ItemType": 4.0}, {"ItemType": 2.5},
                           {"ItemType": -2147483648, "ItemDefs": {"gradientType": 2147483647}}]})");
    ASSERT_TRUE(data.ShapesItem.has_value());
    ASSERT_EQ(data.ShapesItem->size(), 3u);
    EXPECT_EQ((*data.ShapesItem)[0].ItemType, ShapesType::path);
    // 2.5 is cut to 2, the code for ellipse.
    EXPECT_EQ((*data.ShapesItem)[1].ItemType, ShapesType::ellipse);
    // The limit is the range of int, not the list of named kinds. Both end values are kept
    // although they match no kind used here, so code that switches on the kind must cope with
    // unknown codes.
    EXPECT_EQ(static_cast<int>((*data.ShapesItem)[2].ItemType), std::numeric_limits<int>::min());
    EXPECT_EQ(static_cast<int>((*data.ShapesItem)[2].ItemDefs.gradientType), std::numeric_limits<int>::max());
}

TEST(ShapeJson, MalformedJsonThrows) {
    EXPECT_ANY_THROW(ZR_ShapeHelper::GetShapeDataByJson("{\"Mark\": "));
}

// Sends a record through the writer and back through the file reader, so the reader must skip the
// byte order mark that the writer puts first.
TEST(ShapeJson, WrittenFileHasAByteOrderMarkAndReadsBack) {
    ScratchFolder folder("shape_json");
    ShapeData data;
    data.Mark = Vector3(0.5f, -1, 2);
    ShapesItem path;
    path.ItemType = ShapesType::path;
    path.ItemPoints.PathMeshVertices = {Vector3(1, 2, 0), Vector3(-3.25f, 4, 0), Vector3(0, 1e-3f, 0)};
    path.ItemDefs.gradientType = GradientType::radialGradient;
    // Filled by position: the id, then five numbers, the last of which is fy. The read-back check
    // of 5 depends on that field order.
    path.ItemDefs.radial = {"r1", 1, 2, 3, 4, 5};
    path.ItemDefs.color2 = Color(0.1f, 0.2f, 0.3f, 0.4f);
    path.ItemDefs.offset2 = 0.6f;
    path.ItemDefs.opacity1 = 0.7f;
    ShapesItem ellipse;
    ellipse.ItemType = ShapesType::ellipse;
    ellipse.ItemPoints.x = 7;
    ellipse.ItemPoints.y = -8;
    ellipse.ItemPoints.width = 9;
    ellipse.ItemPoints.height = 10;
    data.ShapesItem = std::vector<ShapesItem>{path, ellipse};

    const std::string file = folder / "shape.json";
    ZR_ShapeHelper::CreateJsonByShapeData(file, data);
    const std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

    const ShapeData back = ZR_ShapeHelper::CreateShapeDataByFilePath(file, 0.5f, 50);
    EXPECT_TRUE(back.Mark.Equals(data.Mark));
    ASSERT_TRUE(back.ShapesItem.has_value());
    ASSERT_EQ(back.ShapesItem->size(), 2u);
    const ShapesItem& p = (*back.ShapesItem)[0];
    EXPECT_EQ(p.ItemType, ShapesType::path);
    // Three points in and three out: the midpoint that closes an SVG outline is not added to
    // points read from JSON.
    ASSERT_EQ(p.ItemPoints.PathMeshVertices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(p.ItemPoints.PathMeshVertices[i].Equals(path.ItemPoints.PathMeshVertices[i]));
    EXPECT_EQ(p.ItemDefs.gradientType, GradientType::radialGradient);
    EXPECT_EQ(p.ItemDefs.radial.id, "r1");
    EXPECT_FLOAT_EQ(p.ItemDefs.radial.fy, 5);
    EXPECT_FLOAT_EQ(p.ItemDefs.color2.b, 0.3f);
    EXPECT_FLOAT_EQ(p.ItemDefs.offset2, 0.6f);
    EXPECT_FLOAT_EQ(p.ItemDefs.opacity1, 0.7f);
    const ShapesItem& e = (*back.ShapesItem)[1];
    EXPECT_EQ(e.ItemType, ShapesType::ellipse);
    EXPECT_FLOAT_EQ(e.ItemPoints.y, -8);
    EXPECT_FLOAT_EQ(e.ItemPoints.height, 10);

    // The empty record writes and reads back as the empty record.
    ZR_ShapeHelper::CreateJsonByShapeData(file, ShapeData{});
    // The same file is used again, so the write must replace the old text; a leftover list would
    // show up here as a value.
    EXPECT_FALSE(ZR_ShapeHelper::CreateShapeDataByFilePath(file, 0.5f, 50).ShapesItem.has_value());
}

// The writer does not create the missing folders, and it reports the failure by throwing, whereas
// the file reader answers a missing file with an empty record.
TEST(ShapeJson, WritingWhereNoFileCanBeCreatedThrows) {
    ScratchFolder folder("shape_json_fail");
    EXPECT_ANY_THROW(ZR_ShapeHelper::CreateJsonByShapeData(folder / "missing/dir/shape.json", ShapeData{}));
}

// ---- Files -------------------------------------------------------------------------------------

constexpr const char* kSmallSvg = R"(<svg width="8" height="6"><circle cx="4" cy="3" r="2" fill="x"/></svg>)";
// Holds the same circle as the small SVG but with y stored as 3. Since the SVG reader gives -3,
// the sign of y tells which reader ran.
constexpr const char* kSmallJson = R"({"Mark": {"x": 0, "y": 0, "z": 0}, "ShapesItem": [{"ItemType": 1, "ItemPoints": {"x": 4, "y": 3, "width": 2, "height": 2}}]})";

// Suffixes are matched with their letter case, so "a.SVG" and "a.JSON" are not read although their
// text is good. Empty, malformed or wrongly shaped content gives the empty record, and no
// exception may reach the caller.
TEST(ShapeFiles, TheSuffixChoosesTheReader) {
    ScratchFolder folder("shape_files");
    struct Case {
        const char* name;
        const char* text;
        bool read;
        float y;  // centre y of the one circle
    };
    const Case cases[] = {
        {"a.svg", kSmallSvg, true, -3},
        {"a.xml", kSmallSvg, true, -3},
        {"bom.svg", "\xEF\xBB\xBF<svg width=\"8\" height=\"6\"><circle cx=\"4\" cy=\"3\" r=\"2\" fill=\"x\"/></svg>", true, -3},
        {"a.json", kSmallJson, true, 3},
        {"a.JSON", kSmallJson, false, 0},
        {"a.SVG", kSmallSvg, false, 0},
        {"a.txt", kSmallSvg, false, 0},
        {"empty.svg", "", false, 0},
        {"bom-only.json", "\xEF\xBB\xBF", false, 0},
        {"broken.svg", "<svg", false, 0},
        {"broken.json", "{", false, 0},
        {"array.json", "[1, 2]", false, 0},
        {"bad-path.svg", R"(<svg width="8" height="6"><path d="L 5" fill="x"/></svg>)", false, 0},
    };
    // Created before the loop so that the check after it covers the reads of all cases.
    ErrorLogCapture errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        WriteFile(path, c.text);
        const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(path, 0.5f, 50);
        // Stops the test on a mismatch, which also keeps the lines below from using an empty
        // optional.
        ASSERT_EQ(data.ShapesItem.has_value(), c.read);
        if (c.read) {
            ASSERT_EQ(data.ShapesItem->size(), 1u);
            EXPECT_EQ((*data.ShapesItem)[0].ItemType, ShapesType::circle);
            EXPECT_FLOAT_EQ((*data.ShapesItem)[0].ItemPoints.y, c.y);
        }
    }
    // Failures are logged at the plain level only.
    EXPECT_TRUE(errors.lines.empty());
}

TEST(ShapeFiles, AMissingFileIsTheEmptyRecordWithoutALog) {
    ScratchFolder folder("shape_missing");
    ErrorLogCapture errors;
    // The third path is the folder itself, which exists but is no file. It is converted to a
    // string because a braced list in a range loop needs elements of one type.
    for (const std::string& path : {folder / "none.svg", folder / "none.json", folder.path().string()}) {
        SCOPED_TRACE(path);
        const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(path, 0.5f, 50);
        EXPECT_FALSE(data.ShapesItem.has_value());
    }
    EXPECT_TRUE(errors.lines.empty());
}

TEST(ShapeFiles, StoresThresholdAndPartCount) {
    ScratchFolder folder("shape_state");
    // The file does not exist, yet both settings must be stored: they are taken over whatever the
    // read gives.
    ZR_ShapeHelper::CreateShapeDataByFilePath(folder / "none.svg", 2.5f, 7);
    EXPECT_EQ(ZR_ShapeHelper::mThreshold, 2.5f);
    EXPECT_EQ(ZR_ShapeHelper::mPartCount, 7);
    // The threshold read with the file thins its paths: 2.5 drops the 2-unit step.
    const std::string svg = folder / "thin.svg";
    WriteFile(svg, R"(<svg width="8" height="6"><path d="M 0 0 L 2 0 L 10 0 L 10 10" fill="x"/></svg>)");
    // With a threshold of 0.5 the point (2,0) would stay and the outline would have 5 points, so a
    // count of 4 shows that the value passed in this call was used.
    const ShapeData data = ZR_ShapeHelper::CreateShapeDataByFilePath(svg, 2.5f, 50);
    ASSERT_TRUE(data.ShapesItem.has_value());
    EXPECT_EQ((*data.ShapesItem)[0].ItemPoints.PathMeshVertices.size(), 4u);  // (0,0) (10,0) (10,-10) (5,-5)
    // Puts the usual values back, because the static fields outlive this test.
    ZR_ShapeHelper::mThreshold = 0.5f;
    ZR_ShapeHelper::mPartCount = 50;
}

// The canvas is static and JSON files carry none, so without a reset at the start of each file a
// JSON shape would be paired with the size of the SVG read before it.
TEST(ShapeFiles, EveryFileStartsWithAZeroCanvas) {
    ScratchFolder folder("shape_canvas");
    const std::string svg = folder / "a.svg";
    const std::string json = folder / "a.json";
    WriteFile(svg, kSmallSvg);
    WriteFile(json, kSmallJson);
    ZR_ShapeHelper::CreateShapeDataByFilePath(svg, 0.5f, 50);
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(4, 3, 0)));
    ZR_ShapeHelper::CreateShapeDataByFilePath(json, 0.5f, 50);
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(0, 0, 0)));
    // Makes the canvas non-zero again; otherwise the zero after the missing file would prove
    // nothing.
    ZR_ShapeHelper::CreateShapeDataByFilePath(svg, 0.5f, 50);
    ZR_ShapeHelper::CreateShapeDataByFilePath(folder / "missing.json", 0.5f, 50);
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(0, 0, 0)));
}

TEST(ShapeFiles, TheCommandTable) {
    // Gives how many numbers one group of each command takes, keyed by the lower case letter for
    // both cases. "M 0 0 10 0 10 10" has six numbers, so at 2 per group it makes three groups; a
    // count that does not divide evenly, as in "L 1 2 3", is an error in the path data.
    const std::pair<const char*, int> want[] = {{"a", 7}, {"c", 6}, {"h", 1}, {"l", 2}, {"m", 2},
                                                {"q", 4}, {"s", 4}, {"t", 2}, {"v", 1}, {"z", 0}};
    // The loop below looks up only the wanted letters, so the size check is what catches an extra
    // entry.
    EXPECT_EQ(ZR_ShapeHelper::ArgumentLengthes.size(), std::size(want));
    for (const auto& [letter, count] : want) EXPECT_EQ(ZR_ShapeHelper::ArgumentLengthes.at(letter), count) << letter;
}

}  // namespace
}  // namespace shape_files_test
