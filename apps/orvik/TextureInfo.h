#pragma once
// Finding the output texture's size in a completion result.
#include <optional>
#include <string_view>

#include "apps/orvik/CliOptions.h"

namespace orvik::cli {

// The completion result of "UpdateProjectSizeAndRenderSize" is JSON text holding "textureInfo",
// whose value is itself JSON text with "width" and "height". Read tolerantly: "textureInfo" may sit
// at any depth, be a JSON string or an object, and the sizes may be numbers or number texts.
// Answers none when no positive width and height are found.
std::optional<FrameSize> ExtractTextureInfoSize(std::string_view resultText);

}  // namespace orvik::cli
