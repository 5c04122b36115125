#include "render/layers/ZREmptyRenderLayer.h"

#include <stdexcept>

orvik::Task<void> ZREmptyRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture>,
                                             std::shared_ptr<orvik::gpu::RenderTexture>) {
    return orvik::Task<void>::FromException(std::make_exception_ptr(std::logic_error("空对象不应该执行渲染！")));
}
