#pragma once
// The records of a shape file: what a vector-shape layer draws. A shape file holds one ShapeData,
// either as a JSON document whose keys are the field names below, or as an SVG document of the
// subset ZR_ShapeHelper reads. All records are plain values, copied by value.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Shape {

// Kind of one shape. Only rect, circle, ellipse and path produce geometry; the others are skipped.
enum class ShapesType { rect = 0, circle = 1, ellipse = 2, polygon = 3, path = 4, g = 5, endg = 6 };

enum class GradientType { SolidColor = 0, linearGradient = 1, radialGradient = 2 };

struct linearGradient {
    std::string id;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

struct radialGradient {
    std::string id;
    float cx = 0, cy = 0, r = 0, fx = 0, fy = 0;
};

// Fill description of a shape; all zero for shapes read from SVG. Carried into the mesh record.
struct ShapesDefs {
    GradientType gradientType = GradientType::SolidColor;
    linearGradient linear;
    radialGradient radial;
    float offset1 = 0, offset2 = 0;
    orvik::Color color1, color2;
    float opacity1 = 0, opacity2 = 0;
};

// Geometry of a shape, in engine space (y up). For rect, circle and ellipse: the centre (x, y)
// and the full width and height of a rect, or the two radii of a circle or ellipse. For a path:
// its outline points (z = 0).
struct ShapesPoints {
    float x = 0, y = 0;
    float width = 0, height = 0;
    std::vector<orvik::Vector3> PathMeshVertices;
};

struct ShapesItem {
    ShapesType ItemType = ShapesType::rect;
    ShapesPoints ItemPoints;
    ShapesDefs ItemDefs;
};

struct ShapeData {
    // A marker position: (0, 0, 0) for SVG documents, as stored for JSON files; nothing reads it.
    orvik::Vector3 Mark;
    // The shapes in drawing order; absent in the empty ShapeData every failed read returns.
    std::optional<std::vector<::ZRCoreRender::Shape::ShapesItem>> ShapesItem;
};

}  // namespace ZRCoreRender::Shape
