// Shape files that are deeper, finer or larger than any drawn shape needs: deeply nested
// elements are read in document order without recursion, a part count over the cap and a path
// that flattens into more points than the cap are refused with an error naming the limit, and a
// relative file path never reaches the working directory.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shapes/ZR_ShapeHelper.h"
#include "support/ScratchFolder.h"

namespace shape_limits_test {
namespace {

using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::ScratchFolder;
using ZRCoreRender::Shape::ShapeData;
using ZRCoreRender::Shape::ShapeLimitError;
using ZRCoreRender::Shape::ShapesType;
using ZRCoreRender::Shape::ZR_ShapeHelper;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The message of the ShapeLimitError that `read` throws; empty when it throws none.
template <class Read>
std::string LimitMessage(const Read& read) {
    try {
        read();
    } catch (const ShapeLimitError& e) {
        return e.what();
    }
    return {};
}

class ShapeLimits : public ::testing::Test {
protected:
    void SetUp() override {
        ZR_ShapeHelper::mThreshold = 0.5f;
        ZR_ShapeHelper::mPartCount = 50;
    }
    void TearDown() override {
        ZR_ShapeHelper::mThreshold = 0.5f;
        ZR_ShapeHelper::mPartCount = 50;
    }
};

TEST_F(ShapeLimits, DeeplyNestedGroupsAreReadInDocumentOrder) {
    constexpr int kDepth = 200000;
    // rect at the bottom of the nest, a circle after the nest closes, and a small tree around it
    // whose order shows the walk: parent before children, children before the next sibling.
    const std::string svg = "<svg width=\"20\" height=\"10\">" + Repeat("<g>", kDepth) +
                            "<rect x=\"0\" y=\"0\" width=\"4\" height=\"2\" rx=\"0\" fill=\"a\"/>" +
                            Repeat("</g>", kDepth) +
                            "<g><circle cx=\"1\" cy=\"2\" r=\"3\" fill=\"a\"><ellipse cx=\"4\" cy=\"5\" rx=\"6\" "
                            "ry=\"7\" fill=\"a\"/></circle><path d=\"M 0 0 L 10 0 L 10 10\" fill=\"a\"/></g>"
                            "<circle cx=\"8\" cy=\"9\" r=\"1\" fill=\"a\"/></svg>";
    const ShapeData data = ZR_ShapeHelper::GetShapeDataBySVG(svg);
    ASSERT_TRUE(data.ShapesItem.has_value());
    const auto& items = *data.ShapesItem;
    const std::vector<ShapesType> kinds{ShapesType::rect, ShapesType::circle, ShapesType::ellipse, ShapesType::path,
                                        ShapesType::circle};
    ASSERT_EQ(items.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(items[i].ItemType, kinds[i]) << i;
    // rect centre (0 + 4/2, -(0 + 2/2)); the circles' centres with y negated.
    EXPECT_FLOAT_EQ(items[0].ItemPoints.x, 2);
    EXPECT_FLOAT_EQ(items[0].ItemPoints.y, -1);
    EXPECT_FLOAT_EQ(items[1].ItemPoints.y, -2);
    EXPECT_FLOAT_EQ(items[4].ItemPoints.x, 8);
    EXPECT_TRUE(ZR_ShapeHelper::svg_Size.Equals(Vector3(10, 5, 0)));
}

TEST_F(ShapeLimits, APartCountOverTheCapIsRefusedNamingTheKeyAndTheLimit) {
    struct Case {
        int partCount;
        std::size_t points;  // part count + 2; 0 when refused
    };
    const Case cases[] = {{4096, 4098}, {4097, 0}, {100000000, 0}, {INT_MAX, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partCount);
        ZR_ShapeHelper::mPartCount = c.partCount;
        if (c.points != 0) {
            const auto points = ZR_ShapeHelper::GetBezier({0, 0}, {1, 1}, {2, 2}, {3, 3});
            ASSERT_EQ(points.size(), c.points);
            // The line x = y at x = 3t, t = i / 4097.
            EXPECT_NEAR(points[4097].x, 3.0f * 4097.0f / 4097.0f, 1e-5f);
            EXPECT_NEAR(points[1].y, 3.0f / 4097.0f, 1e-6f);
            continue;
        }
        const std::string message = LimitMessage([] { ZR_ShapeHelper::GetBezier({0, 0}, {1, 1}, {2, 2}, {3, 3}); });
        EXPECT_NE(message.find("\"BezierPartCount\" " + std::to_string(c.partCount)), std::string::npos) << message;
        EXPECT_NE(message.find("4096"), std::string::npos) << message;
    }
}

TEST_F(ShapeLimits, AFileWithACurveAndAPartCountOverTheCapIsRefusedNotEmptied) {
    ScratchFolder scratch("shape_limits_part_count");
    const auto path = scratch.path() / "curve.svg";
    WriteFile(path, "<svg width=\"10\" height=\"10\"><path d=\"M 0 0 C 1 1 2 2 3 0 Z\" fill=\"a\"/></svg>");
    EXPECT_NE(LimitMessage([&] { ZR_ShapeHelper::CreateShapeDataByFilePath(path.string(), 0.5f, INT_MAX); })
                  .find("BezierPartCount"),
              std::string::npos);
    // The next read with the default count works.
    EXPECT_TRUE(ZR_ShapeHelper::CreateShapeDataByFilePath(path.string(), 0.5f, 50).ShapesItem.has_value());
}

TEST_F(ShapeLimits, FlattenedPointsAreBoundedPerPathAndPerDocument) {
    // At 4096 parts a cubic adds 4096 + 2 sampled points and its end: 4099 raw points.
    // 2^21 / 4099 = 511.6: 511 curves and the moveto fit, 512 do not.
    ZR_ShapeHelper::mPartCount = 4096;
    const std::string curve = " C 1 1 2 2 3 0 L 0 0";  // the line adds one more point
    // Per curve and line 4100 points: 511 pairs hold 2,095,100 (+1 moveto), 512 pairs 2,099,200.
    const std::string fits = "M 0 0" + Repeat(curve, 511);
    const std::string tooMany = "M 0 0" + Repeat(curve, 512);
    EXPECT_FALSE(ZR_ShapeHelper::svgPointsToEngine_path(fits).empty());
    const std::string message = LimitMessage([&] { ZR_ShapeHelper::svgPointsToEngine_path(tooMany); });
    EXPECT_NE(message.find("2097152"), std::string::npos) << message;

    // Two paths of 300 pairs each fit on their own (1,230,001 points), not in one document.
    const std::string half = "<path d=\"M 0 0" + Repeat(curve, 300) + "\" fill=\"a\"/>";
    const std::string one = "<svg width=\"10\" height=\"10\">" + half + "</svg>";
    const std::string two = "<svg width=\"10\" height=\"10\">" + half + half + "</svg>";
    ASSERT_TRUE(ZR_ShapeHelper::GetShapeDataBySVG(one).ShapesItem.has_value());
    EXPECT_NE(LimitMessage([&] { ZR_ShapeHelper::GetShapeDataBySVG(two); }).find("2097152"), std::string::npos);
    // The document's count does not carry over into the next document.
    EXPECT_TRUE(ZR_ShapeHelper::GetShapeDataBySVG(one).ShapesItem.has_value());
}

TEST_F(ShapeLimits, ARelativePathIsNeverOpenedInTheWorkingDirectory) {
    ScratchFolder scratch("shape_limits_relative");
    const auto file = scratch.path() / "rect.svg";
    WriteFile(file, "<svg width=\"10\" height=\"10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" rx=\"0\" "
                    "fill=\"a\"/></svg>");
    ASSERT_TRUE(ZR_ShapeHelper::CreateShapeDataByFilePath(file.string(), 0.5f, 50).ShapesItem.has_value());
    // The same file by a path relative to the working directory names no file.
    const std::filesystem::path relative = std::filesystem::relative(file, std::filesystem::current_path());
    ASSERT_FALSE(relative.is_absolute());
    ASSERT_TRUE(std::filesystem::exists(relative));
    EXPECT_FALSE(ZR_ShapeHelper::CreateShapeDataByFilePath(relative.string(), 0.5f, 50).ShapesItem.has_value());
}

}  // namespace
}  // namespace shape_limits_test
