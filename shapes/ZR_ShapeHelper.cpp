#include "shapes/ZR_ShapeHelper.h"

#include <pugixml.hpp>

namespace ZRCoreRender::Shape {

float ZR_ShapeHelper::mThreshold = 0.0f;
int ZR_ShapeHelper::mPartCount = 50;
orvik::Vector3 ZR_ShapeHelper::svg_Size{};
orvik::Vector2 ZR_ShapeHelper::mCurrent{};
std::optional<orvik::Vector2> ZR_ShapeHelper::mBezier;
std::optional<orvik::Vector2> ZR_ShapeHelper::mQuadratic;
bool ZR_ShapeHelper::mIsBezier = false;
const std::regex ZR_ShapeHelper::segment("([astvzqmhlc])([^astvzqmhlc]*)",
                                         std::regex::ECMAScript | std::regex::icase);
const std::unordered_map<std::string, int> ZR_ShapeHelper::ArgumentLengthes = {
    {"a", 7}, {"c", 6}, {"h", 1}, {"l", 2}, {"m", 2}, {"q", 4}, {"s", 4}, {"t", 2}, {"v", 1}, {"z", 0}};
std::unique_ptr<pugi::xml_document> ZR_ShapeHelper::xmlDoc;
std::optional<std::unordered_map<std::string, MeshData>> ZR_ShapeHelper::mMeshDatasDic;

}  // namespace ZRCoreRender::Shape
