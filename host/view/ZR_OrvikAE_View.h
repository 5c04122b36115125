#pragma once
// ZR_OrvikAE_View: the component that shows the engine's output on the preview screen.
//
// It lives on the engine's scene object beside the facade. Its first child is the quad container
// with the preview quad "Final" (which is also the background board of "SetPreviewBackground")
// and the mask quad; AddTo builds that structure. It fits the output into the logical screen 720
// units wide, keeps the displayed canvas size and the logical screen size for the editor queries,
// and picks colours from the presented screen. The base's own start-up is replaced by an empty one.
//
// Main thread only.
#include <memory>
#include <optional>

#include "host/view/ZRLiteEditEngine.h"
#include "platform/math/Color.h"
#include "platform/tasks/CompletionSource.h"

namespace orvik {
class GameObject;
}

class ZR_OrvikAE_View : public ZRCoreRender::LiteEdit::ZRLiteEditEngine {
public:
    // Shader names of the two quads.
    static constexpr const char* kBoardShader = "View/PreviewBoard";
    static constexpr const char* kMaskShader = "View/PreviewMask";

    // Builds the quad container (child 0 of the object) with the preview quad "Final" and the mask
    // quad, each with its renderer and material, then adds the view. Call before the facade is
    // added, so that the facade finds the view on its awake step. Throws when the shaders are missing.
    static ZR_OrvikAE_View* AddTo(orvik::GameObject& engineObject);

    ZR_OrvikAE_View() = default;

    // ReUpdateView (screen size), the output size's placement, the texture on the preview quad
    // and black on the mask quad.
    void UpdateViewInfoByTexture(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                 std::optional<orvik::Vector2Int> screenSize) override;
    // The colour at the normalised point (x from the left, y from the top) of the frame presented
    // at the end of the current frame; a request while one is pending gets the pending answer.
    orvik::Task<orvik::Color> ReadScreenColorAtPointAsync(orvik::Vector2 point) override;
    // The view size (the given one, else the device screen), the logical screen size, the quads
    // blanked, the rebound mode ToDefault. Throws when the quads are missing or the size is not
    // positive.
    void ReUpdateView(std::optional<orvik::Vector2Int> screenSize);
    // Waits for the end of the frame, captures the screen and discards the capture.
    orvik::Task<void> RecordFrame();

    bool hasPendingColorPick() const noexcept { return _colorPickerTask.has_value(); }

    void Initialize() override {}

private:
    static orvik::Task<void> ReadScreenColorRoutine(std::weak_ptr<orvik::Component> self, orvik::Vector2 point,
                                                    orvik::CompletionSource<orvik::Color> source);

    std::optional<orvik::CompletionSource<orvik::Color>> _colorPickerTask;
};
