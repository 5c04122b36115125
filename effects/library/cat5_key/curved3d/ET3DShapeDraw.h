#pragma once
// What the 3D shapes of the curved and box groups share on the C++ side: the schema rows as data
// (a version is its key order plus the rows that differ from its base table), the size vector
// "_Size" in its two forms, and the four ways of drawing the shape's pass with or without
// anti-aliasing. The shape itself (camera, march, texture, light) is computed by each class's
// shader; the classes only pick the pass, the temporaries and a few derived properties.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

// One schema row. `style` names the kind of control; Slider uses min and max, List uses items.
struct ET3DShapeRow {
    enum class Style { None, Slider, List };
    const char* key;
    ETParamType type;
    const char* value;
    const char* label;
    Style style = Style::None;
    double min = 0, max = 0;
    std::vector<std::pair<std::string, std::string>> items = {};
};

// The list items the family shares.
namespace shape3d_lists {
const std::vector<std::pair<std::string, std::string>>& TypeFirst();  // 仅贴图, 点光源, 平行光
const std::vector<std::pair<std::string, std::string>>& TypeLater();  // ... 深度, 法线, 贴图
const std::vector<std::pair<std::string, std::string>>& Repeat();     // 镜像, 平铺, 透明
const std::vector<std::pair<std::string, std::string>>& OnOff();      // 关, 开
const std::vector<std::pair<std::string, std::string>>& OnOffSsaa();  // 关, 开, SSAA
}  // namespace shape3d_lists

// The standard rows of the later versions (from 5_75_0 on).
const std::vector<ET3DShapeRow>& ET3DStandardRows();

// The schema with the keys of `order`, each row taken from `overrides` when it has the key, else
// from `base`. A key in neither throws std::logic_error naming it (a table fault, caught by the
// schema tests).
ETEffectParamList ET3DBuildSchema(const std::vector<ET3DShapeRow>& base, const std::vector<const char*>& order,
                                  const std::vector<ET3DShapeRow>& overrides);

// The integer part of factor * side, the product in single precision, truncated toward zero.
std::int32_t ET3DScaledSide(float factor, std::int32_t side);

// Not registered under a key: the drawing steps of the 3D shape classes. Every step returns
// Rendered; the passes' own statuses are not passed on.
class ET3DShapeEffect : public ETEffect {
protected:
    // "_Size" = (s v.x, s v.y, s v.z, smallest of the three), single precision.
    void SendThreeAxisSize(float s, const orvik::Vector4& v);
    // "_Size" = (s v.x, s h, s v.y, smallest of the three); v.z is not read.
    void SendHeightSize(float s, float h, const orvik::Vector4& v);

    // Pass 3 into the output when "_Mode" is not 0, else pass 0.
    ETRenderStatus DrawPassSwitch(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext);
    // Pass 0 into the output; then, with "_Mode" not 0 and "_ScaleNext" not 0, pass 1 from the
    // output into a temporary of the output's size and pass 2 from it back into the output.
    ETRenderStatus DrawPostPasses(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext);
    // "_Mode" at most 1: pass 0 into the output; else pass 0 into a temporary of "_Ratio" times
    // the output's size, copied into the output.
    ETRenderStatus DrawRatioSupersampled(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         const ExtProducer& ext);
    // "_Mode" not 0: pass `pass` into a temporary of 1.25 times the output's size, copied into
    // the output; else pass `pass` straight into the output.
    ETRenderStatus DrawFixedSupersampled(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         const ExtProducer& ext, std::int32_t pass);

private:
    ETRenderStatus DrawScaled(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              const ExtProducer& ext, float factor, std::int32_t pass);
};

}  // namespace ET
