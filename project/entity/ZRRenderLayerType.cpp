/*
 * Maps layer type numbers to texts. The header's ZRRenderLayerTypeIsDefined asks the same switch,
 * so an enumerator without a case here counts as undefined and shows up in texts as a bare number.
 */
#include "project/entity/ZRRenderLayerType.h"

// The returned view points at a string literal and stays valid for the whole run.
std::optional<std::string_view> ZRRenderLayerTypeName(ZRRenderLayerType type) noexcept {
    switch (type) {
        case ZRRenderLayerType::Root: return "Root";
        case ZRRenderLayerType::Photo: return "Photo";
        case ZRRenderLayerType::Video: return "Video";
        case ZRRenderLayerType::Vectors: return "Vectors";
        case ZRRenderLayerType::Gif: return "Gif";
        case ZRRenderLayerType::Adjust: return "Adjust";
        case ZRRenderLayerType::Text: return "Text";
        case ZRRenderLayerType::Empty: return "Empty";
        case ZRRenderLayerType::Camera: return "Camera";
        case ZRRenderLayerType::ObservationCamera: return "ObservationCamera";
        case ZRRenderLayerType::R505Filter: return "R505Filter";
        case ZRRenderLayerType::R505AdjustColor: return "R505AdjustColor";
        case ZRRenderLayerType::R505Effect: return "R505Effect";
        case ZRRenderLayerType::MdEffect: return "MdEffect";
        case ZRRenderLayerType::MdSptrEffect: return "MdSptrEffect";
        case ZRRenderLayerType::MotionTileEffect: return "MotionTileEffect";
        case ZRRenderLayerType::ParticleSystem: return "ParticleSystem";
    }
    // Reached because a cast can carry a number outside the enum: 10 falls between
    // ObservationCamera (9) and R505Filter (100), so ZRRenderLayerTypeText gives "10".
    return std::nullopt;
}

std::string ZRRenderLayerTypeText(ZRRenderLayerType type) {
    if (auto name = ZRRenderLayerTypeName(type)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(type));
}
