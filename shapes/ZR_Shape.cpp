#include "shapes/ZR_Shape.h"

namespace ZRCoreRender::Shape {
}  // namespace ZRCoreRender::Shape
