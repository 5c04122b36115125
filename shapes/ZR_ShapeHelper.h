#pragma once
// ZR_ShapeHelper: reads shape files into ShapeData records.
//
// Two kinds of file: ".json" files holding the record itself (keys = field names, vectors as
// {"x","y","z"}, colours as {"r","g","b","a"}, coordinates in engine space used as stored), and
// ".svg" / ".xml" documents of a small subset: "svg" (its width and height), "circle", "ellipse",
// "rect" (which must carry "rx") and "path", each of them with a "fill" attribute. Path data is
// parsed command by command, its curves are flattened into points and the points are thinned by
// the distance threshold. SVG y values are negated into engine space (y up).
//
// A static class: the reader, its parser state and its tables are process-wide and used on the
// main thread only; two reads must never overlap.
#include <cstddef>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"
#include "shapes/MeshData.h"
#include "shapes/ShapeData.h"

namespace pugi {
class xml_document;
}

namespace ZRCoreRender::Shape {

// A shape refused because it exceeds one of the reader's or the mesh builder's limits. Unlike
// other read failures it is not folded into the empty ShapeData: it reaches the layer, which
// reports it.
class ShapeLimitError : public std::length_error {
public:
    using std::length_error::length_error;
};

class ZR_ShapeHelper {
public:
    ZR_ShapeHelper() = delete;

    // ---- Limits ------------------------------------------------------------------------------

    // Largest number of interior points of one flattened cubic curve ("BezierPartCount"): 4096
    // parts put a point on every pixel of a curve that runs across a 4K frame.
    static constexpr int kMaxBezierPartCount = 4096;
    // Largest number of outline points that the paths of one document (or one path read on its
    // own) may flatten into before thinning: 2^21 points, 24 MiB.
    static constexpr std::size_t kMaxShapePoints = std::size_t{1} << 21;

    // ---- Reader state ------------------------------------------------------------------------

    // Minimum distance between kept outline points, in SVG user units.
    static float mThreshold;
    // Number of interior points of a flattened cubic curve.
    static int mPartCount;
    // Half the width and half the height of the SVG document of the current file, z = 0 (reset
    // to zero at the start of every file read, so a JSON file always sees (0, 0, 0)). ZR_Shape
    // normalises its meshes with it.
    static orvik::Vector3 svg_Size;
    // Current point of the path parser (reset to (0, 0) at the start of every path).
    static orvik::Vector2 mCurrent;
    // Second control point of the last cubic curve command (reset at every path).
    static std::optional<orvik::Vector2> mBezier;
    // Control point of the last quadratic curve command (reset at every path).
    static std::optional<orvik::Vector2> mQuadratic;
    // Whether the command being executed flattens its curve.
    static bool mIsBezier;
    // Outline points the paths of the document being read flattened into so far; none outside
    // a document read.
    static std::optional<std::size_t> mDocumentPoints;
    // Splits path data into commands: group 1 one command letter, group 2 the text up to the
    // next command letter.
    static const std::regex segment;
    // Numbers per command, by lower-case letter.
    static const std::unordered_map<std::string, int> ArgumentLengthes;
    // The document being read; cleared after a successful read.
    static std::unique_ptr<pugi::xml_document> xmlDoc;
    // The shared mesh cache: shape-file path to its mesh. Created empty by the first vector-shape
    // layer that prepares; nothing removes entries.
    static std::optional<std::unordered_map<std::string, MeshData>> mMeshDatasDic;

    // ---- Files -------------------------------------------------------------------------------

    // Stores threshold and part count, then reads the file by its suffix (".json", ".svg",
    // ".xml", case-sensitive). A missing file yields the empty ShapeData without a log; an empty
    // file, another suffix or any failure while reading yields it with a plain-level log line.
    // Only an existing file that cannot be read raises its read failure.
    static ShapeData CreateShapeDataByFilePath(const std::string& path, float threshold, int partCount);
    // Maps the JSON text onto the record. Throws on malformed JSON.
    static ShapeData GetShapeDataByJson(const std::string& json);
    // Reads an SVG document. Throws on malformed XML; returns the empty ShapeData when an element
    // cannot be read.
    static ShapeData GetShapeDataBySVG(const std::string& svg);
    // Writes the record as a JSON file (UTF-8 with a byte-order mark), creating or replacing it.
    // Failures propagate.
    static void CreateJsonByShapeData(const std::string& path, const ShapeData& data);

    // ---- Path data ---------------------------------------------------------------------------

    // Parses one path-data text into thinned outline points (engine space, z = 0). Throws on
    // an incomplete argument group ("SVG数据错误"), an unparsable number or an empty result.
    static std::vector<orvik::Vector3> svgPointsToEngine_path(const std::string& pathData);
    // Scans the numbers of one command's argument text into numbers (grown by 32 entries when
    // full) and sets numArgs to their count. Throws on a number that does not parse.
    static void ParseArgs(std::string_view args, std::vector<float>& numbers, int& numArgs);
    // Executes one argument group of one command (command letter as written, type its lower
    // case). Returns true, doing nothing, when argIndex reached numArgs; otherwise runs the
    // group, advances argIndex and returns false. Throws std::invalid_argument("SVG数据错误")
    // on an incomplete group.
    static bool LoadCommand(char command, char type, const std::vector<float>& numbers, int numArgs, int& argIndex,
                            std::vector<orvik::Vector3>& vertices);

    // Command handlers; coordinates already in engine space. Relative forms add mCurrent.
    static void Move(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void MoveRelative(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void Line(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void LineRelative(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void LineHorizontal(float x, std::vector<orvik::Vector3>& vertices);
    static void LineHorizontalRelative(float x, std::vector<orvik::Vector3>& vertices);
    static void LineVertical(float y, std::vector<orvik::Vector3>& vertices);
    static void LineVerticalRelative(float y, std::vector<orvik::Vector3>& vertices);
    static void Curve(float x1, float y1, float x2, float y2, float x, float y, std::vector<orvik::Vector3>& vertices);
    static void CurveRelative(float x1, float y1, float x2, float y2, float x, float y,
                              std::vector<orvik::Vector3>& vertices);
    static void CurveSmooth(float x2, float y2, float x, float y, std::vector<orvik::Vector3>& vertices);
    static void CurveSmoothRelative(float x2, float y2, float x, float y, std::vector<orvik::Vector3>& vertices);
    static void Quadratic(float x1, float y1, float x, float y, std::vector<orvik::Vector3>& vertices);
    static void QuadraticRelative(float x1, float y1, float x, float y, std::vector<orvik::Vector3>& vertices);
    static void QuadraticSmooth(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void QuadraticSmoothRelative(float x, float y, std::vector<orvik::Vector3>& vertices);
    static void Arc(float rx, float ry, float angle, bool largeArcFlag, bool sweepFlag, float x, float y,
                    std::vector<orvik::Vector3>& vertices);
    static void ArcRelative(float rx, float ry, float angle, bool largeArcFlag, bool sweepFlag, float x, float y,
                            std::vector<orvik::Vector3>& vertices);

    // The common end of every drawing command: the flattened curve (when mIsBezier) and v.
    static void CurveInternal(orvik::Vector2 c1, orvik::Vector2 c2, orvik::Vector2 v,
                              std::vector<orvik::Vector3>& vertices);
    // mPartCount + 2 points of the cubic curve, both ends included.
    static std::vector<orvik::Vector2> GetBezier(orvik::Vector2 p0, orvik::Vector2 p1, orvik::Vector2 p2,
                                                 orvik::Vector2 p3);
    // Signed angle from u to v, in radians.
    static float VectorAngle(float ux, float uy, float vx, float vy);
    // Maps a unit-circle point onto a rotated ellipse in place.
    static void MapToEllipse(orvik::Vector2& v, float rx, float ry, float cosphi, float sinphi, float centerx,
                             float centery);
};

}  // namespace ZRCoreRender::Shape
