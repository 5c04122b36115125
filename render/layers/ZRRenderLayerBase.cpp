#include "render/layers/ZRRenderLayerBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"

namespace {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

ZRRenderLayerBase::~ZRRenderLayerBase() = default;

const ZRLayerParameters& ZRRenderLayerBase::RequireCurrentParameters(const char* what) const {
    if (!currentFrameParameters_) {
        throw std::logic_error(std::string(what) + ": the layer has no current parameter set (" +
                               ZRRenderLayerTypeText(LayerType()) + " layer)");
    }
    return *currentFrameParameters_;
}

bool ZRRenderLayerBase::enable3D() const { return RequireCurrentParameters("ZRRenderLayerBase::enable3D").enable3D(); }

orvik::Task<bool> ZRRenderLayerBase::Prepare(std::string) {
    commandBuffer_.emplace("CommandBuffer_" + ClassName(typeid(*this)));
    materialPropertyBlock_ = std::make_unique<orvik::gpu::MaterialPropertyBlock>();
    return orvik::Task<bool>::FromResult(true);
}

orvik::Task<void> ZRRenderLayerBase::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider>) {
    return orvik::Task<void>::CompletedTask();
}

void ZRRenderLayerBase::IncrementalUpdateCurrentLayerTransformIfNeeded() {}

orvik::Task<void> ZRRenderLayerBase::PreRender() { return orvik::Task<void>::CompletedTask(); }

orvik::Task<void> ZRRenderLayerBase::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                            std::shared_ptr<orvik::gpu::RenderTexture> target) {
    if (!commandBuffer_) {
        return orvik::Task<void>::FromException(std::make_exception_ptr(
            std::logic_error("ZRRenderLayerBase::Render: the " + ZRRenderLayerTypeText(LayerType()) +
                             " layer was not prepared (no command list)")));
    }
    if (!src || !target) {
        return orvik::Task<void>::FromException(std::make_exception_ptr(std::invalid_argument(
            std::string("ZRRenderLayerBase::Render: the ") + (src ? "target" : "source") + " texture is missing")));
    }
    try {
        commandBuffer_->Clear();
        commandBuffer_->Blit(std::move(src), std::move(target));
        commandBuffer_->Execute();
    } catch (...) {
        return orvik::Task<void>::FromException(std::current_exception());
    }
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::Cleanup() {
    if (commandBuffer_) {
        commandBuffer_->Clear();
        commandBuffer_.reset();
    }
    if (materialPropertyBlock_) materialPropertyBlock_->Clear();
    ReleaseComputeBuffers();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> currentFrameParas) {
    currentFrameParameters_ = std::move(currentFrameParas);
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> previousFrameParas,
                                                           std::shared_ptr<ZRLayerParameters> nextFrameParas) {
    previousFrameParameters_ = std::move(previousFrameParas);
    nextFrameParameters_ = std::move(nextFrameParas);
    return orvik::Task<void>::CompletedTask();
}

orvik::Color ZRRenderLayerBase::BackgroundColor() const {
    return RequireCurrentParameters("ZRRenderLayerBase::BackgroundColor").backgroundColor;
}
