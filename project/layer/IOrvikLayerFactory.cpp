/*
 * Keeps one process-wide maker that RegisterMaker replaces and Make calls afresh each time, so
 * registration has to come before the first Make.
 */
#include "project/layer/IOrvikLayerFactory.h"

#include <stdexcept>
#include <utility>

#include "project/layer/IOrvikRenderLayer.h"
#include "project/params/ZROrvikParameterProvider.h"

namespace {

// The function-local static is built on first use, so registering during static initialisation
// does not depend on the order of source files.
IOrvikLayerFactory::Maker& RegisteredMaker() {
    static IOrvikLayerFactory::Maker maker;
    return maker;
}

}  // namespace

orvik::Task<void> ZRLayerLoadedData::Cleanup() {
    // Either pointer may be null; the returned task covers the layer's part alone.
    if (LayerParameterProvider) LayerParameterProvider->Cleanup();
    if (Layer) return Layer->Cleanup();
    return orvik::Task<void>::CompletedTask();
}

void IOrvikLayerFactory::RegisterMaker(Maker maker) {
    if (!maker) throw std::invalid_argument("IOrvikLayerFactory::RegisterMaker: empty maker");
    RegisteredMaker() = std::move(maker);
}

std::shared_ptr<IOrvikLayerFactory> IOrvikLayerFactory::Make() {
    const auto& maker = RegisteredMaker();
    if (!maker) throw std::logic_error("IOrvikLayerFactory::Make: no layer factory is registered");
    auto factory = maker();
    if (!factory) throw std::logic_error("IOrvikLayerFactory::Make: the registered maker made no factory");
    return factory;
}
