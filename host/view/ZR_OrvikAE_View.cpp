/*
 * Builds the two quads below the engine object, sizes and textures them for a screen, and draws
 * the view to read a pixel or capture a frame. AddTo must have built the quads before ReUpdateView
 * can find them, and UpdateViewInfoByTexture runs ReUpdateView before it fits and shows its
 * texture. The two coroutines keep only a weak reference while they wait for the end of the frame,
 * so a pending one does not keep the view alive.
 */
#include "host/view/ZR_OrvikAE_View.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "host/view/ZRViewQuadRenderer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScreenSurface.h"
#include "platform/tasks/Awaitables.h"

namespace {

std::shared_ptr<orvik::gpu::Material> ViewQuadMaterial(const char* shaderName) {
    auto shader = orvik::gpu::Shader::Find(shaderName);
    if (!shader) throw std::runtime_error(std::string("ZR_OrvikAE_View: the shader \"") + shaderName + "\" was not found");
    return std::make_shared<orvik::gpu::Material>(std::move(shader));
}

}  // namespace

ZR_OrvikAE_View* ZR_OrvikAE_View::AddTo(orvik::GameObject& engineObject) {
    // Both materials come first, so a missing shader throws before any object has been created.
    auto boardMaterial = ViewQuadMaterial(kBoardShader);
    auto maskMaterial = ViewQuadMaterial(kMaskShader);
    orvik::GameObject* container = orvik::GameObject::Create("PreviewContainer");
    try {
        container->SetParent(&engineObject);
        // Creation order matters: FindQuads takes child 0 as the preview and child 1 as the mask.
        orvik::GameObject* board = orvik::GameObject::Create("Final");
        board->SetParent(container);
        board->AddComponent<ZRViewQuadRenderer>(std::move(boardMaterial));
        orvik::GameObject* mask = orvik::GameObject::Create("Mask");
        mask->SetParent(container);
        auto* maskQuad = mask->AddComponent<ZRViewQuadRenderer>(std::move(maskMaterial));
        maskQuad->localPosition.z = -1.0f;  // in front of the preview
        // Added last, so the quads already exist when the view's own start-up code can run.
        return engineObject.AddComponent<ZR_OrvikAE_View>();
    } catch (...) {
        orvik::GameObject::DestroyImmediate(container);
        throw;
    }
}

void ZR_OrvikAE_View::ReUpdateView(std::optional<orvik::Vector2Int> screenSize) {
    const orvik::Vector2Int size = screenSize.value_or(orvik::Vector2Int(orvik::Screen::width(), orvik::Screen::height()));
    // Checked before any state changes; it also keeps the division for k away from zero.
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("ZR_OrvikAE_View::ReUpdateView: the screen size " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y) + " is not positive");
    FindQuads();
    _engineViewSize = size;
    // For 1080 x 2340, k is 0.667 and the logical screen becomes 720 x 1560.
    const float k = kLogicalScreenWidth / static_cast<float>(size.x);
    _currentScreenSize = orvik::Vector2(k * static_cast<float>(size.x), k * static_cast<float>(size.y));
    const int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    // Once material() has made the quad's own instance, sharedMaterial() returns that instance, so
    // this reaches the material being drawn in either case.
    PreviewTransform->sharedMaterial()->SetTexture(mainTex, orvik::gpu::Texture2D::blackTexture());
    MaskTransform->sharedMaterial()->SetTexture(mainTex, orvik::gpu::Texture2D::blackTexture());
    ResetViewToDefault();
}

void ZR_OrvikAE_View::UpdateViewInfoByTexture(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                              std::optional<orvik::Vector2Int> screenSize) {
    if (!texture) throw std::invalid_argument("ZR_OrvikAE_View::UpdateViewInfoByTexture: the texture is null");
    // Has to precede the rest: it sets the logical screen the output is fitted into, and it
    // blackens both quads, which would wipe a texture set earlier.
    ReUpdateView(screenSize);
    UpdateViewInfoByOutputSize(orvik::Vector2Int(texture->width(), texture->height()));
    const int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    PreviewTransform->sharedMaterial()->SetTexture(mainTex, texture);
    MaskTransform->sharedMaterial()->SetTexture(mainTex, orvik::gpu::Texture2D::blackTexture());
}

orvik::Task<orvik::Color> ZR_OrvikAE_View::ReadScreenColorAtPointAsync(orvik::Vector2 point) {
    // While a read is pending, further calls share its task, and the pixel read is the one at the
    // first caller's point.
    if (!_colorPickerTask) {
        _colorPickerTask.emplace();
        ReadScreenColorRoutine(weak_from_this(), point, *_colorPickerTask).Forget();
    }
    return _colorPickerTask->GetTask();
}

orvik::Task<void> ZR_OrvikAE_View::ReadScreenColorRoutine(std::weak_ptr<orvik::Component> self, orvik::Vector2 point,
                                                          orvik::CompletionSource<orvik::Color> source) {
    std::exception_ptr failure;
    orvik::Color color;
    try {
        co_await orvik::EndOfFrame();
        // The view may have gone during the wait; a component that can still be locked may also be
        // destroyed already, hence both tests.
        auto held = self.lock();
        auto* view = static_cast<ZR_OrvikAE_View*>(held.get());
        if (!view || view->IsDestroyed())
            throw std::runtime_error("ZR_OrvikAE_View::ReadScreenColorAtPointAsync: the view was destroyed");
        // Cleared before the read, so a later call starts a new one; the routine completes its own
        // copy of the source.
        view->_colorPickerTask.reset();
        view->PresentToScreen();
        const int column = orvik::ScreenSurface::PixelIndex(point.x, orvik::Screen::width());
        // Rows run opposite to the point's y: a y of 0.25 is looked up at 0.75 of the height.
        const int row = orvik::ScreenSurface::PixelIndex(1.0f - point.y, orvik::Screen::height());
        color = orvik::ScreenSurface::ReadPixel(column, row);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Needed when the wait itself threw, before the reset above; otherwise later calls would
        // keep getting the failed task.
        if (auto held = self.lock(); held && !held->IsDestroyed()) static_cast<ZR_OrvikAE_View*>(held.get())->_colorPickerTask.reset();
        source.TrySetException(failure);
    } else {
        source.TrySetResult(color);
    }
}

orvik::Task<void> ZR_OrvikAE_View::RecordFrame() {
    // Taken before suspending, because this may no longer be valid afterwards; if the view is
    // gone, the task ends without drawing or capturing.
    const auto self = weak_from_this();
    co_await orvik::EndOfFrame();
    if (auto held = self.lock(); held && !held->IsDestroyed()) {
        static_cast<ZR_OrvikAE_View*>(held.get())->PresentToScreen();
        (void)orvik::ScreenSurface::Capture();
    }
}
