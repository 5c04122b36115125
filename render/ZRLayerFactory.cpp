#include "render/ZRLayerFactory.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "common/ZRLogger.h"
#include "render/layers/ZREmptyRenderLayer.h"

namespace {

std::map<ZRRenderLayerType, ZRLayerFactory::LayerCreator>& LayerClasses() {
    static std::map<ZRRenderLayerType, ZRLayerFactory::LayerCreator> classes;
    return classes;
}

}  // namespace

// ---- Layer classes -----------------------------------------------------------------------------------

bool ZRLayerFactory::IsUnsupportedLayerType(ZRRenderLayerType type) noexcept {
    switch (type) {
        case ZRRenderLayerType::Gif:
        case ZRRenderLayerType::R505Filter:
        case ZRRenderLayerType::R505AdjustColor:
        case ZRRenderLayerType::R505Effect:
            return true;
        default:
            return !ZRRenderLayerTypeName(type).has_value();
    }
}

void ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType type, LayerCreator creator) {
    if (!creator) throw std::invalid_argument("ZRLayerFactory::RegisterLayerClass: empty creator");
    if (IsUnsupportedLayerType(type) || type == ZRRenderLayerType::Empty) {
        throw std::invalid_argument("ZRLayerFactory::RegisterLayerClass: the factory always makes an empty layer for " +
                                    ZRRenderLayerTypeText(type));
    }
    LayerClasses()[type] = std::move(creator);
}

void ZRLayerFactory::UnregisterLayerClass(ZRRenderLayerType type) { LayerClasses().erase(type); }

std::shared_ptr<ZRRenderLayerBase> ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType type) {
    if (IsUnsupportedLayerType(type)) {
        ZRLogger::LogWarning("转换Layer时检测到未支持的Layer类型:" + ZRRenderLayerTypeText(type) + "，已默认由空对象进行替换。");
        return std::make_shared<ZREmptyRenderLayer>();
    }
    const auto& classes = LayerClasses();
    if (auto it = classes.find(type); it != classes.end()) {
        auto layer = it->second();
        if (!layer) throw std::runtime_error("ZRLayerFactory: the layer class of " + ZRRenderLayerTypeText(type) + " made no layer");
        return layer;
    }
    return std::make_shared<ZREmptyRenderLayer>();
}

