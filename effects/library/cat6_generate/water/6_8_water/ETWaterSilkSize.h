#pragma once
// The reference size of the silk threads' reduced draw: the output's size when its area is smaller
// than the layer input's, otherwise the input's (the output's when there is no input).
#include <cstdint>
#include <memory>

#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

inline orvik::Vector2Int WaterSilkReferenceSize(const std::shared_ptr<orvik::gpu::RenderTexture>& output,
                                                const std::shared_ptr<orvik::gpu::Texture>& input) {
    const std::int64_t outputArea = std::int64_t{output->width()} * output->height();
    if (!input || outputArea < std::int64_t{input->width()} * input->height()) return {output->width(), output->height()};
    return {input->width(), input->height()};
}

}  // namespace ET
